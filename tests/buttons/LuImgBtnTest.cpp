#include "buttons/LuImgBtn.hpp"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "buttons/ButtonTestSupport.hpp"
#include "fade/FadeTestPictures.hpp"
#include "support/HeadlessFixture.hpp"
#include "support/PixelAssert.hpp"
#include "support/TestFont.hpp"

namespace lu::test {
namespace {

constexpr TColorRef kDown = RGB(0, 200, 0);
constexpr std::int32_t kW = 20;
constexpr std::int32_t kH = 10;

class LuImgBtnTest : public HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    Btn = new TLuImgBtn(&Form());
    Btn->SetParent(&Form());
    Btn->SetLeft(10);
    Btn->SetTop(20);
  }

  // Puts a new button with the three pictures where the last one was, hiding that one.
  void FreshButton() {
    Btn->SetVisible(false);
    Btn = new TLuImgBtn(&Form());
    Btn->SetParent(&Form());
    Btn->SetLeft(10);
    Btn->SetTop(20);
    SetPictures();
  }

  void SetPictures() {
    Btn->SetPicOut(FlatBitmap(kW, kH, kColorA).get());
    Btn->SetPicOver(FlatBitmap(kW, kH, kColorB).get());
    Btn->SetPicDown(FlatBitmap(kW, kH, kDown).get());
  }

  // As a streamed button: Loaded puts it in its rest state.
  void Load() {
    BeginLoading(Form());
    EndLoading(Form());
    ProcessMessages();
  }

  // The colour the user sees at a point of the button (its client coordinates).
  TColorRef ShownAt(std::int32_t X, std::int32_t Y) { return CaptureClient()->GetPixel(10 + X, 20 + Y); }
  TColorRef Shown() { return ShownAt(kW / 2, kH / 2); }

  void Enter() { MoveTo(10 + 5, 20 + 5); }
  void Leave() { MoveTo(150, 120); }

  void CountClicks() {
    Btn->SetClicked([this](TObject* Sender) {
      ++Clicks;
      Senders.push_back(Sender);
    });
  }

  TLuImgBtn* Btn = nullptr;
  std::int32_t Clicks = 0;
  std::vector<TObject*> Senders;
};

TEST_F(LuImgBtnTest, StartsWithItsOwnValues) {
  EXPECT_EQ(Btn->Width(), 75);
  EXPECT_EQ(Btn->Height(), 25);
  EXPECT_TRUE(Btn->TabStop());
  EXPECT_EQ(Btn->MouseState(), emUp);
  EXPECT_TRUE(Btn->LockSize());
  EXPECT_TRUE(Btn->WordWrap());
  EXPECT_EQ(Btn->MarginWidth(), 3);
  EXPECT_EQ(Btn->MarginHeight(), 3);
  EXPECT_EQ(Btn->IconDownYPos(), 1);
  EXPECT_FALSE(Btn->FadeEnable() || Btn->FadeUponLoad() || Btn->Transparent());
}

TEST_F(LuImgBtnTest, PicturesSizeTheButtonAndAButtonNeverLoadedShowsOver) {
  SetPictures();
  ProcessMessages();
  EXPECT_EQ(Btn->Width(), kW);
  EXPECT_EQ(Btn->Height(), kH);
  // Made in code and never loaded: the state is emUp, which shows the over picture.
  EXPECT_EQ(Shown(), kColorB);
}

TEST_F(LuImgBtnTest, ALoadedButtonRestsOnOut) {
  SetPictures();
  Load();
  EXPECT_EQ(Btn->MouseState(), emDisabled);
  EXPECT_EQ(Shown(), kColorA);
}

TEST_F(LuImgBtnTest, WithoutFadeHoverAndPressSwitchPicturesAtOnce) {
  SetPictures();
  Load();
  CountClicks();
  Enter();
  EXPECT_EQ(Shown(), kColorB);
  Press(15, 25);
  EXPECT_EQ(Shown(), kDown);
  Release(15, 25);
  EXPECT_EQ(Shown(), kColorB);
  EXPECT_EQ(Clicks, 1);
  Leave();
  EXPECT_EQ(Shown(), kColorA);
  EXPECT_EQ(Clicks, 1);
  ASSERT_EQ(Senders.size(), 1u);
  EXPECT_EQ(Senders[0], nullptr);
}

