#include "bars/LuImgProgressBar.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "bars/ImageBarSupport.hpp"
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

constexpr TColor R = clRed;
constexpr TColor G = clLime;
constexpr TColor B = clBlue;
constexpr TColor Y = clYellow;
constexpr TColor K = clBlack;

class CountingImgBar : public TLuImgProgressBar {
 public:
  using TLuImgProgressBar::TLuImgProgressBar;
  int Paints = 0;

 protected:
  void Paint() override {
    ++Paints;
    TLuImgProgressBar::Paint();
  }
};

// A 150 x 10 bar, no caption, no border; a 3-column red/green/blue front and a one-column
// yellow back, both as high as the bar, so the tiles last from paint to paint.
class ImgBarTest : public HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    Bar = new CountingImgBar(&Form());
    Bar->SetParent(&Form());
    Bar->SetBounds(10, 20, 150, 10);
    Bar->SetShowText(false);
    Bar->SetBorderStyle(ebNone);
    ProcessMessages();
  }

  void SetPictures(std::int32_t Height = 10) {
    Bar->SetProgressPicBack(ColumnImage({Y}, Height).get());
    Bar->SetProgressPicFront(ColumnImage(Front, Height).get());
  }

  void StartAnimation(TLuAnimateFx Fx, TLuDirection Direction = edForward) {
    SetPictures();
    Bar->SetPosition(100);
    Bar->SetAnimateFx(Fx);
    Bar->SetAnimateDirection(Direction);
    Bar->SetAutoUpdate(true);
    Bar->SetAnimation(true);
  }

  ::testing::AssertionResult RowStarts(const std::vector<TColor>& Colours, std::int32_t Row = 5) const {
    return PixelsAre(Frame(), Rect(0, Row, static_cast<std::int32_t>(Colours.size()), Row + 1), Colours);
  }

  const TBitmap& Frame() const { return Bar->CanvasBitmap(); }

  const std::vector<TColor> Front{R, G, B};
  CountingImgBar* Bar = nullptr;
};

TEST_F(ImgBarTest, StartsWithItsOwnDefaults) {
  auto* fresh = new TLuImgProgressBar(&Form());
  EXPECT_EQ(fresh->Width(), 150);
  EXPECT_EQ(fresh->Border(), ebRound);
  EXPECT_EQ(fresh->TextForeColor(), clWindow);
  EXPECT_EQ(fresh->TextBackColor(), clNone);
  EXPECT_EQ(fresh->SingleBorderColor(), clBlack);
  EXPECT_EQ(fresh->Step(), 10);
  EXPECT_EQ(fresh->BlockWidth(), 30);
  EXPECT_EQ(fresh->BlockSpacing(), 2);
  EXPECT_EQ(fresh->AnimationTimer().Interval(), 30u);
  EXPECT_EQ(fresh->MarqueeTimer().Interval(), 20u);
  EXPECT_FALSE(fresh->AnimationTimer().Enabled());
  EXPECT_FALSE(fresh->MarqueeTimer().Enabled());
  EXPECT_FALSE(fresh->ShowImageFront());
  EXPECT_TRUE(fresh->ShowText());
}

TEST_F(ImgBarTest, FrontTilesAcrossTheFilledPartOverTheRepeatedBack) {
  SetPictures();
  EXPECT_TRUE(Bar->ShowImageFront()) << "a front picture switches the front on";
  Bar->SetPosition(50);
  EXPECT_TRUE(PixelsAre(Frame(), Rect(0, 0, 75, 1), RowColours(0, 75, Front)));
  EXPECT_TRUE(PixelsAre(Frame(), Rect(0, 9, 75, 10), RowColours(0, 75, Front)));
  EXPECT_TRUE(RegionIs(Frame(), Rect(75, 0, 150, 10), Y)) << "one-column back fills every column";
  Bar->SetPosition(100);
  EXPECT_TRUE(PixelsAre(Frame(), Rect(0, 3, 150, 4), RowColours(0, 150, Front)));
  Bar->SetShowImgFront(false);
  EXPECT_TRUE(RegionIs(Frame(), Rect(0, 0, 150, 10), Y));
  // The window shows the frame.
  Bar->SetShowImgFront(true);
  auto shot = CaptureClient();
  EXPECT_TRUE(PixelIs(*shot, 10 + 4, 20 + 5, G));
}

