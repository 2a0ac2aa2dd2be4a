// The runtime's form move on the Win32 back-end, when the system's own move cannot take over
// because the system does not hold the button the runtime believes held: the loop asks the
// system for the button and hears when the system takes the mouse or the focus away, so a form
// never goes on following a button nobody holds. The press and the moves are posted to the real
// window, so the system's own button stays up and every event arrives in the order posted.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/backends/win32/Win32Backend.hpp"
#include "platform/runtime/Application.hpp"
#include "platform/runtime/Forms.hpp"
#include "platform/runtime/Timer.hpp"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace lu {
namespace {

constexpr UINT KTakeOver = WM_APP + 1;

// Another window of the program, a child of the form's window (so the system's focus never leaves
// the top-level window of its own accord); a KTakeOver posted to it runs TakeOver from inside the
// back-end's dispatch, between the messages posted before and after it.
std::function<void()> TakeOver;

::LRESULT CALLBACK OtherWindowProc(::HWND W, UINT Msg, ::WPARAM WParam, ::LPARAM LParam) {
  if (Msg == KTakeOver) {
    if (TakeOver) TakeOver();
    return 0;
  }
  return DefWindowProcA(W, Msg, WParam, LParam);
}

::LPARAM ClientPoint(int X, int Y) { return MAKELPARAM(X, Y); }

// The pointer's left button pressed in the system, or released again.
void PhysicalLeftButton(bool Down) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = Down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
  SendInput(1, &in, sizeof in);
}

// One form serves every test: under Wine without a window manager each top-level window takes
// seconds to go away.
class Win32MoveLoopTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    std::unique_ptr<TWin32Backend> backend = TWin32Backend::Open(error);
    if (!backend) {
      FError = error;
      return;
    }
    FBackend = backend.get();
    FApp = std::make_unique<TApplication>(std::move(backend));
    FPrevious = SetApplication(FApp.get());
    // The real pointer stays off the windows: only the posted messages move the form.
    SetCursorPos(1000, 700);

    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = OtherWindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "LumiraMoveLoopOther";
    RegisterClassExA(&wc);

    FForm = new TForm(FApp.get());
    FForm->SetBorderStyle(bsNone);
    FForm->SetBounds(100, 100, 120, 80);
    FApp->SetMainForm(FForm);
    FForm->Show();
    FApp->ProcessMessages();
    FWindow = static_cast<::HWND>(FBackend->NativeHandle(FForm->WindowId()));
    if (FWindow != nullptr)
      FOther = CreateWindowExA(0, wc.lpszClassName, "other", WS_CHILD | WS_VISIBLE, 0, 0, 2, 2, FWindow, nullptr,
                               wc.hInstance, nullptr);
  }

  static void TearDownTestSuite() {
    if (!FApp) return;
    if (FOther != nullptr) DestroyWindow(FOther);
    FApp->DestroyComponents();
    SetApplication(FPrevious);
    FApp.reset();
  }

  void SetUp() override {
    ASSERT_NE(FApp, nullptr) << FError;
    ASSERT_NE(FWindow, nullptr);
    ASSERT_NE(FOther, nullptr);
    FForm->SetBounds(100, 100, 120, 80);
    SetForegroundWindow(FWindow);
    SetFocus(FWindow);
    FApp->ProcessMessages();
  }

  void TearDown() override {
    TakeOver = nullptr;
    FWatchdog.reset();
    ReleaseCapture();
    SwapMouseButton(FALSE);
  }

  // The press on the form, as the runtime hears it: the left button held at client (10, 10),
  // screen (110, 110).
  static void Press() {
    PostMessageA(FWindow, WM_LBUTTONDOWN, MK_LBUTTON, ClientPoint(10, 10));
    FApp->ProcessMessages();
    ASSERT_TRUE(FApp->Input().ShiftState().Contains(ssLeft));
  }

  static void PostMove(int X, int Y) { PostMessageA(FWindow, WM_MOUSEMOVE, MK_LBUTTON, ClientPoint(X, Y)); }

  // Runs the form's move as the skin starts it. Should the loop not end on its own, a timer
  // ends it the way a user would, so that the failure shows instead of a hang.
  void RunMove() {
    FRescued = false;
    FWatchdog = std::make_unique<TTimer>();
    FWatchdog->SetInterval(10000);
    FWatchdog->OnTimer = [this](TObject*) {
      FRescued = true;
      FWatchdog->SetEnabled(false);
      PostMessageA(FWindow, WM_LBUTTONUP, 0, ClientPoint(10, 10));
    };
    FWatchdog->SetEnabled(true);
    FForm->Perform(WM_SYSCOMMAND, SC_MOVE + 2, 8);
    FWatchdog->SetEnabled(false);
  }

  static inline std::string FError;
  static inline TWin32Backend* FBackend = nullptr;
  static inline std::unique_ptr<TApplication> FApp;
  static inline TApplication* FPrevious = nullptr;
  static inline TForm* FForm = nullptr;
  static inline ::HWND FWindow = nullptr;
  static inline ::HWND FOther = nullptr;
  std::unique_ptr<TTimer> FWatchdog;
  bool FRescued = false;
};

