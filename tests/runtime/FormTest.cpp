#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Stream.hpp"
#include "platform/graphics/codecs/PngCodec.hpp"
#include "platform/runtime/WinApi.hpp"
#include "support/HeadlessFixture.hpp"

namespace lu {
namespace {

using FormTest = test::HeadlessFixture;

TEST_F(FormTest, FrameTakesItsSizeFromTheBorderStyle) {
  struct Case {
    TFormBorderStyle Style;
    std::int32_t FrameW, FrameH, ClientLeft, ClientTop;
  };
  for (const Case& c : {Case{bsNone, 0, 0, 0, 0}, Case{bsSingle, 16, 39, 8, 31}, Case{bsSizeable, 16, 39, 8, 31},
                        Case{bsDialog, 16, 39, 8, 31}, Case{bsToolWindow, 16, 39, 8, 31},
                        Case{bsSizeToolWin, 16, 39, 8, 31}}) {
    Form().SetBorderStyle(c.Style);
    Form().SetClientWidth(100);
    Form().SetClientHeight(50);
    EXPECT_EQ(Form().Width() - Form().ClientWidth(), c.FrameW) << int(c.Style);
    EXPECT_EQ(Form().Height() - Form().ClientHeight(), c.FrameH) << int(c.Style);
    EXPECT_EQ(Form().Surface()->Width(), 100);
    EXPECT_EQ(Form().Surface()->Height(), 50);
    const TPoint origin = Form().ClientOrigin();
    EXPECT_EQ(origin, Point(Form().Left() + c.ClientLeft, Form().Top() + c.ClientTop)) << int(c.Style);
  }
}

TEST_F(FormTest, ScreenReportsTheHeadlessScreenAndWorkArea) {
  EXPECT_EQ(Screen->Width(), 1024);
  EXPECT_EQ(Screen->Height(), 768);
  EXPECT_EQ(Screen->WorkAreaRect(), Rect(0, 0, 1024, 738));
  EXPECT_EQ(GetSystemMetrics(SM_CYVSCROLL), 17);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
}

// The form skin starts the move from a press: release the capture, then SC_MOVE + 2.
class MoveHandle : public TGraphicControl {
 public:
  using TGraphicControl::TGraphicControl;

 protected:
  void MouseDown(TMouseButton, TShiftState, std::int32_t, std::int32_t) override {
    ReleaseCapture();
    ParentForm()->Perform(WM_SYSCOMMAND, SC_MOVE + 2, 8);
  }
};

class MoveTest : public test::HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    auto* handle = new MoveHandle(&Form());
    handle->SetParent(&Form());
    handle->SetBounds(0, 0, 200, 150);
  }
  // Presses at client (10, 10), drags by (Dx, Dy) in two steps and releases.
  void Drag(std::int32_t Dx, std::int32_t Dy) {
    const TPoint start = ToScreen(10, 10);
    Driver().MoveTo(start);
    // Queued as one gesture: the press starts the move loop, which takes the rest.
    Driver().QueuePress();
    Driver().QueueMoveTo(Point(start.X + Dx / 2, start.Y + Dy / 2));
    Driver().QueueMoveTo(Point(start.X + Dx, start.Y + Dy));
    Driver().QueueRelease();
    Driver().Flush();
  }
};

TEST_F(MoveTest, MoveLoopFollowsTheCursorUntilRelease) {
  Drag(30, 40);  // form at (100, 50)
  EXPECT_EQ(Form().BoundsRect(), Bounds(130, 90, 200, 150));
  EXPECT_EQ(Backend().Window(Form().WindowId())->Desc.Bounds, Bounds(130, 90, 200, 150));
  EXPECT_EQ(GetKeyState(VK_LBUTTON), 0);
  EXPECT_EQ(Application->ModalLevel(), 0);
}

TEST_F(MoveTest, MoveLoopEndsWithoutTheReleaseOnACloseRequestOrWhenTheGrabIsLost) {
  // The release never comes: the window system's close request or its cancel ends the move, and
  // a close request then closes the form once the move is over.
  for (TBackendEventKind ending : {bekCloseRequest, bekCancelMode}) {
    Form().SetBounds(100, 50, 200, 150);
    Form().Show();
    int closes = 0;
    Form().OnClose = [&closes](TObject*, TCloseAction& Action) {
      ++closes;
      Action = caNone;
    };
    const TPoint start = ToScreen(10, 10);
    Driver().MoveTo(start);
    Driver().QueuePress();
    Driver().QueueMoveTo(Point(start.X + 5, start.Y + 6));
    TBackendEvent e;
    e.Kind = ending;
    e.Window = Form().WindowId();
    Backend().Queue(e);
    Driver().QueueMoveTo(Point(start.X + 50, start.Y + 60));  // no longer moves the form
    Driver().Flush();
    ProcessMessages();
    EXPECT_EQ(Form().BoundsRect(), Bounds(105, 56, 200, 150)) << "ended by " << int(ending);
    EXPECT_EQ(Application->ModalLevel(), 0);
    EXPECT_EQ(GetKeyState(VK_LBUTTON), 0) << "the button is not believed held any more";
    EXPECT_EQ(closes, ending == bekCloseRequest ? 1 : 0);
    Form().OnClose = nullptr;
  }
}

