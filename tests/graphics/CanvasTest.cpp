/*
 * Checks drawing through a bitmap's canvas by reading back the pixels, and by counting the change
 * notifications that reach the owning bitmap. A table of small lambdas covers the notification
 * counts; the other canvas tests paint onto a known background and compare against hand-worked
 * regions, covering pen, brush, transparency and copy modes. The last test leaves the canvas aside
 * and checks how a font copies another font or refuses something else.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/gdi/Gdi.hpp"
#include "platform/graphics/Bitmap.hpp"
#include "platform/graphics/Canvas.hpp"
#include "platform/graphics/Font.hpp"
#include "platform/graphics/Pen.hpp"
#include "support/PixelAssert.hpp"

namespace lu {
namespace {

void Fill(TBitmap& B, TColorRef Color) {
  for (int y = 0; y < B.Height(); ++y)
    for (int x = 0; x < B.Width(); ++x) B.SetPixel(x, y, Color);
}

// One static picture serves all the table entries that need a source. It is refilled with red on
// each call, so a test cannot inherit pixels from an earlier one. 0x0000FF is red because a
// TColorRef keeps red in its low byte.
TBitmap& SmallPicture() {
  static TBitmap picture(2, 2);
  Fill(picture, 0x0000FF);
  return picture;
}

struct TCanvasCall {
  const char* Name;
  std::function<void(TCanvas&)> Call;
  int Changes;  // OnChange notifications of the bitmap the canvas belongs to
};

class BitmapCanvasChanges : public ::testing::TestWithParam<TCanvasCall> {};

TEST_P(BitmapCanvasChanges, EachDrawingCallReportsOnceAndRawCallsNever) {
  TBitmap b(8, 8);
  TCanvas& canvas = *b.Canvas();
  int changes = 0;
  // Attached after the bitmap and its canvas exist, so only the call under test is counted.
  b.OnChange = [&](TObject*) { ++changes; };
  GetParam().Call(canvas);
  EXPECT_EQ(changes, GetParam().Changes);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, BitmapCanvasChanges,
    ::testing::Values(
        TCanvasCall{"LineTo", [](TCanvas& c) { c.LineTo(5, 5); }, 1},
        TCanvasCall{"Rectangle", [](TCanvas& c) { c.Rectangle(0, 0, 4, 4); }, 1},
        TCanvasCall{"FillRect", [](TCanvas& c) { c.FillRect(Rect(0, 0, 4, 4)); }, 1},
        TCanvasCall{"FrameRect", [](TCanvas& c) { c.FrameRect(Rect(0, 0, 4, 4)); }, 1},
        TCanvasCall{"RoundRect", [](TCanvas& c) { c.RoundRect(0, 0, 6, 6, 4, 4); }, 1},
        TCanvasCall{"Ellipse", [](TCanvas& c) { c.Ellipse(0, 0, 6, 6); }, 1},
        TCanvasCall{"SetPixel", [](TCanvas& c) { c.SetPixel(1, 1, clRed); }, 1},
        TCanvasCall{"Draw", [](TCanvas& c) { c.Draw(1, 1, &SmallPicture()); }, 1},
        TCanvasCall{"DrawEmpty",
                    [](TCanvas& c) {
                      // There is no pixel to copy, yet one notification is still expected. A null
                      // graphic, in the DrawNull entry, must give none.
                      TBitmap empty;
                      c.Draw(1, 1, &empty);
                    },
                    1},
        TCanvasCall{"StretchDraw", [](TCanvas& c) { c.StretchDraw(Rect(0, 0, 8, 8), &SmallPicture()); }, 1},
        TCanvasCall{"CopyRect",
                    [](TCanvas& c) { c.CopyRect(Rect(0, 0, 2, 2), SmallPicture().Canvas(), Rect(0, 0, 2, 2)); }, 1},
        TCanvasCall{"OutsideTheBitmap", [](TCanvas& c) { c.Rectangle(50, 50, 60, 60); }, 1},
        TCanvasCall{"MoveTo", [](TCanvas& c) { c.MoveTo(3, 3); }, 0},
        TCanvasCall{"PenAndBrush",
                    [](TCanvas& c) {
                      // Changing the tools alters no pixel, so the bitmap has nothing to report.
                      c.Pen()->SetColor(clRed);
                      c.Brush()->SetStyle(bsClear);
                    },
                    0},
        TCanvasCall{"DrawNull", [](TCanvas& c) { c.Draw(0, 0, nullptr); }, 0},
        TCanvasCall{"RawCallsOnHandle",
                    [](TCanvas& c) {
                      // These calls do change pixels, but they go to the handle directly and
                      // bypass the canvas methods, so the count stays 0.
                      TDeviceContext src(&SmallPicture());
                      BitBlt(c.Handle(), 0, 0, 2, 2, &src, 0, 0, SRCCOPY);
                      PatBlt(c.Handle(), 0, 0, 2, 2, BLACKNESS);
                      RectangleDC(c.Handle(), 0, 0, 3, 3);
                      LineTo(c.Handle(), 4, 4);
                    },
                    0}),
    [](const auto& p) { return std::string(p.param.Name); });

TEST(CanvasDrawing, UsesItsPenAndBrush) {
  TBitmap b(6, 5);
  Fill(b, 0xFFFFFF);
  TCanvas& c = *b.Canvas();
  c.Pen()->SetColor(clBlue);
  c.Brush()->SetColor(clBtnFace);
  // Right and bottom are exclusive: the outline lies on columns 0 and 5 and rows 0 and 4, which
  // leaves columns 1 to 4 of rows 1 to 3 for the brush.
  c.Rectangle(0, 0, 6, 5);
  EXPECT_TRUE(test::PixelIs(b, 0, 0, clBlue));
  EXPECT_TRUE(test::RegionIs(b, Rect(1, 1, 5, 4), clBtnFace));
  c.Brush()->SetStyle(bsClear);
  c.Pen()->SetColor(clRed);
  // With the clear brush only the outline is painted. Its inside, columns 2 and 3 of row 2, must
  // keep the colour of the first rectangle.
  c.Rectangle(1, 1, 5, 4);
  EXPECT_TRUE(test::PixelIs(b, 1, 1, clRed));
  EXPECT_TRUE(test::RegionIs(b, Rect(2, 2, 4, 3), clBtnFace));
}

// A dashed outline over a clear brush leaves its gaps unpainted; over a solid brush the gaps take
// the brush colour.
TEST(CanvasDrawing, DashGapsFollowTheBrush) {
  TBitmap b(30, 3);
  Fill(b, 0xFFFFFF);
  TCanvas& c = *b.Canvas();
  c.Pen()->SetStyle(psDash);
  c.Brush()->SetStyle(bsClear);
  // The expected dash is 18 pixels on and 6 off. At a height of 3 only row 1 is interior, and the
  // clear brush must leave it white.
  c.Rectangle(0, 0, 30, 3);
  EXPECT_TRUE(test::RegionIs(b, Rect(0, 0, 18, 1), clBlack));
  EXPECT_TRUE(test::RegionIs(b, Rect(18, 0, 24, 1), clWhite));
  EXPECT_TRUE(test::RegionIs(b, Rect(1, 1, 29, 2), clWhite));
  // No SetStyle call follows, so the lime gaps below depend on SetColor alone making the clear
  // brush solid again.
  c.Brush()->SetColor(clLime);
  c.Rectangle(0, 0, 30, 3);
  EXPECT_TRUE(test::RegionIs(b, Rect(18, 0, 24, 1), clLime));
}

// The two-colour sunken frame a bar paints: an outline, then a left and a top edge drawn with
// MoveTo/LineTo from below the bottom-left corner. Worked by hand: the line up column 0 starts
// outside the bitmap and leaves out (0, 0); the line along row 0 leaves out (5, 0).
TEST(CanvasDrawing, SunkenFrameFromRectangleAndTwoLines) {
  TBitmap b(5, 4);
  Fill(b, 0x00FF00);  // not white: the highlight colour is
  TCanvas& c = *b.Canvas();
  c.Brush()->SetStyle(bsClear);
  c.Pen()->SetColor(clBtnHighlight);
  c.Rectangle(0, 0, 5, 4);
  c.Pen()->SetColor(clBtnShadow);
  c.MoveTo(0, 4);
  c.LineTo(0, 0);
  c.LineTo(5, 0);
  // The pen position is the end point as given, although column 5 is outside the bitmap and was
  // not painted.
  EXPECT_EQ(c.PenPos(), (TPoint{5, 0}));
  EXPECT_TRUE(test::MatchesMask(b, {0, 0}, {"SSSSS", "S...H", "S...H", "SHHHH"},
                                {{'S', clBtnShadow}, {'H', clBtnHighlight}, {'.', clLime}}));
}

TEST(CanvasDrawing, PixelsReadAndWrite) {
  TBitmap b(3, 3);
  TCanvas& c = *b.Canvas();
  c.SetPixel(2, 1, clHighlight);
  // A system colour was written, but reading gives the resolved RGB value, not the system
  // constant.
  EXPECT_EQ(c.Pixel(2, 1), ColorOf(RGB(0, 120, 215)));
  EXPECT_EQ(c.Pixel(0, 0), clWhite);
  // Column 3 is one past the last. The cast lets the returned TColor compare with the unsigned
  // CLR_INVALID.
  EXPECT_EQ(static_cast<TColorRef>(c.Pixel(3, 0)), CLR_INVALID);
  c.SetPixel(-1, 0, clRed);  // outside: nothing, no crash
  EXPECT_TRUE(test::OutsideIs(b, Rect(2, 1, 3, 2), clWhite));
}

class TransparentDraw : public ::testing::Test {
 protected:
  // 3 x 2: the bottom-left pixel is magenta, as are two others; the rest red and green.
  void SetUp() override {
    Fill(FTarget, 0xFFFFFF);
    const TColorRef m = RGB(255, 0, 255);
    // Listed top row first: index i goes to column i % 3 and row i / 3, so index 3 is the
    // bottom-left pixel (0, 1) whose colour the automatic mode uses as the key.
    const TColorRef pixels[6] = {0x0000FF, m, 0x00FF00, m, 0x0000FF, m};
    for (int i = 0; i < 6; ++i) FPicture.SetPixel(i % 3, i / 3, pixels[i]);
    FPicture.SetTransparent(true);
  }
  TBitmap FTarget{5, 4};
  TBitmap FPicture{3, 2};
};

TEST_F(TransparentDraw, AutomaticModeKeysOutTheBottomLeftColour) {
  // The offset (1, 1) puts the picture on columns 1 to 3 of rows 1 and 2; where it is magenta, the
  // white background must remain.
  FTarget.Canvas()->Draw(1, 1, &FPicture);
  const TColor W = clWhite, R = clRed, G = clLime;
  EXPECT_TRUE(test::PixelsAre(FTarget, Rect(0, 0, 5, 4), {W, W, W, W, W,  //
                                                          W, R, W, G, W,  //
                                                          W, W, R, W, W,  //
                                                          W, W, W, W, W}));
}

TEST_F(TransparentDraw, FixedColourIsKeyedAndOpaqueDrawCopiesAll) {
  // Replaces the automatic key: red is now left out, and magenta, bottom-left pixel included, is
  // copied.
  FPicture.SetTransparentColor(clRed);
  FTarget.Canvas()->Draw(0, 0, &FPicture);
  const TColor W = clWhite, M = ColorOf(RGB(255, 0, 255)), G = clLime;
  EXPECT_TRUE(test::PixelsAre(FTarget, Rect(0, 0, 3, 2), {W, M, G, M, W, M}));
  // The fixed key colour is still set, but with transparency off the red pixels must be copied
  // too.
  FPicture.SetTransparent(false);
  FTarget.Canvas()->Draw(2, 2, &FPicture);
  EXPECT_TRUE(test::PixelsAre(FTarget, Rect(2, 2, 5, 4), {clRed, M, G, M, clRed, M}));
}

TEST(CanvasCopyRect, HonoursCopyModeAndScales) {
  TBitmap src(2, 1);
  src.SetPixel(0, 0, RGB(0x0F, 0xF0, 0x55));
  src.SetPixel(1, 0, RGB(0xFF, 0x00, 0x00));
  TBitmap dst(4, 2);
  Fill(dst, RGB(0x33, 0x33, 0x33));
  TCanvas& c = *dst.Canvas();
  // SRCINVERT XORs source and destination, channel by channel: 0x0F ^ 0x33 = 0x3C, 0xF0 ^ 0x33 =
  // 0xC3 and 0x55 ^ 0x33 = 0x66.
  c.SetCopyMode(SRCINVERT);
  c.CopyRect(Rect(0, 0, 2, 1), src.Canvas(), Rect(0, 0, 2, 1));
  EXPECT_TRUE(test::PixelsAre(dst, Rect(0, 0, 2, 1), {ColorOf(RGB(0x3C, 0xC3, 0x66)), ColorOf(RGB(0xCC, 0x33, 0x33))}));
  // NOTSRCCOPY inverts the source and ignores the destination: 0x0F becomes 0xF0 and 0x55 becomes
  // 0xAA. Stretching 2 pixels to 4 repeats each one twice.
  c.SetCopyMode(NOTSRCCOPY);
  c.CopyRect(Rect(0, 1, 4, 2), src.Canvas(), Rect(0, 0, 2, 1));  // doubled in width
  const TColor a = ColorOf(RGB(0xF0, 0x0F, 0xAA)), b = ColorOf(RGB(0x00, 0xFF, 0xFF));
  EXPECT_TRUE(test::PixelsAre(dst, Rect(0, 1, 4, 2), {a, a, b, b}));
}

// A font takes every field of a font, of a plain TFont and of a class derived from it alike, and
// says so once; anything else (nothing, a pen) is refused with the classes named and changes nothing.
TEST(FontAssign, TakesEveryFieldOfAnyFontAndRefusesTheRest) {
  struct TDerivedFont : TFont {};
  TFont plain;
  TDerivedFont derived;
  for (TFont* from : {&plain, static_cast<TFont*>(&derived)}) {
    from->SetName("Courier New");
    from->SetHeight(-17);
    from->SetColor(clRed);
    from->SetStyle(TFontStyles{fsBold, fsUnderline});
    from->SetCharset(238);
    from->SetPitch(fpFixed);
    TFont to;
    int changes = 0;
    // Six properties differ in origin but must arrive as one change, so a copy that notified per
    // property would fail the count below.
    to.OnChange = [&](TObject*) { ++changes; };
    to.Assign(from);
    EXPECT_EQ(to.Name(), "Courier New");
    EXPECT_EQ(to.Height(), -17);
    EXPECT_EQ(to.Color(), clRed);
    EXPECT_EQ(to.Style(), (TFontStyles{fsBold, fsUnderline}));
    EXPECT_EQ(to.Charset(), 238);
    EXPECT_EQ(to.Pitch(), fpFixed);
    EXPECT_EQ(changes, 1);
  }
  TFont to;
  const TPen pen;
  try {
    to.Assign(nullptr);
    // Records the failure without leaving the test, so the pen case below still runs.
    ADD_FAILURE() << "nothing was taken";
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "Cannot assign a nil to a TFont");
  }
  try {
    to.Assign(&pen);
    ADD_FAILURE() << "a pen was taken";
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "Cannot assign a TPen to a TFont");
  }
  EXPECT_EQ(to.Name(), TFont().Name());
}

}  // namespace
}  // namespace lu
