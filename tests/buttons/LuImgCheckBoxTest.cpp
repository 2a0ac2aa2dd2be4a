/*
 * Drives a TLuImgCheckBox on a headless form with property calls, window messages and simulated
 * mouse and keyboard input, then reads back pixels, size, Checked and the click handler's calls.
 * The pictures are flat bitmaps in different colours, so one pixel in the middle tells which
 * picture shows, or which step of a fade. The fixture places a fresh box at (10, 20). A typical
 * test assigns the pictures, runs Load and then moves the mouse, in that order, because a box that
 * has not been loaded shows the hovered picture even with the mouse elsewhere.
 */
#include "buttons/LuImgCheckBox.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "buttons/ButtonTestSupport.hpp"
#include "fade/FadeTestPictures.hpp"
#include "support/HeadlessFixture.hpp"
#include "support/PixelAssert.hpp"
#include "support/TestFont.hpp"

namespace lu::test {
namespace {

// Checked, checked hovered, unchecked, unchecked hovered, pressed.
constexpr TColorRef kCheck = kColorA;
constexpr TColorRef kCheckOver = kColorB;
constexpr TColorRef kUnCheck = RGB(0, 0, 160);
constexpr TColorRef kUnCheckOver = RGB(0, 160, 160);
constexpr TColorRef kDown = RGB(0, 200, 0);
// Odd, so there is a true middle pixel: 13 / 2 = 6 leaves six pixels on either side.
constexpr std::int32_t kSide = 13;

class LuImgCheckBoxTest : public HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    Box = new TLuImgCheckBox(&Form());
    Box->SetParent(&Form());
    Box->SetLeft(10);
    Box->SetTop(20);
  }

  // A picture that is switched off is not assigned at all, so passing false does not clear one set
  // by an earlier call.
  void SetPictures(bool WithDown = true, bool WithHover = true) {
    Box->SetPicChk(FlatBitmap(kSide, kSide, kCheck).get());
    Box->SetPicUnChk(FlatBitmap(kSide, kSide, kUnCheck).get());
    if (WithHover) {
      Box->SetPicChkOver(FlatBitmap(kSide, kSide, kCheckOver).get());
      Box->SetPicUnChkOver(FlatBitmap(kSide, kSide, kUnCheckOver).get());
    }
    if (WithDown) Box->SetPicDown(FlatBitmap(kSide, kSide, kDown).get());
  }

  // Runs a loading cycle on the whole form, then handles the messages so that painting is done
  // before a test reads pixels.
  void Load() {
    BeginLoading(Form());
    EndLoading(Form());
    ProcessMessages();
  }

  // The colour in the middle of the picture, which lies at y = PictureTop.
  TColorRef Picture(std::int32_t PictureTop = 0) {
    return CaptureClient()->GetPixel(10 + kSide / 2, 20 + PictureTop + kSide / 2);
  }
  // Lands on (13, 23), the point where the tests also press and click. Leave goes to (150, 120),
  // outside even the starting size of 90 by 17, which ends at x = 100 and y = 37.
  void Enter() { MoveTo(10 + 3, 20 + 3); }
  void Leave() { MoveTo(150, 120); }

  // The helpers reach the box through this pointer, so a test that replaces the box must store the
  // new one here.
  TLuImgCheckBox* Box = nullptr;
};

TEST_F(LuImgCheckBoxTest, StartsWithItsOwnValues) {
  EXPECT_EQ(Box->Width(), 90);
  EXPECT_EQ(Box->Height(), 17);
  EXPECT_TRUE(Box->Checked());
  EXPECT_TRUE(Box->TabStop());
  EXPECT_EQ(Box->TextSpacing(), 6);
  EXPECT_EQ(Box->TextOverColor(), clRed);
  // The state starts as hovered although the mouse state is emLeave. This is why the box in the
  // next test shows the hovered picture without any mouse movement.
  EXPECT_EQ(Box->CheckState(), ecCheckOver);
  EXPECT_EQ(Box->MouseState(), emLeave);
  EXPECT_FALSE(Box->ControlStyle().Contains(csCaptureMouse));
}

TEST_F(LuImgCheckBoxTest, NeverLoadedShowsCheckOverLoadedRestsOnTheValue) {
  SetPictures();
  ProcessMessages();
  EXPECT_EQ(Picture(), kCheckOver);
  // Handling the messages has also shrunk the box from 90 by 17 to its picture.
  EXPECT_EQ(Box->Width(), kSide);
  EXPECT_EQ(Box->Height(), kSide);
}