// Where an earlier, longer front was, and below a front picture shorter than the bar, the back shows.
TEST_F(ImgBarTest, TheBackShowsWhereAnEarlierFrontWasAndBelowAShortFront) {
  struct TCase {
    TLuBorders Border;
    std::int32_t FrontHeight;
  };
  for (const TCase c : {TCase{ebNone, 10}, TCase{ebRound, 10}, TCase{ebNone, 6}, TCase{ebRound, 6}}) {
    SCOPED_TRACE(testing::Message() << "round " << (c.Border == ebRound) << ", front height " << c.FrontHeight);
    Bar->SetBorderStyle(c.Border);
    Bar->SetProgressPicBack(ColumnImage({Y}, 10).get());
    Bar->SetProgressPicFront(ColumnImage(Front, c.FrontHeight).get());
    Bar->SetPosition(80);
    Bar->SetPosition(30);  // 45 columns
    EXPECT_TRUE(RegionIs(Frame(), Rect(50, 2, 140, 8), Y));
    EXPECT_TRUE(PixelsAre(Frame(), Rect(3, 4, 42, 5), RowColours(3, 42, Front)));
    if (c.FrontHeight < 10) {
      EXPECT_TRUE(RegionIs(Frame(), Rect(3, c.FrontHeight + 1, 42, 9), Y));
    }
  }
}

// Tiles too large to stay in cache are read one period at a time and the back is left out under
// the front: the frame must not tell. The back tiling leaves out a copy that would start on the
// last column of a 1201-wide bar, which keeps the tile's white there.
TEST_F(ImgBarTest, LargeBarsShowTheirRepeatedPicturesExactly) {
  const std::vector<TColor> back{Y, clAqua};
  struct TCase {
    const char* Name;
    TLuBorders Border;
    std::int32_t Width;
    bool Marquee;
    std::int32_t FrontFrom, FrontTo;  // in rows 1 .. Height - 2
  };
  const TCase cases[] = {
      {"no border", ebNone, 1200, false, 0, 600},
      {"last column left out", ebNone, 1201, false, 0, 600},
      {"round border", ebRound, 1200, false, 1, 600},
      {"marquee block", ebNone, 1200, true, 4, 34},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Bar->SetBorderStyle(c.Border);
    Bar->SetBounds(10, 20, c.Width, 300);
    Bar->SetProgressPicBack(ColumnImage(back, 300).get());
    Bar->SetProgressPicFront(ColumnImage(Front, 300).get());
    Bar->SetPosition(50);
    if (c.Marquee) {
      Bar->SetMarqueeMode(true);
      Bar->MarqueeTimerHandler();
      Bar->MarqueeTimerHandler();
    }
    Bar->Repaint();  // the tiles exist now: this paint takes the large-tile path throughout
    const std::int32_t backTo = c.Border == ebRound ? c.Width - 1 : c.Width;
    const std::int32_t backFrom = c.Border == ebRound ? 1 : 0;
    const std::int32_t repeatedTo = c.Width == 1201 ? 1200 : backTo;
    for (std::int32_t row : {1, 150, 298}) {
      SCOPED_TRACE(row);
      const auto span = [&](std::int32_t From, std::int32_t To, const std::vector<TColor>& Pattern) {
        return PixelsAre(Frame(), Rect(From, row, To, row + 1), RowColours(From, To, Pattern));
      };
      EXPECT_TRUE(span(backFrom, c.FrontFrom, back));
      EXPECT_TRUE(span(c.FrontFrom, c.FrontTo, Front));
      EXPECT_TRUE(span(c.FrontTo, repeatedTo, back));
      if (c.Width == 1201) {
        EXPECT_TRUE(PixelIs(Frame(), 1200, row, clWhite));
      }
    }
    Bar->SetMarqueeMode(false);
  }
}

