/*
 * Checks which control receives mouse input, in what order and in whose coordinates, and what the
 * cursor and key state calls report meanwhile. The logging controls append a line to one vector
 * held by the fixture before they call their base handler, so a single comparison shows the order
 * across controls. Input arrives by two routes: simulated pointer and key events, which update the
 * application's hover and capture state, and mouse messages performed on or sent straight to the
 * form. Logged positions are relative to the control that logs them, not to the form.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/WinApi.hpp"
#include "support/HeadlessFixture.hpp"

namespace lu {
namespace {

// A windowed control that logs what reaches it.
class LogControl : public TCustomControl {
 public:
  // Log is borrowed, and every handler below writes through it unchecked, so it must be non-null
  // and outlive any input the control receives.
  LogControl(TComponent* Owner, std::string Id, std::vector<std::string>* Log)
      : TCustomControl(Owner), FId(std::move(Id)), FLog(Log) {}

 protected:
  void CMMouseEnter(TMessage& M) override {
    FLog->push_back("enter " + FId);
    TCustomControl::CMMouseEnter(M);
  }
  void CMMouseLeave(TMessage& M) override {
    FLog->push_back("leave " + FId);
    TCustomControl::CMMouseLeave(M);
  }
  void MouseDown(TMouseButton B, TShiftState S, std::int32_t X, std::int32_t Y) override {
    FLog->push_back("down " + FId + " " + std::to_string(X) + "," + std::to_string(Y));
    TCustomControl::MouseDown(B, S, X, Y);
  }
  void MouseMove(TShiftState S, std::int32_t X, std::int32_t Y) override {
    FLog->push_back("move " + FId + " " + std::to_string(X) + "," + std::to_string(Y));
    TCustomControl::MouseMove(S, X, Y);
  }
  void MouseUp(TMouseButton B, TShiftState S, std::int32_t X, std::int32_t Y) override {
    FLog->push_back("up " + FId + " " + std::to_string(X) + "," + std::to_string(Y));
    TCustomControl::MouseUp(B, S, X, Y);
  }
  void Click() override {
    // Logged before the base call, so whatever the base handler sets off appears after this entry.
    FLog->push_back("click " + FId);
    TCustomControl::Click();
  }

 private:
  std::string FId;
  std::vector<std::string>* FLog;
};

// A control without a window of its own. It logs releases only, which is the message the tests
// using it send.
class LogGraphic : public TGraphicControl {
 public:
  LogGraphic(TComponent* Owner, std::string Id, std::vector<std::string>* Log)
      : TGraphicControl(Owner), FId(std::move(Id)), FLog(Log) {}

 protected:
  void MouseUp(TMouseButton B, TShiftState S, std::int32_t X, std::int32_t Y) override {
    FLog->push_back("up " + FId + " " + std::to_string(X) + "," + std::to_string(Y));
    TGraphicControl::MouseUp(B, S, X, Y);
  }

 private:
  std::string FId;
  std::vector<std::string>* FLog;
};

class InputTest : public test::HeadlessFixture {
 protected:
  LogControl* Add(const std::string& Id, TRect R, TWinControl* Parent = nullptr) {
    auto* c = new LogControl(&Form(), Id, &log);
    // The form owns every control, even one nested in another parent; R is then relative to that
    // parent.
    c->SetParent(Parent != nullptr ? Parent : &Form());
    c->SetBoundsRect(R);
    return c;
  }
  std::vector<std::string> log;
};

TEST_F(InputTest, LeaveGoesToTheOldControlBeforeEnterReachesTheNew) {
  Add("a", Rect(0, 0, 50, 50));
  Add("b", Rect(50, 0, 100, 50));
  MoveTo(10, 10);
  MoveTo(60, 10);
  MoveTo(150, 100);  // the form itself
  // b starts at x = 50, so the move to (60, 10) reaches it as (10, 10). The last move logs only
  // "leave b", because the form itself does not log.
  const std::vector<std::string> expected{"enter a", "move a 10,10", "leave a", "enter b", "move b 10,10", "leave b"};
  EXPECT_EQ(log, expected);
  // Over bare form area the hovered control is the form, not null.
  EXPECT_EQ(Application->Input().MouseControl(), &Form());
}

TEST_F(InputTest, OnMouseEnterAndLeaveFireFromThePlatformHandlers) {
  auto* a = Add("a", Rect(0, 0, 50, 50));
  std::vector<std::string> events;
  a->OnMouseEnter = [&](TObject*) { events.push_back("OnMouseEnter"); };
  a->OnMouseLeave = [&](TObject*) { events.push_back("OnMouseLeave"); };
  MoveTo(5, 5);
  MoveTo(120, 5);
  EXPECT_EQ(events, (std::vector<std::string>{"OnMouseEnter", "OnMouseLeave"}));
}

TEST_F(InputTest, CaptureSendsMovesOutsideToThePressedControlUntilRelease) {
  Add("a", Rect(0, 0, 50, 50));
  Add("b", Rect(50, 0, 100, 50));
  Press(10, 10);
  MoveTo(70, 20);    // over b, still a's
  Driver().Release();  // outside a: no click
  MoveTo(75, 20);    // capture over: b's
  // Enter and leave follow the pointer even during capture, so b is entered while a still gets the
  // move. a sits at the form's origin, so its (70, 20) equals the form's; after the release b gets
  // 75 - 50 = 25.
  const std::vector<std::string> expected{
      "enter a", "move a 10,10", "down a 10,10", "leave a", "enter b", "move a 70,20", "up a 70,20", "move b 25,20"};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(Application->Input().Capture(), nullptr);
}

TEST_F(InputTest, ClickNeedsPressAndReleaseOverTheSameControl) {
  Add("a", Rect(0, 0, 50, 50));
  ClickAt(10, 10);
  EXPECT_NE(std::find(log.begin(), log.end(), "click a"), log.end());
  // Click comes before the release handler, as the component library orders them.
  auto click = std::find(log.begin(), log.end(), "click a");
  auto up = std::find(log.begin(), log.end(), "up a 10,10");
  EXPECT_LT(click, up);
}

TEST_F(InputTest, DisabledControlBlocksItsChildrenAndLeavesInputWithItsParent) {
  auto* outer = Add("outer", Rect(0, 0, 100, 100));
  Add("inner", Rect(10, 10, 40, 40), outer);
  auto* panel = Add("panel", Rect(120, 0, 200, 100));
  auto* blocker = Add("blocker", Rect(10, 10, 60, 60), panel);
  // inner itself stays enabled; only its parent is switched off, and that must be enough to keep
  // input from it.
  outer->SetEnabled(false);
  blocker->SetEnabled(false);
  Press(15, 15);     // inner, inside disabled outer: the form takes it
  Release(15, 15);
  // On the form, panel starts at x = 120, so this is (15, 15) in panel and within blocker's bounds
  // of 10 to 60.
  Press(135, 15);    // blocker inside panel: the panel takes it
  Release(135, 15);
  // Checks every entry, so a stray enter or move to a blocked control fails the test just as a
  // press would.
  for (const std::string& entry : log) {
    EXPECT_EQ(entry.find("inner"), std::string::npos) << entry;
    EXPECT_EQ(entry.find("outer"), std::string::npos) << entry;
    EXPECT_EQ(entry.find("blocker"), std::string::npos) << entry;
  }
  EXPECT_NE(std::find(log.begin(), log.end(), "down panel 15,15"), log.end());
}

TEST_F(InputTest, FormPassesAPerformedMouseMessageToTheTopChildAtThePoint) {
  auto* graphic = new LogGraphic(&Form(), "graphic", &log);
  graphic->SetParent(&Form());
  graphic->SetBounds(0, 0, 30, 30);
  auto* top = new LogGraphic(&Form(), "top", &log);
  top->SetParent(&Form());
  top->SetBounds(0, 0, 20, 20);
  // A zero LPARAM is the point (0, 0), which both graphics cover; the one added later wins. The
  // second point has x = 25, past top's width of 20 but within graphic's 30.
  Form().Perform(WM_LBUTTONUP, 0, 0);
  Form().Perform(WM_LBUTTONUP, 0, MakeLParam(25, 5));
  EXPECT_EQ(log, (std::vector<std::string>{"up top 0,0", "up graphic 25,5"}));
}

TEST_F(InputTest, WindowedChildLiesOverGraphicSiblingsForPerformedMessages) {
  auto* win = Add("win", Rect(0, 0, 20, 20));
  auto* graphic = new LogGraphic(&Form(), "graphic", &log);
  graphic->SetParent(&Form());
  graphic->SetBounds(0, 0, 20, 20);  // added later, but graphic controls lie under windowed ones
  (void)win;
  // Goes through the window handle instead of Perform and must find the same child.
  SendMessageA(Form().Handle(), WM_LBUTTONUP, 0, MakeLParam(3, 4));
  EXPECT_EQ(log, (std::vector<std::string>{"up win 3,4"}));
}

TEST_F(InputTest, GetCursorPosReadsTheLoopsCursorInScreenCoordinates) {
  MoveTo(7, 9);
  TPoint p;
  ASSERT_TRUE(GetCursorPos(&p));
  EXPECT_EQ(p, Form().ClientToScreen(Point(7, 9)));
  // The fixed numbers pin the client area's origin at (100, 50) on screen; the comparison above
  // would still pass if both sides shared a wrong offset.
  EXPECT_EQ(p, Point(107, 59));
}

TEST_F(InputTest, ControlsSeeTheCursorOfTheEventBeingHandled) {
  auto* a = Add("a", Rect(0, 0, 100, 100));
  std::vector<TPoint> seen;
  a->OnMouseMove = [&](TObject*, TShiftState, std::int32_t, std::int32_t) {
    TPoint p;
    GetCursorPos(&p);
    seen.push_back(p);
  };
  // Both moves are queued before either is handled. If GetCursorPos gave the newest queued
  // position, seen would hold (2, 2) twice.
  Driver().QueueMoveTo(ToScreen(1, 1));
  Driver().QueueMoveTo(ToScreen(2, 2));
  Driver().Flush();
  EXPECT_EQ(seen, (std::vector<TPoint>{ToScreen(1, 1), ToScreen(2, 2)}));
}

TEST_F(InputTest, ButtonAndShiftStatesReadThroughGetKeyState) {
  Add("a", Rect(0, 0, 100, 100));
  Press(5, 5);
  // The high bit of the 16-bit result marks a key as down, which makes the value negative.
  EXPECT_LT(GetKeyState(VK_LBUTTON), 0);
  EXPECT_EQ(GetKeyState(VK_RBUTTON), 0);
  Release(5, 5);
  EXPECT_EQ(GetKeyState(VK_LBUTTON), 0);
  Driver().KeyDown(VK_SHIFT, {ssShift});
  EXPECT_LT(GetAsyncKeyState(VK_SHIFT), 0);
  Driver().KeyUp(VK_SHIFT, {});
  EXPECT_EQ(GetKeyState(VK_SHIFT), 0);
}

TEST_F(InputTest, FreeingTheCapturedControlMidDragIsSafe) {
  auto* a = Add("a", Rect(0, 0, 50, 50));
  Press(10, 10);
  // Without capture held here, the deletion would not exercise the case at all.
  ASSERT_EQ(Application->Input().Capture(), a);
  delete a;
  EXPECT_EQ(Application->Input().Capture(), nullptr);
  // Further input after the deletion would reach the freed control if the input state still
  // pointed to it.
  MoveTo(20, 20);
  Release(20, 20);
}

TEST_F(InputTest, MessagesToAFreedWindowAreDropped) {
  auto* a = Add("a", Rect(0, 0, 50, 50));
  // Fetched while the control is alive, since it cannot be asked for its handle after the delete.
  HWND h = a->Handle();
  delete a;
  EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(SendMessageA(h, WM_LBUTTONUP, 0, 0), 0);
  EXPECT_FALSE(PostMessageA(h, WM_USER, 0, 0));
}

}  // namespace
}  // namespace lu