TEST_F(MoveTest, AFormNearTheEdgeOfTheCoordinateSpaceMovesWithoutOverflow) {
  // Placed by a form file where its right edge lies past 2^31: the snap's edge test must not
  // wrap around (to a place within the buffer of the work area's right edge, say).
  const std::int32_t far = 2147483647 - 150;
  Form().SetScreenSnap(true);
  Form().SetBounds(far, far, 200, 150);
  Drag(20, 20);
  EXPECT_EQ(Form().Left(), far + 20);
  EXPECT_EQ(Form().Top(), far + 20);
}

TEST_F(MoveTest, ScreenSnapPullsEdgesWithinTheBufferOntoTheWorkArea) {
  struct Case {
    std::int32_t Dx, Dy;
    TPoint Expected;
  };
  // Work area (0, 0, 1024, 738), form 200 x 150 starting at (100, 50), SnapBuffer 10.
  const Case cases[] = {
      {-90, 0, Point(0, 50)},      // left edge lands at 10: snaps
      {-89, 0, Point(11, 50)},     // 11: outside the buffer
      {-105, 0, Point(0, 50)},     // 5 past the edge: snaps back
      {720, 0, Point(824, 50)},    // right edge at 1020: snaps to 1024
      {0, -45, Point(100, 0)},     // top at 5
      {0, 530, Point(100, 588)},   // bottom at 730: snaps to 738
  };
  Form().SetScreenSnap(true);
  for (const Case& c : cases) {
    Form().SetBounds(100, 50, 200, 150);
    Drag(c.Dx, c.Dy);
    EXPECT_EQ(Point(Form().Left(), Form().Top()), c.Expected) << c.Dx << "," << c.Dy;
  }
}

TEST_F(MoveTest, WithoutScreenSnapTheFormMayLeaveTheWorkArea) {
  Drag(-105, 0);
  EXPECT_EQ(Form().Left(), -5);
}

TEST_F(FormTest, WindowRegionIsOwnedByTheWindowAndLimitsHitsAndPngAlpha) {
  const std::size_t before = LiveRegionHandleCount();
  HRGN rgn = CreateRectRgn(0, 0, 10, 10);
  ASSERT_NE(SetWindowRgn(Form().Handle(), rgn, true), 0);
  EXPECT_EQ(LiveRegionHandleCount(), before + 1);
  // Replacing the region frees the old one.
  HRGN second = CreateRectRgn(0, 0, 20, 10);
  SetWindowRgn(Form().Handle(), second, true);
  EXPECT_EQ(LiveRegionHandleCount(), before + 1);
  ProcessMessages();

  EXPECT_TRUE(Form().ContainsScreenPoint(ToScreen(19, 5)));
  EXPECT_FALSE(Form().ContainsScreenPoint(ToScreen(20, 5)));
  EXPECT_FALSE(Form().ContainsScreenPoint(ToScreen(5, 10)));

  TMemoryStream png;
  Backend().WritePng(png, Form().WindowId());
  png.SetPosition(0);
  TBitmap decoded;
  ReadPng(png, decoded);
  ASSERT_EQ(decoded.Width(), 200);
  EXPECT_EQ(decoded.ScanLine(5)[19 * 4 + 3], 255);
  EXPECT_EQ(decoded.ScanLine(5)[20 * 4 + 3], 0);
  EXPECT_EQ(decoded.ScanLine(10)[5 * 4 + 3], 0);

  SetWindowRgn(Form().Handle(), nullptr, true);
  EXPECT_EQ(LiveRegionHandleCount(), before);
  EXPECT_TRUE(Form().ContainsScreenPoint(ToScreen(150, 100)));
}

TEST_F(FormTest, CloseRunsOnCloseAndFreeReleasesFromTheLoop) {
  auto* form = new TForm(nullptr);
  form->Show();
  bool destroyed = false;
  form->OnDestroy = [&](TObject*) { destroyed = true; };
  form->OnClose = [](TObject*, TCloseAction& Action) { Action = caFree; };
  form->Close();
  EXPECT_FALSE(destroyed);
  ProcessMessages();
  EXPECT_TRUE(destroyed);
}

