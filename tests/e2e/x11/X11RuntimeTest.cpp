// The runtime on the X11 back-end: a window region becomes the window's shape, and the form move
// of WM_SYSCOMMAND / SC_MOVE follows the real pointer, driven through XTest, when no window
// manager takes the move over.
// GoogleTest comes before the X headers, whose macros (None, Bool) break it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <memory>

// The runtime's headers before Xlib's, whose KeyPress macro clashes with a method name.
#include "platform/backends/x11/X11Backend.hpp"
#include "platform/gdi/Region.hpp"
#include "platform/runtime/Application.hpp"
#include "platform/runtime/Forms.hpp"
#include "platform/runtime/Messages.hpp"
#include "platform/runtime/Timer.hpp"

#include <X11/keysym.h>

#include "XProbe.hpp"
#include "XvfbServer.hpp"

namespace lu::e2e {
namespace {

constexpr int KWaitMs = 10000;

class X11RuntimeTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(FServer.Start({}, error)) << error;
    std::unique_ptr<TX11Backend> backend = TX11Backend::Open(FServer.DisplayName().c_str(), error);
    ASSERT_NE(backend, nullptr) << error;
    FApp = std::make_unique<TApplication>(std::move(backend));
    FPrevious = SetApplication(FApp.get());
    FProbe = std::make_unique<TXProbe>(FServer.DisplayName());
    ASSERT_TRUE(FProbe->Connected());
  }

  void TearDown() override {
    FTimer.reset();
    if (FApp) {
      SetApplication(FPrevious);
      FApp.reset();
    }
  }

  // Runs the loop until Done holds; false when it does not within the wait.
  bool RunUntil(const std::function<bool()>& Done) {
    std::unique_ptr<TTimer> guard = std::make_unique<TTimer>();
    bool expired = false;
    guard->SetInterval(KWaitMs);
    guard->OnTimer = [&expired](TObject*) { expired = true; };
    guard->SetEnabled(true);
    while (!Done() && !expired) FApp->HandleMessage();
    return Done();
  }

  TXvfbServer FServer;
  std::unique_ptr<TApplication> FApp;
  TApplication* FPrevious = nullptr;
  std::unique_ptr<TXProbe> FProbe;
  std::unique_ptr<TTimer> FTimer;
};

TEST_F(X11RuntimeTest, WindowRegionBecomesTheWindowShape) {
  auto form = std::make_unique<TForm>(nullptr);
  form->SetBorderStyle(bsNone);
  form->SetBounds(50, 60, 40, 30);
  form->Show();
  const Window xid = FProbe->WaitForWindowOf(getpid(), KWaitMs);
  ASSERT_NE(xid, static_cast<Window>(None));
  // One rectangle per run of kept pixels in each row, as a skin is cut from its picture: the
  // top corners (5 x 5) and a 10 x 5 hole in the middle are left out.
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  for (int y = 0; y < 30; ++y) {
    std::vector<std::pair<int, int>> runs;
    if (y < 5) {
      runs = {{5, 35}};
    } else if (y >= 10 && y < 15) {
      runs = {{0, 15}, {25, 40}};
    } else {
      runs = {{0, 40}};
    }
    for (const auto& [left, right] : runs) {
      HRGN row = CreateRectRgn(left, y, right, y + 1);
      CombineRgn(region, region, row, RGN_OR);
      DeleteObject(row);
    }
  }
  form->SetWindowRegion(region, true);
  // The server keeps shapes banded: rows with the same runs are one band.
  const std::vector<TRect> expected = {{5, 0, 35, 5}, {0, 5, 40, 10}, {0, 10, 15, 15}, {25, 10, 40, 15}, {0, 15, 40, 30}};
  EXPECT_EQ(FProbe->WaitForShape(xid, expected, KWaitMs), expected);
  form->SetWindowRegion(nullptr, true);
  EXPECT_EQ(FProbe->WaitForShape(xid, {{0, 0, 40, 30}}, KWaitMs), (std::vector<TRect>{{0, 0, 40, 30}}));
}

struct TMoveCase {
  const char* Name;
  bool CancelWithEscape;
  TRect Expected;  // the window afterwards, root coordinates
};

TEST_F(X11RuntimeTest, FollowsThePointerUntilTheButtonComesUp) {
  const TMoveCase cases[] = {
      {"released", false, TRect{150, 130, 270, 210}},
      {"cancelled with Escape", true, TRect{100, 100, 220, 180}},
  };
  for (const TMoveCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto form = std::make_unique<TForm>(nullptr);
    form->SetBorderStyle(bsNone);
    form->SetBounds(100, 100, 120, 80);
    form->Show();
    const Window xid = FProbe->WaitForWindowOf(getpid(), KWaitMs);
    ASSERT_NE(xid, static_cast<Window>(None));

    FProbe->MovePointer(110, 110);
    FProbe->Button(1, true);
    ASSERT_TRUE(RunUntil([this] { return FApp->Input().ShiftState().Contains(ssLeft); }));

    // Inside the move loop only the loop runs: a timer plays the user's part.
    int tick = 0;
    FTimer = std::make_unique<TTimer>();
    FTimer->SetInterval(30);
    FTimer->OnTimer = [&](TObject*) {
      switch (tick++) {
        case 0: FProbe->MovePointer(130, 120); break;
        case 1: FProbe->MovePointer(160, 140); break;
        case 2:
          if (c.CancelWithEscape) {
            FProbe->Key(XK_Escape, true);
            FProbe->Key(XK_Escape, false);
          }
          FProbe->Button(1, false);
          FTimer->SetEnabled(false);
          break;
        default: break;
      }
    };
    FTimer->SetEnabled(true);
    form->Perform(WM_SYSCOMMAND, SC_MOVE + 2, 8);
    EXPECT_EQ(tick, 3) << "the move loop ended before the button came up";

    EXPECT_EQ(FProbe->WaitForGeometry(xid, c.Expected, KWaitMs), c.Expected);
    EXPECT_EQ(form->Left(), c.Expected.Left);
    EXPECT_EQ(form->Top(), c.Expected.Top);
    FTimer.reset();
    form.reset();
    XSync(FProbe->Dpy(), False);
  }
}

}  // namespace
}  // namespace lu::e2e
