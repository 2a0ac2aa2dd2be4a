// lumira-view.exe on the Win32 back-end, checked through the system's own calls: the region of
// the real window (GetWindowRgn) against the skin's key-colour pixels, the screen's pixels
// against the skin, a drag made with SendInput, and a fade advancing on the real clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "TestForms.hpp"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace lu::e2e {
namespace {

// Long enough for the first window of a fresh Wine prefix, which starts its desktop first.
constexpr ULONGLONG KWaitMs = 30000;
constexpr std::uint32_t KKey = 0xFF00FF;   // clFuchsia, the skin's default key colour
constexpr std::uint32_t KSkin = 0x00FF00;  // what the picture shows elsewhere
constexpr int KWidth = 40;
constexpr int KHeight = 30;

// Keyed out: the top corners (5 x 5 each) and a 10 x 5 hole in the middle.
std::uint32_t SkinPixel(int X, int Y) {
  const bool corner = Y < 5 && (X < 5 || X >= 35);
  const bool hole = Y >= 10 && Y < 15 && X >= 15 && X < 25;
  return corner || hole ? KKey : KSkin;
}

// 0xRRGGBB of a screen pixel.
std::uint32_t ScreenPixel(int X, int Y) {
  HDC screen = GetDC(nullptr);
  const COLORREF c = GetPixel(screen, X, Y);
  ReleaseDC(nullptr, screen);
  return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

// The program under test: the build's own, or another build's (the 64-bit one) named by
// LUMIRA_VIEW_EXE.
std::string ViewExe() {
  const char* other = std::getenv("LUMIRA_VIEW_EXE");
  return other != nullptr && *other != '\0' ? other : LUMIRA_VIEW_EXE;
}

// lumira-view.exe on a form file, ended with the test.
class TView {
 public:
  ~TView() {
    if (FInfo.hProcess != nullptr) {
      TerminateProcess(FInfo.hProcess, 0);
      WaitForSingleObject(FInfo.hProcess, 5000);
      CloseHandle(FInfo.hProcess);
      CloseHandle(FInfo.hThread);
    }
  }

  bool Start(const std::string& FormFile) {
    std::string command = "\"" + ViewExe() + "\" \"" + FormFile + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    return CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &FInfo) != 0;
  }

  bool Running() const { return WaitForSingleObject(FInfo.hProcess, 0) == WAIT_TIMEOUT; }

  // True while the program's thread runs the system's move loop.
  bool InSystemMove() const {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(FInfo.dwThreadId, &info) && (info.flags & GUI_INMOVESIZE) != 0;
  }

  // Waits, up to the deadline, for Done; false when the time ran out or the program ended.
  template <class F>
  bool WaitUntil(F Done) const {
    const ULONGLONG deadline = GetTickCount64() + KWaitMs;
    for (;;) {
      if (Done()) return true;
      if (GetTickCount64() > deadline || !Running()) return Done();
      WaitForSingleObject(FInfo.hProcess, 10);  // returns at once when the program ends
    }
  }

  // The program's visible form window, nullptr until it has one.
  HWND Window() const {
    TSearch search{FInfo.dwProcessId, nullptr};
    EnumWindows(&FindForm, reinterpret_cast<LPARAM>(&search));
    return search.Found;
  }

 private:
  struct TSearch {
    DWORD Pid;
    HWND Found;
  };
  static BOOL CALLBACK FindForm(HWND W, LPARAM P) {
    auto* s = reinterpret_cast<TSearch*>(P);
    DWORD pid = 0;
    GetWindowThreadProcessId(W, &pid);
    char cls[64] = {};
    GetClassNameA(W, cls, sizeof cls);
    if (pid != s->Pid || std::string(cls) != "LumiraForm" || !IsWindowVisible(W)) return TRUE;
    s->Found = W;
    return FALSE;
  }

  PROCESS_INFORMATION FInfo{};
};

class LumiraViewWin32Test : public testing::Test {
 protected:
  void TearDown() override {
    FView.reset();
    if (!FFormFile.empty()) std::remove(FFormFile.c_str());
  }

