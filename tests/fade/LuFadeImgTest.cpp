#include "fade/LuFadeImg.hpp"

#include <gtest/gtest.h>

#include "fade/FadeTestPictures.hpp"
#include "support/HeadlessFixture.hpp"
#include "support/PixelAssert.hpp"

namespace lu::test {
namespace {

class LuFadeImgTest : public HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    Img = new TLuFadeImg(&Form());
    Img->SetParent(&Form());
    Img->SetLeft(10);
    Img->SetTop(20);
  }

  void SetPictures(TColorRef From, TColorRef To, std::int32_t W = 20, std::int32_t H = 10) {
    Img->SetImgFrom(FlatPicture(W, H, From).get());
    Img->SetImgTo(FlatPicture(W, H, To).get());
    ProcessMessages();
  }

  // The colour the user sees in the middle of the control.
  TColorRef Shown() {
    auto shot = CaptureClient();
    return shot->GetPixel(Img->Left() + Img->Width() / 2, Img->Top() + Img->Height() / 2);
  }

  TLuFadeImg* Img = nullptr;
};

TEST_F(LuFadeImgTest, StartsWithTheDocumentedValues) {
  EXPECT_FALSE(Img->Fade());
  EXPECT_EQ(Img->FadeFx(), efxfTween);
  EXPECT_EQ(Img->Direction(), edForward);
  EXPECT_EQ(Img->States(), 10);
  EXPECT_EQ(Img->UpdateInterval(), 40);
  EXPECT_TRUE(Img->LockSize());
  EXPECT_FALSE(Img->Loop() || Img->AutoReverse() || Img->Transparent() || Img->UpdateAuto() || Img->Center());
  EXPECT_EQ(Img->Width(), 0);
  EXPECT_EQ(Img->Height(), 0);
}

TEST_F(LuFadeImgTest, PicturesSizeTheControlAndShowBlankUntilAStepIsComposed) {
  SetPictures(kColorA, kColorB);
  EXPECT_EQ(Img->Width(), 20);
  EXPECT_EQ(Img->Height(), 10);
  EXPECT_EQ(Shown(), RGB(255, 255, 255));
  // The caller keeps its picture: the control holds copies.
  auto picture = FlatPicture(4, 4, kColorA);
  Img->SetImgFrom(picture.get());
  EXPECT_NE(Img->GetImgFrom(), picture->Graphic());
}

TEST_F(LuFadeImgTest, TimerPacedPassShowsStepsTwoToTenThenStops) {
  SetPictures(kColorA, kColorB);
  Img->SetAutoUpdate(true);
  Img->SetFadeStart(true);
  ProcessMessages();
  for (std::int32_t k = 2; k <= 10; ++k) {
    EXPECT_EQ(Shown(), TweenStep(kColorA, kColorB, k, 10)) << "step " << k;
    EXPECT_TRUE(Img->Fade());
    Advance(40);
  }
  // The tenth paint after switching on ends the pass and keeps step 10: exactly ImgTo.
  EXPECT_FALSE(Img->Fade());
  EXPECT_EQ(Shown(), kColorB);
  Advance(400);
  EXPECT_EQ(Shown(), kColorB);
}

TEST_F(LuFadeImgTest, WithoutUpdateAutoOnlyRepaintsAdvanceTheFade) {
  SetPictures(kColorA, kColorB);
  Img->SetFadeStart(true);
  ProcessMessages();  // switching on repaints once: step 2
  EXPECT_EQ(Shown(), TweenStep(kColorA, kColorB, 2, 10));
  Advance(1000);  // ticks alone change nothing
  EXPECT_EQ(Shown(), TweenStep(kColorA, kColorB, 2, 10));
  Img->Repaint();
  EXPECT_EQ(Shown(), TweenStep(kColorA, kColorB, 3, 10));
  Img->Invalidate();
  ProcessMessages();
  EXPECT_EQ(Shown(), TweenStep(kColorA, kColorB, 4, 10));
}

// A window uncovered in part repaints only that part; what the control shows must still be one
// step, the one that paint took.
TEST_F(LuFadeImgTest, APaintOfPartOfTheControlLeavesItShowingOneStep) {
  SetPictures(kColorA, kColorB);
  Img->SetFadeStart(true);
  ProcessMessages();  // step 2
  Img->InvalidateRect(Rect(0, 0, 10, 10));
  ProcessMessages();
  EXPECT_TRUE(RegionIs(*CaptureClient(), Bounds(10, 20, 20, 10), static_cast<TColor>(TweenStep(kColorA, kColorB, 3, 10))));
  // Partly off the form, the part that shows is the whole control as far as painting goes.
  Img->SetLeft(Form().ClientWidth() - 5);
  ProcessMessages();
  Img->Invalidate();
  ProcessMessages();
  const TColor step = static_cast<TColor>(TweenStep(kColorA, kColorB, 5, 10));
  EXPECT_TRUE(RegionIs(*CaptureClient(), Bounds(Form().ClientWidth() - 5, 20, 5, 10), step));
}

