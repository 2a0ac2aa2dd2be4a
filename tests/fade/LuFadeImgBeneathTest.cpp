// A fading picture is a transparent window: what lies beneath it is painted before it. Where its
// paint covers it whole with opaque pixels the parent's paint there is left out; wherever anything
// of the parent could show, the parent must still paint. The parent here paints a checkerboard and
// counts its paints, and the form's surface under the picture is scribbled on first, so a parent paint
// that was left out wrongly shows as scribble instead of checkerboard.
#include <gtest/gtest.h>

#include "fade/FadeTestPictures.hpp"
#include "fade/LuFadeImg.hpp"
#include "platform/core/PlainPaths.hpp"
#include "platform/graphics/Canvas.hpp"
#include "support/HeadlessFixture.hpp"
#include "support/PixelAssert.hpp"

namespace lu::test {
namespace {

constexpr TColorRef kScribble = RGB(255, 255, 0);
constexpr TColorRef kDark = RGB(0, 0, 128);
constexpr TColorRef kLight = RGB(0, 128, 0);

// 4 x 4 squares, dark where (x / 4 + y / 4) is even.
TColorRef Checker(std::int32_t X, std::int32_t Y) { return ((X / 4 + Y / 4) % 2 == 0) ? kDark : kLight; }

class TCheckerPanel : public TCustomControl {
 public:
  explicit TCheckerPanel(TComponent* AOwner) : TCustomControl(AOwner) {}
  std::int32_t Paints = 0;

 protected:
  void Paint() override {
    ++Paints;
    for (std::int32_t y = 0; y < Height(); ++y)
      for (std::int32_t x = 0; x < Width(); ++x) Canvas()->SetPixel(x, y, static_cast<TColor>(Checker(x, y)));
  }
};

class LuFadeImgBeneathTest : public HeadlessFixture {
 protected:
  static constexpr std::int32_t kPanelLeft = 5, kPanelTop = 6, kImgLeft = 8, kImgTop = 4;

  void SetUp() override {
    HeadlessFixture::SetUp();
    Panel = new TCheckerPanel(&Form());
    Panel->SetParent(&Form());
    Panel->SetBounds(kPanelLeft, kPanelTop, 60, 40);
    Img = new TLuFadeImg(&Form());
    Img->SetParent(Panel);
    Img->SetLeft(kImgLeft);
    Img->SetTop(kImgTop);
  }

  // Starts the fade (that paint shows step 2), then scribbles over the picture and one pixel
  // around it on the surface, so only what the next paint draws is not scribble.
  void StartAndScribble() {
    Img->SetFadeStart(true);
    ProcessMessages();
    TCanvas& surface = *Form().Surface()->Canvas();
    surface.Brush()->SetStyle(bsSolid);
    surface.Brush()->SetColor(static_cast<TColor>(kScribble));
    surface.FillRect(Bounds(kPanelLeft + kImgLeft - 1, kPanelTop + kImgTop - 1, Img->Width() + 2, Img->Height() + 2));
  }

  // What the form's surface holds at (X, Y) of the panel (the window shows only what is presented,
  // and the scribble never is).
  TColorRef ShownInPanel(const TBitmap& Shot, std::int32_t X, std::int32_t Y) const {
    return Shot.GetPixel(kPanelLeft + X, kPanelTop + Y);
  }

