/*
 * Checks what the gradient progress bar draws, pixel by pixel, and how its properties are written
 * to and read from a form's text. The drawing tests set properties on a CountingBar and compare
 * regions of its own canvas bitmap with colours worked out from the band formula; some also
 * capture the form to see what reaches the window. The form tests write a bar out, delete it, read
 * the text back and look the new bar up by name. Several expected values depend on the bar being
 * 150 by 17 with a range of 0..100, so that position 50 fills 75 columns.
 */
#include "bars/LuGradientProgressBar.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bars/BarTestSupport.hpp"
#include "bars/LuImgProgressBar.hpp"
#include "buttons/ButtonTestSupport.hpp"
#include "package/LumiraPackage.hpp"
#include "platform/streaming/ClassInfo.hpp"
#include "platform/streaming/FormReader.hpp"
#include "platform/streaming/FormWriter.hpp"
#include "support/HeadlessFixture.hpp"
#include "support/PixelAssert.hpp"
#include "support/TestFont.hpp"

namespace lu::test {
namespace {

class GradientBarTest : public HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    Bar = new CountingBar(&Form());
    Bar->SetParent(&Form());
    Bar->SetBounds(10, 20, 150, 17);
    // Without caption and border the frame holds nothing but the two fills, so whole rectangles
    // can be compared with one colour.
    Bar->SetShowText(false);
    Bar->SetBorderStyle(ebNone);
    ProcessMessages();
  }

  // Equal end colours make every band the same, which takes the gradient out of tests about edges
  // and borders.
  void Uniform(TColor Front, TColor Back) {
    Bar->SetBarForeColorFrom(Front);
    Bar->SetBarForeColorTo(Front);
    Bar->SetBarBackColorFrom(Back);
    Bar->SetBarBackColorTo(Back);
  }

  // The bar's live canvas in the bar's own coordinates; a later paint changes what this reference
  // shows.
  const TBitmap& Frame() const { return Bar->CanvasBitmap(); }

  CountingBar* Bar = nullptr;
};

TEST_F(GradientBarTest, StartsWithItsOwnColoursAndDefaults) {
  auto* fresh = new TLuGradientProgressBar(&Form());
  EXPECT_EQ(fresh->BarForeColorFrom(), clRed);
  EXPECT_EQ(fresh->BarForeColorTo(), clMaroon);
  EXPECT_EQ(fresh->BarBackColorFrom(), clSkyBlue);
  EXPECT_EQ(fresh->BarBackColorTo(), clNavy);
  EXPECT_EQ(fresh->Border(), ebSingle);
  EXPECT_EQ(fresh->TextForeColor(), clBlack);
  EXPECT_EQ(fresh->TextBackColor(), clWhite);
  EXPECT_EQ(fresh->Text(), "$p%");
  EXPECT_EQ(fresh->GradientSteps(), 200);
  EXPECT_EQ(fresh->AlignText(), taCenter);
  EXPECT_TRUE(fresh->ShowText());
  EXPECT_EQ(fresh->ScrollTextInterval(), 30);
}

// Band i of n has the first colour moved i/n of the way to the second. The 200 GradientSteps are
// limited by the 17 rows, so row 8 has red 255 - 127 * 8 / 17 = 195.2, drawn as 195.
TEST_F(GradientBarTest, DefaultFrontRunsFromRedTowardMaroonOneBandPerRow) {
  Bar->SetPosition(100);
  // 17 rows, 17 bands; the red channel falls by 127/17 per row and maroon itself never shows.
  const struct {
    std::int32_t Row;
    std::uint8_t Red;
  } rows[] = {{0, 255}, {1, 248}, {8, 195}, {16, 135}};
  for (const auto& r : rows) {
    EXPECT_TRUE(RegionIs(Frame(), Rect(0, r.Row, 150, r.Row + 1), RGB(r.Red, 0, 0))) << "row " << r.Row;
  }
}