TEST_F(FormTest, AlignAndAnchorsLayOutChildrenOnResize) {
  Form().SetBounds(0, 0, 200, 100);
  auto make = [&](TAlign a, TRect r, TAnchors anchors = {akLeft, akTop}) {
    auto* c = new TCustomControl(&Form());
    c->SetParent(&Form());
    c->SetBoundsRect(r);
    c->SetAnchors(anchors);
    c->SetAlign(a);
    return c;
  };
  auto* top = make(alTop, Rect(0, 0, 10, 20));
  auto* left = make(alLeft, Rect(0, 0, 30, 10));
  auto* client = make(alClient, Rect(0, 0, 1, 1));
  auto* free = make(alNone, Rect(150, 60, 190, 90), {akRight, akBottom});
  auto* stretch = make(alNone, Rect(10, 60, 190, 70), {akLeft, akTop, akRight});
  EXPECT_EQ(top->BoundsRect(), Rect(0, 0, 200, 20));
  EXPECT_EQ(left->BoundsRect(), Rect(0, 20, 30, 100));
  EXPECT_EQ(client->BoundsRect(), Rect(30, 20, 200, 100));
  Form().SetBounds(0, 0, 300, 150);
  EXPECT_EQ(top->BoundsRect(), Rect(0, 0, 300, 20));
  EXPECT_EQ(client->BoundsRect(), Rect(30, 20, 300, 150));
  EXPECT_EQ(free->BoundsRect(), Rect(250, 110, 290, 140));
  EXPECT_EQ(stretch->BoundsRect(), Rect(10, 60, 290, 70));
}

TEST_F(FormTest, ConstraintsLimitTheSize) {
  auto* c = new TCustomControl(&Form());
  c->SetParent(&Form());
  c->Constraints()->SetMinWidth(20);
  c->Constraints()->SetMaxHeight(30);
  c->SetBounds(0, 0, 5, 100);
  EXPECT_EQ(c->Width(), 20);
  EXPECT_EQ(c->Height(), 30);
}

// Setting the bounds a windowed control already has does nothing at all, while the same bounds
// that new constraints no longer allow still resize it, with the messages and events of a resize.
TEST_F(FormTest, SameBoundsAgainDoNothingUntilConstraintsDisallowThem) {
  struct TCounting : TCustomControl {
    using TCustomControl::TCustomControl;
    int Sizes = 0, Moves = 0, Asked = 0;
    void WndProc(TMessage& M) override {
      if (M.Msg == WM_SIZE) ++Sizes;
      if (M.Msg == WM_MOVE) ++Moves;
      TCustomControl::WndProc(M);
    }
    bool CanResize(std::int32_t& W, std::int32_t& H) override {
      ++Asked;
      return TCustomControl::CanResize(W, H);
    }
  };
  auto* c = new TCounting(&Form());
  c->SetParent(&Form());
  int resized = 0;
  c->OnResize = [&](TObject*) { ++resized; };
  c->SetBounds(4, 5, 50, 40);
  const int sizes = c->Sizes, moves = c->Moves, asked = c->Asked;
  c->SetWidth(50);
  c->SetHeight(40);
  c->SetBounds(4, 5, 50, 40);
  EXPECT_EQ(c->Sizes, sizes);
  EXPECT_EQ(c->Moves, moves);
  EXPECT_EQ(c->Asked, asked);
  EXPECT_EQ(resized, 1);
  c->Constraints()->SetMaxWidth(30);  // re-applies the unchanged bounds
  EXPECT_EQ(c->BoundsRect(), Rect(4, 5, 34, 45));
  EXPECT_EQ(c->Sizes, sizes + 1);
  EXPECT_EQ(c->Asked, asked + 1);
  EXPECT_EQ(resized, 2);
  c->Constraints()->SetMinHeight(60);
  EXPECT_EQ(c->BoundsRect(), Rect(4, 5, 34, 65));
  EXPECT_EQ(resized, 3);
  c->SetLeft(6);  // a move alone is no resize
  EXPECT_EQ(c->Moves, moves + 1);
  EXPECT_EQ(c->Sizes, sizes + 2);
  EXPECT_EQ(resized, 3);
}

TEST_F(FormTest, ParentFontAndColorFollowTheParentUntilSetOwn) {
  auto* c = new TCustomControl(&Form());
  c->SetParent(&Form());
  Form().Font()->SetSize(12);
  Form().SetColor(clRed);
  EXPECT_EQ(c->Font()->Size(), 12);
  EXPECT_EQ(c->Color(), clRed);
  c->Font()->SetSize(9);
  EXPECT_FALSE(c->ParentFont());
  Form().Font()->SetSize(14);
  EXPECT_EQ(c->Font()->Size(), 9);
}

}  // namespace
}  // namespace lu