TEST_F(LuImgBtnTest, HoverFadesOneStepPerTickAndLeavingFadesBack) {
  SetPictures();
  Btn->SetFadeEnable(true);
  Load();
  Enter();
  for (std::int32_t k = 2; k <= 10; ++k) {
    EXPECT_EQ(Shown(), TweenStep(kColorA, kColorB, k, 10)) << "entering, step " << k;
    Advance(40);
  }
  EXPECT_EQ(Shown(), kColorB);
  EXPECT_FALSE(Btn->Fade());
  Leave();
  for (std::int32_t k = 2; k <= 10; ++k) {
    EXPECT_EQ(Shown(), TweenStep(kColorB, kColorA, k, 10)) << "leaving, step " << k;
    Advance(40);
  }
  EXPECT_EQ(Shown(), kColorA);
}

// A window uncovered in part repaints only that part: the button must still show one step, and
// the ticks after it keep their pace.
TEST_F(LuImgBtnTest, APaintOfPartOfTheButtonLeavesItShowingOneStepOfTheHoverFade) {
  SetPictures();
  Btn->SetFadeEnable(true);
  Load();
  Enter();  // step 2
  Btn->InvalidateRect(Rect(0, 0, kW / 2, kH));
  ProcessMessages();
  EXPECT_TRUE(RegionIs(*CaptureClient(), Bounds(10, 20, kW, kH), static_cast<TColor>(TweenStep(kColorA, kColorB, 3, 10))));
  Advance(40);
  EXPECT_TRUE(RegionIs(*CaptureClient(), Bounds(10, 20, kW, kH), static_cast<TColor>(TweenStep(kColorA, kColorB, 4, 10))));
}

TEST_F(LuImgBtnTest, TheTimerStopsRepaintingOnceAFadeRests) {
  SetPictures();
  Btn->SetFadeEnable(true);
  Load();
  Enter();
  Advance(400);
  EXPECT_EQ(Shown(), kColorB);
  // A mark drawn straight onto the button's canvas: only a repaint would cover it.
  Btn->Canvas()->Brush()->SetColor(clBlack);
  Btn->Canvas()->FillRect(Bounds(0, 0, 2, 2));
  Advance(400);
  EXPECT_EQ(ShownAt(0, 0), 0u);
}

TEST_F(LuImgBtnTest, FadeUponLoadFadesFromOverToOut) {
  SetPictures();
  Btn->SetFadeEnable(true);
  Btn->SetFadeUponLoad(true);
  Load();
  EXPECT_EQ(Shown(), TweenStep(kColorB, kColorA, 2, 10));
  Advance(400);
  EXPECT_EQ(Shown(), kColorA);
}

TEST_F(LuImgBtnTest, WithoutAnOutPictureEnteringShowsOverWithOrWithoutFade) {
  for (bool fade : {false, true}) {
    Btn->SetPicOut(nullptr);
    Btn->SetPicOver(FlatBitmap(kW, kH, kColorB).get());
    Btn->SetFadeEnable(fade);
    Load();
    Leave();
    Enter();
    EXPECT_EQ(Shown(), kColorB) << "fade " << fade;
    Advance(80);
    EXPECT_EQ(Shown(), kColorB) << "fade " << fade;
  }
}