// Five rows go to each band. The second band is 1/2 of the way and not at the end colour, so pure
// red does not appear.
TEST_F(GradientBarTest, TwoBandsShowTheHalfwayColourRoundedToEven) {
  Bar->SetHeight(10);
  Bar->SetGradientSteps(2);
  Bar->SetBarForeColorFrom(clBlack);
  Bar->SetBarForeColorTo(clRed);
  Bar->SetPosition(100);
  EXPECT_TRUE(RegionIs(Frame(), Rect(0, 0, 150, 5), RGB(0, 0, 0)));
  EXPECT_TRUE(RegionIs(Frame(), Rect(0, 5, 150, 10), RGB(128, 0, 0)));  // 127.5
}

// A paint reuses the gradients it drew last; every property they follow must draw them anew.
TEST_F(GradientBarTest, EveryGradientPropertyRedrawsTheReusedGradients) {
  // Two bands of 5 rows: the first colour, then halfway to the second (127.5 rounds to 128).
  Bar->SetHeight(10);
  Bar->SetGradientSteps(2);
  Bar->SetBarForeColorFrom(clBlack);
  Bar->SetBarForeColorTo(clRed);
  Bar->SetBarBackColorFrom(clBlack);
  Bar->SetBarBackColorTo(clLime);
  Bar->SetPosition(50);
  // Checks the four areas made by the filled width and the band edge. The position stays at 50, so
  // the front ends at W / 2, and with two steps a horizontal gradient changes colour at H / 2.
  auto expect = [&](const char* Step, std::int32_t W, std::int32_t H, TColor FrontTop, TColor FrontLow,
                    TColor BackTop, TColor BackLow) {
    // SetGradientSteps does not repaint by itself, so the frame is painted here before it is read.
    Bar->PaintNow();
    const std::int32_t half = H / 2, filled = W / 2;
    EXPECT_TRUE(RegionIs(Frame(), Rect(0, 0, filled, half), FrontTop)) << Step;
    EXPECT_TRUE(RegionIs(Frame(), Rect(0, half, filled, H), FrontLow)) << Step;
    EXPECT_TRUE(RegionIs(Frame(), Rect(filled, 0, W, half), BackTop)) << Step;
    EXPECT_TRUE(RegionIs(Frame(), Rect(filled, half, W, H), BackLow)) << Step;
  };
  expect("start", 150, 10, clBlack, RGB(128, 0, 0), clBlack, RGB(0, 128, 0));
  // Nothing changed since the last paint, so this one may draw from the kept gradients and must
  // give the same pixels.
  expect("unchanged", 150, 10, clBlack, RGB(128, 0, 0), clBlack, RGB(0, 128, 0));
  Bar->SetBarForeColorTo(clBlue);
  expect("front to", 150, 10, clBlack, RGB(0, 0, 128), clBlack, RGB(0, 128, 0));
  Bar->SetBarForeColorFrom(clBlue);
  expect("front from", 150, 10, clBlue, clBlue, clBlack, RGB(0, 128, 0));
  Bar->SetBarBackColorTo(clRed);
  expect("back to", 150, 10, clBlue, clBlue, clBlack, RGB(128, 0, 0));
  Bar->SetBarBackColorFrom(clRed);
  expect("back from", 150, 10, clBlue, clBlue, clRed, clRed);
  // The back has just become red throughout; a black start brings back two different bands,
  // without which the step count could not be seen.
  Bar->SetBarBackColorFrom(clBlack);
  Bar->SetGradientSteps(1);
  // With a single band the second colour has no share at all, so the back is black from top to
  // bottom.
  expect("one step", 150, 10, clBlue, clBlue, clBlack, clBlack);
  Bar->SetGradientSteps(2);
  Bar->SetHeight(20);
  expect("taller", 150, 20, clBlue, clBlue, clBlack, RGB(128, 0, 0));
  Bar->SetWidth(100);
  expect("narrower", 100, 20, clBlue, clBlue, clBlack, RGB(128, 0, 0));
  // Vertical bands split the columns: the back's first band ends at column 50, where it begins.
  Bar->SetBackGradientStyle(egVertical);
  expect("vertical back", 100, 20, clBlue, clBlue, RGB(128, 0, 0), RGB(128, 0, 0));
  Bar->SetBackGradientStyle(egHorizontal);
  expect("horizontal back", 100, 20, clBlue, clBlue, clBlack, RGB(128, 0, 0));
  // The front was blue throughout, which looks alike in both directions. From black to blue the
  // first vertical band covers columns 0 to 49, exactly the filled part, so it is all black; a
  // horizontal gradient would show RGB(0, 0, 128) in the lower half.
  Bar->SetBarForeColorFrom(clBlack);
  Bar->SetFrontGradientStyle(egVertical);
  expect("vertical front", 100, 20, clBlack, clBlack, clBlack, RGB(128, 0, 0));
}