// An animation step draws on the front tile in place: from then on it is no plain repetition.
TEST_F(ImgBarTest, LargeAnimatedFrontShowsEachStep) {
  Bar->SetBounds(10, 20, 1200, 300);
  Bar->SetProgressPicBack(ColumnImage({Y}, 300).get());
  Bar->SetProgressPicFront(ColumnImage(Front, 300).get());
  Bar->SetPosition(100);
  Bar->SetAutoUpdate(true);
  Bar->SetAnimation(true);
  Advance(30);
  Advance(30);
  // Two steps forward: the tile two columns on, the fed blue in column 0 (as at the small size).
  for (std::int32_t row : {0, 299}) {
    EXPECT_TRUE(PixelIs(Frame(), 0, row, B)) << row;
    EXPECT_TRUE(PixelsAre(Frame(), Rect(1, row, 1200, row + 1), RowColours(1, 1200, Front, -2))) << row;
  }
  Bar->SetAnimation(false);
}

// A front tile lower than the bar is dropped by every paint of the back and rebuilt from the
// picture; once the picture is emptied (the tile stays until then) nothing covers the back.
TEST_F(ImgBarTest, LargeBarWithoutAFrontToRebuildShowsTheBackUnderIt) {
  const std::vector<TColor> back{Y, clAqua};
  Bar->SetBounds(10, 20, 1200, 300);
  Bar->SetProgressPicBack(ColumnImage(back, 300).get());
  Bar->SetProgressPicFront(ColumnImage(Front, 200).get());
  Bar->SetPosition(50);
  EXPECT_TRUE(PixelsAre(Frame(), Rect(0, 150, 600, 151), RowColours(0, 600, Front)));
  TBitmap empty;
  Bar->SetProgressPicFront(&empty);
  Bar->Repaint();
  for (std::int32_t row : {0, 150, 299})
    EXPECT_TRUE(PixelsAre(Frame(), Rect(0, row, 1200, row + 1), RowColours(0, 1200, back))) << row;
}

TEST_F(ImgBarTest, BackPictureSetsTheHeightAndAnEmptyOneChangesNothing) {
  Bar->SetProgressPicBack(ColumnImage({Y}, 7).get());
  EXPECT_EQ(Bar->Height(), 7);
  Bar->SetHeight(12);
  TBitmap empty;
  Bar->SetProgressPicBack(&empty);
  EXPECT_EQ(Bar->Height(), 12);
  EXPECT_EQ(Bar->GetProgressPicBack()->Width(), 0);
  // An empty front leaves ShowImageFront alone and paints without a front.
  Bar->SetProgressPicFront(&empty);
  EXPECT_FALSE(Bar->ShowImageFront());
  Bar->SetShowImgFront(true);
  Bar->SetFillStyle(efDashed);  // re-tiles nothing when there is no picture
  Bar->SetAnimateFx(efx2);
  EXPECT_TRUE(Bar->TileFront().Empty());
}

