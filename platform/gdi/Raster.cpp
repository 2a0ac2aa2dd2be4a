#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/gdi/Blit_p.hpp"
#include "platform/gdi/Raster_p.hpp"
#include "platform/graphics/Bitmap.hpp"

namespace lu::raster {
namespace {

std::uint8_t Mix(std::uint8_t Dst, std::uint8_t Src, TPenMode Mode) {
  switch (Mode) {
    case pmCopy: return Src;
    case pmNot: return static_cast<std::uint8_t>(~Dst);
    case pmXor: return static_cast<std::uint8_t>(Dst ^ Src);
    case pmMask: return static_cast<std::uint8_t>(Dst & Src);
    case pmMerge: return static_cast<std::uint8_t>(Dst | Src);
  }
  return Src;
}

// 48 bytes of the ink's pixels (a whole number of 3- and of 4-byte pixels). Not a memcpy of bpp
// bytes per pixel: with the size unknown at compile time that is a call per pixel, sixteen calls
// before a one-pixel outline run writes its three bytes. Six 8-byte stores where the byte order
// allows, one per byte otherwise.
void SpreadInk(const TInk& Ink, std::size_t Bpp, std::uint8_t (&Out)[48]) {
  if constexpr (std::endian::native == std::endian::little) {
    // A 3-byte pixel starts every third byte, so the words take three phases in turn; a 4-byte
    // pixel repeats within one word.
    const auto phase = [](std::uint64_t First, std::uint64_t Second, std::uint64_t Third) {
      const std::uint64_t pixel = First | Second << 8 | Third << 16;
      return pixel | pixel << 24 | pixel << 48;
    };
    std::uint64_t words[3];
    if (Bpp == 4) {
      const std::uint64_t pixel =
          Ink.B | std::uint64_t{Ink.G} << 8 | std::uint64_t{Ink.R} << 16 | std::uint64_t{0xFF} << 24;
      words[0] = words[1] = words[2] = pixel | pixel << 32;
    } else {
      words[0] = phase(Ink.B, Ink.G, Ink.R);  // bytes 0..7 start on a pixel's blue
      words[1] = phase(Ink.R, Ink.B, Ink.G);  // bytes 8..15 on its red
      words[2] = phase(Ink.G, Ink.R, Ink.B);  // bytes 16..23 on its green
    }
    for (std::size_t i = 0; i < 6; ++i) std::memcpy(Out + 8 * i, &words[i % 3], 8);
  } else {
    for (std::size_t i = 0; i < 48; i += Bpp) {
      Out[i] = Ink.B;
      Out[i + 1] = Ink.G;
      Out[i + 2] = Ink.R;
      if (Bpp == 4) Out[i + 3] = 0xFF;
    }
  }
}

// pmCopy, fast: the first row is filled from a 48-byte block (a whole number of 3- and of 4-byte
// pixels, so every copy starts on a pixel boundary), the other rows are copied from it.
void CopyRows(const TSurface& S, const TDeviceRect& R, const TInk& Ink) {
  const std::size_t bpp = static_cast<std::size_t>(S.BytesPerPixel);
  const std::size_t rowBytes = static_cast<std::size_t>(R.Right - R.Left) * bpp;
  constexpr std::size_t kBlock = 48;
  std::uint8_t block[kBlock];
  if (rowBytes >= kBlock) {
    SpreadInk(Ink, bpp, block);
  } else {
    // A narrow rectangle (a gradient's one-pixel columns) fills only the part its rows take.
    for (std::size_t i = 0; i < rowBytes; i += bpp) {
      block[i] = Ink.B;
      block[i + 1] = Ink.G;
      block[i + 2] = Ink.R;
      if (bpp == 4) block[i + 3] = 0xFF;
    }
  }
  std::uint8_t* first = S.PixelAt(R.Left, R.Top);
  if (rowBytes <= kBlock) {
    // Narrow rectangles (a gradient's one-pixel columns): a call per row would cost more than
    // the bytes, so each row takes them straight from the block.
    for (std::int64_t y = R.Top; y < R.Bottom; ++y) {
      std::uint8_t* row = S.PixelAt(R.Left, y);
      for (std::size_t i = 0; i < rowBytes; ++i) row[i] = block[i];
    }
    return;
  }
  // The row doubles what it already holds: a few calls for a wide row instead of one per block.
  // Rows without padding (whole rows of a width that needs none) lie back to back, so the whole
  // rectangle fills the same way: a few calls instead of one per row. The copies stop growing at
  // a chunk that stays in the first-level cache; a large fill then repeats that chunk rather than
  // reading back megabytes it has just written.
  constexpr std::size_t kChunk = std::size_t(16) << 10;
  const bool contiguous = rowBytes == static_cast<std::size_t>(S.Stride);
  const std::size_t total = contiguous ? rowBytes * static_cast<std::size_t>(R.Bottom - R.Top) : rowBytes;
  std::memcpy(first, block, kBlock);
  std::size_t done = kBlock;
  while (done < total && done < kChunk) {
    const std::size_t n = std::min(done, total - done);
    std::memcpy(first + done, first, n);
    done += n;
  }
  for (const std::size_t chunk = done; done < total;) {
    const std::size_t n = std::min(chunk, total - done);
    std::memcpy(first + done, first, n);
    done += n;
  }
  if (contiguous) return;
  for (std::int64_t y = R.Top + 1; y < R.Bottom; ++y) std::memcpy(S.PixelAt(R.Left, y), first, rowBytes);
}

// Every mode, pixel by pixel: the reference the fast fill is checked against.
void MixPixels(const TSurface& S, const TDeviceRect& R, const TInk& Ink) {
  for (std::int64_t y = R.Top; y < R.Bottom; ++y) {
    std::uint8_t* p = S.PixelAt(R.Left, y);
    for (std::int64_t x = R.Left; x < R.Right; ++x, p += S.BytesPerPixel) {
      p[0] = Mix(p[0], Ink.B, Ink.Mode);
      p[1] = Mix(p[1], Ink.G, Ink.Mode);
      p[2] = Mix(p[2], Ink.R, Ink.Mode);
      if (S.BytesPerPixel == 4) p[3] = 0xFF;
    }
  }
}

}  // namespace

std::optional<TSurface> SurfaceOf(HDC Dc) {
  if (Dc == nullptr || Dc->Target() == nullptr) return std::nullopt;
  TBitmap* target = Dc->Target();
  const TRect clip = Dc->DeviceClip();
  if (clip.IsEmpty()) return std::nullopt;
  TSurface s;
  s.Bits = target->Bits();
  s.Stride = target->Stride();
  s.BytesPerPixel = target->BytesPerPixel();
  s.Clip = TDeviceRect{clip.Left, clip.Top, clip.Right, clip.Bottom};
  s.Origin = Dc->Origin;
  return s;
}

std::optional<TInk> InkOf(TColor Color, TPenMode Mode) {
  if (Color == clNone) return std::nullopt;
  const TColorRef rgb = ColorToRGB(Color);
  return TInk{GetBValue(rgb), GetGValue(rgb), GetRValue(rgb), Mode};
}

std::optional<TInk> PenInk(HDC Dc) {
  if (Dc->Pen.Style == psClear) return std::nullopt;
  return InkOf(Dc->Pen.Color, Dc->Pen.Mode);
}

std::optional<TInk> BrushInk(HDC Dc, TPenMode Mode) {
  if (Dc->Brush.Style == bsClear) return std::nullopt;
  return InkOf(Dc->Brush.Color, Mode);
}

std::int64_t PenWidth(HDC Dc) { return std::max<std::int64_t>(Dc->Pen.Width, 1); }

// The rectangle comes by reference: callers build it just before the call, and copying it into
// the argument area as two 16-byte loads of four 8-byte stores stalls on store forwarding, which
// cost more than a one-pixel outline run writes.
void MixRectWith(blit::TBlitPath Path, const TSurface& S, const TDeviceRect& R, const TInk& Ink) {
  const TDeviceRect clipped{std::max(R.Left, S.Clip.Left), std::max(R.Top, S.Clip.Top), std::min(R.Right, S.Clip.Right),
                            std::min(R.Bottom, S.Clip.Bottom)};
  if (clipped.IsEmpty()) return;
  if (Ink.Mode == pmCopy && Path == blit::TBlitPath::Fast) {
    CopyRows(S, clipped, Ink);
  } else {
    MixPixels(S, clipped, Ink);
  }
}

void MixRect(const TSurface& S, const TDeviceRect& R, const TInk& Ink) {
  MixRectWith(blit::ChosenBlitPath(), S, R, Ink);
}

}  // namespace lu::raster