TEST_F(LuFadeImgTest, LoopWithAutoReverseAlternatesDirections) {
  SetPictures(kColorA, kColorB);
  Img->SetStates(3);
  Img->SetLoop(true);
  Img->SetAutoReverse(true);
  Img->SetFadeStart(true);
  ProcessMessages();
  struct Expect {
    TColorRef Color;
    TLuDirection Direction;
  };
  // Forward 2, 3; the pass end composes nothing and turns round; reverse 2, 3; and so on.
  const Expect sequence[] = {
      {TweenStep(kColorA, kColorB, 2, 3), edForward}, {kColorB, edForward},
      {kColorB, edReverse},                           {TweenStep(kColorB, kColorA, 2, 3), edReverse},
      {kColorA, edReverse},                           {kColorA, edForward},
      {TweenStep(kColorA, kColorB, 2, 3), edForward},
  };
  for (const auto& e : sequence) {
    EXPECT_EQ(Shown(), e.Color);
    EXPECT_EQ(Img->Direction(), e.Direction);
    EXPECT_TRUE(Img->Fade());
    Img->Repaint();
  }
}

TEST_F(LuFadeImgTest, OnlyImgFromFadesIntoACopyOfItself) {
  Img->SetImgFrom(FlatPicture(20, 10, kColorA).get());
  EXPECT_TRUE(Img->GetImgTo()->Empty());
  Img->SetFadeStart(true);
  ProcessMessages();
  ASSERT_FALSE(Img->GetImgTo()->Empty());
  EXPECT_TRUE(SamePixels(*Img->GetImgFrom(), *Img->GetImgTo()));
  EXPECT_EQ(Shown(), kColorA);
}

TEST_F(LuFadeImgTest, StatesOfOneOrLessEndThePassAtOnce) {
  for (std::int32_t states : {0, 1, -5}) {
    SetPictures(kColorA, kColorB);
    Img->SetStates(states);
    Img->SetFadeStart(true);
    ProcessMessages();
    EXPECT_FALSE(Img->Fade()) << states;
    EXPECT_EQ(Shown(), RGB(255, 255, 255)) << "no frame is composed for States " << states;
  }
}

TEST_F(LuFadeImgTest, LockSizeFollowsTheSourceWhileTheFrameKeepsTheLastPicture) {
  Img->SetImgFrom(FlatPicture(100, 100, kColorA).get());
  Img->SetImgTo(FlatPicture(50, 200, kColorB).get());
  EXPECT_EQ(Img->Width(), 50);
  EXPECT_EQ(Img->Height(), 200);
  Img->SetFadeStart(true);
  ProcessMessages();
  EXPECT_EQ(Img->Width(), 100);
  EXPECT_EQ(Img->Height(), 100);
  auto shot = CaptureClient();
  // Switching the fade on paints step 2; that paint gives the control its source's size again,
  // and the resized window is painted once more: step 3. The 50 x 200 frame is composed down to
  // row 99, the last row ImgFrom has, and the 100 x 100 control shows its top 100 rows.
  EXPECT_TRUE(RegionIs(*shot, Bounds(10, 20, 50, 100), static_cast<TColor>(TweenStep(kColorA, kColorB, 3, 10))));
}

TEST_F(LuFadeImgTest, WithoutLockSizeTheControlKeepsItsSize) {
  Img->SetLockSize(false);
  Img->SetImgFrom(FlatPicture(100, 100, kColorA).get());
  Img->SetImgTo(FlatPicture(50, 60, kColorB).get());
  Img->SetWidth(70);
  Img->SetFadeStart(true);
  ProcessMessages();
  EXPECT_EQ(Img->Width(), 70);
  EXPECT_EQ(Img->Height(), 60);
}

TEST_F(LuFadeImgTest, TransparentKeysOutTheBottomLeftColour) {
  TBitmap bmp(20, 10, pf24bit);  // white, with a red block in the middle
  for (std::int32_t y = 3; y < 7; ++y)
    for (std::int32_t x = 5; x < 15; ++x) bmp.SetPixel(x, y, RGB(255, 0, 0));
  TPicture picture;
  picture.SetGraphic(&bmp);
  Form().SetColor(clNavy);
  Img->SetTransparent(true);
  Img->SetImgFrom(&picture);
  Img->SetImgTo(&picture);
  Img->SetFadeStart(true);
  ProcessMessages();
  auto shot = CaptureClient();
  EXPECT_TRUE(RegionIs(*shot, Bounds(15, 23, 10, 4), clRed));
  EXPECT_TRUE(PixelIs(*shot, 10, 20, clNavy));
  EXPECT_TRUE(PixelIs(*shot, 29, 29, clNavy));
  EXPECT_TRUE(Img->GetImgFrom()->Transparent());
}