TEST_F(ImgBarTest, RoundBorderInsetsTheFrontByPosition) {
  SetPictures();
  Bar->SetSingleBorderColor(K);
  Bar->SetBorderStyle(ebRound);
  struct {
    std::int32_t Position;
    TRect Front;      // where the front shows, inside the outline
    TRect BackAfter;  // back right of it
  } const cases[] = {
      {0, Rect(0, 0, 0, 0), Rect(1, 2, 149, 8)},
      {50, Rect(1, 1, 75, 9), Rect(75, 2, 149, 8)},
      {100, Rect(1, 1, 149, 9), Rect(0, 0, 0, 0)},
  };
  for (const auto& c : cases) {
    Bar->SetPosition(c.Position);
    if (c.Front.Width() > 0) {
      for (std::int32_t y = c.Front.Top + 1; y < c.Front.Bottom - 1; ++y)
        EXPECT_TRUE(PixelsAre(Frame(), Rect(c.Front.Left, y, c.Front.Right, y + 1),
                              RowColours(c.Front.Left, c.Front.Right, Front)))
            << c.Position << " row " << y;
    }
    if (c.BackAfter.Width() > 0) {
      EXPECT_TRUE(RegionIs(Frame(), c.BackAfter, Y)) << c.Position;
    }
  }
  EXPECT_TRUE(PixelIs(Frame(), 40, 0, K)) << "the outline goes over the front";
  EXPECT_TRUE(PixelIs(Frame(), 40, 9, K));
}

// The four corners the rounded outline leaves out show the form, whatever the tiles hold there.
TEST_F(ImgBarTest, RoundBorderLeavesItsCornersToTheParent) {
  Form().SetColor(RGB(128, 128, 128));
  SetPictures();
  Bar->SetSingleBorderColor(K);
  Bar->SetBorderStyle(ebSingle);
  ProcessMessages();
  // The change shows at once: the corners the single border had drawn are the form's again.
  Bar->SetBorderStyle(ebRound);
  {
    auto shot = CaptureClient();
    for (TPoint corner : {TPoint{10, 20}, TPoint{159, 20}, TPoint{10, 29}, TPoint{159, 29}})
      EXPECT_TRUE(PixelIs(*shot, corner.X, corner.Y, RGB(128, 128, 128))) << corner.X << ", " << corner.Y;
  }
  for (std::int32_t position : {0, 50, 100}) {
    Bar->SetPosition(position);
    ProcessMessages();
    auto shot = CaptureClient();
    for (TPoint corner : {TPoint{10, 20}, TPoint{159, 20}, TPoint{10, 29}, TPoint{159, 29}})
      EXPECT_TRUE(PixelIs(*shot, corner.X, corner.Y, RGB(128, 128, 128)))
          << position << " %: " << corner.X << ", " << corner.Y;
    EXPECT_TRUE(PixelIs(*shot, 11, 20, K));
    EXPECT_TRUE(PixelIs(*shot, 159, 21, K));
  }
}

// Without pictures at run time the bar shows its colour, its parent's by default, under the
// caption: no white box for the window-coloured caption, nothing left of earlier captions.
TEST_F(ImgBarTest, WithoutPicturesTheBarShowsItsColourUnderTheCurrentCaption) {
  LU_PIN_TEST_FONT();
  Form().SetColor(RGB(128, 128, 128));
  ProcessMessages();
  EXPECT_TRUE(RegionIs(Frame(), Rect(0, 0, 150, 10), RGB(128, 128, 128)));
  Bar->SetShowText(true);
  Bar->SetPosition(80);
  Bar->SetPosition(100);
  EXPECT_EQ(Bar->Caption().DrawnCaption(), "100%");
  // The default caption colour over the filled part is the window colour, white.
  EXPECT_GT(CountNear(Frame(), Rect(0, 0, 150, 10), RGB(255, 255, 255)), 0);
  // Only "100%" is drawn: a bar that never showed "80%" has the same frame.
  auto* fresh = new TLuImgProgressBar(&Form());
  fresh->SetParent(&Form());
  fresh->SetBounds(10, 40, 150, 10);
  fresh->SetBorderStyle(ebNone);
  fresh->SetPosition(100);
  ProcessMessages();
  EXPECT_TRUE(SamePixels(Frame(), fresh->CanvasBitmap()));
  // Off, the caption goes with the next paint.
  Bar->SetShowText(false);
  EXPECT_TRUE(RegionIs(Frame(), Rect(0, 0, 150, 10), RGB(128, 128, 128)));
}