TEST_F(LuImgBtnTest, OnlyReleasesInsideClickOncePerPress) {
  SetPictures();
  Load();
  CountClicks();
  struct Case {
    std::int32_t X, Y;
    bool Clicks;
  };
  const Case cases[] = {{0, 0, true}, {kW - 1, kH - 1, true}, {kW, 5, false}, {5, kH, false}, {-1, 5, false},
                        {5, -1, false}};
  for (const Case& c : cases) {
    Clicks = 0;
    Btn->Perform(WM_LBUTTONDOWN, 0, MakeLParam(5, 5));
    Btn->Perform(WM_LBUTTONUP, 0, MakeLParam(c.X, c.Y));
    EXPECT_EQ(Clicks, c.Clicks ? 1 : 0) << c.X << ", " << c.Y;
    EXPECT_EQ(Btn->MouseState(), emUp);
    Btn->Perform(WM_LBUTTONUP, 0, MakeLParam(5, 5));  // no press: no second click
    EXPECT_EQ(Clicks, c.Clicks ? 1 : 0);
  }
  // The right button neither presses nor clicks.
  Btn->Perform(WM_RBUTTONDOWN, 0, MakeLParam(5, 5));
  Btn->Perform(WM_RBUTTONUP, 0, MakeLParam(5, 5));
  EXPECT_EQ(Clicks, 0);
  EXPECT_EQ(Btn->MouseState(), emUp);
}

TEST_F(LuImgBtnTest, LeavingDuringAPressCancelsTheClick) {
  SetPictures();
  Load();
  CountClicks();
  Press(15, 25);
  EXPECT_EQ(Shown(), kDown);
  Leave();  // the button holds the capture; the pointer leaving still ends the press
  EXPECT_EQ(Btn->MouseState(), emLeave);
  Driver().Release();
  EXPECT_EQ(Clicks, 0);
  EXPECT_EQ(Btn->MouseState(), emLeave);
}

TEST_F(LuImgBtnTest, SpaceShowsDownAndClicksOnEveryPlainRelease) {
  SetPictures();
  Load();
  CountClicks();
  Btn->SetFocus();
  Enter();
  Driver().KeyDown(VK_SPACE);
  EXPECT_EQ(Shown(), kDown);
  EXPECT_EQ(Clicks, 0);
  Driver().KeyUp(VK_SPACE);
  // The release rests through the leave path, with the mouse still over the button.
  EXPECT_EQ(Shown(), kColorA);
  EXPECT_EQ(Clicks, 1);
  Driver().KeyUp(VK_SPACE);  // a release without a press clicks too
  EXPECT_EQ(Clicks, 2);
  for (TShiftState shift : {TShiftState{ssShift}, TShiftState{ssCtrl}, TShiftState{ssAlt}}) {
    PressKey(VK_SPACE, shift);
    EXPECT_EQ(Clicks, 2);
    EXPECT_EQ(Shown(), kColorA);
  }
  PressKey(VK_RETURN);
  EXPECT_EQ(Clicks, 2);
  ASSERT_EQ(Senders.size(), 2u);
  EXPECT_EQ(Senders[1], nullptr);
}

TEST_F(LuImgBtnTest, SpaceUpWithFadeFadesFromOverToOut) {
  SetPictures();
  Btn->SetFadeEnable(true);
  Load();
  Btn->SetFocus();
  PressKey(VK_SPACE);
  EXPECT_EQ(Shown(), TweenStep(kColorB, kColorA, 2, 10));
}

TEST_F(LuImgBtnTest, AssigningOnClickWhileHeldDownIsIgnored) {
  SetPictures();
  Load();
  CountClicks();
  Press(15, 25);
  std::int32_t other = 0;
  Btn->SetClicked([&other](TObject*) { ++other; });
  Release(15, 25);
  EXPECT_EQ(Clicks, 1);
  EXPECT_EQ(other, 0);
  Btn->SetClicked([&other](TObject*) { ++other; });
  ClickAt(15, 25);
  EXPECT_EQ(other, 1);
}

TEST_F(LuImgBtnTest, ADisabledButtonKeepsItsPictureAndIgnoresTheMouse) {
  SetPictures();
  Load();
  CountClicks();
  Btn->SetEnabled(false);
  ProcessMessages();
  Enter();
  EXPECT_EQ(Shown(), kColorA);
  ClickAt(15, 25);
  EXPECT_EQ(Shown(), kColorA);
  EXPECT_EQ(Clicks, 0);
  EXPECT_EQ(Btn->MouseState(), emDisabled);
}