  // Starts lumira-view.exe on Text and waits for its window.
  void Open(const std::string& Text) {
    FFormFile = (std::filesystem::temp_directory_path() /
                 ("lumira-win32-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++FCount) + ".dfm"))
                    .string();
    std::ofstream(FFormFile, std::ios::binary) << Text;
    FView = std::make_unique<TView>();
    ASSERT_TRUE(FView->Start(FFormFile)) << "cannot start " << ViewExe();
    ASSERT_TRUE(FView->WaitUntil([&] { return (FWindow = FView->Window()) != nullptr; })) << "no window";
  }

  // Opens Text and waits until the window shows Ready at client (X, Y).
  void Show(const std::string& Text, int X, int Y, std::uint32_t Ready) {
    ASSERT_NO_FATAL_FAILURE(Open(Text));
    ASSERT_TRUE(FView->WaitUntil([&] { return ScreenPixel(Origin().x + X, Origin().y + Y) == Ready; }))
        << "the form never showed its picture";
  }

  POINT Origin() const {
    POINT p{0, 0};
    ClientToScreen(FWindow, &p);
    return p;
  }

  RECT Bounds() const {
    RECT r{};
    GetWindowRect(FWindow, &r);
    return r;
  }

  std::unique_ptr<TView> FView;
  std::string FFormFile;
  HWND FWindow = nullptr;
  int FCount = 0;
};

TEST_F(LumiraViewWin32Test, TheWindowRegionIsTheSkinsUnkeyedPixelsAndTheScreenShowsTheSkin) {
  ASSERT_NO_FATAL_FAILURE(Show(SkinFormText(KWidth, KHeight, &SkinPixel), 20, 20, KSkin));
  const RECT r = Bounds();
  EXPECT_EQ(r.right - r.left, KWidth) << "a borderless window the picture's size";
  EXPECT_EQ(r.bottom - r.top, KHeight);
  EXPECT_EQ(GetWindowLongA(FWindow, GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME), 0);

  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  ASSERT_EQ(GetWindowRgn(FWindow, rgn), COMPLEXREGION);
  int wrong = 0;
  for (int y = 0; y < KHeight; ++y) {
    for (int x = 0; x < KWidth; ++x) {
      const bool inside = PtInRegion(rgn, x, y) != 0;
      if (inside != (SkinPixel(x, y) != KKey)) ++wrong;
    }
  }
  DeleteObject(rgn);
  EXPECT_EQ(wrong, 0) << "pixels whose place in the region disagrees with the key colour";

  // Inside, the screen shows the skin; in the keyed-out places it shows what lies behind the
  // window, never the key colour.
  for (int y = 0; y < KHeight; ++y) {
    for (int x = 0; x < KWidth; ++x) {
      const std::uint32_t shown = ScreenPixel(r.left + x, r.top + y);
      if (SkinPixel(x, y) == KKey) {
        ASSERT_NE(shown, KKey) << x << "," << y;
      } else {
        ASSERT_EQ(shown, KSkin) << x << "," << y;
      }
    }
  }
}

// Moves the pointer to a screen point with SendInput, adjusting for the rounding of the absolute
// coordinates (0..65535 across the screen).
void MovePointer(int X, int Y) {
  const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  in.mi.dx = static_cast<LONG>((static_cast<long long>(X) * 65536 + w - 1) / w);
  in.mi.dy = static_cast<LONG>((static_cast<long long>(Y) * 65536 + h - 1) / h);
  SendInput(1, &in, sizeof in);
  POINT p{};
  GetCursorPos(&p);
  if (p.x != X || p.y != Y) SetCursorPos(X, Y);  // the last pixel of rounding, not the test's subject
}

void Button(bool Down) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dwFlags = Down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
  SendInput(1, &in, sizeof in);
}

TEST_F(LumiraViewWin32Test, PressingTheSkinDragsTheWindowThroughTheSystemsMove) {
  ASSERT_NO_FATAL_FAILURE(Show(SkinFormText(KWidth, KHeight, &SkinPixel), 20, 20, KSkin));
  const RECT start = Bounds();
  auto movedBy = [&](int Dx, int Dy) {
    return FView->WaitUntil([&] {
      const RECT now = Bounds();
      return now.left == start.left + Dx && now.top == start.top + Dy;
    });
  };
  MovePointer(start.left + 20, start.top + 20);
  Button(true);
  // A hand pauses between pressing and moving: the press has reached the skin, which handed the
  // move to the system, before the pointer goes anywhere.
  ASSERT_TRUE(FView->WaitUntil([&] { return FView->InSystemMove(); })) << "the press started no system move";
  MovePointer(start.left + 50, start.top + 40);
  EXPECT_TRUE(movedBy(30, 20)) << "at " << Bounds().left << "," << Bounds().top;
  MovePointer(start.left + 80, start.top + 60);
  EXPECT_TRUE(movedBy(60, 40)) << "at " << Bounds().left << "," << Bounds().top;
  Button(false);
  EXPECT_TRUE(FView->WaitUntil([&] { return !FView->InSystemMove(); })) << "the release did not end the move";
  EXPECT_TRUE(movedBy(60, 40));
  // The skin came along: the screen shows it at the new place.
  EXPECT_TRUE(FView->WaitUntil([&] { return ScreenPixel(start.left + 80, start.top + 60) == KSkin; }));
  EXPECT_TRUE(FView->Running());
}

TEST_F(LumiraViewWin32Test, AFadeAdvancesOnTheRealClock) {
  // Red to blue in 50 steps of 40 ms: two seconds of fade driven by the control's own timer,
  // which the back-end's wait in MsgWaitForMultipleObjects wakes for.
  TFadeForm fade;
  fade.States = 50;
  ASSERT_NO_FATAL_FAILURE(Open(FadeFormText(fade)));
  std::vector<std::uint32_t> seen;
  const bool reached = FView->WaitUntil([&] {
    const std::uint32_t p = ScreenPixel(Origin().x + 20, Origin().y + 20);
    if (p != 0 && (seen.empty() || seen.back() != p)) seen.push_back(p);
    return p == 0x0000FF;
  });
  EXPECT_TRUE(reached) << "the fade did not reach its target";
  // Every frame of a cross-fade between pure red and pure blue has no green and red + blue = 255
  // (give or take rounding).
  int between = 0;
  for (const std::uint32_t p : seen) {
    const int r = static_cast<int>(p >> 16), g = static_cast<int>((p >> 8) & 0xFF), b = static_cast<int>(p & 0xFF);
    EXPECT_EQ(g, 0) << std::hex << p;
    EXPECT_NEAR(r + b, 255, 1) << std::hex << p;
    if (r > 0 && b > 0) ++between;
  }
  EXPECT_GE(between, 2) << "the fade jumped instead of stepping";
  ASSERT_FALSE(seen.empty());
  EXPECT_GT(seen.front() >> 16, 0x80u) << "the first frame shown is near the start picture";
}

}  // namespace
}  // namespace lu::e2e