TEST_F(LuImgCheckBoxTest, LoadedShowsThePlainPictureOfItsValue) {
  for (bool checked : {true, false}) {
    SetPictures();
    Box->SetChecked(checked);
    // Rules out a blended step as the first picture after loading, so the pixel can be compared
    // with a plain colour.
    Box->SetFadeUponLoad(false);
    Load();
    EXPECT_EQ(Picture(), checked ? kCheck : kUnCheck) << checked;
  }
}

TEST_F(LuImgCheckBoxTest, HoverClickAndLeaveWalkThroughThePictures) {
  SetPictures();
  Load();
  std::vector<bool> checkedAtClick;
  std::vector<TObject*> senders;
  Box->SetClicked([&](TObject* Sender) {
    // Checked is read inside the handler, since reading it after the release could not tell
    // whether the flip or the call came first.
    checkedAtClick.push_back(Box->Checked());
    senders.push_back(Sender);
  });
  Enter();
  EXPECT_EQ(Picture(), kCheckOver);
  Press(13, 23);
  EXPECT_EQ(Picture(), kDown);
  Release(13, 23);
  EXPECT_FALSE(Box->Checked());
  EXPECT_EQ(Picture(), kUnCheckOver) << "a completed click shows the hovered picture of the new value";
  Leave();
  EXPECT_EQ(Picture(), kUnCheck);
  // Must stop the test on a wrong count, because the lines below index both vectors.
  ASSERT_EQ(checkedAtClick.size(), 1u);
  EXPECT_FALSE(checkedAtClick[0]) << "OnClick comes after Checked has flipped";
  // The handler gets a null Sender, so it cannot learn from it which box was clicked.
  EXPECT_EQ(senders[0], nullptr);
}

TEST_F(LuImgCheckBoxTest, OnlyReleasesInsideClickButEveryPressedReleaseFlips) {
  SetPictures();
  Load();
  std::int32_t clicks = 0;
  Box->SetClicked([&clicks](TObject*) { ++clicks; });
  struct Case {
    std::int32_t X, Y;
    bool Clicks;
  };
  // The edges are half open: with a side of 13, (12, 12) still counts as inside, while x = 13, y =
  // 13 and x = -1 are outside.
  const Case cases[] = {{kSide - 1, kSide - 1, true}, {kSide, 5, false}, {5, kSide, false}, {-1, 5, false}};
  bool checked = Box->Checked();
  for (const Case& c : cases) {
    clicks = 0;
    // Perform hands the messages straight to the box in its own coordinates, so a release outside
    // its bounds still reaches it.
    Box->Perform(WM_LBUTTONDOWN, 0, MakeLParam(5, 5));
    Box->Perform(WM_LBUTTONUP, 0, MakeLParam(c.X, c.Y));
    // Flips for the outside releases too: from true the four cases give false, true, false, true.
    checked = !checked;
    EXPECT_EQ(Box->Checked(), checked) << c.X << ", " << c.Y;
    EXPECT_EQ(clicks, c.Clicks ? 1 : 0) << c.X << ", " << c.Y;
  }
}

TEST_F(LuImgCheckBoxTest, WithoutImgDownTheMouseNeverTogglesButSpaceDoes) {
  SetPictures(/*WithDown=*/false);
  Load();
  std::int32_t clicks = 0;
  Box->SetClicked([&clicks](TObject*) { ++clicks; });
  Enter();
  ClickAt(13, 23);
  EXPECT_TRUE(Box->Checked());
  EXPECT_EQ(clicks, 0);
  Box->SetFocus();
  PressKey(VK_SPACE);
  EXPECT_FALSE(Box->Checked());
  EXPECT_EQ(clicks, 0) << "the keyboard flips without OnClick";
  // Without a fade the plain picture of the new value shows at once.
  EXPECT_EQ(Picture(), kUnCheck);
  // Space with Shift held does not toggle, so the value stays false from the plain Space before.
  PressKey(VK_SPACE, TShiftState{ssShift});
  EXPECT_FALSE(Box->Checked());
}

TEST_F(LuImgCheckBoxTest, WithoutHoverPicturesEnteringChangesNothing) {
  SetPictures(/*WithDown=*/true, /*WithHover=*/false);
  Load();
  Enter();
  // With no hovered picture to show, entering gives emDisabled and the plain picture stays.
  EXPECT_EQ(Box->MouseState(), emDisabled);
  EXPECT_EQ(Picture(), kCheck);
}

