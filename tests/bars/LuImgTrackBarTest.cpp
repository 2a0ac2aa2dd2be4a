/*
 * Drives a TLuImgTrackBar on a headless form and compares what it draws, column by column, with
 * pictures of known colours. TrackBarTest sets pictures and position, lets timer ticks pass
 * through Advance, and reads either the bar's own bitmap through Frame, in bar coordinates, or the
 * form through CaptureClient, where the bar's offset (10, 20) is added. The animation cases depend
 * on the column counter that tiling leaves behind, so the front picture is set before they start.
 * TrackBarFormTest writes bars to form text and reads them back.
 */
#include "bars/LuImgTrackBar.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bars/ImageBarSupport.hpp"
#include "package/LumiraPackage.hpp"
#include "platform/streaming/ClassInfo.hpp"
#include "platform/streaming/FormReader.hpp"
#include "platform/streaming/FormWriter.hpp"
#include "support/HeadlessFixture.hpp"
#include "support/PixelAssert.hpp"

namespace lu::test {
namespace {

constexpr TColor R = clRed;
constexpr TColor G = clLime;
constexpr TColor B = clBlue;
constexpr TColor Y = clYellow;

// A 100 x 15 track bar at (10, 20) with a 3-column red/green/blue front as high as the bar.
class TrackBarTest : public HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    Bar = new TLuImgTrackBar(&Form());
    Bar->SetParent(&Form());
    Bar->SetBounds(10, 20, 100, 15);
    ProcessMessages();
  }

  ::testing::AssertionResult RowStarts(const std::vector<TColor>& Colours, std::int32_t Row = 7) const {
    // The rectangle is one row high and as wide as the list of colours, so a test names only the
    // leading columns it cares about. Row 7 is the middle of the 15 rows.
    return PixelsAre(Frame(), Rect(0, Row, static_cast<std::int32_t>(Colours.size()), Row + 1), Colours);
  }

  // Position 100 makes the front cover the full width. AutoUpdate goes on together with Animation
  // because ticks change nothing without it.
  void StartAnimation(TLuDirection Direction) {
    Bar->SetProgressPicFront(ColumnImage(Front, 15).get());
    Bar->SetPosition(100);
    Bar->SetAnimateDirection(Direction);
    Bar->SetAutoUpdate(true);
    Bar->SetAnimation(true);
  }

  const TBitmap& Frame() const { return Bar->CanvasBitmap(); }

  const std::vector<TColor> Front{R, G, B};
  TLuImgTrackBar* Bar = nullptr;
};

TEST_F(TrackBarTest, StartsWithItsOwnDefaults) {
  auto* fresh = new TLuImgTrackBar(&Form());
  EXPECT_EQ(fresh->Width(), 100);
  EXPECT_EQ(fresh->Height(), 15);
  EXPECT_EQ(fresh->Border(), ebNone);
  EXPECT_EQ(fresh->SingleBorderColor(), clGray);
  EXPECT_EQ(fresh->InnerBorderSize(), 0);
  EXPECT_EQ(fresh->Arrangement(), eaHorizontal);
  EXPECT_EQ(fresh->AnimationTimer().Interval(), 30u);
  EXPECT_FALSE(fresh->AnimationTimer().Enabled());
  EXPECT_EQ(fresh->Step(), 0);
  fresh->StepIt();
  EXPECT_EQ(fresh->Position(), 0) << "a fresh bar's step does not move it";
}

TEST_F(TrackBarTest, FrontTilesUpToThePositionOverTheBack) {
  Bar->SetProgressPicBack(ColumnImage({Y}, 15).get());
  Bar->SetProgressPicFront(ColumnImage(Front, 15).get());
  Bar->SetPosition(40);
  // Column 39 begins a new copy (39 % 3 = 0) and is still expected red: the front is cut at the
  // position, while the left-out copy concerns the last column of the whole bar.
  for (std::int32_t row : {0, 14}) EXPECT_TRUE(PixelsAre(Frame(), Rect(0, row, 40, row + 1), RowColours(0, 40, Front)));
  EXPECT_TRUE(RegionIs(Frame(), Rect(40, 0, 100, 15), Y));
  auto shot = CaptureClient();
  EXPECT_TRUE(PixelIs(*shot, 10 + 1, 20 + 7, G));
  EXPECT_TRUE(PixelIs(*shot, 10 + 60, 20 + 7, Y));
}