TEST_F(ImgBarTest, SingleBorderAndCaptionGoOverTheTiles) {
  SetPictures();
  Bar->SetPosition(50);
  Bar->SetSingleBorderColor(clFuchsia);
  Bar->SetBorderStyle(ebSingle);
  EXPECT_TRUE(RegionIs(Frame(), Rect(0, 0, 150, 1), clFuchsia));
  EXPECT_TRUE(RegionIs(Frame(), Rect(0, 9, 150, 10), clFuchsia));
  EXPECT_TRUE(RegionIs(Frame(), Rect(0, 0, 1, 10), clFuchsia));
  EXPECT_TRUE(PixelsAre(Frame(), Rect(1, 4, 75, 5), RowColours(1, 75, Front)));
  EXPECT_TRUE(RegionIs(Frame(), Rect(75, 1, 149, 9), Y));
  Bar->SetShowText(true);
  EXPECT_EQ(Bar->Caption().DrawnCaption(), "50%");
}

TEST_F(ImgBarTest, MarqueeBlockTravelsTwoPixelsATickAndReentersFromTheLeft) {
  SetPictures();
  Bar->SetPosition(0);
  Bar->SetMarqueeMode(true);
  EXPECT_TRUE(Bar->MarqueeTimer().Enabled());
  EXPECT_TRUE(PixelsAre(Frame(), Rect(0, 5, 30, 6), RowColours(0, 30, Front))) << "block at 0 before a tick";
  EXPECT_TRUE(RegionIs(Frame(), Rect(30, 0, 150, 10), Y));
  Advance(20);
  EXPECT_EQ(Bar->MarqueePos(), 2);
  EXPECT_TRUE(RegionIs(Frame(), Rect(0, 0, 2, 10), Y));
  EXPECT_TRUE(PixelsAre(Frame(), Rect(2, 5, 32, 6), RowColours(2, 32, Front)));
  EXPECT_TRUE(RegionIs(Frame(), Rect(32, 0, 150, 10), Y));
  for (int i = 0; i < 74; ++i) Bar->MarqueeTimerHandler();
  EXPECT_EQ(Bar->MarqueePos(), 150);
  Bar->MarqueeTimerHandler();
  EXPECT_EQ(Bar->MarqueePos(), -30) << "the tick that would reach 152 wraps";
  Bar->MarqueeTimerHandler();
  EXPECT_EQ(Bar->MarqueePos(), -28);
  EXPECT_TRUE(PixelsAre(Frame(), Rect(0, 5, 3, 6), {R, G, Y}));
  Bar->SetMarqueeMode(false);
  EXPECT_FALSE(Bar->MarqueeTimer().Enabled());
}

TEST_F(ImgBarTest, ExtremeBlockWidthsWrapTheMarqueeWithoutOverflow) {
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  struct {
    std::int32_t BlockWidth;
    std::int32_t WrapsTo;
    std::int32_t NextTick;
  } const cases[] = {{kMin, kMax, kMax}, {kMax, -kMax, -kMax + 2}, {-10, 10, 12}};
  for (const auto& c : cases) {
    auto* bar = new TLuImgProgressBar(&Form());
    bar->SetParent(&Form());
    bar->SetBounds(0, 40, 150, 10);
    bar->SetBorderStyle(ebNone);
    bar->SetProgressPicFront(ColumnImage(Front, 10).get());
    bar->SetBlockWidth(c.BlockWidth);
    bar->SetMarqueeMode(true);
    for (int i = 0; i < 76; ++i) bar->MarqueeTimerHandler();  // 2, 4, ..., 150, then the wrap
    EXPECT_EQ(bar->MarqueePos(), c.WrapsTo) << c.BlockWidth;
    bar->MarqueeTimerHandler();
    EXPECT_EQ(bar->MarqueePos(), c.NextTick) << c.BlockWidth;
    delete bar;
  }
  // A block wider than the bar covers it all while its left edge is on the bar.
  SetPictures();
  Bar->SetBlockWidth(kMax);
  Bar->SetMarqueeMode(true);
  EXPECT_TRUE(PixelsAre(Frame(), Rect(0, 5, 150, 6), RowColours(0, 150, Front)));
}

