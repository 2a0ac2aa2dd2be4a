/*
 * Checks the arithmetic and the mouse drag behind a progress bar's position: limits, steps,
 * percentage, filled width and change events. Most tests drive a CountingBar on the fixture's form
 * and read its values back, while its paint counter and OnChangeCalls tell silent changes from
 * announced ones. A drag needs a fixed order: the cursor enters the bar, the button goes down, and
 * the timer ticks that Advance lets run then move the position. The last test puts the value model
 * into a plain host instead.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "bars/BarTestSupport.hpp"
#include "support/HeadlessFixture.hpp"

namespace lu::test {
namespace {

constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();

class BarValueTest : public HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    Bar = new CountingBar(&Form());
    Bar->SetParent(&Form());
    Bar->SetBounds(10, 20, 150, 17);
    // Attached for the whole test, so an operation proves itself silent when OnChangeCalls stays
    // where it was.
    Bar->SetOnChange([this](TObject* Sender) {
      ++OnChangeCalls;
      EXPECT_EQ(Sender, Bar);
    });
    // Paints still pending from the setup must run before the counter is cleared, or they would be
    // counted against the test.
    ProcessMessages();
    Bar->Paints = 0;
  }

  // The form's client X of the bar's column X.
  std::int32_t At(std::int32_t X) const { return Bar->Left() + X; }
  std::int32_t MidY() const { return Bar->Top() + 8; }

  CountingBar* Bar = nullptr;
  int OnChangeCalls = 0;
};

// The bar gets no parent here, so the values read are the ones its constructor left.
TEST_F(BarValueTest, StartsWithTheDocumentedRangeAndSize) {
  auto* fresh = new TLuGradientProgressBar(&Form());
  EXPECT_EQ(fresh->Min(), 0);
  EXPECT_EQ(fresh->Max(), 100);
  EXPECT_EQ(fresh->Position(), 0);
  EXPECT_EQ(fresh->Step(), 10);
  EXPECT_FALSE(fresh->TrackBarMode());
  EXPECT_EQ(fresh->PercentAt(), 0.0);  // never painted
  EXPECT_EQ(fresh->Width(), 150);
  EXPECT_EQ(fresh->Height(), 17);
}

// SetsMin chooses the setter that receives Value; Min, Max and NewPosition are what the bar must
// hold afterwards.
struct RangeCase {
  const char* Name;
  std::int32_t Position;
  bool SetsMin;
  std::int32_t Value;
  std::int32_t Min, Max, NewPosition;
};

// The end being set gives way to the other one: SetMin(150) with Max 100 stores 100, it does not
// push Max up. Position is then pulled into the new range, still with a single paint and no
// OnChange.
TEST_F(BarValueTest, RangeSettersKeepPositionInsideWithoutOnChange) {
  const RangeCase cases[] = {
      {"min raised past position", 30, true, 50, 50, 100, 50},
      {"min above max collapses", 30, true, 150, 100, 100, 100},
      {"max below min collapses", 30, false, -5, 0, 0, 0},
      {"max lowered past position", 80, false, 60, 0, 60, 60},
      {"min lowered keeps position", 30, true, -20, -20, 100, 30},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case starts again from 0..100, because the one before may have left a collapsed range
    // such as 0..0.
    Bar->SetMin(0);
    Bar->SetMax(100);
    Bar->SetPosition(c.Position);
    Bar->Paints = 0;
    OnChangeCalls = 0;
    if (c.SetsMin)
      Bar->SetMin(c.Value);
    else
      Bar->SetMax(c.Value);
    EXPECT_EQ(Bar->Min(), c.Min);
    EXPECT_EQ(Bar->Max(), c.Max);
    EXPECT_EQ(Bar->Position(), c.NewPosition);
    EXPECT_EQ(Bar->Paints, 1);
    EXPECT_EQ(OnChangeCalls, 0);
  }
  Bar->Paints = 0;
  Bar->SetMin(Bar->Min());
  Bar->SetMax(Bar->Max());
  EXPECT_EQ(Bar->Paints, 0) << "an unchanged end does not repaint";
}

// Unlike the range ends, Position repaints even when it is given the value it already has.
TEST_F(BarValueTest, SetPositionLimitsAndAlwaysRepaints) {
  Bar->SetPosition(250);
  EXPECT_EQ(Bar->Position(), 100);
  Bar->SetPosition(-3);
  EXPECT_EQ(Bar->Position(), 0);
  Bar->Paints = 0;
  Bar->SetPosition(Bar->Position());
  EXPECT_EQ(Bar->Paints, 1);
  EXPECT_EQ(OnChangeCalls, 0);
  Bar->SetStepValue(-4);
  EXPECT_EQ(Bar->Paints, 1) << "Step is stored only";
}

// A negative step runs backwards and is limited too: 5 - 10 gives -5, stored as 0. StepIt and
// StepBy both repaint; only StepBy announces the change.
TEST_F(BarValueTest, StepItIsSilentAndStepByFiresOnChangeOnce) {
  Bar->SetStepValue(-10);
  Bar->SetPosition(5);
  Bar->Paints = 0;
  Bar->StepIt();
  EXPECT_EQ(Bar->Position(), 0);
  EXPECT_EQ(Bar->Paints, 1);
  EXPECT_EQ(OnChangeCalls, 0);
  Bar->StepBy(7);
  EXPECT_EQ(Bar->Position(), 7);
  EXPECT_EQ(OnChangeCalls, 1);
  EXPECT_EQ(Bar->Paints, 2);
  Bar->StepBy(500);
  EXPECT_EQ(Bar->Position(), 100);
}

// The sums leave 32 bits before they are limited. From kIntMax - 1 a step of kIntMax must end at
// kIntMax, where a wrapped sum would turn negative.
TEST_F(BarValueTest, StepsAtTheIntegerExtremesDoNotWrap) {
  Bar->SetMax(kIntMax);
  Bar->SetMin(kIntMin);
  Bar->SetPosition(kIntMax - 1);
  Bar->SetStepValue(kIntMax);
  Bar->StepIt();
  EXPECT_EQ(Bar->Position(), kIntMax);
  Bar->StepBy(kIntMin);
  // This sum fits and must not be limited: 2147483647 - 2147483648 = -1.
  EXPECT_EQ(Bar->Position(), -1);
  Bar->SetPosition(kIntMin + 1);
  Bar->StepBy(kIntMin);
  EXPECT_EQ(Bar->Position(), kIntMin);
}

struct PercentCase {
  std::int32_t ClientWidth, Min, Max, Position;
  double Percent;
  std::int32_t PixelWidth;
};

// PercentAt is the share of the range done, and PixelWidth that share of the client width,
// rounded. For 1 of 0..200 on 150 pixels that is 0.5 % and 0.75 pixels, so 1.
TEST_F(BarValueTest, PercentAndFilledWidthRoundHalvesToEven) {
  const PercentCase cases[] = {
      {150, 0, 200, 1, 0.5, 1},      // 0.75 rounds up
      {100, 0, 200, 1, 0.5, 0},      // 0.5 goes to the even 0
      {100, 0, 200, 3, 1.5, 2},      // 1.5 goes to 2
      {100, 0, 200, 5, 2.5, 2},      // 2.5 goes to the even 2
      {150, 40, 40, 40, 100.0, 150}, // an empty range is all done
      {150, 0, 100, 100, 100.0, 150},
      {150, 0, 100, 0, 0.0, 0},
      {150, -100, 100, 0, 50.0, 75},
  };
  for (const PercentCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ClientWidth << " wide, " << c.Position << " of " << c.Min << ".." << c.Max);
    Bar->SetWidth(c.ClientWidth);
    // With Min at the lowest value first, SetMax cannot be limited by the Min of the row before,
    // so the rows may stand in any order.
    Bar->SetMin(kIntMin);
    Bar->SetMax(c.Max);
    Bar->SetMin(c.Min);
    // Position goes last because it repaints even when unchanged, and PercentAt reports what the
    // latest paint worked out.
    Bar->SetPosition(c.Position);
    EXPECT_DOUBLE_EQ(Bar->PercentAt(), c.Percent);
    EXPECT_EQ(Bar->PixelWidth(), c.PixelWidth);
  }
}

TEST_F(BarValueTest, WidestRangeNeedsNoWrappingArithmetic) {
  Bar->SetMax(kIntMax);
  Bar->SetMin(kIntMin);
  Bar->SetPosition(0);
  // 2^31 of 2^32 - 1 done: just over half; the 150 pixels round to 75.
  EXPECT_NEAR(Bar->PercentAt(), 50.0, 1e-6);
  // The excess over 50 is only about 1.2e-8, but a range counted as 2^32 instead of 2^32 - 1 would
  // give exactly 50 and fail here.
  EXPECT_GT(Bar->PercentAt(), 50.0);
  EXPECT_EQ(Bar->PixelWidth(), 75);
  Bar->SetPosition(kIntMax);
  EXPECT_DOUBLE_EQ(Bar->PercentAt(), 100.0);
  EXPECT_EQ(Bar->PixelWidth(), 150);
}

// Both figures come from the last paint, not from Position: 40 % of 150 pixels is 60, although
// Position 90 would make it 135.
TEST_F(BarValueTest, InvisibleBarKeepsTheLastPaintsPercentage) {
  Bar->SetPosition(40);
  Bar->SetVisible(false);
  Bar->SetPosition(90);
  EXPECT_DOUBLE_EQ(Bar->PercentAt(), 40.0);
  EXPECT_EQ(Bar->PixelWidth(), 60);
}

// The press sets the position from the cursor's column, 75 of 150 on 0..100 giving 50. From then
// on each timer tick fires OnChange, moved or not, until the release.
TEST_F(BarValueTest, DragSetsPositionAtPressAndFiresOnChangeEveryTick) {
  Bar->SetTrackBarMode(true);
  MoveTo(At(75), MidY());
  Bar->Paints = 0;
  Press(At(75), MidY());
  EXPECT_EQ(Bar->Position(), 50);
  EXPECT_GE(Bar->Paints, 1);
  EXPECT_EQ(OnChangeCalls, 0) << "the first tick fires OnChange, not the press";
  Advance(30);
  EXPECT_EQ(OnChangeCalls, 1);
  EXPECT_EQ(Bar->Position(), 50);
  Advance(30);
  EXPECT_EQ(OnChangeCalls, 2) << "the cursor did not move";
  Release(At(75), MidY());
  EXPECT_FALSE(Bar->Value().Dragging());
  Advance(90);
  EXPECT_EQ(OnChangeCalls, 2);
}

// Range 50..150 on 100 pixels makes a column worth one unit: column 10 is 50 + 10 = 60. Columns -5
// and 140 lie outside the bar and are limited to 50 and 150.
TEST_F(BarValueTest, DragFollowsTheCursorBeyondTheControlWithinTheRange) {
  Bar->SetWidth(100);
  Bar->SetMax(150);
  Bar->SetMin(50);
  Bar->SetTrackBarMode(true);
  MoveTo(At(10), MidY());
  Press(At(10), MidY());
  EXPECT_EQ(Bar->Position(), 60);
  struct {
    std::int32_t CursorX;
    std::int32_t Position;
  } const steps[] = {{At(30), 80}, {At(-5), 50}, {At(100) + 40, 150}, {At(25), 75}};
  for (const auto& s : steps) {
    MoveTo(s.CursorX, MidY() + 60);  // the vertical place does not matter
    Advance(30);
    EXPECT_EQ(Bar->Position(), s.Position) << "cursor at form x " << s.CursorX;
  }
  // The stored cursor is relative to the bar, not to the form.
  EXPECT_EQ(Bar->Value().CursorPos().X, 25);
}

TEST_F(BarValueTest, WideRangeDragNeedsNoWrappingProduct) {
  Bar->SetMax(kIntMax);
  Bar->SetMin(kIntMin);
  Bar->SetTrackBarMode(true);
  MoveTo(At(0), MidY());
  Press(At(0), MidY());
  EXPECT_EQ(Bar->Position(), kIntMin);
  // 149 pixels times a 2^32 range overflows 32 bits; the position lands near the top end.
  MoveTo(At(149), MidY());
  Advance(30);
  // Column 149 of 150 falls one 150th of the range short of the top, about 28.6 million; the bound
  // allows 42.9 million.
  EXPECT_GT(Bar->Position(), kIntMax - (kIntMax / 50));
  MoveTo(At(149) + 30, MidY());
  Advance(30);
  EXPECT_EQ(Bar->Position(), kIntMax);
}

TEST_F(BarValueTest, PressesThatDoNotStartADrag) {
  // Without TrackBarMode the press only reaches OnMouseDown.
  int mouseDowns = 0;
  Bar->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, std::int32_t, std::int32_t) { ++mouseDowns; };
  MoveTo(At(75), MidY());
  Press(At(75), MidY());
  Release(At(75), MidY());
  EXPECT_EQ(mouseDowns, 1);
  EXPECT_EQ(Bar->Position(), 0);
  // Switched on while the cursor is already over it: no enter has been seen yet.
  Bar->SetTrackBarMode(true);
  Press(At(75), MidY());
  Release(At(75), MidY());
  EXPECT_EQ(Bar->Position(), 0);
  // Leaving the bar and coming back gives the model the enter it needs before a press can start a
  // drag.
  MoveTo(At(75), MidY() + 60);
  MoveTo(At(75), MidY());
  Press(At(75), MidY(), mbRight);
  Release(At(75), MidY(), mbRight);
  EXPECT_EQ(Bar->Position(), 0) << "the right button never drags";
  // The same place with the left button does drag, so the refusals above were not due to the
  // setup.
  Press(At(75), MidY());
  EXPECT_EQ(Bar->Position(), 50);
}

// Switching the mode off during a drag also keeps the release from ending it. The tick still
// follows the cursor to column 60, which is 40, and only a release with the mode on again stops
// the ticks.
TEST_F(BarValueTest, ReleaseWithoutTrackBarModeLeavesTheDragRunning) {
  Bar->SetTrackBarMode(true);
  MoveTo(At(30), MidY());
  Press(At(30), MidY());
  Bar->SetTrackBarMode(false);
  Release(At(30), MidY());
  MoveTo(At(60), MidY());
  Advance(30);
  EXPECT_EQ(Bar->Position(), 40);
  EXPECT_EQ(OnChangeCalls, 1);
  Bar->SetTrackBarMode(true);
  Release(At(60), MidY());
  Advance(60);
  EXPECT_EQ(OnChangeCalls, 1);
}

// The host begins at form x 10 and is 100 wide, so a press at 40 hits column 30 and gives position
// 30. Its traits also set the initial Step to 0.
TEST_F(BarValueTest, AlwaysTrackingModelDragsWithoutASwitchAndStopsItsIdleTimer) {
  auto* host = new AlwaysTrackingHost(&Form());
  host->SetParent(&Form());
  host->SetBounds(10, 60, 100, 20);
  EXPECT_EQ(host->Model.Step(), 0);
  MoveTo(40, 70);
  Press(40, 70);
  EXPECT_EQ(host->Model.Position(), 30);
  Advance(30);
  EXPECT_EQ(host->Changes, 1);
  Release(40, 70);
  EXPECT_FALSE(host->Model.MouseTimer().Enabled());
  // A tick that finds no drag switches its timer off.
  host->Model.MouseTimer().SetEnabled(true);
  // Called directly, without waiting for a tick; with no drag running it must not report a change
  // either.
  host->Model.MouseTimerHandler();
  EXPECT_FALSE(host->Model.MouseTimer().Enabled());
  EXPECT_EQ(host->Changes, 1);
}

}  // namespace
}  // namespace lu::test