// Tiles too large to stay in cache are read one period at a time and the back is left out under
// the front; an animation step draws on the front tile in place, which must then show as it is.
TEST_F(TrackBarTest, LargeBarShowsItsRepeatedPicturesAndEachAnimationStep) {
  const std::vector<TColor> back{Y, clAqua};
  Bar->SetBounds(10, 20, 1200, 300);
  Bar->SetProgressPicBack(ColumnImage(back, 300).get());
  Bar->SetProgressPicFront(ColumnImage(Front, 300).get());
  Bar->SetPosition(40);
  Bar->Repaint();
  for (std::int32_t row : {0, 299}) {
    // Position 40 of a 1200-pixel bar gives 40 % of the width, 480 columns of front.
    EXPECT_TRUE(PixelsAre(Frame(), Rect(0, row, 480, row + 1), RowColours(0, 480, Front))) << row;
    EXPECT_TRUE(PixelsAre(Frame(), Rect(480, row, 1200, row + 1), RowColours(480, 1200, back))) << row;
  }
  Bar->SetAutoUpdate(true);
  Bar->SetAnimation(true);
  Advance(30);
  Advance(30);
  // As at the small size: {B, B, R, G} after two steps, the rest of the tile two columns on.
  EXPECT_TRUE(RowStarts({B, B, R, G}));
  // Offset -2 means that column x shows front column (x - 2) mod 3: column 1 is blue, 2 red, 3
  // green. Column 0 is skipped because it repeats column 1 after a forward step and so breaks the
  // period.
  EXPECT_TRUE(PixelsAre(Frame(), Rect(1, 299, 480, 300), RowColours(1, 480, Front, -2)));
  EXPECT_TRUE(PixelsAre(Frame(), Rect(480, 299, 1200, 300), RowColours(480, 1200, back)));
  Bar->SetAnimation(false);
}

TEST_F(TrackBarTest, BordersGoOverTheFrontAndRoundInsetsNothing) {
  Bar->SetProgressPicFront(ColumnImage(Front, 15).get());
  Bar->SetPosition(100);
  Bar->SetBorderStyle(ebRound);
  // Column 99 is where a tile would start on the last column: the front leaves it out.
  EXPECT_TRUE(PixelsAre(Frame(), Rect(0, 0, 99, 1), RowColours(0, 99, Front))) << "no rounded outline";
  EXPECT_TRUE(PixelsAre(Frame(), Rect(0, 14, 99, 15), RowColours(0, 99, Front)));
  Bar->SetBorderStyle(ebSingle);
  EXPECT_TRUE(RegionIs(Frame(), Rect(0, 0, 100, 1), clGray));
  EXPECT_TRUE(RegionIs(Frame(), Rect(0, 0, 1, 15), clGray));
  // The outline covers columns 0 and 99 but does not push the front inward: column 1 is still
  // green, as it is without a border.
  EXPECT_TRUE(PixelsAre(Frame(), Rect(1, 7, 99, 8), RowColours(1, 99, Front)));
}

TEST_F(TrackBarTest, PressingSetsThePositionWithoutASwitch) {
  MoveTo(10 + 25, 27);
  Press(10 + 25, 27);
  EXPECT_EQ(Bar->Position(), 25);
  Release(10 + 25, 27);
}

TEST_F(TrackBarTest, ArrangementTurnsTheControlOnItsSide) {
  Bar->SetArrangement(eaVertical);
  EXPECT_EQ(Bar->Width(), 15);
  EXPECT_EQ(Bar->Height(), 100);
  // A setter that swapped the sides on every call would turn the bar back to 100 x 15 here.
  Bar->SetArrangement(eaVertical);
  EXPECT_EQ(Bar->Width(), 15) << "the value it has changes nothing";
  Bar->SetArrangement(eaHorizontal);
  EXPECT_EQ(Bar->Width(), 100);
  EXPECT_EQ(Bar->Height(), 15);
}

TEST_F(TrackBarTest, VerticalFrontRepeatsDownwardButStillFillsFromTheLeft) {
  auto front = ColumnImage(std::vector<TColor>(15, R), 2);
  for (std::int32_t x = 0; x < 15; ++x) front->SetPixel(x, 1, ColorToRGB(B));
  Bar->SetArrangement(eaVertical);
  Bar->SetProgressPicFront(front.get());
  Bar->SetPosition(60);
  Bar->Repaint();
  // The turned bar is 15 wide, and 60 % of 15 is 9: the position still runs along the width, not
  // the height.
  EXPECT_EQ(Bar->PixelWidth(), 9);
  // The last copy starts on row 98, one above the last row, so it is not left out and rows 98 and
  // 99 are both drawn.
  for (std::int32_t y : {0, 1, 50, 97, 98, 99})
    EXPECT_TRUE(RegionIs(Frame(), Rect(0, y, 9, y + 1), y % 2 == 0 ? R : B)) << "row " << y;
  // A background re-tile gives the bar the picture's height again.
  Bar->SetProgressPicBack(ColumnImage({Y}, 15).get());
  EXPECT_EQ(Bar->Height(), 15);
}

