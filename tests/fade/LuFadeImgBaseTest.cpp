/*
 * Drives the fade base through a test heir that opens up its protected bitmaps, step counter and
 * timer. Steps arrive by two routes: a test calls DoFade directly, or pumped messages and advanced
 * time cause paints, and the heir's paint calls DoFade. Both routes move the same counter, so a
 * test that counts steps must control which paints run between its own calls. The source and
 * target are flat colours, so one pixel of the frame is enough to tell which step was composed
 * last.
 */
#include "fade/LuFadeImgBase.hpp"

#include <gtest/gtest.h>

#include "fade/FadeTestPictures.hpp"
#include "support/HeadlessFixture.hpp"
#include "support/PixelAssert.hpp"

namespace lu::test {
namespace {

// An heir the way the image controls use the base: it fills source and target, and its paint
// advances the fade while it runs, keeps the timer repainting, and rests on the target after.
class TFadingHeir : public TLuFadeImgBase {
 public:
  using TLuFadeImgBase::TLuFadeImgBase;

  void Fill(TColorRef From, TColorRef To, std::int32_t W = 8, std::int32_t H = 4) {
    Fill(*FFromBmp, From, W, H);
    Fill(*FToBmp, To, W, H);
    FFrameBmp->SetSize(W, H);
    SetWidth(W);
    SetHeight(H);
  }
  void EmptyTarget() { FToBmp->SetSize(0, 0); }
  void MakeAll32Bit() {
    for (TBitmap* b : {FFrameBmp.get(), FFromBmp.get(), FToBmp.get()}) b->SetPixelFormat(pf32bit);
  }
  bool All24Bit() const {
    return FFrameBmp->PixelFormat() == pf24bit && FFromBmp->PixelFormat() == pf24bit &&
           FToBmp->PixelFormat() == pf24bit;
  }
  TColorRef FramePixel() const { return FFrameBmp->GetPixel(0, 0); }
  std::int32_t Step() const { return FFadeStep; }
  bool TimerRepaint() const { return FTimerRepaint; }
  std::uint32_t TimerInterval() const { return FFadeTimer->Interval(); }
  std::int32_t Paints = 0;
  bool PaintDrivesFade = true;  // false: the test calls DoFade itself

 protected:
  void Paint() override {
    ++Paints;
    if (!PaintDrivesFade) {
    } else if (FFade) {
      // This call may end the pass, yet the flag below is still set. One more paint then reaches
      // the resting branch, which clears it.
      DoFade();
      FTimerRepaint = true;
    } else {
      // Step N of N already equals the target, so copying it here causes no visible jump at the
      // end of a pass.
      FFrameBmp->Assign(FToBmp.get());
      FFadeStep = 1;
      FTimerRepaint = false;
    }
    Canvas()->Draw(0, 0, FFrameBmp.get());
  }

