// lumira-view on a private Xvfb: the window it shows, what it tells the window manager, how it
// ends, and how it fails.
// GoogleTest comes before the X headers, whose macros (None, Bool) break it.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>

#include "ChildProcess.hpp"
#include "TestForms.hpp"
#include "XProbe.hpp"
#include "XvfbServer.hpp"
#include "platform/backends/x11/X11WindowHints.hpp"

namespace lu::e2e {
namespace {

constexpr int KWaitMs = 10000;
const std::string KForms = LUMIRA_X11_FORMS_DIR;

class LumiraViewTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(FServer.Start({}, error)) << error;
    FProbe = std::make_unique<TXProbe>(FServer.DisplayName());
    ASSERT_TRUE(FProbe->Connected());
  }

  // Starts lumira-view on Form (after Option, when given) and waits for its window.
  void View(const std::string& Form, const std::string& Option = {}) {
    std::vector<std::string> args{LUMIRA_VIEW_PATH};
    if (!Option.empty()) args.push_back(Option);
    args.push_back(Form);
    FView = std::make_unique<TChildProcess>(args,
                                            std::vector<std::string>{"DISPLAY=" + FServer.DisplayName()});
    ASSERT_TRUE(FView->Started());
    FWindow = FProbe->WaitForWindowOf(FView->Pid(), KWaitMs);
    ASSERT_NE(FWindow, static_cast<Window>(None)) << "no window; lumira-view said: " << FView->Output();
  }

  std::uint32_t SettledPixel(int X, int Y, std::uint32_t Want) {
    return FProbe->WaitForPixel(FWindow, X, Y, [Want](std::uint32_t p) { return p == Want; }, KWaitMs);
  }

  void AskToClose() { FProbe->RequestClose(FWindow); }

  TXvfbServer FServer;
  std::unique_ptr<TXProbe> FProbe;
  std::unique_ptr<TChildProcess> FView;
  Window FWindow = None;
};

TEST_F(LumiraViewTest, ShowsTheFormWhereItSaysAndEndsWhenClosed) {
  View(KForms + "/red.dfm");
  ASSERT_FALSE(HasFatalFailure());
  // The window is the client area: no frame is drawn by us, and none by a window manager here.
  EXPECT_EQ(FProbe->Geometry(FWindow), (TRect{40, 30, 160, 110}));
  for (const TPoint p : {TPoint{0, 0}, TPoint{119, 0}, TPoint{0, 79}, TPoint{119, 79}, TPoint{60, 40}}) {
    EXPECT_EQ(SettledPixel(p.X, p.Y, 0xFF0000), 0xFF0000u) << "clRed at " << p.X << "," << p.Y;
  }
  EXPECT_EQ(FProbe->StringProperty(FWindow, "_NET_WM_NAME", "UTF8_STRING"), "Red");
  const std::vector<long> hints = FProbe->LongProperty(FWindow, "_MOTIF_WM_HINTS", "_MOTIF_WM_HINTS");
  ASSERT_EQ(hints.size(), 5u);
  EXPECT_NE(hints[2] & long(MWM_DECOR_TITLE), 0) << "a single border has a title bar";

  AskToClose();
  const std::optional<int> status = FView->WaitFor(KWaitMs);
  ASSERT_TRUE(status.has_value()) << "still running after the close request";
  EXPECT_EQ(*status, 0) << FView->Output();
}

// Under --utf8 the title is the caption's characters: UTF-8 for _NET_WM_NAME, Latin-1 with '?'
// for what Latin-1 lacks in WM_NAME.
TEST_F(LumiraViewTest, Utf8CodePageTitlesTheWindowWithTheCaptionsCharacters) {
  View(KForms + "/intl.dfm", "--utf8");
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(FProbe->StringProperty(FWindow, "_NET_WM_NAME", "UTF8_STRING"), "Gr\xC3\xB6\xC3\x9F" "e \xCE\xA9\xD0\x96");
  EXPECT_EQ(FProbe->StringProperty(FWindow, "WM_NAME", "STRING"), "Gr\xF6\xDF" "e ??");
  AskToClose();
  const std::optional<int> status = FView->WaitFor(KWaitMs);
  ASSERT_TRUE(status.has_value()) << "still running after the close request";
  EXPECT_EQ(*status, 0) << FView->Output();
}