// After tiling the next column is w (3), so the first step feeds nothing in.
TEST_F(TrackBarTest, AnimationShiftsTheTileAndReverseFeedsFromTheCurrentColumn) {
  // The forward rows work out as a write into column 0 followed by a move to the right that leaves
  // column 0 as it was. From R R G B the second step puts in blue, giving B R G B, and the move
  // makes that B B R G.
  struct {
    const char* Name;
    TLuDirection Direction;
    std::vector<TColor> AfterOne, AfterTwo, AfterThree;
  } const cases[] = {
      {"forward", edForward, {R, R, G, B}, {B, B, R, G}, {G, G, B, R}},
      // k = 0 copies image columns 0 and 1 to the left edge before the shift.
      {"reverse", edReverse, {G, B, R, G}, {G, R, G, B}, {R, G, B, R}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    StartAnimation(c.Direction);
    EXPECT_TRUE(RowStarts({R, G, B, R}));
    Advance(30);
    EXPECT_TRUE(RowStarts(c.AfterOne));
    Advance(30);
    EXPECT_TRUE(RowStarts(c.AfterTwo));
    Advance(30);
    EXPECT_TRUE(RowStarts(c.AfterThree));
    EXPECT_TRUE(RowStarts(c.AfterThree, 14));
    // The counter starts at 3, wraps to 0 on the first step and then counts 1 and 2.
    EXPECT_EQ(Bar->AnimationColumn(), 2);
    Bar->SetAnimation(false);
    Bar->GetProgressPicFront();  // drops the tile for the next case
  }
}

TEST_F(TrackBarTest, DirectionChangeTakesEffectAtTheNextTick) {
  StartAnimation(edForward);
  Advance(30);
  Bar->SetAnimateDirection(edReverse);
  EXPECT_TRUE(RowStarts({R, R, G, B})) << "no repaint of its own";
  Advance(30);
  // k = 0 reverse from R R G B ...: columns 0, 1 become R G, then all move one left.
  EXPECT_TRUE(RowStarts({G, G, B, R}));
}

// The picture is 3 columns wide and 2 rows high so that the two sizes can be told apart: the
// counter starts at the height, 2, and one step later reaches the width, 3, and wraps to 0.
TEST_F(TrackBarTest, VerticalAnimationMovesOnlyThePictureHighTopRows) {
  auto front = ColumnImage(Front, 2);
  front->SetPixel(0, 1, ColorToRGB(Y));
  front->SetPixel(1, 1, ColorToRGB(clAqua));
  front->SetPixel(2, 1, ColorToRGB(clFuchsia));
  Bar->SetArrangement(eaVertical);
  Bar->SetProgressPicFront(front.get());
  Bar->SetPosition(100);
  Bar->SetAutoUpdate(true);
  Bar->SetAnimation(true);
  EXPECT_EQ(Bar->AnimationColumn(), 2) << "the picture's height under eaVertical";
  Advance(30);  // k = 2 feeds column 0
  EXPECT_TRUE(PixelsAre(Frame(), Rect(0, 0, 4, 1), {R, R, G, B}));
  EXPECT_TRUE(PixelsAre(Frame(), Rect(0, 1, 4, 2), {Y, Y, clAqua, clFuchsia}));
  EXPECT_TRUE(PixelsAre(Frame(), Rect(0, 2, 3, 3), {R, G, B})) << "rows below the picture stay";
  EXPECT_EQ(Bar->AnimationColumn(), 0) << "the wrap uses the picture's width";
}

TEST_F(TrackBarTest, TicksDoNothingWithoutAutoUpdate) {
  StartAnimation(edForward);
  Bar->SetAutoUpdate(false);
  // This spans three default intervals of 30, yet the counter stays at the 3 left by tiling.
  Advance(90);
  EXPECT_TRUE(RowStarts({R, G, B, R}));
  EXPECT_EQ(Bar->AnimationColumn(), 3);
}

TEST_F(TrackBarTest, DesignTimePlaceholderUntilBothPicturesAreSet) {
  Bar->SetComponentStateFlag(csDesigning, true);
  Bar->SetProgressPicFront(ColumnImage(Front, 15).get());
  Bar->SetPosition(30);
  Bar->Repaint();
  auto shot = CaptureClient();
  // Column 15 would be red in the front picture (15 % 3 = 0), so blue there comes from the
  // placeholder.
  EXPECT_TRUE(PixelIs(*shot, 10 + 15, 20 + 7, clBlue));
  EXPECT_TRUE(PixelIs(*shot, 10 + 60, 20 + 7, clWhite));
  Bar->SetProgressPicBack(ColumnImage({Y}, 15).get());
  Bar->Repaint();
  shot = CaptureClient();
  EXPECT_TRUE(PixelIs(*shot, 10 + 14, 20 + 7, B));  // column 14 of the front is blue
  // Column 60 tells the two drawings apart: white with the placeholder, yellow once both pictures
  // are set.
  EXPECT_TRUE(PixelIs(*shot, 10 + 60, 20 + 7, Y));
}

// A nonzero answer to WM_ERASEBKGND tells Windows that the background needs no further erasing.
TEST_F(TrackBarTest, EraseBackgroundIsAnsweredWithoutDrawing) { EXPECT_EQ(Bar->Perform(WM_ERASEBKGND, 0, 0), 1); }

class TrackBarFormTest : public HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    InstallLumiraPackage();
    Form().SetName("Form1");
  }

  TLuImgTrackBar* Add(const std::string& Name) {
    auto* b = new TLuImgTrackBar(&Form());
    b->SetName(Name);
    b->SetParent(&Form());
    return b;
  }

  // Matches a whole line at an indent of four spaces, that of a property of a control placed
  // directly on the form. The closing newline keeps Position = 7 from matching Position = 70.
  static bool Has(const std::string& Text, const std::string& Line) {
    return Text.find("\n    " + Line + "\n") != std::string::npos;
  }
  // The equals sign after the name keeps Animation from matching AnimationInterval.
  static bool Names(const std::string& Text, const std::string& Property) {
    return Text.find("\n    " + Property + " = ") != std::string::npos;
  }
};

