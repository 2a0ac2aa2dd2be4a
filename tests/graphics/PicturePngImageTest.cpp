/*
 * Checks that TPngImage loads, saves, draws and converts with its alpha intact. Most tests start
 * from RedAndHalfBlue, whose opaque pixel must replace what lies below and whose half-transparent
 * one must blend, and compare the result with rounded values worked out by hand.
 */
#include <gtest/gtest.h>

#include "graphics/CodecFixtures.hpp"
#include "platform/graphics/Bitmap.hpp"
#include "platform/graphics/Canvas.hpp"
#include "platform/graphics/PngImage.hpp"
#include "platform/graphics/codecs/PngCodec.hpp"

namespace lu {
namespace {

using namespace lu::test;

// 2 x 1: opaque red and blue at alpha 128.
TBitmap* RedAndHalfBlue(TBitmap& b) {
  b.SetSize(2, 1);
  b.SetPixelFormat(pf32bit);
  std::uint8_t* p = b.ScanLine(0);
  // Bytes run blue, green, red, alpha. The row is eight bytes long just because the format was set
  // to pf32bit first.
  const std::uint8_t px[8] = {0, 0, 255, 255, 255, 0, 0, 128};
  std::copy(px, px + 8, p);
  return &b;
}

TEST(PngImage, LoadSaveRoundTripAndTransparencyFollowsAlpha) {
  TBitmap source;
  TMemoryStream s;
  WritePng(s, *RedAndHalfBlue(source));
  s.SetPosition(0);
  TPngImage png;
  int changes = 0;
  png.OnChange = [&](TObject*) { ++changes; };
  png.LoadFromStream(s);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(png.ClassName(), "TPngImage");
  EXPECT_EQ(png.Width(), 2);
  EXPECT_TRUE(png.Transparent());
  EXPECT_EQ(Pixels(png.Image()), Pixels(source));
  TMemoryStream out;
  png.SaveToStream(out);
  EXPECT_EQ(out.Data(), s.Data());

  Bytes broken = s.Data();
  // The lost byte is the end of the IEND checksum. The image data is complete, yet the load must
  // fail and leave both picture and change count alone.
  broken.resize(broken.size() - 1);
  TMemoryStream bad(broken);
  EXPECT_THROW(png.LoadFromStream(bad), EInvalidGraphic);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(Pixels(png.Image()), Pixels(source));

  // A new bitmap is white, and its 24-bit pixels gain alpha 255 on conversion.
  TBitmap opaque(2, 2, pf24bit);
  png.Assign(&opaque);
  EXPECT_FALSE(png.Transparent());
  EXPECT_EQ(png.Image().PixelFormat(), pf32bit);
  EXPECT_EQ(Argb(png.Image(), 1, 1), 0xFFFFFFFFu);
  png.Assign(nullptr);
  EXPECT_TRUE(png.Empty());
  TMemoryStream none;
  EXPECT_THROW(png.SaveToStream(none), EInvalidGraphicOperation);
}

TEST(PngImage, DrawBlendsOverTheCanvas) {
  TBitmap source;
  TPngImage png;
  png.Assign(RedAndHalfBlue(source));
  TBitmap target(3, 1);
  target.SetPixel(0, 0, RGB(0, 0, 0));
  target.SetPixel(1, 0, RGB(0, 0, 0));
  target.SetPixel(2, 0, RGB(7, 7, 7));
  target.Canvas()->Draw(0, 0, &png);
  EXPECT_EQ(target.GetPixel(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(target.GetPixel(1, 0), RGB(0, 0, 128));  // round(255 * 128 / 255) over black
  EXPECT_EQ(target.GetPixel(2, 0), RGB(7, 7, 7));
}

TEST(PngImage, ThirtyTwoBitSurfaceAlphaIsComposedOver) {
  TBitmap source;
  TPngImage png;
  png.Assign(RedAndHalfBlue(source));
  TBitmap target(2, 1, pf32bit);
  // Without this the surface would start opaque, and 128 + 255 * 127 / 255 = 255 would hide a
  // wrong alpha formula.
  for (int x = 0; x < 2; ++x) target.ScanLine(0)[x * 4 + 3] = 0;
  target.Canvas()->Draw(0, 0, &png);
  EXPECT_EQ(target.ScanLine(0)[3], 255);
  EXPECT_EQ(target.ScanLine(0)[7], 128);  // 128 + 0 * 127 / 255
}

// Converting to a bitmap composites on white and gives an opaque 24-bit picture.
TEST(PngImage, BitmapAssignCompositesOnWhite) {
  TBitmap source;
  TPngImage png;
  png.Assign(RedAndHalfBlue(source));
  TBitmap b;
  b.Assign(&png);
  EXPECT_EQ(b.PixelFormat(), pf24bit);
  EXPECT_FALSE(b.Transparent());
  EXPECT_EQ(b.GetPixel(0, 0), RGB(255, 0, 0));
  // Blue adds its own 128 to the 127 left from the white, which makes 255.
  EXPECT_EQ(b.GetPixel(1, 0), RGB(127, 127, 255));  // round(255 * 127 / 255) from the white
}

}  // namespace
}  // namespace lu