// A 4 x 4 red icon whose bottom-left pixel (white) is keyed out.
std::unique_ptr<TBitmap> IconBitmap() {
  auto icon = FlatBitmap(4, 4, RGB(255, 0, 0));
  icon->SetPixel(0, 3, RGB(255, 255, 255));
  return icon;
}

TEST_F(LuImgBtnTest, TheIconIsCentredAndMovesDownWhilePressed) {
  SetPictures();
  Btn->SetPicBmpIcon(IconBitmap().get());
  Load();
  // Centred: x = 20 div 2 - 4 div 2 = 8, y = 10 div 2 - 4 div 2 = 3.
  const std::map<char, TColor> legend{{'a', static_cast<TColor>(kColorA)}, {'d', static_cast<TColor>(kDown)},
                                      {'r', clRed}};
  EXPECT_TRUE(MatchesMask(*CaptureClient(), {10 + 7, 20 + 2}, {"aaaaaa", "arrrra", "arrrra", "arrrra", "aarrra", "aaaaaa"},
                          legend));
  Press(12, 22);
  EXPECT_TRUE(MatchesMask(*CaptureClient(), {10 + 7, 20 + 3}, {"dddddd", "drrrrd", "drrrrd", "drrrrd", "ddrrrd", "dddddd"},
                          legend));
  Release(12, 22);  // emUp: back in the centred place, over the over picture
  EXPECT_TRUE(PixelIs(*CaptureClient(), 10 + 8, 20 + 2, static_cast<TColor>(kColorB)));
  EXPECT_TRUE(PixelIs(*CaptureClient(), 10 + 9, 20 + 3, clRed));
}

TEST_F(LuImgBtnTest, TheCaptionIsCentredInTheFontColour) {
  LU_PIN_TEST_FONT();
  Btn->SetPicOut(FlatBitmap(60, 20, RGB(255, 255, 255)).get());
  Btn->Font()->SetColor(clBlack);
  Btn->SetCaption("Hi");
  Load();
  const TSize size = MeasureText(*Btn->Font(), "Hi");
  const TRect cell = Bounds(10 + 30 - size.cx / 2, 20 + 10 - size.cy / 2, size.cx, size.cy);
  auto shot = CaptureClient();
  EXPECT_GT(CountNear(*shot, cell, 0), 0);
  // Nothing of the text lies outside its cell.
  EXPECT_EQ(CountDiffering(*shot, Bounds(10, 20, 60, cell.Top - 20), RGB(255, 255, 255)), 0);
  EXPECT_EQ(CountDiffering(*shot, Bounds(10, 20, cell.Left - 10, 20), RGB(255, 255, 255)), 0);
  EXPECT_EQ(CountDiffering(*shot, TRect{cell.Right, 20, 70, 40}, RGB(255, 255, 255)), 0);
}

TEST_F(LuImgBtnTest, RepaintsShowCaptionAndIconAsTheFirstPaintDid) {
  LU_PIN_TEST_FONT();
  Btn->SetPicOut(FlatBitmap(60, 20, RGB(255, 255, 255)).get());
  Btn->SetPicBmpIcon(IconBitmap().get());
  Btn->Font()->SetColor(clBlack);
  Btn->SetCaption("Hi");
  Load();
  auto first = CaptureClient();
  for (int i = 0; i < 5; ++i) Btn->Repaint();
  // Anti-aliased edges drawn over themselves again would darken.
  EXPECT_TRUE(SamePixels(*first, *CaptureClient()));
}

