/*
 * Turns a bitmap header and the pixel bytes after it into a TBitmap. ReadDibHeader parses and
 * validates the header, masks and palette; CheckDecodedSize then tests the result against the size
 * limits, before memory is taken for it; DecodeDibPixels sizes the bitmap and fills it. Both pixel
 * decoders write through TPixelSink, which hides row order and pixel size. They rely on the depth,
 * compression and mask checks made in ReadDibHeader, so a header must pass through it first.
 */
#include "platform/graphics/codecs/Dib.hpp"

#include <bit>
#include <cstring>
#include <string>

#include "platform/graphics/codecs/PixelBudget.hpp"

namespace lu {
namespace {

constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kMaxPaletteEntries = 256;

bool IsKnownHeaderSize(std::uint32_t Size) {
  return Size == kCoreHeaderSize || Size == kInfoHeaderSize || Size == 52 || Size == 56 || Size == 108 ||
         Size == 124;
}

// The decoders divide by the bit count and branch on it, so a depth such as 0 has to be stopped
// here.
bool BitCountAllowed(const TDibHeader& h) {
  const std::uint16_t b = h.BitCount;
  switch (h.Compression) {
    case BI_RGB:
      if (h.HeaderSize == kCoreHeaderSize) return b == 1 || b == 4 || b == 8 || b == 24;
      return b == 1 || b == 4 || b == 8 || b == 16 || b == 24 || b == 32;
    case BI_RLE8: return b == 8;
    case BI_RLE4: return b == 4;
    case BI_BITFIELDS:
    case BI_ALPHABITFIELDS: return h.HeaderSize != kCoreHeaderSize && (b == 16 || b == 32);
    default: return false;
  }
}

// A mask must be one run of set bits inside the pixel and must not share bits with another.
void CheckMasks(const TDibHeader& h, const char* Format) {
  const std::uint64_t pixelBits = h.BitCount == 32 ? 0xFFFFFFFFull : ((1ull << h.BitCount) - 1);
  std::uint32_t seen = 0;
  for (std::uint32_t m : h.Masks) {
    if (m == 0) continue;
    if (m & ~pixelBits) FailImage(Format, "colour mask does not fit in a " + std::to_string(h.BitCount) + "-bit pixel");
    // Shifted down, a contiguous mask is all ones, and adding 1 shares no bit with it: 0x07E0
    // becomes 0x3F, and 0x3F & 0x40 is 0. A mask with a hole, 0x05E0, becomes 0x2F, and 0x2F &
    // 0x30 leaves 0x20.
    const std::uint32_t run = m >> std::countr_zero(m);
    if ((run & (run + 1)) != 0) FailImage(Format, "colour mask is not a contiguous run of bits");
    if (seen & m) FailImage(Format, "colour masks overlap");
    seen |= m;
  }
}

// One channel of a bit-field pixel, scaled to 0..255 (rounded).
struct TChannel {
  std::uint32_t Mask = 0;
  int Shift = 0;
  // The channel's largest value and the divisor in Extract. It stays 0 for an absent channel,
  // which is why Extract returns before dividing.
  std::uint32_t Max = 0;

