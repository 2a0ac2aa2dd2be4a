#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/gdi/Gdi.hpp"
#include "support/HeadlessFixture.hpp"

namespace lu {
namespace {

// Fills a band at the top of itself with its pen colour; answers erase with 1 when asked to.
class Painter : public TCustomControl {
 public:
  Painter(TComponent* Owner, std::vector<std::string>* Log) : TCustomControl(Owner), FLog(Log) {}
  bool KeepBackground = false;
  TColor Band = clRed;
  std::int32_t BandHeight = 0;

 protected:
  void WMEraseBkgnd(TMessage& M) override {
    if (KeepBackground) {
      M.Result = 1;
      return;
    }
    TCustomControl::WMEraseBkgnd(M);
  }
  void Paint() override {
    FLog->push_back("paint " + Name());
    Canvas()->Brush()->SetColor(Band);
    Canvas()->FillRect(Rect(0, 0, Width(), BandHeight));
  }

 private:
  std::vector<std::string>* FLog;
};

class PaintTest : public test::HeadlessFixture {
 protected:
  Painter* Add(const std::string& Name, TRect R) {
    auto* c = new Painter(&Form(), &log);
    c->SetName(Name);
    c->SetParent(&Form());
    c->SetBoundsRect(R);
    return c;
  }
  TColorRef Shown(std::int32_t X, std::int32_t Y) { return CaptureClient()->GetPixel(X, Y); }
  std::vector<std::string> log;
};

TEST_F(PaintTest, InvalidatePaintsOnlyWhenTheLoopIsIdle) {
  auto* p = Add("P", Rect(10, 10, 30, 30));
  ProcessMessages();
  log.clear();
  p->Invalidate();
  EXPECT_TRUE(log.empty());
  ProcessMessages();
  EXPECT_EQ(log, (std::vector<std::string>{"paint P"}));
}

TEST_F(PaintTest, RepaintPaintsBeforeItReturnsAndShowsTheResult) {
  auto* p = Add("P", Rect(10, 10, 30, 30));
  p->BandHeight = 20;
  ProcessMessages();
  log.clear();
  p->Band = clBlue;
  p->Repaint();
  EXPECT_EQ(log, (std::vector<std::string>{"paint P"}));
  EXPECT_EQ(Shown(15, 15), RGB(0, 0, 255));
}

TEST_F(PaintTest, DefaultEraseClearsWithColorWhileAnswerOneKeepsEarlierPixels) {
  struct Case {
    bool Keep;
    TColorRef Expected;
  };
  for (const Case& c : {Case{false, RGB(0, 255, 0)}, Case{true, RGB(255, 0, 0)}}) {
    auto* p = Add("P", Rect(0, 0, 40, 40));
    p->SetColor(clLime);
    p->BandHeight = 40;  // first paint: all red
    ProcessMessages();
    ASSERT_EQ(Shown(20, 30), RGB(255, 0, 0));
    p->BandHeight = 10;  // second paint covers only the top rows
    p->KeepBackground = c.Keep;
    p->Repaint();
    EXPECT_EQ(Shown(20, 30), c.Expected) << "keep background " << c.Keep;
    EXPECT_EQ(Shown(20, 5), RGB(255, 0, 0));
    delete p;
    ProcessMessages();
  }
}

TEST_F(PaintTest, FormEraseUsesItsColorAndChildrenPaintAfterTheirParent) {
  Form().SetColor(clBlue);
  auto* p = Add("P", Rect(10, 10, 20, 20));
  p->BandHeight = 10;
  ProcessMessages();
  EXPECT_EQ(Shown(5, 5), RGB(0, 0, 255));
  EXPECT_EQ(Shown(15, 15), RGB(255, 0, 0));
  log.clear();
  Form().Repaint();
  EXPECT_EQ(Shown(15, 15), RGB(255, 0, 0));
  EXPECT_EQ(log, (std::vector<std::string>{"paint P"}));
}

// A graphic control draws on its parent's surface and lies under a windowed sibling.
class Swatch : public TGraphicControl {
 public:
  using TGraphicControl::TGraphicControl;
  TColor Fill = clYellow;