// Icon and caption are drawn on a copy of the frame: changing them must leave the button showing
// the picture of its state, whatever the fade source holds at that moment.
TEST_F(LuImgBtnTest, CaptionWordWrapAndIconChangesKeepThePictureOfTheState) {
  LU_PIN_TEST_FONT();
  const struct {
    const char* Name;
    void (*Change)(TLuImgBtn&);
  } changes[] = {
      {"Caption", [](TLuImgBtn& b) { b.SetCaption(b.Caption() + "Hi"); }},
      {"WordWrap", [](TLuImgBtn& b) { b.SetWordWrap(!b.WordWrap()); }},
      {"ImageIconBmp", [](TLuImgBtn& b) { b.SetPicBmpIcon(IconBitmap().get()); }},
      {"ImageIconIco",
       [](TLuImgBtn& b) {
         TIcon icon;
         icon.SetImage(*IconBitmap());
         b.SetPicImgIcon(&icon);
       }},
  };
  // Corners of the 20 x 10 button, away from the centred icon and caption.
  auto corners = [this](TColorRef Expected) {
    return ShownAt(0, 0) == Expected && ShownAt(kW - 1, kH - 1) == Expected;
  };
  for (const auto& c : changes) {
    // Hovered and left without a fade: the fade source still holds the over picture.
    FreshButton();
    Load();
    Enter();
    Leave();
    c.Change(*Btn);
    ProcessMessages();
    EXPECT_TRUE(corners(kColorA)) << c.Name << " after a hover: the out picture, with the mouse away";

    // Clicked with a fade and changed in OnClick and after it: the fade source holds the out picture.
    FreshButton();
    Btn->SetFadeEnable(true);
    Load();
    Enter();
    Advance(400);
    Btn->SetClicked([&c, this](TObject*) { c.Change(*Btn); });
    ClickAt(15, 25);
    Advance(400);
    EXPECT_TRUE(corners(kColorB)) << c.Name << " in OnClick: the over picture, with the mouse on it";
    c.Change(*Btn);
    Advance(400);
    EXPECT_TRUE(corners(kColorB)) << c.Name << " after the click: the over picture, with the mouse on it";
  }
}

TEST_F(LuImgBtnTest, AWideCaptionStartsAtSixAndStopsBeforeTheMargin) {
  LU_PIN_TEST_FONT();
  const std::string caption = "A caption far wider than the button";
  for (bool wrap : {true, false}) {
    Btn->SetPicOut(FlatBitmap(60, 20, RGB(255, 255, 255)).get());
    Btn->Font()->SetColor(clBlack);
    Btn->SetWordWrap(wrap);
    Btn->SetCaption(wrap ? caption : caption + " ");
    Load();
    auto shot = CaptureClient();
    if (wrap) {
      EXPECT_EQ(CountDiffering(*shot, Bounds(10, 20, 6, 20), RGB(255, 255, 255)), 0);
      EXPECT_EQ(CountDiffering(*shot, TRect{10 + 60 - 3, 20, 70, 40}, RGB(255, 255, 255)), 0);
      EXPECT_GT(CountDiffering(*shot, Bounds(16, 20, 51, 20), RGB(255, 255, 255)), 0);
    } else {
      // Centred and overflowing both sides: the text reaches both edges.
      EXPECT_GT(CountDiffering(*shot, Bounds(10, 20, 3, 20), RGB(255, 255, 255)), 0);
      EXPECT_GT(CountDiffering(*shot, Bounds(10 + 57, 20, 3, 20), RGB(255, 255, 255)), 0);
    }
  }
}

TEST_F(LuImgBtnTest, WithoutPicturesOnlyTheCaptionIsDrawnOverWhatWasThere) {
  LU_PIN_TEST_FONT();
  Btn->Font()->SetColor(clBlack);
  Btn->SetCaption("Hi");
  Load();
  auto shot = CaptureClient();
  const TColorRef face = ColorToRGB(clBtnFace);
  const TSize size = MeasureText(*Btn->Font(), "Hi");
  const TRect cell = Bounds(10 + 75 / 2 - size.cx / 2, 20 + 25 / 2 - size.cy / 2, size.cx, size.cy);
  EXPECT_GT(CountNear(*shot, cell, 0), 0);
  EXPECT_EQ(CountDiffering(*shot, Bounds(10, 20, 75, cell.Top - 20), face), 0);
}