TEST_F(LuFadeImgTest, TransparentRepaintsEvenUnchangedCenterNever) {
  SetPictures(kColorA, kColorB);
  Img->SetTransparent(false);
  EXPECT_TRUE(Application->HasPendingPaint());
  ProcessMessages();
  Img->SetCenter(true);
  EXPECT_FALSE(Application->HasPendingPaint());
  EXPECT_TRUE(Img->Center());
}

TEST_F(LuFadeImgTest, SettersThatCompareDoNothingForTheSameValue) {
  SetPictures(kColorA, kColorB);
  Img->SetFadeStart(true);
  ProcessMessages();
  Img->Repaint();  // step 3
  Img->SetFadeStart(true);  // same value: no restart, no repaint
  Img->SetLoop(false);
  Img->SetFadeFx(efxfTween);
  EXPECT_FALSE(Application->HasPendingPaint());
  Img->Repaint();
  EXPECT_EQ(Shown(), TweenStep(kColorA, kColorB, 4, 10));
  Img->SetLoop(true);  // a change restarts the counter
  Img->Repaint();
  EXPECT_EQ(Shown(), TweenStep(kColorA, kColorB, 2, 10));
}

TEST_F(LuFadeImgTest, DesignModeOutlineUntilAPictureIsSet) {
  Img->SetWidth(40);
  Img->SetHeight(30);
  Img->SetDesigning(true);
  Img->Repaint();
  auto shot = CaptureClient();
  // A dashed black outline on the control's edges, the inside left as the form painted it.
  EXPECT_TRUE(PixelIs(*shot, 10, 20, clBlack));
  EXPECT_TRUE(PixelIs(*shot, 49, 20, clBlack) || PixelIs(*shot, 49, 21, clBlack));
  EXPECT_TRUE(RegionIs(*shot, Bounds(11, 21, 38, 28), clBtnFace));
  std::int32_t dark = 0;
  for (std::int32_t x = 10; x < 50; ++x) dark += shot->GetPixel(x, 20) == 0 ? 1 : 0;
  EXPECT_GT(dark, 0);
  EXPECT_LT(dark, 40) << "the top edge is dashed, not solid";

  // With a picture the control shows its frame: blank until a step is composed.
  Img->SetImgFrom(FlatPicture(40, 30, kColorA).get());
  ProcessMessages();
  EXPECT_TRUE(RegionIs(*CaptureClient(), Bounds(10, 20, 40, 30), clWhite));
}

TEST_F(LuFadeImgTest, AtRunTimeNoPicturesDrawNothing) {
  Img->SetWidth(40);
  Img->SetHeight(30);
  Img->Repaint();
  EXPECT_TRUE(RegionIs(*CaptureClient(), Bounds(10, 20, 40, 30), clBtnFace));
}

TEST_F(LuFadeImgTest, FreeingTheFormWithARunningFadeIsClean) {
  SetPictures(kColorA, kColorB);
  Img->SetAutoUpdate(true);
  Img->SetLoop(true);
  Img->SetFadeStart(true);
  Advance(100);
  delete Img;  // its timer goes with it
  Img = nullptr;
  Advance(200);
  SUCCEED();
}

}  // namespace
}  // namespace lu::test

namespace lu::test {
namespace {

TEST_F(LuFadeImgTest, TransparentPixelsShowTheParentAtEveryStep) {
  // Both pictures white (the key, from the bottom-left pixel) with a block each in another place:
  // as the first block fades out its pixels become key colour and must show the form, not the
  // block's earlier steps.
  auto picture = [](std::int32_t Left) {
    TBitmap bmp(20, 10, pf24bit);
    for (std::int32_t y = 2; y < 6; ++y)
      for (std::int32_t x = Left; x < Left + 5; ++x) bmp.SetPixel(x, y, RGB(255, 0, 0));
    auto p = std::make_unique<TPicture>();
    p->SetGraphic(&bmp);
    return p;
  };
  Form().SetColor(clNavy);
  Img->SetTransparent(true);
  Img->SetImgFrom(picture(2).get());
  Img->SetImgTo(picture(12).get());
  Img->SetAutoUpdate(true);
  Img->SetFadeStart(true);
  ProcessMessages();
  // Step 2 of red to white: green and blue (0 * 8 + 255 * 2) div 10 = 51.
  EXPECT_TRUE(RegionIs(*CaptureClient(), Bounds(12, 22, 5, 4), static_cast<TColor>(RGB(255, 51, 51))));
  Advance(8 * 40);  // step 10: the first block is gone, the second fully red
  auto shot = CaptureClient();
  EXPECT_TRUE(RegionIs(*shot, Bounds(12, 22, 5, 4), clNavy));
  EXPECT_TRUE(RegionIs(*shot, Bounds(22, 22, 5, 4), clRed));
}

}  // namespace
}  // namespace lu::test