  explicit TChannel(std::uint32_t m) : Mask(m) {
    if (m == 0) return;
    Shift = std::countr_zero(m);
    Max = m >> Shift;
  }
  std::uint8_t Extract(std::uint32_t px, std::uint8_t Missing) const {
    if (Mask == 0) return Missing;
    const std::uint64_t v = (px & Mask) >> Shift;
    // Adding half of Max rounds to nearest: 16 in a 5-bit channel gives (4080 + 15) / 31 = 132.
    // The 64-bit v keeps the product from overflowing for wide masks.
    return static_cast<std::uint8_t>((v * 255 + Max / 2) / Max);
  }
};

class TPixelSink {
 public:
  TPixelSink(TBitmap& Bitmap, std::int32_t Rows, bool TopDown)
      : FBitmap(Bitmap), FRows(Rows), FTopDown(TopDown), FBpp(Bitmap.BytesPerPixel()) {}
  // Row Index of the file's order (0 is the first stored row).
  std::uint8_t* Row(std::int32_t Index) { return FBitmap.ScanLine(FTopDown ? Index : FRows - 1 - Index); }
  std::int32_t BytesPerPixel() const { return FBpp; }
  void Put(std::uint8_t* Row, std::int32_t x, std::uint8_t b, std::uint8_t g, std::uint8_t r, std::uint8_t a) {
    std::uint8_t* p = Row + std::int64_t(x) * FBpp;
    p[0] = b;
    p[1] = g;
    p[2] = r;
    if (FBpp == 4) p[3] = a;
  }