TEST_F(LumiraViewTest, BorderlessFormIsUndecoratedAndCentredOnTheDesktop) {
  View(KForms + "/skin.dfm");
  ASSERT_FALSE(HasFatalFailure());
  const std::vector<long> hints = FProbe->LongProperty(FWindow, "_MOTIF_WM_HINTS", "_MOTIF_WM_HINTS");
  ASSERT_EQ(hints.size(), 5u);
  EXPECT_EQ(hints[0], long(MWM_HINTS_FUNCTIONS | MWM_HINTS_DECORATIONS));
  EXPECT_EQ(hints[1], long(MWM_FUNC_MOVE));
  EXPECT_EQ(hints[2], 0);
  // 200 x 100 in the middle of the 800 x 600 screen, which is the work area without a manager.
  EXPECT_EQ(FProbe->Geometry(FWindow), (TRect{300, 250, 500, 350}));
  EXPECT_EQ(SettledPixel(0, 0, 0x0000FF), 0x0000FFu) << "clBlue";
  EXPECT_EQ(SettledPixel(199, 99, 0x0000FF), 0x0000FFu);
}

TEST_F(LumiraViewTest, DesktopCentreIsTheCentreOfTheWorkArea) {
  // A window manager that keeps a 100-pixel panel at the top and the left.
  const long area[] = {100, 100, 700, 500};
  XChangeProperty(FProbe->Dpy(), FProbe->Root(), FProbe->AtomOf("_NET_WORKAREA"), FProbe->AtomOf("CARDINAL"), 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(area), 4);
  XSync(FProbe->Dpy(), False);
  View(KForms + "/skin.dfm");
  ASSERT_FALSE(HasFatalFailure());
  // 100 + (700 - 200) / 2 = 350 across, 100 + (500 - 100) / 2 = 300 down.
  EXPECT_EQ(FProbe->Geometry(FWindow), (TRect{350, 300, 550, 400}));
}

TEST_F(LumiraViewTest, EndsCleanlyWhenTheServerGoesAway) {
  View(KForms + "/red.dfm");
  ASSERT_FALSE(HasFatalFailure());
  FServer.Kill();
  const std::optional<int> status = FView->WaitFor(KWaitMs);
  ASSERT_TRUE(status.has_value()) << "still running without a server";
  EXPECT_EQ(*status, 1) << "an exit, not a crash: " << FView->Output();
  EXPECT_EQ(FView->Output(),
            "lumira: lost the connection to the X server\nlumira-view: the X display went away\n");
}

TEST_F(LumiraViewTest, FadeAdvancesOnTheRealClock) {
  // Red to blue in 50 steps of 40 ms: two seconds of fade driven by the control's own timer.
  TFadeForm fade;
  fade.States = 50;
  char path[] = "/tmp/lumira-fade-XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  const std::string formFile = path;
  std::ofstream(formFile) << FadeFormText(fade);
  View(formFile);
  std::remove(formFile.c_str());
  ASSERT_FALSE(HasFatalFailure());

  // Nothing but time moves the fade on. Every frame of a cross-fade between pure red and pure
  // blue has no green and red + blue = 255 (give or take rounding); the last one is the target.
  std::vector<std::uint32_t> seen;
  const std::uint32_t last = FProbe->WaitForPixel(
      FWindow, 20, 20,
      [&seen](std::uint32_t p) {
        if (p != 0 && (seen.empty() || seen.back() != p)) seen.push_back(p);
        return p == 0x0000FF;
      },
      KWaitMs);
  EXPECT_EQ(last, 0x0000FFu) << "the fade did not reach its target";
  int between = 0;
  for (const std::uint32_t p : seen) {
    const int r = static_cast<int>(p >> 16);
    const int g = static_cast<int>((p >> 8) & 0xFF);
    const int b = static_cast<int>(p & 0xFF);
    EXPECT_EQ(g, 0) << std::hex << p;
    EXPECT_NEAR(r + b, 255, 1) << std::hex << p;
    if (r > 0 && b > 0) ++between;
  }
  EXPECT_GE(between, 2) << "the fade jumped instead of stepping";
  ASSERT_FALSE(seen.empty());
  EXPECT_GT(seen.front() >> 16, 0x80u) << "the first frame shown is near the start picture";
}

struct TFailureCase {
  const char* Name;
  std::string Form;
  bool WithDisplay;
  const char* MessageStart;
};

TEST_F(LumiraViewTest, FailuresExitOneWithOneLine) {
  const TFailureCase cases[] = {
      {"missing file", KForms + "/no-such-form.dfm", true, "lumira-view: "},
      {"unreadable form", KForms + "/broken.dfm", true, "lumira-view: "},
      {"no display", KForms + "/red.dfm", false, "lumira-view: cannot open the X display"},
  };
  for (const TFailureCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // An unused display number stands for a machine without a display.
    const std::string display = c.WithDisplay ? FServer.DisplayName() : ":189";
    TChildProcess view({LUMIRA_VIEW_PATH, c.Form}, {"DISPLAY=" + display});
    const std::optional<int> status = view.WaitFor(KWaitMs);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 1);
    const std::string out = view.Output();
    EXPECT_EQ(out.rfind(c.MessageStart, 0), 0u) << out;
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.find('\n'), out.size() - 1) << "one line: " << out;
  }
}

}  // namespace
}  // namespace lu::e2e