// The number of bands is held at one or more, whatever GradientSteps or the height says, so
// sharing out the rows never divides by zero.
TEST_F(GradientBarTest, NoStepsOrNoHeightStillPaintsOneBand) {
  Bar->SetBarForeColorFrom(clBlack);
  Bar->SetBarForeColorTo(clRed);
  Bar->SetGradientSteps(0);
  Bar->SetPosition(100);
  EXPECT_TRUE(RegionIs(Frame(), Rect(0, 0, 150, 17), RGB(0, 0, 0))) << "one band of the first colour";
  Bar->SetGradientSteps(-7);
  Bar->SetHeight(0);
  // A bar without height gets no paint from the window system, so Paint is called directly to run
  // the code with no rows.
  Bar->PaintNow();
  EXPECT_EQ(Frame().Height(), 0);
}

// A non-zero answer tells Windows that the background needs no erasing, so the bar is not wiped
// before it is painted.
TEST_F(GradientBarTest, EraseBackgroundIsAnsweredWithoutDrawing) {
  EXPECT_EQ(Bar->Perform(WM_ERASEBKGND, 0, 0), 1);
}

// At position 0 the back covers the whole frame. Its 150 columns are fewer than the 200 steps, so
// there are 150 bands and red rises by 150 / 150 = 1 per column: column 75 has red 75.
TEST_F(GradientBarTest, VerticalBackRunsLeftToRightOneBandPerColumn) {
  Bar->SetBarBackColorFrom(clBlack);
  Bar->SetBarBackColorTo(RGB(150, 0, 0));
  Bar->Paints = 0;
  Bar->SetBackGradientStyle(egVertical);
  EXPECT_EQ(Bar->Paints, 1);
  for (std::int32_t x : {0, 1, 75, 149})
    EXPECT_TRUE(RegionIs(Frame(), Rect(x, 0, x + 1, 17), RGB(static_cast<std::uint8_t>(x), 0, 0))) << "column " << x;
}

// System colours carry an index in the low byte and a flag in the high one. They are not looked
// up: clHighlight is index 13 and clBtnFace index 15, and those numbers show up as the red
// channel.
TEST_F(GradientBarTest, SystemColoursAreUsedAsRawBytes) {
  Uniform(clHighlight, clBtnFace);
  Bar->SetPosition(50);
  EXPECT_TRUE(RegionIs(Frame(), Rect(0, 0, 75, 17), RGB(13, 0, 0)));
  EXPECT_TRUE(RegionIs(Frame(), Rect(75, 0, 150, 17), RGB(15, 0, 0)));
}

// The border takes no room from the fills: the front still ends at column 75, half of the full
// width, and the outline covers the outermost pixel on each side.
TEST_F(GradientBarTest, SingleBorderGoesOverTheFillsEdges) {
  Uniform(clBlue, clYellow);
  Bar->SetBorderStyle(ebSingle);
  Bar->SetPosition(50);
  EXPECT_TRUE(RegionIs(Frame(), Rect(1, 1, 75, 16), clBlue));
  EXPECT_TRUE(RegionIs(Frame(), Rect(75, 1, 149, 16), clYellow));
  EXPECT_TRUE(RegionIs(Frame(), Rect(0, 0, 150, 1), clBlack));
  EXPECT_TRUE(RegionIs(Frame(), Rect(0, 16, 150, 17), clBlack));
  EXPECT_TRUE(RegionIs(Frame(), Rect(0, 0, 1, 17), clBlack));
  EXPECT_TRUE(RegionIs(Frame(), Rect(149, 0, 150, 17), clBlack));
  // The window shows the frame.
  auto shot = CaptureClient();
  // The capture is in form coordinates, so the bar's place at 10, 20 is added to each point.
  EXPECT_TRUE(PixelIs(*shot, 10 + 40, 20 + 8, clBlue));
  EXPECT_TRUE(PixelIs(*shot, 10 + 100, 20 + 8, clYellow));
}

