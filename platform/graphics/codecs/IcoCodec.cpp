/*
 * Picks the best image out of an ICO file and turns it into a 32-bit bitmap, and packs a bitmap
 * back into a one-image ICO. Reading goes through ParseDirectory twice: ReadIcoBytes uses it to
 * learn how far into the stream to read, and DecodeIco to find the images in the bytes it is
 * given. DecodeIco then compares the images by their own headers and decodes just the winner, as a
 * PNG or through DecodeDibImage. EncodeIco writes the colour rows and AND mask in the layout that
 * DecodeDibImage reads.
 */
#include "platform/graphics/codecs/IcoCodec.hpp"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/graphics/Bitmap.hpp"
#include "platform/graphics/codecs/ByteOrder.hpp"
#include "platform/graphics/codecs/Dib.hpp"
#include "platform/graphics/codecs/PngCodec.hpp"

namespace lu {
namespace {

constexpr char kFormat[] = "ICO";
constexpr std::size_t kDirHeaderSize = 6;
constexpr std::size_t kDirEntrySize = 16;
constexpr std::uint16_t kIconType = 1;

struct TIcoEntry {
  std::uint32_t Size = 0;
  std::uint32_t Offset = 0;
};

struct TIcoDirectory {
  std::vector<TIcoEntry> Entries;
  std::uint64_t End = kDirHeaderSize;  // one past the furthest image byte
};

// Parses the directory; Available is how many bytes the file may occupy.
TIcoDirectory ParseDirectory(TByteReader& r, std::uint64_t Available) {
  if (r.U16() != 0 || r.U16() != kIconType) FailImage(kFormat, "missing icon file signature");
  const std::uint16_t count = r.U16();
  TIcoDirectory dir;
  // A count of 65535 gives 6 + 65535 * 16 = 1048566 bytes. End starts here so that a directory
  // with no images still covers itself.
  dir.End = kDirHeaderSize + std::uint64_t(count) * kDirEntrySize;
  if (dir.End > Available) FailImage(kFormat, "directory of " + std::to_string(count) + " images is truncated");
  for (std::uint16_t i = 0; i < count; ++i) {
    r.Skip(8);  // width, height, colours, reserved, planes, bit count: the image data says
    TIcoEntry e;
    e.Size = r.U32();
    e.Offset = r.U32();
    // Added in 64 bits, since two large 32-bit values would wrap round and pass the bounds test
    // below.
    const std::uint64_t end = std::uint64_t(e.Offset) + e.Size;
    if (e.Size == 0) FailImage(kFormat, "image " + std::to_string(i) + " is empty");
    // Images must start behind the whole directory: with two entries the first legal offset is 6 +
    // 2 * 16 = 38. They may overlap each other or leave gaps.
    if (e.Offset < kDirHeaderSize + std::uint64_t(count) * kDirEntrySize || end > Available)
      FailImage(kFormat, "image " + std::to_string(i) + " lies outside the file");
    dir.Entries.push_back(e);
    dir.End = std::max(dir.End, end);
  }
  return dir;
}

bool IsPng(const std::uint8_t* p, std::size_t n) { return n >= 8 && std::memcmp(p, kPngSignature, 8) == 0; }

// Area decides and depth breaks ties. The comparison is strict, so an equal rank does not displace
// an earlier image.
struct TImageRank {
  std::int64_t Area = 0;
  std::uint32_t Depth = 0;
  bool operator>(const TImageRank& o) const { return Area != o.Area ? Area > o.Area : Depth > o.Depth; }
};

// Ranks an image by what its own header says, without decoding its pixels.
TImageRank Rank(const std::uint8_t* p, std::size_t n) {
  TByteReader r(p, n, kFormat);
  if (IsPng(p, n)) {
    r.Skip(16);  // signature, IHDR length and type
    const std::uint32_t w = r.U32BE(), h = r.U32BE();
    return {std::int64_t(w) * h, 32};
  }
  // The stored height covers colour and mask rows, so a 32 x 64 header ranks as 32 x 32 = 1024.
  // Negative sizes rank as area 0.
  r.U32();
  const std::int64_t w = r.I32(), h = r.I32();
  r.U16();
  const std::uint16_t depth = r.U16();
  return {std::max<std::int64_t>(w, 0) * std::max<std::int64_t>(h / 2, 0), depth};
}

void DecodeDibImage(const std::uint8_t* p, std::size_t n, TBitmap& Image) {
  TByteReader r(p, n, kFormat);
  const TDibHeader h = ReadDibHeader(r, std::nullopt);
  // The mask is located from the uncompressed colour size, which RLE data would not match.
  if (h.IsRle()) FailImage(kFormat, "RLE-compressed icon images are not supported");
  if (h.TopDown) FailImage(kFormat, "icon images are stored bottom-up");
  const std::int32_t rows = h.Height / 2;  // the stored height counts colour rows and mask rows
  if (rows == 0) FailImage(kFormat, "image height is zero");
  // A copy with the halved height, so that the size computed from it covers the colour rows alone
  // and leads to the mask.
  TDibHeader colour = h;
  colour.Height = rows;
  CheckDecodedSize(colour, pf32bit, kFormat);
  const std::size_t colourBytes = static_cast<std::size_t>(colour.UncompressedBytes());
  // Mask rows hold one bit per pixel, padded to 4 bytes: a width of 32 takes 4 bytes, 33 takes 8.
  const std::size_t maskRowBytes = static_cast<std::size_t>((std::int64_t(h.Width) + 31) / 32 * 4);
  const std::size_t maskBytes = maskRowBytes * static_cast<std::size_t>(rows);
  if (colourBytes + maskBytes > r.Remaining()) FailImage(kFormat, "image data is truncated");
  const std::uint8_t* pixels = p + r.Position();
  DecodeDibPixels(colour, rows, pixels, colourBytes, Image, pf32bit, kFormat);

  // A 32-bit image carries alpha of its own; old ones leave it all zero and rely on the mask.
  bool ownAlpha = false;
  if (h.BitCount == 32)
    for (std::int32_t y = 0; y < rows && !ownAlpha; ++y) {
      const std::uint8_t* row = Image.ScanLine(y);
      for (std::int32_t x = 0; x < h.Width && !ownAlpha; ++x) ownAlpha = row[x * 4 + 3] != 0;
    }
  if (ownAlpha) return;
  const std::uint8_t* mask = pixels + colourBytes;
  for (std::int32_t y = 0; y < rows; ++y) {
    // The mask is stored bottom-up like the colours, with the leftmost pixel in the top bit: x =
    // 10 is bit 5 of byte 1.
    const std::uint8_t* bits = mask + maskRowBytes * static_cast<std::size_t>(rows - 1 - y);
    std::uint8_t* row = Image.ScanLine(y);
    for (std::int32_t x = 0; x < h.Width; ++x)
      row[x * 4 + 3] = ((bits[x / 8] >> (7 - x % 8)) & 1) ? 0 : 255;
  }
}

}  // namespace

std::vector<std::uint8_t> ReadIcoBytes(TStream& Stream) {
  const std::int64_t start = Stream.Position();
  const std::uint64_t available = std::uint64_t(std::max<std::int64_t>(0, Stream.Size() - start));
  std::uint8_t head[kDirHeaderSize];
  if (Stream.Read(head, sizeof head) != sizeof head) FailImage(kFormat, "data is truncated");
  TByteReader hr(head, sizeof head, kFormat);
  hr.Skip(4);
  const std::uint16_t count = hr.U16();
  std::vector<std::uint8_t> bytes(head, head + sizeof head);
  const std::uint64_t dirBytes = std::uint64_t(count) * kDirEntrySize;
  if (kDirHeaderSize + dirBytes > available) FailImage(kFormat, "directory is truncated");
  bytes.resize(kDirHeaderSize + dirBytes);
  if (Stream.Read(bytes.data() + kDirHeaderSize, dirBytes) != dirBytes) FailImage(kFormat, "directory is truncated");
  TByteReader r(bytes.data(), bytes.size(), kFormat);
  const TIcoDirectory dir = ParseDirectory(r, available);
  const std::size_t have = bytes.size();
  // ParseDirectory keeps End between the directory size and what the stream has, so this never
  // shrinks the buffer and the subtraction below cannot wrap. Gaps between images are read too,
  // which keeps the stored offsets valid.
  bytes.resize(dir.End);
  if (Stream.Read(bytes.data() + have, bytes.size() - have) != bytes.size() - have)
    FailImage(kFormat, "image data is truncated");
  return bytes;
}

void DecodeIco(const std::vector<std::uint8_t>& Bytes, TBitmap& Image) {
  TByteReader r(Bytes.data(), Bytes.size(), kFormat);
  const TIcoDirectory dir = ParseDirectory(r, Bytes.size());
  Image.SetSize(0, 0);
  Image.SetPixelFormat(pf32bit);
  if (dir.Entries.empty()) return;
  std::size_t best = 0;
  TImageRank bestRank;
  for (std::size_t i = 0; i < dir.Entries.size(); ++i) {
    const TImageRank rank = Rank(Bytes.data() + dir.Entries[i].Offset, dir.Entries[i].Size);
    if (i == 0 || rank > bestRank) {
      best = i;
      bestRank = rank;
    }
  }
  // If the chosen image turns out to be malformed the decode fails; the lesser images are not
  // tried.
  const std::uint8_t* p = Bytes.data() + dir.Entries[best].Offset;
  const std::size_t n = dir.Entries[best].Size;
  if (IsPng(p, n))
    DecodePng(p, n, Image);
  else
    DecodeDibImage(p, n, Image);
}

std::vector<std::uint8_t> EncodeEmptyIco() {
  std::vector<std::uint8_t> out;
  PutU16(out, 0);
  PutU16(out, kIconType);
  PutU16(out, 0);
  return out;
}

std::vector<std::uint8_t> EncodeIco(const TBitmap& Image) {
  if (Image.Empty()) throw EInvalidGraphicOperation("Cannot write an empty image as an icon");
  const std::int32_t w = Image.Width(), h = Image.Height();
  // For 16 x 16: 4-byte mask rows, 1024 + 64 = 1088 image bytes, 1128 with the 40-byte header, and
  // 1150 for the file with its 22 bytes of directory.
  const std::uint32_t maskRowBytes = static_cast<std::uint32_t>((w + 31) / 32 * 4);
  const std::uint32_t imageBytes = static_cast<std::uint32_t>(w) * 4 * h + maskRowBytes * h;
  const std::uint32_t dibBytes = 40 + imageBytes;
  const std::uint32_t offset = kDirHeaderSize + kDirEntrySize;
  std::vector<std::uint8_t> out;
  out.reserve(offset + dibBytes);
  PutU16(out, 0);
  PutU16(out, kIconType);
  PutU16(out, 1);
  // Directory sizes are bytes; 256 and above are written as 0, the image header holds the truth.
  PutU8(out, static_cast<std::uint8_t>(w >= 256 ? 0 : w));
  PutU8(out, static_cast<std::uint8_t>(h >= 256 ? 0 : h));
  PutU8(out, 0);  // colours
  PutU8(out, 0);
  PutU16(out, 1);   // planes
  PutU16(out, 32);  // bits per pixel
  PutU32(out, dibBytes);
  PutU32(out, offset);
  PutU32(out, 40);
  PutI32(out, w);
  // Doubled because the mask rows count as well; the readers halve it again.
  PutI32(out, h * 2);
  PutU16(out, 1);
  PutU16(out, 32);
  PutU32(out, BI_RGB);
  PutU32(out, imageBytes);
  for (int i = 0; i < 4; ++i) PutU32(out, 0);
  const bool hasAlpha = Image.PixelFormat() == pf32bit;
  const std::int32_t bpp = Image.BytesPerPixel();
  for (std::int32_t y = h - 1; y >= 0; --y) {
    const std::uint8_t* row = Image.ScanLine(y);
    for (std::int32_t x = 0; x < w; ++x) {
      const std::uint8_t* p = row + std::int64_t(x) * bpp;
      out.insert(out.end(), {p[0], p[1], p[2], hasAlpha ? p[3] : std::uint8_t(255)});
    }
  }
  for (std::int32_t y = h - 1; y >= 0; --y) {
    const std::uint8_t* row = Image.ScanLine(y);
    std::vector<std::uint8_t> bits(maskRowBytes, 0);
    // hasAlpha is tested first because a 24-bit row has no fourth byte per pixel. Only alpha 0
    // sets a bit, so a fully transparent image, whose own alpha DecodeDibImage takes as unused,
    // still comes back transparent through the mask.
    for (std::int32_t x = 0; x < w; ++x)
      if (hasAlpha && row[x * 4 + 3] == 0) bits[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    out.insert(out.end(), bits.begin(), bits.end());
  }
  return out;
}

}  // namespace lu