// Tiling leaves the next column at w (3), so the first step feeds nothing and the second column 2.
TEST_F(ImgBarTest, AnimationStepsShiftTheFrontTileOnEachTick) {
  struct {
    const char* Name;
    TLuAnimateFx Fx;
    TLuDirection Direction;
    std::vector<TColor> AfterOne;
    std::vector<TColor> AfterTwo;
  } const cases[] = {
      {"forward", efxNone, edForward, {R, R, G, B, R, G}, {B, B, R, G, B, R}},
      {"reverse", efxNone, edReverse, {G, B, R, G, B, R}, {B, R, G, B, R, G}},
      // efx1 then copies the tile onto itself k columns on: k = 3 after the first shift.
      {"efx1", efx1, edForward, {R, R, G, R, R, G, B}, {B, B, R, G, R, R, G}},
      {"efx3", efx3, edForward, {R, R, G, R, R, G, B}, {B, B, R, G, R, R, G}},
      // efx4 inverts from column k on with the white brush.
      // At k = 0 the whole tile is inverted.
      {"efx4", efx4, edForward, {R, R, G, Y, clAqua, clFuchsia}, {Y, Y, clAqua, clFuchsia, B, R}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    StartAnimation(c.Fx, c.Direction);
    EXPECT_TRUE(RowStarts({R, G, B, R}));
    EXPECT_EQ(Bar->AnimationColumn(), 3);
    Advance(30);
    EXPECT_TRUE(RowStarts(c.AfterOne));
    EXPECT_EQ(Bar->AnimationColumn(), 0);
    Advance(30);
    EXPECT_TRUE(RowStarts(c.AfterTwo));
    EXPECT_TRUE(RowStarts(c.AfterTwo, 9)) << "every row of the tile moves";
    EXPECT_EQ(Bar->AnimationColumn(), 1);
    Bar->SetAnimation(false);
    Bar->SetAnimateFx(efxNone);
  }
}

TEST_F(ImgBarTest, Efx2CopiesTheTileFiveColumnsPastTwiceTheColumnBack) {
  StartAnimation(efx2);
  Advance(30);
  // After the shift the tile reads R R G B R G B ...; the copy from -6 to 8 leaves 8 ... 13 and
  // starts the tile again at 14.
  EXPECT_TRUE(PixelsAre(Frame(), Rect(8, 5, 18, 6), {G, B, R, G, B, R, R, R, G, B}));
}

TEST_F(ImgBarTest, Efx5CopiesTheTileOntoItselfWithinFiveColumnsOfSixteenTimesTheColumn) {
  StartAnimation(efx5);
  Advance(30);  // k = 3: the copy lands at 48 ... 52, the columns before it keep the shift
  std::vector<TColor> shifted{R};
  for (const TColor c : RowColours(1, 48, Front, -1)) shifted.push_back(c);
  EXPECT_TRUE(RowStarts(shifted));
  EXPECT_EQ(Bar->AnimationColumn(), 0);
}

TEST_F(ImgBarTest, TicksDoNothingWithoutAutoUpdateOrWithAOneColumnFront) {
  StartAnimation(efxNone);
  Bar->SetAutoUpdate(false);
  Advance(90);
  EXPECT_EQ(Bar->AnimationColumn(), 3);
  EXPECT_TRUE(RowStarts({R, G, B, R}));
  EXPECT_TRUE(Bar->AnimationTimer().Enabled()) << "the timer keeps ticking";
  Bar->SetAutoUpdate(true);
  Bar->SetProgressPicFront(ColumnImage({G}, 10).get());
  Bar->Repaint();
  Advance(90);
  EXPECT_EQ(Bar->AnimationColumn(), 1);
  EXPECT_TRUE(RowStarts({G, G, G}));
}

TEST_F(ImgBarTest, ChangingBetweenRealEffectsKeepsTheTileAndNoneRebuildsIt) {
  StartAnimation(efx2);
  Advance(30);
  Bar->SetAnimation(false);
  Bar->SetAnimateFx(efx4);
  Bar->Repaint();
  EXPECT_TRUE(RowStarts({R, R, G, B}));
  EXPECT_EQ(Bar->AnimationColumn(), 0);
  Bar->SetAnimateFx(efxNone);
  Bar->Repaint();
  EXPECT_TRUE(RowStarts({R, G, B, R}));
  EXPECT_EQ(Bar->AnimationColumn(), 3);
  // Reading the front picture drops the tile too.
  Bar->SetAnimateFx(efx1);
  Bar->SetAnimation(true);
  Advance(30);
  Bar->GetProgressPicFront();
  Bar->Repaint();
  EXPECT_TRUE(RowStarts({R, G, B, R}));
}

TEST_F(ImgBarTest, SettersRepaintAsTheyShould) {
  struct {
    const char* Name;
    void (*Set)(TLuImgProgressBar&);
    int Paints;
  } const cases[] = {
      {"Animation unchanged", [](TLuImgProgressBar& b) { b.SetAnimation(false); }, 1},
      {"MarqueeMode unchanged", [](TLuImgProgressBar& b) { b.SetMarqueeMode(false); }, 1},
      {"ShowImageFront unchanged", [](TLuImgProgressBar& b) { b.SetShowImgFront(false); }, 1},
      {"BlockWidth", [](TLuImgProgressBar& b) { b.SetBlockWidth(12); }, 1},
      {"BlockWidth unchanged", [](TLuImgProgressBar& b) { b.SetBlockWidth(12); }, 0},
      {"BlockSpacing", [](TLuImgProgressBar& b) { b.SetBlockSpace(5); }, 1},
      {"Style", [](TLuImgProgressBar& b) { b.SetFillStyle(efDashed); }, 1},
      {"Style unchanged", [](TLuImgProgressBar& b) { b.SetFillStyle(efDashed); }, 0},
      {"AnimateDirection", [](TLuImgProgressBar& b) { b.SetAnimateDirection(edReverse); }, 0},
      {"AutoUpdate", [](TLuImgProgressBar& b) { b.SetAutoUpdate(true); }, 0},
      {"AnimationInterval", [](TLuImgProgressBar& b) { b.SetAnimationInterval(55); }, 0},
  };
  for (const auto& c : cases) {
    Bar->Paints = 0;
    c.Set(*Bar);
    EXPECT_EQ(Bar->Paints, c.Paints) << c.Name;
  }
  EXPECT_EQ(Bar->AnimationTimer().Interval(), 55u);
  EXPECT_TRUE(Bar->Caption().ScrollGate()) << "AutoUpdate gates the caption scroll";
  Bar->SetMarqueeInterval(-5);
  EXPECT_EQ(Bar->MarqueeTimer().Interval(), 0u);
}

TEST_F(ImgBarTest, DragSetsThePositionOnlyInTrackBarMode) {
  SetPictures();
  MoveTo(10 + 75, 25);
  Press(10 + 75, 25);
  Release(10 + 75, 25);
  EXPECT_EQ(Bar->Position(), 0);
  MoveTo(0, 0);
  Bar->SetTrackBarMode(true);
  MoveTo(10 + 75, 25);
  Press(10 + 75, 25);
  EXPECT_EQ(Bar->Position(), 50);
  Release(10 + 75, 25);
  EXPECT_TRUE(PixelsAre(Frame(), Rect(0, 5, 75, 6), RowColours(0, 75, Front)));
}

TEST_F(ImgBarTest, DesignTimePlaceholderWithoutPictures) {
  Bar->SetComponentStateFlag(csDesigning, true);
  Bar->SetPosition(50);
  Bar->Repaint();
  auto shot = CaptureClient();
  EXPECT_TRUE(PixelIs(*shot, 10 + 30, 20 + 5, clBlue));
  EXPECT_TRUE(PixelIs(*shot, 10 + 100, 20 + 5, clWhite));
}

TEST_F(ImgBarTest, EraseBackgroundIsAnsweredWithoutDrawing) { EXPECT_EQ(Bar->Perform(WM_ERASEBKGND, 0, 0), 1); }

class ImgBarFormTest : public HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    InstallLumiraPackage();
    Form().SetName("Form1");
  }

  TLuImgProgressBar* Add(const std::string& Name) {
    auto* b = new TLuImgProgressBar(&Form());
    b->SetName(Name);
    b->SetParent(&Form());
    return b;
  }

  static bool Has(const std::string& Text, const std::string& Line) {
    return Text.find("\n    " + Line + "\n") != std::string::npos;
  }
  static bool Names(const std::string& Text, const std::string& Property) {
    return Text.find("\n    " + Property + " = ") != std::string::npos;
  }
};