// The round style trims the front to stay within the outline. At 50 % the 75 filled columns shrink
// to columns 1 to 73, and at 20 % the 30 columns to 1 to 28.
TEST_F(GradientBarTest, RoundStyleKeepsTheFrontInsideTheOutlineOverTheBack) {
  Uniform(clBlue, clYellow);
  Bar->SetPosition(0);  // a frame of back only
  Bar->SetSingleBorderColor(clRed);
  Bar->SetBorderStyle(ebRound);
  EXPECT_TRUE(RegionIs(Frame(), Rect(1, 1, 149, 16), clYellow)) << "no front at 0 %";
  Bar->SetPosition(50);
  EXPECT_TRUE(RegionIs(Frame(), Rect(1, 1, 74, 16), clBlue));
  EXPECT_TRUE(RegionIs(Frame(), Rect(74, 1, 149, 16), clYellow));
  EXPECT_TRUE(PixelIs(Frame(), 40, 0, clRed));
  EXPECT_TRUE(PixelIs(Frame(), 40, 16, clRed));
  Bar->SetPosition(100);
  EXPECT_TRUE(RegionIs(Frame(), Rect(1, 1, 148, 15), clBlue));
  EXPECT_TRUE(PixelIs(Frame(), 148, 8, clYellow)) << "the 100 % front stops two short of the right";
  // The back is drawn again at every paint: the front's former extent goes with it.
  Bar->SetPosition(20);
  EXPECT_TRUE(RegionIs(Frame(), Rect(1, 1, 29, 16), clBlue));
  EXPECT_TRUE(RegionIs(Frame(), Rect(29, 1, 149, 16), clYellow));
}

// A round bar on a grey form, its caption on: every paint shows the current position and
// caption only, the back inside the outline, the form in the four corners the outline leaves.
TEST_F(GradientBarTest, RoundStyleShowsOnlyTheCurrentStateAndTheParentInItsCorners) {
  LU_PIN_TEST_FONT();
  // Grey is used by no part of the bar, so a grey corner pixel can only come from the form.
  Form().SetColor(RGB(128, 128, 128));
  Uniform(clBlue, clYellow);
  Bar->SetSingleBorderColor(clRed);
  Bar->SetTextForeColor(clBlack);
  Bar->SetTextBackColor(clBlack);
  Bar->SetShowText(true);
  Bar->SetBorderStyle(ebRound);  // from ebNone: the corners held the back
  ProcessMessages();
  // At 100 % the front stops at column 147 and row 14: column 148 and row 15 are back.
  Bar->SetPosition(100);
  EXPECT_TRUE(RegionIs(Frame(), Rect(148, 1, 149, 8), clYellow));
  EXPECT_TRUE(RegionIs(Frame(), Rect(1, 15, 60, 16), clYellow));
  // The wider front and the longer-standing caption of 80 % come first, so anything they leave
  // behind would show up in the 20 % frame.
  Bar->SetPosition(80);
  Bar->SetPosition(20);
  EXPECT_TRUE(RegionIs(Frame(), Rect(1, 1, 29, 16), clBlue));
  EXPECT_TRUE(RegionIs(Frame(), Rect(29, 1, 60, 16), clYellow));
  EXPECT_EQ(Bar->Caption().DrawnCaption(), "20%");
  // The same frame as a bar that showed nothing but 20 % (no "80%" under the "20%").
  auto* fresh = new CountingBar(&Form());
  fresh->SetParent(&Form());
  fresh->SetBounds(10, 60, 150, 17);
  // Set one by one because Uniform works on the fixture's bar. ShowText and the black text colour
  // are already the defaults of a new bar.
  fresh->SetBarForeColorFrom(clBlue);
  fresh->SetBarForeColorTo(clBlue);
  fresh->SetBarBackColorFrom(clYellow);
  fresh->SetBarBackColorTo(clYellow);
  fresh->SetSingleBorderColor(clRed);
  fresh->SetTextBackColor(clBlack);
  fresh->SetBorderStyle(ebRound);
  fresh->SetPosition(20);
  ProcessMessages();
  EXPECT_TRUE(SamePixels(Frame(), fresh->CanvasBitmap()));
  auto shot = CaptureClient();
  // The bar covers form columns 10 to 159 and rows 20 to 36, and these are its four corner pixels.
  // Their direct neighbours, checked next, already belong to the outline, so one pixel per corner
  // is left open.
  for (TPoint corner : {TPoint{10, 20}, TPoint{159, 20}, TPoint{10, 36}, TPoint{159, 36}})
    EXPECT_TRUE(PixelIs(*shot, corner.X, corner.Y, RGB(128, 128, 128))) << corner.X << ", " << corner.Y;
  for (TPoint edge : {TPoint{11, 20}, TPoint{10, 21}, TPoint{158, 36}, TPoint{159, 35}})
    EXPECT_TRUE(PixelIs(*shot, edge.X, edge.Y, clRed)) << edge.X << ", " << edge.Y;
  // Round from the start: the strip the 100 % front leaves is back too, never the fresh frame's.
  fresh->SetPosition(100);
  EXPECT_TRUE(RegionIs(fresh->CanvasBitmap(), Rect(148, 1, 149, 8), clYellow));
  EXPECT_TRUE(RegionIs(fresh->CanvasBitmap(), Rect(1, 15, 60, 16), clYellow));
}