 private:
  TBitmap& FBitmap;
  std::int32_t FRows;
  bool FTopDown;
  std::int32_t FBpp;
};

const TPaletteEntry& Lookup(const TDibHeader& h, std::uint32_t Index, const char* Format) {
  // The palette can be shorter than the depth allows, because the header's colour count or the
  // pixel offset may cut it. With 16 entries, an 8-bit pixel of value 16 ends here.
  if (Index >= h.Palette.size())
    FailImage(Format, "colour index " + std::to_string(Index) + " is outside the palette of " +
                          std::to_string(h.Palette.size()) + " colours");
  return h.Palette[Index];
}

void DecodeUncompressed(const TDibHeader& h, std::int32_t Rows, const std::uint8_t* Data, std::size_t Size,
                        TPixelSink& Sink, const char* Format) {
  const std::int64_t rowBytes = h.RowBytes();
  const std::int64_t needed = TDibHeader::SaturatingProduct(rowBytes, Rows);
  // The whole size is checked once, so the loops below can index Data without further tests.
  if (needed > static_cast<std::int64_t>(Size))
    FailImage(Format, "pixel data is truncated (" + std::to_string(needed) + " bytes needed, " +
                          std::to_string(Size) + " present)");
  const TChannel red(h.Masks[0]), green(h.Masks[1]), blue(h.Masks[2]), alpha(h.Masks[3]);
  // 16-bit pixels go through the masks even without bit fields, since ReadDibHeader fills in
  // default masks for them.
  const bool bitFields = h.BitCount == 16 || (h.BitCount == 32 && h.Compression != BI_RGB);
  // Stored rows already in the bitmap's own layout are copied whole.
  const std::int32_t outBpp = Sink.BytesPerPixel();
  // Only the pixels are copied, Width times the pixel size; the padding of a stored row is left
  // behind.
  const bool sameLayout = (h.BitCount == 24 && outBpp == 3) || (h.BitCount == 32 && !bitFields && outBpp == 4);
  for (std::int32_t y = 0; y < Rows; ++y) {
    const std::uint8_t* src = Data + rowBytes * y;
    std::uint8_t* dst = Sink.Row(y);
    if (sameLayout) {
      std::memcpy(dst, src, static_cast<std::size_t>(h.Width) * outBpp);
      continue;
    }
    for (std::int32_t x = 0; x < h.Width; ++x) {
      if (h.BitCount <= 8) {
        const int perByte = 8 / h.BitCount;
        // The leftmost pixel sits in the highest bits. At 4 bits, x = 3 gives perByte 2 and shift
        // 8 - 4 * 2 = 0, the low half of byte 1.
        const int shift = 8 - h.BitCount * (x % perByte + 1);
        const std::uint32_t index = (src[x / perByte] >> shift) & ((1u << h.BitCount) - 1);
        const TPaletteEntry& c = Lookup(h, index, Format);
        Sink.Put(dst, x, c.B, c.G, c.R, 255);
      } else if (h.BitCount == 24) {
        const std::uint8_t* p = src + std::int64_t(x) * 3;
        Sink.Put(dst, x, p[0], p[1], p[2], 255);
      } else if (!bitFields) {  // 32-bit BI_RGB: B,G,R and the fourth byte as alpha
        const std::uint8_t* p = src + std::int64_t(x) * 4;
        Sink.Put(dst, x, p[0], p[1], p[2], p[3]);
      } else {
        std::uint32_t px;
        if (h.BitCount == 16) {
          px = std::uint32_t(src[x * 2]) | (std::uint32_t(src[x * 2 + 1]) << 8);
        } else {
          const std::uint8_t* p = src + std::int64_t(x) * 4;
          px = std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
               (std::uint32_t(p[3]) << 24);
        }
        // An absent colour channel reads as 0, but absent alpha reads as 255, so a picture without
        // an alpha mask comes out opaque.
        Sink.Put(dst, x, blue.Extract(px, 0), green.Extract(px, 0), red.Extract(px, 0), alpha.Extract(px, 255));
      }
    }
  }
}

// RLE8 and RLE4 streams: pairs (count, value) draw a run; (0, 0) ends a line, (0, 1) ends the
// bitmap, (0, 2, dx, dy) moves the cursor, (0, n >= 3) is followed by n literal pixels padded to
// a 16-bit boundary. Anything that would write outside the bitmap is an error, not clipped.
void DecodeRle(const TDibHeader& h, const std::uint8_t* Data, std::size_t Size, TPixelSink& Sink,
               const char* Format) {
  const bool four = h.Compression == BI_RLE4;
  TByteReader in(Data, Size, Format);
  std::int32_t x = 0, row = 0;
  // Does no bounds check of its own; checkRun must have accepted the whole run first.
  auto put = [&](std::uint32_t Index) {
    const TPaletteEntry& c = Lookup(h, Index, Format);
    Sink.Put(Sink.Row(row), x, c.B, c.G, c.R, 255);
    ++x;
  };
  auto checkRun = [&](std::uint32_t Count) {
    // An end-of-line code after the last row moves row to h.Height, which is fine until a pixel is
    // to be written there.
    if (row >= h.Height) FailImage(Format, "RLE data continues past the last row");
    if (std::int64_t(x) + Count > h.Width)
      FailImage(Format, "RLE run of " + std::to_string(Count) + " pixels at column " + std::to_string(x) +
                            " overruns the row of " + std::to_string(h.Width) + " pixels");
  };
  for (;;) {
    if (in.Remaining() < 2) FailImage(Format, "RLE data ends without an end-of-bitmap marker");
    const std::uint8_t count = in.U8();
    const std::uint8_t value = in.U8();
    if (count > 0) {
      checkRun(count);
      // In RLE4 the two halves of the byte alternate, high half first: count 5 with value 0x3A
      // draws 3, A, 3, A, 3.
      for (std::uint32_t i = 0; i < count; ++i) put(four ? ((i & 1) ? (value & 0x0F) : (value >> 4)) : value);
      continue;
    }
    switch (value) {
      case 0:  // end of line
        x = 0;
        ++row;
        break;
      case 1:  // end of bitmap
        return;
      case 2: {  // delta
        if (in.Remaining() < 2) FailImage(Format, "RLE data ends inside a delta escape");
        const std::uint8_t dx = in.U8(), dy = in.U8();
        x += dx;
        row += dy;
        // Landing exactly on the width or height is allowed because a move writes nothing;
        // checkRun rejects any pixel that would follow there. Skipped pixels keep the zeros set by
        // DecodeDibPixels.
        if (x > h.Width || row > h.Height) FailImage(Format, "RLE delta moves outside the bitmap");
        break;
      }
      default: {  // absolute run
        checkRun(value);
        // Five RLE4 pixels take (5 + 1) / 2 = 3 bytes, and since 3 is odd, one padding byte
        // follows.
        const std::size_t bytes = four ? (value + 1u) / 2 : value;
        const std::uint8_t* p = in.Take(bytes);
        for (std::uint32_t i = 0; i < value; ++i) put(four ? ((i & 1) ? (p[i / 2] & 0x0F) : (p[i / 2] >> 4)) : p[i]);
        // If the data stops before the padding byte, nothing is skipped and the next pass reports
        // the missing end marker.
        if (bytes & 1) in.Skip(std::min<std::size_t>(1, in.Remaining()));
        break;
      }
    }
  }
}

}  // namespace

// PixelOffset, when given, is the distance from the start of this header to the pixels, and it
// limits the colour table. On return the reader stands just after the tables.
TDibHeader ReadDibHeader(TByteReader& r, std::optional<std::int64_t> PixelOffset) {
  const char* format = r.Format();
  // The header need not begin at position 0 of the reader: ReadBmp has already consumed the file
  // header. Offsets below are relative to this point.
  const std::size_t start = r.Position();
  TDibHeader h;
  h.HeaderSize = r.U32();
  if (!IsKnownHeaderSize(h.HeaderSize))
    FailImage(format, "unsupported info header size " + std::to_string(h.HeaderSize));
  // Held in 64 bits so that the lowest 32-bit height, -2147483648, can be negated; the range check
  // below then refuses it.
  std::int64_t height;
  std::uint32_t clrUsed = 0;
  if (h.HeaderSize == kCoreHeaderSize) {
    h.Width = r.U16();
    height = r.U16();
    r.U16();  // planes
    h.BitCount = r.U16();
  } else {
    h.Width = r.I32();
    height = r.I32();
    r.U16();  // planes
    h.BitCount = r.U16();
    h.Compression = r.U32();
    h.SizeImage = r.U32();
    r.Skip(8);  // resolution
    clrUsed = r.U32();
    r.U32();  // important colours
    if (h.HeaderSize >= 52) {
      for (int i = 0; i < 3; ++i) h.Masks[i] = r.U32();
      if (h.HeaderSize >= 56) h.Masks[3] = r.U32();
    }
    // Passes over fields of longer headers that are not read above, and fails if the header is cut
    // short.
    r.Seek(start + h.HeaderSize);
  }
  if (h.Width <= 0) FailImage(format, "width " + std::to_string(h.Width) + " is not positive");
  if (height == 0) FailImage(format, "height is zero");
  h.TopDown = height < 0;
  height = height < 0 ? -height : height;
  if (height > 0x7FFFFFFF) FailImage(format, "height is out of range");
  h.Height = static_cast<std::int32_t>(height);
  if (!BitCountAllowed(h))
    FailImage(format, std::to_string(h.BitCount) + " bits per pixel with compression " +
                          std::to_string(h.Compression) + " is not supported");
  if (h.IsRle() && h.TopDown) FailImage(format, "RLE-compressed images cannot be stored top-down");

  // Masks of a 40-byte header follow it; longer headers carry them inside.
  if ((h.Compression == BI_BITFIELDS || h.Compression == BI_ALPHABITFIELDS) && h.HeaderSize == kInfoHeaderSize) {
    for (int i = 0; i < 3; ++i) h.Masks[i] = r.U32();
    if (h.Compression == BI_ALPHABITFIELDS) h.Masks[3] = r.U32();
  }
  if (h.Compression == BI_RGB) {
    // Five bits per colour and no alpha mask, so the top bit is ignored. These replace any masks
    // read from a longer header.
    if (h.BitCount == 16) h.Masks = {0x7C00, 0x03E0, 0x001F, 0};
    if (h.BitCount == 32) h.Masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000u};
  } else if (h.Compression == BI_BITFIELDS || h.Compression == BI_ALPHABITFIELDS) {
    CheckMasks(h, format);
  }