TEST_F(Win32MoveLoopTest, TheButtonIsAskedOfTheSystemWithSwappedButtonsTakenIntoAccount) {
  struct TCase {
    const char* Name;
    BOOL Swapped;
    TMouseButton Held;  // what the physical left button is to messages
  };
  const TCase cases[] = {{"right-handed", FALSE, mbLeft}, {"buttons swapped", TRUE, mbRight}};
  // Pressed over the form: a press on another program's window (the desktop) would take the
  // activation away from this one while later tests run.
  SetCursorPos(150, 150);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    SwapMouseButton(c.Swapped);
    for (TMouseButton b : {mbLeft, mbRight, mbMiddle}) EXPECT_EQ(FBackend->ButtonIsDown(b), false) << int(b);
    PhysicalLeftButton(true);
    for (TMouseButton b : {mbLeft, mbRight, mbMiddle}) EXPECT_EQ(FBackend->ButtonIsDown(b), b == c.Held) << int(b);
    PhysicalLeftButton(false);
    EXPECT_EQ(FBackend->ButtonIsDown(c.Held), false);
  }
  SwapMouseButton(FALSE);
  SetCursorPos(1000, 700);
  FApp->ProcessMessages();
  EXPECT_FALSE(FApp->Input().ShiftState().Contains(ssLeft) || FApp->Input().ShiftState().Contains(ssRight));
}

TEST_F(Win32MoveLoopTest, ADragWhoseReleaseIsLostEndsOnceWhatWasQueuedIsHandled) {
  ASSERT_NO_FATAL_FAILURE(Press());
  PostMove(30, 20);  // 20 right, 10 down
  RunMove();
  EXPECT_FALSE(FRescued) << "the loop followed a button the system does not hold";
  EXPECT_EQ(FForm->Left(), 120);
  EXPECT_EQ(FForm->Top(), 110);
  EXPECT_FALSE(FApp->Input().ShiftState().Contains(ssLeft)) << "the runtime still holds the lost button";
}

TEST_F(Win32MoveLoopTest, TheMouseOrTheFocusTakenAwayEndsTheDragWhereItWas) {
  struct TCase {
    const char* Name;
    std::function<void(::HWND Form, ::HWND Other)> Take;
  };
  const TCase cases[] = {
      {"another window captures the mouse", [](::HWND, ::HWND Other) { SetCapture(Other); }},
      {"another window takes the focus", [](::HWND, ::HWND Other) { SetFocus(Other); }},
      {"the system cancels modes for a dialog", [](::HWND Form, ::HWND) { SendMessageA(Form, WM_CANCELMODE, 0, 0); }},
      {"another program becomes active",
       [](::HWND Form, ::HWND) { SendMessageA(Form, WM_ACTIVATEAPP, FALSE, 0); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    FForm->SetBounds(100, 100, 120, 80);
    SetFocus(FWindow);
    FApp->ProcessMessages();
    ASSERT_NO_FATAL_FAILURE(Press());
    PostMove(30, 20);
    TakeOver = [&] { c.Take(FWindow, FOther); };
    PostMessageA(FOther, KTakeOver, 0, 0);
    // Heard after the loss, this move is the main loop's: it moves the form no more.
    PostMove(60, 40);
    RunMove();
    EXPECT_FALSE(FRescued);
    EXPECT_EQ(FForm->Left(), 120);
    EXPECT_EQ(FForm->Top(), 110);
    EXPECT_FALSE(FApp->Input().ShiftState().Contains(ssLeft));
    FApp->ProcessMessages();
    EXPECT_EQ(FForm->Left(), 120);
    EXPECT_EQ(FForm->Top(), 110);
    ReleaseCapture();
  }
}

}  // namespace
}  // namespace lu