// ScrollText moves the caption the way the image bar moves its own (with AutoUpdate): one pixel
// left per ScrollTextInterval, back in at the right edge once it has left at the left.
TEST_F(GradientBarTest, ScrollTextScrollsTheCaptionLikeTheImageBar) {
  LU_PIN_TEST_FONT();
  // A white bar leaves the caption as the only thing that is not white, so any difference between
  // two frames comes from the text.
  Uniform(clWhite, clWhite);
  Bar->SetTextBackColor(clBlack);
  Bar->SetText("abc");
  Bar->SetShowText(true);
  auto* image = new TLuImgProgressBar(&Form());
  image->SetParent(&Form());
  image->SetBounds(10, 60, 150, 17);
  image->SetText("abc");
  image->SetAutoUpdate(true);
  ProcessMessages();
  // Frame() refers to the live canvas, so a frame to be compared later has to be copied before the
  // next paint.
  auto copy = [this] {
    auto frame = std::make_unique<TBitmap>();
    frame->Assign(&Frame());
    return frame;
  };
  const auto still = copy();
  Bar->SetScrollText(true);
  image->SetScrollText(true);
  const std::int32_t aligned = Bar->Caption().CaptionLeft();
  EXPECT_EQ(image->Caption().CaptionLeft(), aligned);
  // Five intervals of 30 move the caption five pixels.
  Advance(5 * 30);
  EXPECT_EQ(Bar->Caption().CaptionLeft(), aligned - 5);
  // The caption's pixels moved five columns left, nothing else changed.
  const auto moved = copy();
  // Column x now shows what was at x + 5, so the loop stops at 145 to stay within the 150 columns.
  for (std::int32_t y = 0; y < 17; ++y)
    for (std::int32_t x = 0; x < 145; ++x)
      ASSERT_EQ(moved->GetPixel(x, y), still->GetPixel(x + 5, y)) << x << ", " << y;
  // Two blank frames would pass the shift check as well; this makes sure that there was text in
  // them.
  EXPECT_GT(CountDiffering(*still, Rect(0, 0, 150, 17), RGB(255, 255, 255)), 0) << "a caption to see move";
  // Through the wrap, tick by tick, the two bars agree.
  for (int tick = 0; tick < 200; ++tick) {
    Advance(30);
    ASSERT_EQ(Bar->Caption().CaptionLeft(), image->Caption().CaptionLeft()) << "tick " << tick;
  }
  // Without a wrap, 200 more ticks would put the caption exactly 200 further left. Lying to the
  // right of that proves that it came back in.
  EXPECT_GT(Bar->Caption().CaptionLeft(), aligned - 5 - 200) << "wrapped to the right edge";
  // Off, the timer stops and the caption is aligned again.
  Bar->SetScrollText(false);
  Advance(90);
  EXPECT_EQ(Bar->Caption().CaptionLeft(), aligned);
}