  // Core header entries are three bytes, the others four; only the first three are used.
  const std::size_t entrySize = h.HeaderSize == kCoreHeaderSize ? 3 : 4;
  std::uint64_t entries;
  if (clrUsed > kMaxPaletteEntries && h.BitCount <= 8)
    FailImage(format, "colour table of " + std::to_string(clrUsed) + " entries is too large");
  // A colour count of 0 means a full table, 16 entries at 4 bits.
  if (h.BitCount <= 8)
    entries = clrUsed != 0 ? clrUsed : (1u << h.BitCount);
  else
    entries = clrUsed;  // an optional table for high-colour images, skipped
  const std::size_t tablesStart = r.Position() - start;
  if (PixelOffset) {
    if (*PixelOffset < std::int64_t(tablesStart))
      FailImage(format, "pixel data offset points inside the header");
    // The table cannot run into the pixels. An 8-bit image with a 40-byte header, no colour count
    // and pixels at 296 gets (296 - 40) / 4 = 64 entries instead of 256.
    entries = std::min<std::uint64_t>(entries, std::uint64_t(*PixelOffset - std::int64_t(tablesStart)) / entrySize);
  }
  // Tested before the palette is sized, so a false count allocates nothing.
  if (entries * entrySize > r.Remaining()) FailImage(format, "colour table is truncated");
  if (h.BitCount <= 8) {
    h.Palette.resize(entries);
    for (auto& e : h.Palette) {
      const std::uint8_t* p = r.Take(entrySize);
      e = TPaletteEntry{p[0], p[1], p[2]};
    }
  } else {
    r.Skip(entries * entrySize);
  }
  h.EndOfTables = r.Position() - start;
  return h;
}