// Without hover pictures a release has no hovered picture to show: the plain picture of the new
// value shows instead, never the pressed picture or nothing, with or without a fade.
TEST_F(LuImgCheckBoxTest, WithoutHoverPicturesAReleaseShowsThePlainPictureOfTheNewValue) {
  for (bool fade : {false, true}) {
    for (bool keyboard : {false, true}) {
      // The new box takes the same place on the form, so the earlier one is hidden first to keep
      // its picture out of the pixels read.
      Box->SetVisible(false);
      Box = new TLuImgCheckBox(&Form());
      Box->SetParent(&Form());
      Box->SetLeft(10);
      Box->SetTop(20);
      SetPictures(/*WithDown=*/true, /*WithHover=*/false);
      Box->SetFadeEnable(fade);
      Load();
      Box->SetFocus();
      Enter();
      // A new box starts checked, so the first toggle must give false and the second true.
      for (bool checked : {false, true}) {
        if (keyboard) {
          PressKey(VK_SPACE);
        } else {
          ClickAt(13, 23);
        }
        // Ten times the 40 that one fade step takes in the tests below, so a fade has run out
        // before the pixel is read.
        Advance(400);
        EXPECT_EQ(Box->Checked(), checked);
        EXPECT_EQ(Picture(), checked ? kCheck : kUnCheck)
            << (fade ? "fading, " : "") << (keyboard ? "Space" : "click") << " to " << checked;
      }
    }
  }
}

TEST_F(LuImgCheckBoxTest, HoverFadesFromThePlainToTheHoveredPictureOneStepPerTick) {
  SetPictures();
  Box->SetFadeEnable(true);
  Load();
  Enter();
  // Entering already shows step 2 before time advances, and each 40 adds one step: step 3 after
  // 40, step 10 after 320. The ninth advance leaves the pure hovered colour.
  for (std::int32_t k = 2; k <= 10; ++k) {
    EXPECT_EQ(Picture(), TweenStep(kCheck, kCheckOver, k, 10)) << "entering, step " << k;
    Advance(40);
  }
  EXPECT_EQ(Picture(), kCheckOver);
  Leave();
  for (std::int32_t k = 2; k <= 10; ++k) {
    EXPECT_EQ(Picture(), TweenStep(kCheckOver, kCheck, k, 10)) << "leaving, step " << k;
    Advance(40);
  }
  EXPECT_EQ(Picture(), kCheck);
}

// As for the button: a paint of part of the box takes no step of its own.
TEST_F(LuImgCheckBoxTest, APaintOfPartOfTheBoxLeavesItShowingOneStepOfTheHoverFade) {
  SetPictures();
  Box->SetFadeEnable(true);
  Load();
  Enter();  // step 2
  // Invalidates the left 6 of 13 columns. The check below covers the full picture, so two
  // different steps side by side would fail it.
  Box->InvalidateRect(Rect(0, 0, kSide / 2, kSide));
  ProcessMessages();
  EXPECT_TRUE(RegionIs(*CaptureClient(), Bounds(10, 20, kSide, kSide), static_cast<TColor>(TweenStep(kCheck, kCheckOver, 3, 10))));
  Advance(40);
  EXPECT_TRUE(RegionIs(*CaptureClient(), Bounds(10, 20, kSide, kSide), static_cast<TColor>(TweenStep(kCheck, kCheckOver, 4, 10))));
}

TEST_F(LuImgCheckBoxTest, NoHoverFadeRightAfterAClick) {
  SetPictures();
  Box->SetFadeEnable(true);
  Load();
  Enter();
  // Lets the entering fade finish. No time passes after the click, so the new hovered picture has
  // to be there at once, not a step towards it.
  Advance(400);
  ClickAt(13, 23);
  EXPECT_EQ(Picture(), kUnCheckOver);
}

TEST_F(LuImgCheckBoxTest, SettingCheckedByCodeShowsThePictureOfTheNewValue) {
  SetPictures();
  Load();
  Box->SetChecked(false);
  ProcessMessages();
  EXPECT_EQ(Picture(), kUnCheck);
  // The mouse stays over the box from here on, so the next change by code must pick the hovered
  // picture, where the first one picked the plain picture.
  Enter();
  EXPECT_EQ(Picture(), kUnCheckOver);
  Box->SetChecked(true);
  ProcessMessages();
  EXPECT_EQ(Picture(), kCheckOver);
}

