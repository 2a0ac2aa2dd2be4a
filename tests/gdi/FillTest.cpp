#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/gdi/Raster_p.hpp"
#include "platform/graphics/Bitmap.hpp"

namespace lu {
namespace {

using blit::TBlitPath;

raster::TSurface SurfaceOf(TBitmap& B, raster::TDeviceRect Clip) {
  raster::TSurface s;
  s.Bits = B.Bits();
  s.Stride = B.Stride();
  s.BytesPerPixel = B.BytesPerPixel();
  s.Clip = Clip;
  return s;
}

void FillPattern(TBitmap& B) {
  const std::size_t bytes = std::size_t(B.Stride()) * std::size_t(B.Height());
  for (std::size_t i = 0; i < bytes; ++i) B.Bits()[i] = std::uint8_t(i * 7 + 3);
}

// The row fill against the pixel-by-pixel reference for every width up to well past its 48-byte
// block, at every start column of a block, on both formats and under a clip: every byte of the
// bitmap, padding included, must agree.
TEST(FastFill, GivesTheSameBytesAsTheReference) {
  for (TPixelFormat format : {pf24bit, pf32bit}) {
    for (std::int64_t left = 0; left < 17; ++left) {
      for (std::int64_t width = 0; width <= 70; ++width) {
        TBitmap a(90, 4, format), b(90, 4, format);
        FillPattern(a);
        FillPattern(b);
        const raster::TDeviceRect clip{0, 1, 88, 4};
        const raster::TInk ink{0x12, 0x34, 0x56, pmCopy};
        const raster::TDeviceRect r{left, 0, left + width, 3};
        raster::MixRectWith(TBlitPath::Reference, SurfaceOf(a, clip), r, ink);
        raster::MixRectWith(TBlitPath::Fast, SurfaceOf(b, clip), r, ink);
        ASSERT_EQ(std::memcmp(a.Bits(), b.Bits(), std::size_t(a.Stride()) * 4), 0)
            << "bpp " << a.BytesPerPixel() << " left " << left << " width " << width;
      }
    }
  }
}

// Whole rows, where rows without padding lie back to back and the fill may run across them: every
// surface width up to past the block (24-bit widths with and without padding) and a few wide ones
// whose rows together pass the 16 KiB the fill copies at most at once; one to ten rows, from the
// top or further down, with the clip cutting the last row or not.
TEST(FastFill, WholeRowsGiveTheSameBytesAsTheReference) {
  std::vector<std::int64_t> widths;
  for (std::int64_t width = 1; width <= 40; ++width) widths.push_back(width);
  for (std::int64_t width : {1024, 1365, 2001}) widths.push_back(width);
  for (TPixelFormat format : {pf24bit, pf32bit}) {
    for (std::int64_t width : widths) {
      for (std::int64_t top = 0; top < 2; ++top) {
        for (std::int64_t rows = 1; rows <= 10; ++rows) {
          for (std::int64_t clipBottom : {std::int64_t{12}, top + rows - 1}) {
            TBitmap a(static_cast<std::int32_t>(width), 12, format), b(static_cast<std::int32_t>(width), 12, format);
            FillPattern(a);
            FillPattern(b);
            const raster::TDeviceRect clip{0, 0, width, clipBottom};
            const raster::TInk ink{0x12, 0x34, 0x56, pmCopy};
            const raster::TDeviceRect r{0, top, width, top + rows};
            raster::MixRectWith(TBlitPath::Reference, SurfaceOf(a, clip), r, ink);
            raster::MixRectWith(TBlitPath::Fast, SurfaceOf(b, clip), r, ink);
            ASSERT_EQ(std::memcmp(a.Bits(), b.Bits(), std::size_t(a.Stride()) * 12), 0)
                << "bpp " << a.BytesPerPixel() << " width " << width << " rows " << top << ".." << top + rows
                << " clip bottom " << clipBottom;
          }
        }
      }
    }
  }
}

// What the fill must give, from first principles: B,G,R in every pixel of the clipped rectangle
// (alpha opaque on 32 bits), nothing outside.
TEST(FastFill, PaintsExactlyTheClippedRectangle) {
  for (TPixelFormat format : {pf24bit, pf32bit}) {
    TBitmap b(40, 3, format);
    std::memset(b.Bits(), 0, std::size_t(b.Stride()) * 3);
    raster::MixRectWith(TBlitPath::Fast, SurfaceOf(b, raster::TDeviceRect{0, 0, 37, 2}),
                        raster::TDeviceRect{3, -5, 50, 9}, raster::TInk{1, 2, 3, pmCopy});
    const int bpp = b.BytesPerPixel();
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 40; ++x) {
        const std::uint8_t* p = b.ScanLine(y) + x * bpp;
        const bool inside = y < 2 && x >= 3 && x < 37;
        EXPECT_EQ(p[0], inside ? 1 : 0) << x << "," << y;
        EXPECT_EQ(p[1], inside ? 2 : 0) << x << "," << y;
        EXPECT_EQ(p[2], inside ? 3 : 0) << x << "," << y;
        if (bpp == 4) {
          EXPECT_EQ(p[3], inside ? 0xFF : 0) << x << "," << y;
        }
      }
    }
  }
}

}  // namespace
}  // namespace lu
