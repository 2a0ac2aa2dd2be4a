/*
 * Copies a rectangle of a bitmap into an X image, changing each pixel to the layout the image
 * uses. SurfaceConverterFor picks one of two interchangeable routines: one builds each pixel from
 * the channel masks and stores it byte by byte, the other copies the channels directly. Both clip
 * first and write nothing outside the clipped area, so a caller can refresh part of an image and
 * keep the rest.
 */
#include "platform/backends/x11/X11PixelFormat.hpp"

#include <bit>
#include <cstdlib>

#include "platform/core/PlainPaths.hpp"
#include "platform/graphics/Bitmap.hpp"

namespace lu {
namespace {

std::uint32_t ScaleChannel(std::uint32_t Mask, std::uint8_t Value) {
  // An empty mask has 32 trailing zeros, and shifting a 32-bit value by 32 is undefined.
  if (Mask == 0) return 0;
  const int shift = std::countr_zero(Mask);
  const int bits = std::popcount(Mask);
  std::uint32_t v = Value;
  if (bits <= 8) {
    // With mask 0xF800 (5 bits, shift 11), 0x80 becomes 16 and lands as 0x8000.
    v >>= (8 - bits);
  } else {
    // Repeat the byte downwards to fill a wider channel: 0xFF stays all ones.
    std::uint32_t wide = 0;
    for (int filled = 0; filled < bits; filled += 8) wide = (wide << 8) | v;
    // Drops the surplus low bits: for 10 bits, 0x80 is repeated to 0x8080 and shifted right by 6,
    // giving 0x202.
    v = wide >> (((bits + 7) / 8) * 8 - bits);
  }
  return (v << shift) & Mask;
}

// Keeps the row and column offsets computed by both converters inside the bitmap.
TRect ClipToSurface(const TBitmap& Src, const TRect& Area) {
  return IntersectRects(Area, TRect{0, 0, Src.Width(), Src.Height()});
}

}  // namespace

std::uint32_t PackPixel(const TX11PixelLayout& Layout, std::uint8_t R, std::uint8_t G, std::uint8_t B) {
  return ScaleChannel(Layout.RedMask, R) | ScaleChannel(Layout.GreenMask, G) | ScaleChannel(Layout.BlueMask, B);
}

void ConvertSurfaceReference(const TBitmap& Src, const TRect& Area, std::uint8_t* Dst, std::size_t DstStride,
                             const TX11PixelLayout& Layout) {
  const TRect r = ClipToSurface(Src, Area);
  if (r.IsEmpty()) return;
  const int srcBpp = Src.BytesPerPixel();
  const int dstBpp = Layout.BitsPerPixel / 8;
  for (std::int32_t y = r.Top; y < r.Bottom; ++y) {
    const std::uint8_t* s = Src.ScanLine(y) + static_cast<std::size_t>(r.Left) * srcBpp;
    std::uint8_t* d = Dst + static_cast<std::size_t>(y) * DstStride + static_cast<std::size_t>(r.Left) * dstBpp;
    for (std::int32_t x = r.Left; x < r.Right; ++x, s += srcBpp, d += dstBpp) {
      // Source bytes run B, G, R, hence the reversed indexes.
      const std::uint32_t p = PackPixel(Layout, s[2], s[1], s[0]);
      for (int i = 0; i < dstBpp; ++i) {
        // For a 16-bit pixel 0xF800, MsbFirst stores 0xF8 then 0x00; otherwise the low byte comes
        // first.
        const int byteIndex = Layout.MsbFirst ? dstBpp - 1 - i : i;
        d[i] = static_cast<std::uint8_t>(p >> (8 * byteIndex));
      }
    }
  }
}

bool IsFastLayout(const TX11PixelLayout& Layout) {
  return Layout.BitsPerPixel == 32 && !Layout.MsbFirst && Layout.RedMask == 0xFF0000 &&
         Layout.GreenMask == 0x00FF00 && Layout.BlueMask == 0x0000FF;
}

void ConvertSurfaceBgrx(const TBitmap& Src, const TRect& Area, std::uint8_t* Dst, std::size_t DstStride,
                        const TX11PixelLayout&) {
  const TRect r = ClipToSurface(Src, Area);
  if (r.IsEmpty()) return;
  const int srcBpp = Src.BytesPerPixel();
  const auto width = static_cast<std::size_t>(r.Width());
  for (std::int32_t y = r.Top; y < r.Bottom; ++y) {
    const std::uint8_t* s = Src.ScanLine(y) + static_cast<std::size_t>(r.Left) * srcBpp;
    std::uint8_t* d = Dst + static_cast<std::size_t>(y) * DstStride + static_cast<std::size_t>(r.Left) * 4;
    if (srcBpp == 4) {
      for (std::size_t x = 0; x < width; ++x) {
        d[4 * x] = s[4 * x];
        d[4 * x + 1] = s[4 * x + 1];
        d[4 * x + 2] = s[4 * x + 2];
        // The masks leave the top byte unused and PackPixel yields 0 there, so a source's fourth
        // byte must not be copied if both routines are to agree.
        d[4 * x + 3] = 0;
      }
    } else {
      for (std::size_t x = 0; x < width; ++x) {
        d[4 * x] = s[3 * x];
        d[4 * x + 1] = s[3 * x + 1];
        d[4 * x + 2] = s[3 * x + 2];
        d[4 * x + 3] = 0;
      }
    }
  }
}

// The bitmap's depth plays no part in the choice, since both routines read it on each call.
TSurfaceConverter SurfaceConverterFor(const TX11PixelLayout& Layout) {
  if (IsFastLayout(Layout) && !PlainPathsRequested()) return &ConvertSurfaceBgrx;
  return &ConvertSurfaceReference;
}

}  // namespace lu