// efDashed: blocks of BlockWidth in the front gradient from the left edge, BlockSpacing of back
// between them, the last block cut at the filled width.
TEST_F(GradientBarTest, DashedStyleDrawsTheFrontAsBlocksCutAtTheFilledWidth) {
  Bar->SetBarBackColorFrom(clYellow);
  Bar->SetBarBackColorTo(clYellow);
  Bar->SetFillStyle(efDashed);
  struct {
    std::int32_t Width, Spacing, Position;
    std::vector<std::pair<std::int32_t, std::int32_t>> Blocks;  // [from, to) columns of front
  } const cases[] = {
      {12, 2, 50, {{0, 12}, {14, 26}, {28, 40}, {42, 54}, {56, 68}, {70, 75}}},
      {5, 3, 100, {{0, 5}, {8, 13}, {16, 21}, {24, 29}, {32, 37}, {40, 45}, {48, 53}, {56, 61}, {64, 69}, {72, 77},
                   {80, 85}, {88, 93}, {96, 101}, {104, 109}, {112, 117}, {120, 125}, {128, 133}, {136, 141},
                   {144, 149}}},
      {7, 0, 30, {{0, 45}}},
      {40, -3, 60, {{0, 40}, {40, 90}}},
      {0, 2, 100, {}},
  };
  // The default front runs from red toward maroon, one band per row (see above).
  const struct {
    std::int32_t Row;
    std::uint8_t Red;
  } rows[] = {{0, 255}, {8, 195}, {16, 135}};
  for (const auto& c : cases) {
    Bar->SetBlockWidth(c.Width);
    Bar->SetBlockSpace(c.Spacing);
    Bar->SetPosition(c.Position);
    for (const auto& r : rows) {
      // The row starts out as back, and each block then overwrites its columns with the front
      // colour for that row.
      std::vector<TColor> expected(150, clYellow);
      for (const auto& [from, to] : c.Blocks)
        for (std::int32_t x = from; x < to; ++x) expected[static_cast<std::size_t>(x)] = RGB(r.Red, 0, 0);
      EXPECT_TRUE(PixelsAre(Frame(), Rect(0, r.Row, 150, r.Row + 1), expected))
          << "BlockWidth " << c.Width << ", BlockSpacing " << c.Spacing << ", row " << r.Row;
    }
  }
  // Solid again: one fill up to the filled width.
  Bar->SetFillStyle(efSolid);
  EXPECT_TRUE(RegionIs(Frame(), Rect(0, 0, 150, 1), RGB(255, 0, 0)));
}

// A bar whose gradients outgrow the cache fills its rows instead of copying them; the frame must
// be the same, band edges, front edges, dashes and the rounded inset alike.
TEST_F(GradientBarTest, ALargeBarShowsTheSameBandsFrontAndBack) {
  // The form is enlarged first so that the bar, which ends at 710, 520, lies within it.
  Form().SetBounds(0, 0, 760, 560);
  Bar->SetBounds(10, 20, 700, 500);  // 2,100-byte rows: gradients of over 1 MB
  Bar->SetGradientSteps(4);           // bands of 125 rows
  Bar->SetBarForeColorFrom(clBlack);
  Bar->SetBarForeColorTo(clRed);
  Bar->SetBarBackColorFrom(clBlue);
  Bar->SetBarBackColorTo(clBlack);
  // Band i of 4: the front's red and the back's blue, i * 63.75 rounded halves to even.
  const std::uint8_t frontRed[] = {0, 64, 128, 191};
  const std::uint8_t backBlue[] = {255, 191, 128, 64};
  struct TCase {
    TLuBorders Border;
    TLuFillStyles Style;
    std::vector<std::pair<std::int32_t, std::int32_t>> Blocks;  // [from, to) columns of front
    std::int32_t Inset;                                         // rows and columns left to the outline
  } const cases[] = {
      {ebNone, efSolid, {{0, 350}}, 0},
      {ebRound, efSolid, {{1, 349}}, 2},
      {ebNone, efDashed, {{0, 100}, {120, 220}, {240, 340}}, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "border " << static_cast<int>(c.Border) << ", style " << static_cast<int>(c.Style));
    Bar->SetBorderStyle(c.Border);
    Bar->SetFillStyle(c.Style);
    Bar->SetBlockWidth(100);
    Bar->SetBlockSpace(20);
    Bar->SetPosition(50);
    // The rows on both sides of each band edge, 124 and 125 for the first, would show a band that
    // is one row off; the outer two are the first and last rows clear of the inset.
    for (std::int32_t row : {c.Inset, 124, 125, 249, 250, 374, 375, 499 - c.Inset}) {
      const std::size_t band = static_cast<std::size_t>(row / 125);
      std::vector<TColor> expected(700, static_cast<TColor>(RGB(0, 0, backBlue[band])));
      for (const auto& [from, to] : c.Blocks)
        for (std::int32_t x = from; x < to; ++x) expected[static_cast<std::size_t>(x)] = RGB(frontRed[band], 0, 0);
      // For the round case this cuts two pixels from each end, which keeps the outline out of the
      // comparison.
      const std::vector<TColor> inside(expected.begin() + c.Inset, expected.end() - c.Inset);
      EXPECT_TRUE(PixelsAre(Frame(), Rect(c.Inset, row, 700 - c.Inset, row + 1), inside)) << "row " << row;
    }
  }
}