TEST_F(ImgBarFormTest, IsOnThePalette) { EXPECT_NE(GetClass("TLuImgProgressBar"), nullptr); }

TEST_F(ImgBarFormTest, DefaultsAreLeftOutAndAlwaysStoredValuesWritten) {
  Add("Bar");
  const std::string text = WriteFormToText(Form());
  for (const char* p : {"ImageFront", "ImageBack", "ShowImageFront", "TrackBarMode", "ShowText", "Animation",
                        "AnimationInterval", "MarqueeMode", "MarqueeInterval", "AutoUpdate", "Style", "BlockWidth",
                        "BlockSpacing", "AnimateDirection", "AnimateFx", "Text", "TextForeColor", "TextBackColor",
                        "Border", "Step", "PercentAt", "Min", "Max"})
    EXPECT_FALSE(Names(text, p)) << p << " written with its default:\n" << text;
  for (const char* line : {"Position = 0", "InnerBorderSize = 0"})
    EXPECT_TRUE(Has(text, line)) << line << " missing:\n" << text;
}

TEST_F(ImgBarFormTest, PicturesAndChangedValuesRoundTrip) {
  auto* bar = Add("Bar");
  bar->SetProgressPicFront(ColumnImage({R, G, B}, 4).get());
  bar->SetBorderStyle(ebNone);
  bar->SetAnimateFx(efx5);
  bar->SetAnimateDirection(edReverse);
  bar->SetBlockWidth(40);
  bar->SetPosition(30);
  const std::string text = WriteFormToText(Form());
  for (const char* line : {"ShowImageFront = True", "Border = ebNone", "AnimateFx = efx5",
                           "AnimateDirection = edReverse", "BlockWidth = 40", "Position = 30"})
    EXPECT_TRUE(Has(text, line)) << line << " missing:\n" << text;
  EXPECT_NE(text.find("\n    ImageFront.Data = {"), std::string::npos) << text;

  delete bar;
  ReadFormFromText(Form(), text, "bars.dfm");
  auto* read = dynamic_cast<TLuImgProgressBar*>(Form().FindComponent("Bar"));
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(read->ShowImageFront());
  EXPECT_EQ(read->Border(), ebNone);
  EXPECT_EQ(read->AnimateFx(), efx5);
  EXPECT_EQ(read->AnimateDirection(), edReverse);
  EXPECT_EQ(read->BlockWidth(), 40);
  EXPECT_EQ(read->Position(), 30);
  const TBitmap* front = read->GetProgressPicFront();
  ASSERT_EQ(front->Width(), 3);
  ASSERT_EQ(front->Height(), 4);
  EXPECT_TRUE(PixelsAre(*front, Rect(0, 3, 3, 4), {R, G, B}));
}

}  // namespace
}  // namespace lu::test