TEST_F(TrackBarFormTest, IsOnThePalette) { EXPECT_NE(GetClass("TLuImgTrackBar"), nullptr); }

TEST_F(TrackBarFormTest, BorderAndItsColourAreAlwaysWritten) {
  Add("Track");
  const std::string text = WriteFormToText(Form());
  // A fresh bar already has these values and they are written all the same, while the properties
  // in the second list are left out at theirs.
  for (const char* line : {"Border = ebNone", "SingleBorderColor = clGray", "InnerBorderSize = 0", "Position = 0"})
    EXPECT_TRUE(Has(text, line)) << line << " missing:\n" << text;
  for (const char* p : {"ShowImageFront", "Animation", "AnimationInterval", "AnimateDirection", "AutoUpdate",
                        "Arrangement", "Step", "PercentAt", "Min", "Max"})
    EXPECT_FALSE(Names(text, p)) << p << " written with its default:\n" << text;
}

TEST_F(TrackBarFormTest, AVerticalBarReadsBackWithTheSizeItWasSaved) {
  auto* bar = Add("Track");
  // Turning a new bar gives 15 x 100, and the front picture set next, though only 3 rows high,
  // leaves that height alone.
  bar->SetArrangement(eaVertical);
  bar->SetProgressPicFront(ColumnImage({R, G}, 3).get());
  bar->SetAnimateDirection(edReverse);
  bar->SetPosition(70);
  const std::string text = WriteFormToText(Form());
  for (const char* line : {"Arrangement = eaVertical", "AnimateDirection = edReverse", "ShowImageFront = True",
                           "Position = 70", "Width = 15", "Height = 100"})
    EXPECT_TRUE(Has(text, line)) << line << " missing:\n" << text;

  // Frees the name, so the lookup after reading can find only the loaded bar.
  delete bar;
  ReadFormFromText(Form(), text, "bars.dfm");
  auto* read = dynamic_cast<TLuImgTrackBar*>(Form().FindComponent("Track"));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Arrangement(), eaVertical);
  // If reading the arrangement swapped the sides after the sizes were set, this would be 100.
  EXPECT_EQ(read->Width(), 15);
  EXPECT_EQ(read->Height(), 100);
  EXPECT_EQ(read->AnimateDirection(), edReverse);
  EXPECT_EQ(read->Position(), 70);
  EXPECT_TRUE(read->ShowImageFront());
  EXPECT_TRUE(PixelsAre(*read->GetProgressPicFront(), Rect(0, 2, 2, 3), {R, G}));
}

}  // namespace
}  // namespace lu::test
