#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/backends/x11/X11PixelFormat.hpp"
#include "platform/graphics/Bitmap.hpp"

namespace lu {
namespace {

void SetPixel(TBitmap& B, int X, int Y, std::uint8_t R, std::uint8_t G, std::uint8_t Bl) {
  std::uint8_t* p = B.ScanLine(Y) + X * B.BytesPerPixel();
  p[0] = Bl;
  p[1] = G;
  p[2] = R;
}

struct TLayoutCase {
  const char* Name;
  TX11PixelLayout Layout;
  std::vector<std::uint8_t> Bytes;  // the image bytes of the pixel R=0x12 G=0x34 B=0xF8
};

TEST(X11PixelFormat, OnePixelInEveryLayout) {
  const TLayoutCase cases[] = {
      {"32-bit xRGB, LSB first", {32, 0xFF0000, 0x00FF00, 0x0000FF, false}, {0xF8, 0x34, 0x12, 0x00}},
      {"32-bit xRGB, MSB first", {32, 0xFF0000, 0x00FF00, 0x0000FF, true}, {0x00, 0x12, 0x34, 0xF8}},
      {"32-bit xBGR, LSB first", {32, 0x0000FF, 0x00FF00, 0xFF0000, false}, {0x12, 0x34, 0xF8, 0x00}},
      {"24-bit RGB, LSB first", {24, 0xFF0000, 0x00FF00, 0x0000FF, false}, {0xF8, 0x34, 0x12}},
      // 5-6-5: R 0x12>>3 = 2, G 0x34>>2 = 13, B 0xF8>>3 = 31: (2<<11)|(13<<5)|31 = 0x11BF.
      {"16-bit 565, LSB first", {16, 0xF800, 0x07E0, 0x001F, false}, {0xBF, 0x11}},
      {"16-bit 565, MSB first", {16, 0xF800, 0x07E0, 0x001F, true}, {0x11, 0xBF}},
      // 10-bit channels repeat the byte: 0x12 -> 0x048, 0x34 -> 0x0D0, 0xF8 -> 0x3E3.
      {"30-bit 10-10-10", {32, 0x3FF00000, 0x000FFC00, 0x000003FF, false}, {0xE3, 0x43, 0x83, 0x04}},
  };
  for (const TLayoutCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TBitmap src(2, 1, pf24bit);
    SetPixel(src, 0, 0, 0, 0, 0);
    SetPixel(src, 1, 0, 0x12, 0x34, 0xF8);
    const std::size_t bpp = c.Bytes.size();
    std::vector<std::uint8_t> dst(2 * bpp, 0xAA);
    // Only the second pixel is asked for: the first must stay as it was.
    ConvertSurfaceReference(src, TRect{1, 0, 2, 1}, dst.data(), dst.size(), c.Layout);
    for (std::size_t i = 0; i < bpp; ++i) {
      EXPECT_EQ(dst[i], 0xAA) << "byte " << i << " outside the area";
      EXPECT_EQ(dst[bpp + i], c.Bytes[i]) << "byte " << i;
    }
  }
}

TEST(X11PixelFormat, FastRoutineMatchesReferenceForEveryChannelValue) {
  const TX11PixelLayout layout;
  ASSERT_TRUE(IsFastLayout(layout));
  for (TPixelFormat format : {pf24bit, pf32bit}) {
    // 256 x 3 pixels: row k carries value x in channel k, the others a pattern of their own.
    TBitmap src(256, 3, format);
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 256; ++x) {
        const auto v = static_cast<std::uint8_t>(x);
        const auto o = static_cast<std::uint8_t>(255 - x);
        SetPixel(src, x, y, y == 0 ? v : o, y == 1 ? v : static_cast<std::uint8_t>(x * 7), y == 2 ? v : o);
      }
    }
    const std::size_t stride = 256 * 4 + 12;  // a padded stride must be honoured
    std::vector<std::uint8_t> reference(stride * 3, 0x55);
    std::vector<std::uint8_t> fast(stride * 3, 0x55);
    const TRect areas[] = {{0, 0, 256, 3}, {17, 1, 200, 2}, {-5, -5, 3, 1}, {250, 2, 400, 9}};
    for (const TRect& a : areas) {
      ConvertSurfaceReference(src, a, reference.data(), stride, layout);
      ConvertSurfaceBgrx(src, a, fast.data(), stride, layout);
      ASSERT_EQ(fast, reference) << "format " << int(format) << " area " << a.Left << "," << a.Top;
    }
  }
}

TEST(X11PixelFormat, AreaOutsideTheSurfaceWritesNothing) {
  TBitmap src(4, 4, pf24bit);
  std::vector<std::uint8_t> dst(4 * 4 * 4, 0x77);
  const std::vector<std::uint8_t> before = dst;
  for (const TRect& a : {TRect{4, 0, 9, 4}, TRect{0, -3, 4, 0}, TRect{2, 2, 1, 1}}) {
    ConvertSurfaceReference(src, a, dst.data(), 16, TX11PixelLayout{});
    ConvertSurfaceBgrx(src, a, dst.data(), 16, TX11PixelLayout{});
  }
  EXPECT_EQ(dst, before);
}

}  // namespace
}  // namespace lu