 private:
  static void Fill(TBitmap& b, TColorRef c, std::int32_t W, std::int32_t H) {
    b.SetSize(W, H);
    for (std::int32_t y = 0; y < H; ++y)
      for (std::int32_t x = 0; x < W; ++x) b.SetPixel(x, y, c);
  }
};

class LuFadeImgBaseTest : public HeadlessFixture {
 protected:
  // The base SetUp must run first, because the form it provides becomes both owner and parent of
  // the heir.
  void SetUp() override {
    HeadlessFixture::SetUp();
    Heir = new TFadingHeir(&Form());
    Heir->SetParent(&Form());
    Heir->Fill(kColorA, kColorB);
  }
  TFadingHeir* Heir = nullptr;
};

TEST_F(LuFadeImgBaseTest, NineCallsComposeStepsTwoToTenAndTheTenthStops) {
  Heir->PaintDrivesFade = false;
  Heir->SetFadeStart(true);
  // Drains the repaint requested by the start, so the pending-paint checks below see only what
  // DoFade asks for. With PaintDrivesFade off, this paint leaves the counter at 1.
  ProcessMessages();
  for (std::int32_t k = 2; k <= 10; ++k) {
    Heir->DoFade();
    // For k = 2 the blue channel is (200 * 8 + 10 * 2) div 10 = 162; for k = 10 the source's
    // weight is 0 and the result is kColorB itself.
    EXPECT_EQ(Heir->FramePixel(), TweenStep(kColorA, kColorB, k, 10)) << k;
    EXPECT_EQ(Heir->Step(), k);
  }
  EXPECT_FALSE(Application->HasPendingPaint()) << "steps themselves request nothing";
  Heir->DoFade();
  EXPECT_FALSE(Heir->Fade());
  EXPECT_EQ(Heir->Step(), 1);
  EXPECT_EQ(Heir->FramePixel(), kColorB);
  EXPECT_TRUE(Application->HasPendingPaint()) << "switching the fade off requests a repaint";
}

TEST_F(LuFadeImgBaseTest, LoopRestartsForEverAndAutoReverseFlipsAtEveryRestart) {
  Heir->SetLoop(true);
  Heir->SetAutoReverse(true);
  Heir->SetFadeStart(true);
  // No messages are pumped in these passes, so the heir's paint adds no steps to the ten calls
  // each pass makes: nine that compose and one that restarts.
  for (int pass = 0; pass < 4; ++pass) {
    const TLuDirection dir = pass % 2 == 0 ? edForward : edReverse;
    for (std::int32_t k = 2; k <= 10; ++k) {
      Heir->DoFade();
      const TColorRef expected =
          dir == edForward ? TweenStep(kColorA, kColorB, k, 10) : TweenStep(kColorB, kColorA, k, 10);
      ASSERT_EQ(Heir->FramePixel(), expected) << "pass " << pass << " step " << k;
    }
    Heir->DoFade();  // composes nothing, resets the counter, turns round
    EXPECT_EQ(Heir->Step(), 1);
    EXPECT_TRUE(Heir->Fade());
    EXPECT_NE(Heir->FadeDirection(), dir);
  }
}

TEST_F(LuFadeImgBaseTest, AutoReverseWithoutLoopStopsAndTheNextPassRunsBack) {
  Heir->SetAutoReverse(true);
  Heir->SetFadeStart(true);
  // Nine calls compose steps 2 to 10; the tenth ends the pass and flips the direction, ready for
  // the next start.
  for (int i = 0; i < 10; ++i) Heir->DoFade();
  EXPECT_FALSE(Heir->Fade());
  EXPECT_EQ(Heir->FadeDirection(), edReverse);
  Heir->SetFadeStart(true);
  Heir->DoFade();
  // The pictures have swapped roles: blue is now (10 * 8 + 200 * 2) div 10 = 48.
  EXPECT_EQ(Heir->FramePixel(), TweenStep(kColorB, kColorA, 2, 10));
}

TEST_F(LuFadeImgBaseTest, AnEmptyPictureLeavesCounterAndFrameAlone) {
  Heir->SetFadeStart(true);
  Heir->DoFade();
  const TColorRef before = Heir->FramePixel();
  Heir->EmptyTarget();
  for (int i = 0; i < 3; ++i) Heir->DoFade();
  // The one call made before the target was emptied took the counter from 1 to 2; the three after
  // it neither advance it nor end the fade.
  EXPECT_EQ(Heir->Step(), 2);
  EXPECT_EQ(Heir->FramePixel(), before);
  EXPECT_TRUE(Heir->Fade());
}

TEST_F(LuFadeImgBaseTest, FadeStatesOfZeroOrOneComposeNothing) {
  for (std::int32_t states : {0, 1}) {
    Heir->Fill(kColorA, kColorB);
    Heir->SetFadeStates(states);
    Heir->SetFadeStart(true);
    const TColorRef before = Heir->FramePixel();
    // The counter starts at 1, which already reaches either state count, so the first call ends
    // the pass without composing step 2.
    Heir->DoFade();
    EXPECT_FALSE(Heir->Fade()) << states;
    EXPECT_EQ(Heir->FramePixel(), before) << states;
  }
}

TEST_F(LuFadeImgBaseTest, SettingFadeToItsValueNeitherResetsNorRepaints) {
  Heir->SetFadeStart(true);
  Heir->DoFade();
  Heir->DoFade();
  ProcessMessages();
  // Read only after the pending paint has run, since that paint advances the fade too.
  const std::int32_t step = Heir->Step();
  Heir->SetFadeStart(true);
  EXPECT_EQ(Heir->Step(), step);
  EXPECT_FALSE(Application->HasPendingPaint());
}

TEST_F(LuFadeImgBaseTest, TheTimerRepaintsOnlyWhileTheHeirAsks) {
  ProcessMessages();
  const std::int32_t before = Heir->Paints;
  // Ten intervals of 40 pass here without a paint, because the heir has not yet set its repaint
  // flag.
  Advance(400);
  EXPECT_EQ(Heir->Paints, before) << "no fade running: the ticks cost no paint";
  Heir->SetFadeStart(true);
  ProcessMessages();  // first step, and the heir asks for timer repaints
  EXPECT_TRUE(Heir->TimerRepaint());
  for (std::int32_t k = 3; k <= 10; ++k) {
    Advance(40);
    EXPECT_EQ(Heir->FramePixel(), TweenStep(kColorA, kColorB, k, 10)) << k;
  }
  Advance(40);  // the pass ends; the next paint rests on the target and stops the repaints
  Advance(40);
  EXPECT_FALSE(Heir->Fade());
  EXPECT_FALSE(Heir->TimerRepaint());
  EXPECT_TRUE(PixelIs(*CaptureClient(), 0, 0, static_cast<TColor>(kColorB)));
  const std::int32_t settled = Heir->Paints;
  Advance(400);
  EXPECT_EQ(Heir->Paints, settled);
}

TEST_F(LuFadeImgBaseTest, UpdateIntervalReachesTheTimerAndZeroStopsTicks) {
  Heir->SetUpdateInterval(25);
  EXPECT_EQ(Heir->TimerInterval(), 25u);
  Heir->SetUpdateInterval(0);
  Heir->SetFadeStart(true);
  ProcessMessages();
  // The first paint has already set the repaint flag, so an unchanged count below comes from
  // missing ticks and not from a heir that stopped asking.
  const std::int32_t paints = Heir->Paints;
  Advance(1000);
  EXPECT_EQ(Heir->Paints, paints) << "an interval of 0 gives no ticks";
}

TEST_F(LuFadeImgBaseTest, PicturesOfOtherFormatsAreConvertedBeforeComposing) {
  Heir->MakeAll32Bit();
  Heir->SetFadeStart(true);
  Heir->DoFade();
  EXPECT_TRUE(Heir->All24Bit());
  // Also shows that the colours survive the conversion: the blend is the same as for pictures that
  // began as 24 bit.
  EXPECT_EQ(Heir->FramePixel(), TweenStep(kColorA, kColorB, 2, 10));
}

TEST_F(LuFadeImgBaseTest, ErasingIsAnsweredWithOneAndTheWindowIsTransparent) {
  // A nonzero answer to WM_ERASEBKGND says the background has been dealt with, so it is not erased
  // before the paint.
  EXPECT_EQ(Heir->Perform(WM_ERASEBKGND, 0, 0), 1);
  Heir->HandleNeeded();
  EXPECT_TRUE(Heir->WindowParams().ExStyle & WS_EX_TRANSPARENT);
  EXPECT_TRUE(Heir->ControlStyle().Contains(csOpaque));
}

}  // namespace
}  // namespace lu::test