  TCheckerPanel* Panel = nullptr;
  TLuFadeImg* Img = nullptr;
};

TEST_F(LuFadeImgBeneathTest, AnOpaquePictureOfTheControlsSizeRepaintsWithoutItsParent) {
  Img->SetImgFrom(FlatPicture(20, 10, kColorA).get());
  Img->SetImgTo(FlatPicture(20, 10, kColorB).get());
  StartAndScribble();
  const std::int32_t before = Panel->Paints;
  Img->Repaint();  // step 3
  const TBitmap* shot = Form().Surface();
  EXPECT_TRUE(RegionIs(*shot, Bounds(kPanelLeft + kImgLeft, kPanelTop + kImgTop, 20, 10),
                       static_cast<TColor>(TweenStep(kColorA, kColorB, 3, 10))));
  // Only the picture's own pixels were painted: the ring of scribble around it stays.
  EXPECT_EQ(ShownInPanel(*shot, kImgLeft - 1, kImgTop - 1), kScribble);
  EXPECT_EQ(ShownInPanel(*shot, kImgLeft + 20, kImgTop + 10), kScribble);
  // The plain path (LUMIRA_NO_FAST_PATHS=1) paints the parent beneath first; the pixels are the same.
  if (!PlainPathsRequested()) {
    EXPECT_EQ(Panel->Paints, before);
  }
}

// Every case where something of the parent shows through or around the picture, or where the
// parent has more to paint than what the picture covers: the checkerboard must come back wherever
// the picture does not paint, on both paths.
TEST_F(LuFadeImgBeneathTest, TheParentStillPaintsWhereAnythingOfItCouldShow) {
  struct TCase {
    const char* Name;
    void (*Arrange)(TLuFadeImg& Img, TCheckerPanel& Panel, TForm& Form);
    TRect Uncovered;  // panel coordinates where the checkerboard must show
  };
  const TCase cases[] = {
      {"key colour: the bottom-left pixel's colour is left out",
       [](TLuFadeImg& Img, TCheckerPanel& Panel, TForm& Form) {
         (void)Panel;
         (void)Form;
         TBitmap bmp(20, 10, pf24bit);  // white (the key) with a red block
         for (std::int32_t y = 2; y < 6; ++y)
           for (std::int32_t x = 4; x < 9; ++x) bmp.SetPixel(x, y, RGB(255, 0, 0));
         TPicture picture;
         picture.SetGraphic(&bmp);
         Img.SetTransparent(true);
         Img.SetImgFrom(&picture);
         Img.SetImgTo(&picture);
       },
       Bounds(kImgLeft + 10, kImgTop, 10, 10)},
      {"pictures smaller than the control it keeps",
       [](TLuFadeImg& Img, TCheckerPanel& Panel, TForm& Form) {
         (void)Panel;
         (void)Form;
         Img.SetLockSize(false);
         Img.SetImgFrom(FlatPicture(12, 10, kColorA).get());
         Img.SetImgTo(FlatPicture(12, 10, kColorB).get());
         Img.SetWidth(20);
       },
       Bounds(kImgLeft + 12, kImgTop, 8, 10)},
      {"a sibling under the picture",
       [](TLuFadeImg& Img, TCheckerPanel& Panel, TForm& Form) {
         (void)Panel;
         (void)Form;
         auto* under = new TLuFadeImg(&Form);
         under->SetParent(&Panel);
         under->SetBounds(kImgLeft + 15, kImgTop + 5, 10, 10);
         under->SendToBack();
         Img.SetImgFrom(FlatPicture(20, 10, kColorA).get());
         Img.SetImgTo(FlatPicture(20, 10, kColorB).get());
       },
       TRect{}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TearDown();
    SetUp();
    c.Arrange(*Img, *Panel, Form());
    StartAndScribble();
    const std::int32_t before = Panel->Paints;
    Img->Repaint();
    EXPECT_EQ(Panel->Paints, before + 1);
    const TBitmap* shot = Form().Surface();
    std::int32_t wrong = 0;
    for (std::int32_t y = c.Uncovered.Top; y < c.Uncovered.Bottom; ++y)
      for (std::int32_t x = c.Uncovered.Left; x < c.Uncovered.Right; ++x) wrong += ShownInPanel(*shot, x, y) != Checker(x, y);
    EXPECT_EQ(wrong, 0) << "pixels of the parent not painted again";
  }
}

// Whether a sibling overlaps the picture is worked out once per layout; every change that can
// bring one under it (a move, a resize, a show, a new child) must count, and so must its undoing.
TEST_F(LuFadeImgBeneathTest, ALayoutChangeThatPutsASiblingUnderThePictureBringsTheParentBack) {
  if (PlainPathsRequested()) GTEST_SKIP() << "the plain path always paints the parent";
  Img->SetImgFrom(FlatPicture(20, 10, kColorA).get());
  Img->SetImgTo(FlatPicture(20, 10, kColorB).get());
  auto* other = new TLuFadeImg(&Form());
  other->SetParent(Panel);
  other->SetBounds(kImgLeft + 25, kImgTop, 10, 10);  // beside the picture
  StartAndScribble();
  struct TStep {
    const char* Name;
    void (*Change)(TLuFadeImg& Other, TCheckerPanel& Panel, TForm& Form);
    bool ParentPaints;
  };
  const TStep steps[] = {
      {"nothing changed", [](TLuFadeImg&, TCheckerPanel&, TForm&) {}, false},
      {"moved under the picture", [](TLuFadeImg& O, TCheckerPanel&, TForm&) { O.SetLeft(kImgLeft + 15); }, true},
      {"hidden", [](TLuFadeImg& O, TCheckerPanel&, TForm&) { O.SetVisible(false); }, false},
      {"shown again", [](TLuFadeImg& O, TCheckerPanel&, TForm&) { O.SetVisible(true); }, true},
      {"moved away", [](TLuFadeImg& O, TCheckerPanel&, TForm&) { O.SetLeft(kImgLeft + 25); }, false},
      {"widened under it", [](TLuFadeImg& O, TCheckerPanel&, TForm&) { O.SetBounds(kImgLeft + 19, kImgTop, 16, 10); }, true},
      {"narrowed again", [](TLuFadeImg& O, TCheckerPanel&, TForm&) { O.SetBounds(kImgLeft + 25, kImgTop, 10, 10); }, false},
      {"a new child under it",
       [](TLuFadeImg&, TCheckerPanel& P, TForm& F) {
         auto* added = new TLuFadeImg(&F);
         added->SetParent(&P);
         added->SetBounds(kImgLeft, kImgTop + 9, 5, 5);
       },
       true},
  };
  for (const TStep& step : steps) {
    SCOPED_TRACE(step.Name);
    step.Change(*other, *Panel, Form());
    ProcessMessages();
    const std::int32_t before = Panel->Paints;
    Img->Repaint();
    EXPECT_EQ(Panel->Paints, before + (step.ParentPaints ? 1 : 0));
  }
}

TEST_F(LuFadeImgBeneathTest, AParentAreaBeyondThePictureIsPaintedWhole) {
  Img->SetImgFrom(FlatPicture(20, 10, kColorA).get());
  Img->SetImgTo(FlatPicture(20, 10, kColorB).get());
  StartAndScribble();
  Panel->InvalidateRect(Bounds(kImgLeft - 1, kImgTop - 1, 22, 12));
  Img->Repaint();
  const TBitmap* shot = Form().Surface();
  EXPECT_EQ(ShownInPanel(*shot, kImgLeft - 1, kImgTop - 1), Checker(kImgLeft - 1, kImgTop - 1));
  EXPECT_EQ(ShownInPanel(*shot, kImgLeft + 20, kImgTop + 10), Checker(kImgLeft + 20, kImgTop + 10));
  EXPECT_TRUE(RegionIs(*shot, Bounds(kPanelLeft + kImgLeft, kPanelTop + kImgTop, 20, 10),
                       static_cast<TColor>(TweenStep(kColorA, kColorB, 3, 10))));
}

}  // namespace
}  // namespace lu::test

namespace lu::test {
namespace {

// A frame of several 512 KB bands goes onto the form as it is composed; each row must still be
// the step of its own rows of the two pictures, on either side of every band's edge.
TEST_F(LuFadeImgBeneathTest, ATallFrameShowsEveryRowsOwnStep) {
  constexpr std::int32_t kW = 600, kH = 600;  // 1,800-byte rows: bands of 291 rows
  Form().SetBounds(0, 0, kW + 40, kH + 40);
  Panel->SetBounds(kPanelLeft, kPanelTop, kW + 20, kH + 20);
  auto from = [](std::int32_t x, std::int32_t y) { return RGB(y % 256, x % 256, 100); };
  auto to = [](std::int32_t x, std::int32_t y) { return RGB(255 - y % 256, 50, (x + y) % 256); };
  auto picture = [](TColorRef (*Colour)(std::int32_t, std::int32_t)) {
    TBitmap bmp(kW, kH, pf24bit);
    for (std::int32_t y = 0; y < kH; ++y)
      for (std::int32_t x = 0; x < kW; ++x) bmp.SetPixel(x, y, Colour(x, y));
    auto p = std::make_unique<TPicture>();
    p->SetGraphic(&bmp);
    return p;
  };
  Img->SetImgFrom(picture(from).get());
  Img->SetImgTo(picture(to).get());
  Img->SetFadeStart(true);
  ProcessMessages();  // step 2
  Img->Repaint();     // step 3
  auto shot = CaptureClient();
  std::int32_t wrong = 0;
  for (std::int32_t y = 0; y < kH; ++y)
    for (std::int32_t x = 0; x < kW; ++x)
      wrong += shot->GetPixel(kPanelLeft + kImgLeft + x, kPanelTop + kImgTop + y) != TweenStep(from(x, y), to(x, y), 3, 10);
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace lu::test