TEST_F(LuImgBtnTest, AtDesignTimeWithoutOutPictureAnOutlineIsDrawn) {
  Btn->SetWidth(40);
  Btn->SetHeight(30);
  Btn->SetDesigning(true);
  Btn->Repaint();
  auto shot = CaptureClient();
  const TColorRef face = ColorToRGB(clBtnFace);
  EXPECT_TRUE(RegionIs(*shot, Bounds(10, 20, 40, 1), clBlack));
  EXPECT_TRUE(RegionIs(*shot, Bounds(10, 49, 40, 1), clBlack));
  EXPECT_TRUE(RegionIs(*shot, Bounds(10, 20, 1, 30), clBlack));
  EXPECT_TRUE(RegionIs(*shot, Bounds(49, 20, 1, 30), clBlack));
  EXPECT_TRUE(RegionIs(*shot, Bounds(11, 21, 38, 28), static_cast<TColor>(face)));
}

TEST_F(LuImgBtnTest, LockSizeTakesTheFirstPictureAndOffKeepsTheSize) {
  Btn->SetPicOut(FlatBitmap(30, 12, kColorA).get());
  EXPECT_EQ(Btn->Width(), 30);
  Btn->SetLockSize(false);
  Btn->SetWidth(50);
  Btn->SetPicOver(FlatBitmap(40, 15, kColorB).get());
  Load();
  EXPECT_EQ(Btn->Width(), 50);
  EXPECT_EQ(Btn->Height(), 12);
  // The picture is drawn at its own size from the top-left corner.
  EXPECT_EQ(ShownAt(29, 5), kColorA);
}

TEST_F(LuImgBtnTest, PictureGettersReturnTheOwnBitmapAndCopiesAreKept) {
  auto out = FlatBitmap(kW, kH, kColorA);
  Btn->SetPicOut(out.get());
  EXPECT_NE(Btn->GetPicOut(), out.get());
  Btn->SetTransparent(true);
  EXPECT_TRUE(Btn->GetPicOut()->Transparent());
  Btn->GetPicOut()->SetPixel(0, 0, kDown);
  EXPECT_EQ(out->GetPixel(0, 0), kColorA);
}

TEST_F(LuImgBtnTest, TransparentKeysOutTheBottomLeftColour) {
  auto out = FlatBitmap(kW, kH, RGB(255, 255, 255));
  for (std::int32_t y = 2; y < 6; ++y)
    for (std::int32_t x = 5; x < 15; ++x) out->SetPixel(x, y, kColorA);
  Form().SetColor(clNavy);
  Btn->SetTransparent(true);
  Btn->SetPicOut(out.get());
  Load();
  auto shot = CaptureClient();
  EXPECT_TRUE(PixelIs(*shot, 10 + 7, 20 + 3, static_cast<TColor>(kColorA)));
  EXPECT_TRUE(PixelIs(*shot, 10, 20, clNavy));
}

TEST_F(LuImgBtnTest, FadingBetweenPicturesOfDifferentSizesStaysInsideThem) {
  // The state pictures are meant to share one size; a form file need not keep to that.
  for (bool lock : {true, false}) {
    Btn->SetLockSize(lock);
    Btn->SetPicOut(FlatBitmap(30, 8, kColorA).get());
    Btn->SetPicOver(FlatBitmap(12, 20, kColorB).get());
    Btn->SetPicDown(FlatBitmap(5, 5, kDown).get());
    Btn->SetFadeEnable(true);
    Load();
    Enter();
    Advance(200);
    Press(12, 22);
    Release(12, 22);
    Leave();
    Advance(400);
    // Resting after the leave fade: the out picture from the top-left corner.
    EXPECT_EQ(ShownAt(2, 2), kColorA) << "lock " << lock;
  }
}

TEST_F(LuImgBtnTest, FreeingAButtonWithARunningFadeIsClean) {
  SetPictures();
  Btn->SetFadeEnable(true);
  Load();
  Enter();
  Advance(80);
  delete Btn;
  Btn = nullptr;
  Advance(200);
  SUCCEED();
}

}  // namespace
}  // namespace lu::test
