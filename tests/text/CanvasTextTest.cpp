/*
 * Checks that text measured and drawn through a canvas matches the raw device context calls. The
 * fixture gives each of its tests a new 120 x 40 bitmap and counts its change notifications in
 * FChanges. Drawing tests repeat their output with ExtTextOutA on a TTextSurface of the same size
 * and compare the pixels.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/gdi/TextOutput.hpp"
#include "platform/graphics/Bitmap.hpp"
#include "platform/graphics/Canvas.hpp"
#include "support/TestFont.hpp"
#include "text/TextTestUtil.hpp"

namespace lu {
namespace {

using test::InkBox;
using test::SamePixels;
using test::TTextSurface;

class CanvasText : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failure here returns from SetUp before FBitmap is made; GoogleTest then skips the test
    // body, so Canvas() is not reached with a null bitmap.
    LU_PIN_TEST_FONT();
    FBitmap = std::make_unique<TBitmap>(120, 40);
    FBitmap->OnChange = [this](TObject*) { ++FChanges; };
  }
  TCanvas& Canvas() { return *FBitmap->Canvas(); }
  static TSize RawExtent(HDC dc, const std::string& s) {
    TSize size;
    GetTextExtentPoint32A(dc, s.data(), static_cast<std::int32_t>(s.size()), &size);
    return size;
  }

  std::unique_ptr<TBitmap> FBitmap;
  int FChanges = 0;
};

TEST_F(CanvasText, MeasuresAgreeWithTheDeviceContext) {
  // Covers the empty string and single bytes above 0x7F as well as plain text.
  for (const std::string s : {"", "Hello", "Progress 42%", "\x80 caf\xE9"}) {
    const TSize raw = RawExtent(Canvas().Handle(), s);
    EXPECT_EQ(Canvas().TextWidth(s), raw.cx) << s;
    EXPECT_EQ(Canvas().TextHeight(s), raw.cy) << s;
    EXPECT_EQ(Canvas().TextExtent(s), raw) << s;
  }
  EXPECT_EQ(FChanges, 0) << "measuring is not a change";
}

// Controls measure with the canvas and then draw with raw calls on its handle: the measure must
// leave the canvas font in the DC.
TEST_F(CanvasText, MeasuringRealisesTheFontForRawCalls) {
  Canvas().Font()->SetHeight(-20);
  Canvas().Font()->SetStyle(TFontStyles{fsBold});
  const std::int32_t width = Canvas().TextWidth("Hello");
  HDC dc = Canvas().Handle();
  // A negative height asks GDI for character height rather than cell height, so the sign must
  // reach the DC too.
  EXPECT_EQ(dc->Font.Height, -20);
  EXPECT_TRUE(dc->Font.Style.Contains(fsBold));
  EXPECT_EQ(RawExtent(dc, "Hello").cx, width);
}

TEST_F(CanvasText, TextOutDrawsWithTheBrushBehindAndMovesThePen) {
  Canvas().Brush()->SetColor(clYellow);
  Canvas().Font()->SetColor(clNavy);
  Canvas().TextOut(7, 3, "Hello");
  EXPECT_EQ(Canvas().PenPos(), (TPoint{7 + Canvas().TextWidth("Hello"), 3}));
  // Only the drawing counts: setting the brush and font colours and measuring the width add
  // nothing.
  EXPECT_EQ(FChanges, 1);

  TTextSurface reference(120, 40);
  // ExtTextOutA without ETO_OPAQUE paints behind the text only in OPAQUE mode.
  reference.Dc.BkMode = OPAQUE;
  reference.Dc.BkColor = clYellow;
  reference.Dc.TextColor = clNavy;
  ExtTextOutA(reference.dc(), 7, 3, 0, nullptr, "Hello", 5, nullptr);
  EXPECT_TRUE(SamePixels(*FBitmap, reference.Bitmap));
}

TEST_F(CanvasText, ClearBrushDrawsNoBackground) {
  // Yellow is set so that a background drawn by mistake would differ from the reference, which
  // never gets that colour.
  Canvas().Brush()->SetColor(clYellow);
  Canvas().Brush()->SetStyle(bsClear);
  Canvas().TextOut(7, 3, "Hello");
  TTextSurface reference(120, 40);
  ExtTextOutA(reference.dc(), 7, 3, 0, nullptr, "Hello", 5, nullptr);
  EXPECT_TRUE(SamePixels(*FBitmap, reference.Bitmap));
}

TEST_F(CanvasText, TextRectFillsAndClipsToTheRectangle) {
  Canvas().Brush()->SetColor(clSilver);
  const TRect r{10, 5, 40, 25};
  Canvas().TextRect(r, 12, 6, "Wide text");
  EXPECT_EQ(FChanges, 1);
  // Equality needs both halves: the fill must reach every edge of r, and the text, starting at x
  // 12, must not pass x 40.
  EXPECT_EQ(InkBox(*FBitmap), r);

  TTextSurface reference(120, 40);
  reference.Dc.BkColor = clSilver;
  // ETO_OPAQUE fills r with BkColor whatever the background mode, so BkMode is not set here.
  ExtTextOutA(reference.dc(), 12, 6, ETO_CLIPPED | ETO_OPAQUE, &r, "Wide text", 9, nullptr);
  EXPECT_TRUE(SamePixels(*FBitmap, reference.Bitmap));
}

TEST(CanvasWithoutSurface, StillMeasuresWithItsFont) {
  LU_PIN_TEST_FONT();
  TCanvas canvas;
  // A default TLogFont has to measure the same as the font of an untouched canvas.
  TLogFont font;
  EXPECT_EQ(canvas.TextExtent("Hello"), TextExtentOf(font, "Hello"));
  EXPECT_GT(canvas.TextWidth("Hello"), 0);
  canvas.TextOut(0, 0, "Hello");  // nowhere to draw: nothing happens
}

}  // namespace
}  // namespace lu