 protected:
  void Paint() override {
    Canvas()->Brush()->SetColor(Fill);
    // Drawn far past its bounds: the canvas clips to the control.
    Canvas()->FillRect(Rect(-100, -100, 500, 500));
  }
};

TEST_F(PaintTest, GraphicControlIsClippedToItsBoundsAndUnderWindowedSiblings) {
  Form().SetColor(clWhite);
  auto* over = Add("Over", Rect(20, 0, 40, 40));
  over->BandHeight = 40;
  auto* swatch = new Swatch(&Form());
  swatch->SetParent(&Form());
  swatch->SetBounds(10, 0, 20, 40);  // 10..29, half under Over
  ProcessMessages();
  EXPECT_EQ(Shown(9, 5), RGB(255, 255, 255));
  EXPECT_EQ(Shown(15, 5), RGB(255, 255, 0));
  EXPECT_EQ(Shown(25, 5), RGB(255, 0, 0));
  EXPECT_EQ(Shown(15, 45), RGB(255, 255, 255));
}

TEST_F(PaintTest, ChildCanvasIsClippedToTheParentsClientArea) {
  Form().SetColor(clWhite);
  auto* parent = Add("Parent", Rect(0, 0, 20, 20));
  parent->SetColor(clWhite);
  auto* child = new Swatch(&Form());
  child->SetParent(parent);
  child->SetBounds(10, 10, 50, 50);  // sticks out of the parent
  ProcessMessages();
  EXPECT_EQ(Shown(15, 15), RGB(255, 255, 0));
  EXPECT_EQ(Shown(25, 25), RGB(255, 255, 255));
}

// Where each control of a nest lies on the surface and what of it shows, derived by hand: a form
// with a frame (its client area is the surface), A inside it but cut by its right edge, B sticking
// out of A to the left and below, C inside B but cut by A's bottom. Hiding A hides the two below.
TEST_F(PaintTest, SurfaceOriginAndClipFollowEveryParent) {
  Form().SetBorderStyle(bsSingle);
  Form().SetClientWidth(55);
  Form().SetClientHeight(50);
  auto* a = Add("A", Rect(10, 5, 60, 45));
  auto* b = new Painter(&Form(), &log);
  b->SetParent(a);
  b->SetBounds(-5, 30, 30, 20);
  auto* c = new Painter(&Form(), &log);
  c->SetParent(b);
  c->SetBounds(20, 2, 30, 30);
  struct TCase {
    const TControl* Control;
    TPoint Origin;
    TRect Clip;
  };
  const TCase shown[] = {{&Form(), TPoint{0, 0}, Rect(0, 0, 55, 50)},
                         {a, TPoint{10, 5}, Rect(10, 5, 55, 45)},
                         {b, TPoint{5, 35}, Rect(10, 35, 35, 45)},
                         {c, TPoint{25, 37}, Rect(25, 37, 35, 45)}};
  for (const TCase& k : shown) {
    const TControl::TSurfacePlace place = k.Control->SurfacePlace();
    EXPECT_EQ(place.Form, &Form()) << k.Control->Name();
    EXPECT_TRUE(place.Visible) << k.Control->Name();
    EXPECT_EQ(place.Origin, k.Origin) << k.Control->Name();
    EXPECT_EQ(place.Clip, k.Clip) << k.Control->Name();
    EXPECT_EQ(k.Control->SurfaceOrigin(), k.Origin) << k.Control->Name();
    EXPECT_EQ(k.Control->SurfaceClip(), k.Clip) << k.Control->Name();
  }
  a->SetVisible(false);
  for (const TControl* hidden : {static_cast<const TControl*>(a), static_cast<const TControl*>(b),
                                 static_cast<const TControl*>(c)}) {
    const TControl::TSurfacePlace place = hidden->SurfacePlace();
    EXPECT_FALSE(place.Visible);
    EXPECT_TRUE(place.Clip.IsEmpty());
    EXPECT_EQ(hidden->SurfaceClip(), TRect{});
  }
  EXPECT_EQ(c->SurfacePlace().Origin, (TPoint{25, 37}));
  EXPECT_EQ(Form().SurfaceClip(), Rect(0, 0, 55, 50));
}

// Positions are whatever a form file gave: nested ones far out must add up without overflowing,
// to a place off the surface, and painting there draws nothing and fails nothing.
TEST_F(PaintTest, NestedPlacesFarOutAddUpWithoutOverflow) {
  auto* a = Add("A", Rect(0, 0, 60, 45));
  auto* b = new Painter(&Form(), &log);
  b->SetParent(a);
  b->SetBounds(10, 10, 30, 20);
  struct TCase {
    std::int32_t Outer, Inner;
    std::int32_t Origin;
  };
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  const TCase cases[] = {{kMax - 5, 100, kMax}, {kMin + 5, -100, kMin}, {kMax, kMin, -1}, {kMin, kMax, -1}};
  for (const TCase& k : cases) {
    SCOPED_TRACE(std::to_string(k.Outer) + " + " + std::to_string(k.Inner));
    a->SetLeft(k.Outer);
    a->SetTop(k.Outer);
    b->SetLeft(k.Inner);
    b->SetTop(k.Inner);
    EXPECT_EQ(b->SurfacePlace().Origin, (TPoint{k.Origin, k.Origin}));
    EXPECT_EQ(b->SurfaceOrigin(), (TPoint{k.Origin, k.Origin}));
    EXPECT_TRUE(b->SurfaceClip().IsEmpty());
    b->Repaint();
    ProcessMessages();
  }
}

// A paint handler that moves, resizes, hides or reparents something on the way up from the
// control between two hand-outs of its canvas gets the canvas aimed at the new place; a hand-out
// with nothing changed keeps the aim. The same holds for a change made while erasing, after the
// paint pass placed the DC and before the canvas is first handed out. Places derived by hand: A
// at (10, 10) on the form, M at (5, 5) in A, 20x15, so the paint area is (15, 15, 35, 30).
TEST_F(PaintTest, CanvasFollowsWhatAPaintHandlerChangesBetweenHandOuts) {
  class TMover : public TCustomControl {
   public:
    using TCustomControl::TCustomControl;
    std::function<void()> Change;
    bool ChangeWhileErasing = false;
    TPoint Origin;
    TRect Clip;
    TBitmap* Target = nullptr;
    bool PlaceFollows = false;  // the canvas' place, asked first after the change, is a fresh walk's

   protected:
    void WMEraseBkgnd(TMessage& M) override {
      if (ChangeWhileErasing && Change) Change();
      TCustomControl::WMEraseBkgnd(M);
    }
    void Paint() override {
      (void)Canvas();
      if (!ChangeWhileErasing && Change) Change();
      const TSurfacePlace kept = CanvasPlace(), fresh = SurfacePlace();
      PlaceFollows = kept.Form == fresh.Form && kept.Origin == fresh.Origin && kept.Clip == fresh.Clip &&
                     kept.Visible == fresh.Visible;
      const HDC dc = Canvas()->Handle();
      Origin = dc->Origin;
      Clip = dc->ClipRect;
      Target = dc->Target();
    }
  };
  Form().SetBorderStyle(bsSingle);
  Form().SetClientWidth(100);
  Form().SetClientHeight(80);
  struct TCase {
    const char* Name;
    std::function<void(TWinControl& A, TMover& M)> Change;
    TPoint Origin;
    TRect Clip;  // empty: no target either
  };
  const TCase cases[] = {
      {"nothing", [](TWinControl&, TMover&) {}, TPoint{15, 15}, Rect(15, 15, 35, 30)},
      {"move M", [](TWinControl&, TMover& M) { M.SetBounds(8, 7, 20, 15); }, TPoint{18, 17}, Rect(18, 17, 35, 30)},
      {"move A", [](TWinControl& A, TMover&) { A.SetLeft(14); }, TPoint{19, 15}, Rect(19, 15, 35, 30)},
      {"narrow A", [](TWinControl& A, TMover&) { A.SetWidth(20); }, TPoint{15, 15}, Rect(15, 15, 30, 30)},
      {"hide A", [](TWinControl& A, TMover&) { A.SetVisible(false); }, TPoint{15, 15}, TRect{}},
      {"hide M", [](TWinControl&, TMover& M) { M.SetVisible(false); }, TPoint{15, 15}, TRect{}},
      {"M onto the form", [this](TWinControl&, TMover& M) { M.SetParent(&Form()); }, TPoint{5, 5},
       Rect(15, 15, 25, 20)},
  };
  for (const bool whileErasing : {false, true}) {
    for (const TCase& k : cases) {
      SCOPED_TRACE(std::string(k.Name) + (whileErasing ? " while erasing" : " while painting"));
      auto* a = Add("A", Rect(10, 10, 60, 50));
      auto* m = new TMover(&Form());
      m->SetParent(a);
      m->SetBounds(5, 5, 20, 15);
      ProcessMessages();
      m->Change = [&] { k.Change(*a, *m); };
      m->ChangeWhileErasing = whileErasing;
      m->Repaint();
      EXPECT_EQ(m->Origin, k.Origin);
      EXPECT_EQ(m->Clip, k.Clip);
      EXPECT_EQ(m->Target, k.Clip.IsEmpty() ? nullptr : Form().Surface());
      EXPECT_TRUE(m->PlaceFollows);
      delete m;
      delete a;
      ProcessMessages();
    }
  }
}

// A window that repaints itself while erasing paints inside its own paint: each paint's canvas is
// aimed at the place its own pass walked for, also after the inner paint moved the window. M
// (5, 5) in A at (10, 10), 20x15; the inner paint moves it to (8, 7) first.
TEST_F(PaintTest, PaintsInsidePaintsOfOneWindowEachAimAtTheirOwnPlace) {
  class TNested : public TCustomControl {
   public:
    using TCustomControl::TCustomControl;
    int Depth = 0;
    std::vector<TPoint> Origins;  // of each paint, innermost first
    std::vector<bool> Follows;

   protected:
    void WMEraseBkgnd(TMessage& M) override {
      if (++Depth == 1) {
        SetBounds(8, 7, 20, 15);
        Repaint();
      }
      TCustomControl::WMEraseBkgnd(M);
    }
    void Paint() override {
      const TSurfacePlace kept = CanvasPlace(), fresh = SurfacePlace();
      Follows.push_back(kept.Origin == fresh.Origin && kept.Clip == fresh.Clip && kept.Visible == fresh.Visible);
      Origins.push_back(Canvas()->Handle()->Origin);
    }
  };
  auto* a = Add("A", Rect(10, 10, 60, 50));
  auto* m = new TNested(&Form());
  m->SetParent(a);
  m->SetBounds(5, 5, 20, 15);
  ProcessMessages();
  m->Depth = 0;
  m->Origins.clear();
  m->Follows.clear();
  m->Repaint();
  EXPECT_EQ(m->Origins, (std::vector<TPoint>{TPoint{18, 17}, TPoint{18, 17}}));
  EXPECT_EQ(m->Follows, (std::vector<bool>{true, true}));
}

// More windowed children under the painted area than a paint lists in place: every one still
// paints, in z-order, each over its own band.
TEST_F(PaintTest, EveryChildOfAManyChildFormPaintsInZOrder) {
  std::vector<std::string> expected;
  for (int i = 0; i < 13; ++i) {
    auto* p = Add("P" + std::to_string(i), Rect(i * 6, 0, i * 6 + 6, 10));
    p->Band = i % 2 == 0 ? clRed : clBlue;
    p->BandHeight = 10;
    expected.push_back("paint P" + std::to_string(i));
  }
  ProcessMessages();
  log.clear();
  Form().Invalidate();
  ProcessMessages();
  EXPECT_EQ(log, expected);
  for (int i = 0; i < 13; ++i) EXPECT_EQ(Shown(i * 6 + 3, 5), i % 2 == 0 ? RGB(255, 0, 0) : RGB(0, 0, 255)) << i;
}

TEST_F(PaintTest, HiddenControlIsNotPaintedAndItsPlaceIsErased) {
  Form().SetColor(clWhite);
  auto* p = Add("P", Rect(0, 0, 20, 20));
  p->BandHeight = 20;
  ProcessMessages();
  ASSERT_EQ(Shown(5, 5), RGB(255, 0, 0));
  log.clear();
  p->SetVisible(false);
  ProcessMessages();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(Shown(5, 5), RGB(255, 255, 255));
}

}  // namespace
}  // namespace lu