// Call it before DecodeDibPixels, which sizes the bitmap without testing any limit.
void CheckDecodedSize(const TDibHeader& h, TPixelFormat Format, const char* FileFormat) {
  const std::int64_t bpp = Format == pf32bit ? 4 : 3;
  // Rows are rounded up to 4 bytes: 5 pixels of 3 bytes take 16, not 15.
  const std::int64_t rowBytes = (std::int64_t(h.Width) * bpp + 3) & ~std::int64_t{3};
  if (TDibHeader::SaturatingProduct(rowBytes, h.Height) > kMaxDecodedImageBytes)
    FailImage(FileFormat, std::to_string(h.Width) + " x " + std::to_string(h.Height) +
                              " pixels is larger than the decoder accepts");
  // Comes after the size test, so a picture refused there never reaches the shared budget.
  if (!TPixelBudget::TryCharge(h.Width, h.Height))
    FailImage(FileFormat, std::to_string(h.Width) + " x " + std::to_string(h.Height) +
                              " pixels pass the limit on the pixels all pictures may hold (" +
                              std::to_string(TPixelBudget::CurrentLimit()) + ")");
}

// Rows sets the height of the result and may differ from h.Height for uncompressed data. DecodeRle
// checks against h.Height, so for RLE data the two must be equal.
void DecodeDibPixels(const TDibHeader& h, std::int32_t Rows, const std::uint8_t* Data, std::size_t Size,
                     TBitmap& Bitmap, TPixelFormat Format, const char* FileFormat) {
  // Emptied first, so the format change has no old pixels to deal with.
  Bitmap.SetSize(0, 0);
  Bitmap.SetPixelFormat(Format);
  Bitmap.SetSize(h.Width, Rows);
  TPixelSink sink(Bitmap, Rows, h.TopDown);
  if (h.IsRle()) {
    // Bitmap memory is not cleared when allocated, and RLE data may skip pixels or end early.
    // Zeroing makes those pixels black; uncompressed data needs no such pass because it writes
    // every pixel.
    for (std::int32_t y = 0; y < Rows; ++y)
      std::memset(Bitmap.ScanLine(y), 0, static_cast<std::size_t>(Bitmap.Stride()));
    DecodeRle(h, Data, Size, sink, FileFormat);
  } else {
    DecodeUncompressed(h, Rows, Data, Size, sink, FileFormat);
  }
}

}  // namespace lu