// Each setter first gets the value the bar already has, then a new one. The bar is not reset
// between cases, which works because every case touches a different property.
TEST_F(GradientBarTest, FillSettersRepaintOnlyOnAChange) {
  struct {
    const char* Name;
    void (*Set)(TLuGradientProgressBar&, bool);
    int Paints;  // for a changed value; an unchanged one never paints at once
  } const cases[] = {
      {"Style", [](TLuGradientProgressBar& b, bool c) { b.SetFillStyle(c ? efDashed : efSolid); }, 1},
      {"BlockWidth", [](TLuGradientProgressBar& b, bool c) { b.SetBlockWidth(c ? 5 : 12); }, 1},
      {"BlockSpacing", [](TLuGradientProgressBar& b, bool c) { b.SetBlockSpace(c ? 5 : 2); }, 1},
      {"GradientTypeFront",
       [](TLuGradientProgressBar& b, bool c) { b.SetFrontGradientStyle(c ? egVertical : egHorizontal); }, 1},
      {"GradientSteps", [](TLuGradientProgressBar& b, bool c) { b.SetGradientSteps(c ? 5 : 200); }, 0},
  };
  for (const auto& c : cases) {
    Bar->Paints = 0;
    c.Set(*Bar, false);
    EXPECT_EQ(Bar->Paints, 0) << c.Name << " unchanged";
    c.Set(*Bar, true);
    EXPECT_EQ(Bar->Paints, c.Paints) << c.Name << " changed";
  }
}

// Goes through the class's operation table, not the C++ methods. StepIt takes no arguments and
// adds the default step of 10; StepBy takes its amount as a 64-bit value, so 10 + 25 = 35.
TEST_F(GradientBarTest, StepOperationsAreCallableByName) {
  const TClassInfo* info = &TLuGradientProgressBarInfo;
  const TOperationInfo* stepIt = info->FindOperation("StepIt");
  const TOperationInfo* stepBy = info->FindOperation("StepBy");
  ASSERT_TRUE(stepIt && stepBy);
  stepIt->Invoke(*Bar, {});
  EXPECT_EQ(Bar->Position(), 10);
  stepBy->Invoke(*Bar, {TOpValue{std::int64_t{25}}});
  EXPECT_EQ(Bar->Position(), 35);
}

class GradientBarFormTest : public HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    // Registers the component classes, which the palette test looks up by name.
    InstallLumiraPackage();
    Form().SetName("Form1");
  }

  TLuGradientProgressBar* Add(const std::string& Name) {
    auto* b = new TLuGradientProgressBar(&Form());
    b->SetName(Name);
    b->SetParent(&Form());
    return b;
  }

  // Matches a whole line at the indentation of a component directly on the form. The line break at
  // the end keeps "Step = -3" from matching "Step = -30".
  static bool Has(const std::string& Text, const std::string& Line) {
    return Text.find("\n    " + Line + "\n") != std::string::npos;
  }
  // The indentation in front keeps "Step" from being found inside another property's name, and the
  // " = " behind it stops a match on a longer name.
  static bool Names(const std::string& Text, const std::string& Property) {
    return Text.find("\n    " + Property + " = ") != std::string::npos;
  }
};

TEST_F(GradientBarFormTest, IsOnThePalette) { EXPECT_NE(GetClass("TLuGradientProgressBar"), nullptr); }