TEST_F(LuImgCheckBoxTest, TheBoxSizesItselfToPictureSpacingAndCaption) {
  LU_PIN_TEST_FONT();
  constexpr std::int32_t side = 9;  // shorter than the caption
  Box->SetPicChk(FlatBitmap(side, side, kCheck).get());
  Box->SetPicUnChk(FlatBitmap(side, side, kUnCheck).get());
  Box->SetCaption("Caption");
  Box->SetYImage(1);
  Load();
  ProcessMessages();
  const TSize text = MeasureText(*Box->Font(), "Caption");
  // The expected height below is the caption's, which holds only while the caption is taller than
  // the picture.
  ASSERT_GT(text.cy, side);
  // The 6 is the default TextSpacing, which this test leaves alone.
  EXPECT_EQ(Box->Width(), side + 6 + text.cx);
  EXPECT_EQ(Box->Height(), text.cy);
  // The picture is centred on the caption's height, then moved by ImgY.
  const std::int32_t top = text.cy / 2 - side / 2 + 1;
  auto shot = CaptureClient();
  // With a caption 13 high, for example, top is 6 - 4 + 1 = 3, so the picture fills rows 3 to 11
  // of the box. The row just above it must still be background, which pins its upper edge.
  EXPECT_TRUE(RegionIs(*shot, Bounds(10, 20 + top, side, side), static_cast<TColor>(kCheck)));
  EXPECT_TRUE(PixelIs(*shot, 10, 20 + top - 1, clBtnFace));
  // The caption lies in its rectangle right of the spacing, in the font colour while away.
  const TRect caption = Bounds(10 + side + 6, 20, text.cx, text.cy);
  EXPECT_GT(CountNear(*shot, caption, ColorToRGB(Box->Font()->Color())), 0);
  EXPECT_EQ(CountNear(*shot, caption, RGB(255, 0, 0)), 0);
  EXPECT_EQ(CountDiffering(*shot, Bounds(10 + side, 20, 6, text.cy), ColorToRGB(clBtnFace)), 0);
}

TEST_F(LuImgCheckBoxTest, TheCaptionTurnsTextOverColorWhileHoveredAndAfterAClick) {
  LU_PIN_TEST_FONT();
  SetPictures();
  Box->SetCaption("Caption");
  Load();
  ProcessMessages();
  const TSize text = MeasureText(*Box->Font(), "Caption");
  const TRect caption = Bounds(10 + kSide + 6, 20, text.cx, text.cy);
  EXPECT_EQ(CountNear(*CaptureClient(), caption, RGB(255, 0, 0)), 0);
  Enter();
  // Pure red is the default TextOverColor, so red pixels in the caption's rectangle mean the
  // hovered colour is in use.
  EXPECT_GT(CountNear(*CaptureClient(), caption, RGB(255, 0, 0)), 0);
  ClickAt(13, 23);
  EXPECT_GT(CountNear(*CaptureClient(), caption, RGB(255, 0, 0)), 0);
  // The caption is drawn without background, but the box's window is transparent: what lies
  // beneath it is painted first, so no red fringe stays behind.
  Leave();
  EXPECT_EQ(CountNear(*CaptureClient(), caption, RGB(255, 0, 0)), 0);
}

TEST_F(LuImgCheckBoxTest, WithoutCaptionThePictureSetsTheSizeWithoutAnythingTheBoxKeepsIt) {
  SetPictures();
  Load();
  EXPECT_EQ(Box->Width(), kSide);
  EXPECT_EQ(Box->Height(), kSide);
  auto* empty = new TLuImgCheckBox(&Form());
  empty->SetParent(&Form());
  // Loads the form again with the second box on it; with neither picture nor caption, that box
  // keeps its starting size.
  Load();
  EXPECT_EQ(empty->Width(), 90);
  EXPECT_EQ(empty->Height(), 17);
}

TEST_F(LuImgCheckBoxTest, ANamedBoxTakesItsNameAsCaptionAtTheFirstPaint) {
  Box->SetName("Option1");
  // The caption is read after the messages are handled because the name is taken over during the
  // paint, not in SetName.
  ProcessMessages();
  EXPECT_EQ(Box->Caption(), "Option1");
  Box->SetCaption("Mine");
  Box->SetName("Option2");
  ProcessMessages();
  EXPECT_EQ(Box->Caption(), "Mine");
}

TEST_F(LuImgCheckBoxTest, AssigningOnClickWhilePressedIsIgnored) {
  SetPictures();
  Load();
  std::int32_t first = 0;
  std::int32_t second = 0;
  Box->SetClicked([&first](TObject*) { ++first; });
  Press(13, 23);
  // Assigned between press and release: the release must still run the handler that was set before
  // the press.
  Box->SetClicked([&second](TObject*) { ++second; });
  Release(13, 23);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
}

TEST_F(LuImgCheckBoxTest, ADisabledBoxIgnoresTheMouse) {
  SetPictures();
  Load();
  Box->SetEnabled(false);
  Enter();
  ClickAt(13, 23);
  EXPECT_TRUE(Box->Checked());
  // The hovered picture would show here if entering had any effect on a disabled box.
  EXPECT_EQ(Picture(), kCheck);
}

}  // namespace
}  // namespace lu::test