TEST_F(GradientBarFormTest, DefaultsAreLeftOutAndAlwaysStoredValuesWritten) {
  Add("Bar");
  const std::string text = WriteFormToText(Form());
  for (const char* p : {"TrackBarMode", "ShowText", "ScrollText", "ScrollTextInterval", "Style", "BlockWidth",
                        "BlockSpacing", "GradientTypeFront", "GradientTypeBack", "GradientSteps", "TextEllipse",
                        "SingleBorderColor", "AlignText", "TextY", "TextForeColor", "TextBackColor", "Border",
                        "Step", "PercentAt", "Min", "Max"})
    EXPECT_FALSE(Names(text, p)) << p << " written with its default:\n" << text;
  // The bar's starting colours are written although nobody changed them. For BarForeColorFrom the
  // value that counts as the stream default is clHighlight, not the clRed a new bar has.
  for (const char* line : {"Position = 0", "Text = '$p%'", "InnerBorderSize = 0", "BarForeColorFrom = clRed",
                           "BarForeColorTo = clMaroon", "BarBackColorFrom = clSkyBlue", "BarBackColorTo = clNavy"})
    EXPECT_TRUE(Has(text, line)) << line << " missing:\n" << text;
}

// Leaving out a stream default loses it when the bar starts with another value: clHighlight is not
// written, so the bar read back keeps the clRed from its constructor.
TEST_F(GradientBarFormTest, ChangedValuesRoundTripAndHighlightReadsBackAsRed) {
  auto* bar = Add("Bar");
  bar->SetBorderStyle(ebRound);
  bar->SetTextAlign(taRightJustify);
  bar->SetTextEllipse(etlPathEllipsis);
  bar->SetBackGradientStyle(egVertical);
  bar->SetTrackBarMode(true);
  bar->SetStepValue(-3);
  bar->SetText("Copying $p");
  bar->SetTextBackColor(clRed);
  bar->SetBarForeColorFrom(clHighlight);  // the stream default: not written
  bar->SetPosition(40);
  const std::string text = WriteFormToText(Form());
  for (const char* line : {"Border = ebRound", "AlignText = taRightJustify", "TextEllipse = etlPathEllipsis",
                           "GradientTypeBack = egVertical", "TrackBarMode = True", "Step = -3",
                           "Text = 'Copying $p'", "TextBackColor = clRed", "Position = 40"})
    EXPECT_TRUE(Has(text, line)) << line << " missing:\n" << text;
  EXPECT_FALSE(Names(text, "BarForeColorFrom")) << text;

  // The old bar must be gone before reading, so that the name is free and FindComponent can only
  // return the bar built from the text.
  delete bar;
  ReadFormFromText(Form(), text, "bars.dfm");
  auto* read = dynamic_cast<TLuGradientProgressBar*>(Form().FindComponent("Bar"));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Border(), ebRound);
  EXPECT_EQ(read->AlignText(), taRightJustify);
  EXPECT_EQ(read->TextEllipse(), etlPathEllipsis);
  EXPECT_EQ(read->GradientTypeBack(), egVertical);
  EXPECT_TRUE(read->TrackBarMode());
  EXPECT_EQ(read->Step(), -3);
  EXPECT_EQ(read->Text(), "Copying $p");
  EXPECT_EQ(read->TextBackColor(), clRed);
  EXPECT_EQ(read->Position(), 40);
  EXPECT_EQ(read->BarForeColorFrom(), clRed);
}

// Properties are applied in the order of the text. Position = 500 arrives while the range is still
// 0..100 and is limited to 100; Max = 1000 then widens the range but does not bring the 500 back.
TEST_F(GradientBarFormTest, PositionIsReadBeforeTheRange) {
  auto* bar = Add("Bar");
  bar->SetMax(1000);
  bar->SetPosition(500);
  const std::string text = WriteFormToText(Form());
  delete bar;
  ReadFormFromText(Form(), text, "bars.dfm");
  auto* read = dynamic_cast<TLuGradientProgressBar*>(Form().FindComponent("Bar"));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Max(), 1000);
  EXPECT_EQ(read->Position(), 100) << "Position came while Max was still 100";
}

}  // namespace
}  // namespace lu::test
