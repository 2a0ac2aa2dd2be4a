// lumira-pick-folder on a private Xvfb, driven by real key presses from xdotool: the folder it
// prints, how it cancels, and its arguments.
// GoogleTest comes before the X headers, whose macros (None, Bool) break it.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <filesystem>
#include <memory>

#include "ChildProcess.hpp"
#include "XProbe.hpp"
#include "XvfbServer.hpp"
#include "support/ShellTestSupport.hpp"

namespace lu::e2e {
namespace {

constexpr int KWaitMs = 10000;

class LumiraPickFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(FServer.Start({}, error)) << error;
    FProbe = std::make_unique<TXProbe>(FServer.DisplayName());
    ASSERT_TRUE(FProbe->Connected());
    for (const char* d : {"alpha/inner", "beta", "gamma"}) FDirs.Make(d);
  }

  std::vector<std::string> Env() const { return {"DISPLAY=" + FServer.DisplayName()}; }

  // Starts the picker (in WorkingFolder when given) and waits for its window.
  void Pick(std::vector<std::string> Args, const std::string& WorkingFolder = {}) {
    Args.insert(Args.begin(), LUMIRA_PICK_FOLDER_PATH);
    if (!WorkingFolder.empty()) Args.insert(Args.begin(), {"/bin/sh", "-c", "cd \"$0\" && exec \"$@\"", WorkingFolder});
    FPicker = std::make_unique<TChildProcess>(Args, Env());
    ASSERT_TRUE(FPicker->Started());
    FWindow = FProbe->WaitForWindowOf(FPicker->Pid(), KWaitMs);
    ASSERT_NE(FWindow, static_cast<Window>(None)) << "no window; the picker said: " << FPicker->Output();
  }

  // Presses Keys with xdotool, the pointer resting inside the dialog.
  void Press(const std::vector<std::string>& Keys) {
    const TRect g = FProbe->Geometry(FWindow);
    PressWithPointerAt(TPoint{g.Left + 20, g.Top + 20}, Keys);
  }

  // Presses Keys with xdotool (to the window holding the focus), the pointer resting at Pointer.
  void PressWithPointerAt(TPoint Pointer, const std::vector<std::string>& Keys) {
    std::vector<std::string> argv{"xdotool", "mousemove", std::to_string(Pointer.X), std::to_string(Pointer.Y), "key"};
    argv.insert(argv.end(), Keys.begin(), Keys.end());
    TChildProcess xdotool(argv, Env());
    ASSERT_TRUE(xdotool.Started());
    const std::optional<int> status = xdotool.WaitFor(KWaitMs);
    ASSERT_EQ(status, std::optional<int>(0)) << xdotool.Output();
  }

  int Ended() {
    const std::optional<int> status = FPicker->WaitFor(KWaitMs);
    EXPECT_TRUE(status.has_value()) << "the picker is still running";
    return status.value_or(-1);
  }

  TXvfbServer FServer;
  std::unique_ptr<TXProbe> FProbe;
  test::TTempFolders FDirs;
  std::unique_ptr<TChildProcess> FPicker;
  Window FWindow = None;
};

TEST_F(LumiraPickFolderTest, KeysWalkToAFolderAndEnterPrintsIt) {
  Pick({"--title", "Where to?", "--start", FDirs.Root()});
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(FProbe->StringProperty(FWindow, "_NET_WM_NAME", "UTF8_STRING"), "Browse For Folder");
  // Centred on the screen's work area at its own size.
  const TRect g = FProbe->Geometry(FWindow);
  EXPECT_EQ(g.Width(), 400);
  EXPECT_EQ(g.Left, (KTestScreenWidth - 400) / 2);
  // The start folder is selected: open it, go into it (alpha), open alpha, go into it (inner).
  Press({"Right", "Right", "Right", "Right", "Return"});
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(Ended(), 0) << FPicker->Output();
  EXPECT_EQ(FPicker->Output(), FDirs.Path("alpha/inner") + "\n");
}

TEST_F(LumiraPickFolderTest, TheDialogTakesTheFocusSoKeysReachItWithThePointerElsewhere) {
  // No window manager: the focus follows the pointer unless a window takes it.
  Pick({"--start", FDirs.Root()});
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(FProbe->WaitForFocus(FWindow, KWaitMs)) << "the focus is on " << FProbe->Focus();
  const TRect g = FProbe->Geometry(FWindow);
  const TPoint away{g.Left / 2, g.Top / 2};
  ASSERT_FALSE(g.Contains(away));
  // Open the start folder, into alpha, then down to beta and gamma.
  PressWithPointerAt(away, {"Right", "Right", "Down", "Down", "Return"});
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(Ended(), 0) << FPicker->Output();
  EXPECT_EQ(FPicker->Output(), FDirs.Path("gamma") + "\n");
}

TEST_F(LumiraPickFolderTest, ARelativeStartFolderIsNamedFromTheWorkingFolder) {
  Pick({"--start", "alpha/../beta"}, FDirs.Root());
  ASSERT_FALSE(HasFatalFailure());
  Press({"Return"});
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(Ended(), 0) << FPicker->Output();
  EXPECT_EQ(FPicker->Output(), FDirs.Path("beta") + "\n");
}

TEST_F(LumiraPickFolderTest, DownAndUpMoveAlongTheOpenFolder) {
  Pick({"--start", FDirs.Path("alpha")});
  ASSERT_FALSE(HasFatalFailure());
  Press({"Down", "Down", "Up", "Return"});  // alpha, beta, gamma, back to beta
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(Ended(), 0);
  EXPECT_EQ(FPicker->Output(), FDirs.Path("beta") + "\n");
}

TEST_F(LumiraPickFolderTest, ATypedLetterJumpsToAFolder) {
  Pick({"--start", FDirs.Path("alpha")});
  ASSERT_FALSE(HasFatalFailure());
  Press({"g", "Return"});
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(Ended(), 0);
  EXPECT_EQ(FPicker->Output(), FDirs.Path("gamma") + "\n");
}

// Under --utf8 a typed letter that code page 1252 cannot hold reaches the tree as one whole
// character, so a folder named in Cyrillic is found by its first letter; its path comes back byte
// for byte.
TEST_F(LumiraPickFolderTest, InTheUtf8CodePageATypedCyrillicLetterFindsItsFolder) {
  FDirs.Make("\xD0\xB6\xD1\x83\xD0\xBA");  // "жук"
  Pick({"--utf8", "--title", "Gr\xC3\xB6\xC3\x9F" "e", "--start", FDirs.Path("alpha")});
  ASSERT_FALSE(HasFatalFailure());
  // The letter goes on a key mapped for good: xdotool maps a spare key for the one press and
  // unmaps it at once, which races the picker's reading of the keyboard map.
  ASSERT_TRUE(FProbe->WaitForFocus(FWindow, KWaitMs)) << "the focus is on " << FProbe->Focus();
  FProbe->TypeOnSpareKey(XK_Cyrillic_zhe);
  Press({"Return"});
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(Ended(), 0) << FPicker->Output();
  EXPECT_EQ(FPicker->Output(), FDirs.Path("\xD0\xB6\xD1\x83\xD0\xBA") + "\n");
}

TEST_F(LumiraPickFolderTest, EscapeCancels) {
  Pick({"--start", FDirs.Root()});
  ASSERT_FALSE(HasFatalFailure());
  Press({"Escape"});
  EXPECT_EQ(Ended(), 1);
  EXPECT_EQ(FPicker->Output(), "");
}

TEST_F(LumiraPickFolderTest, ClosedByTheWindowManagerCancels) {
  Pick({});
  ASSERT_FALSE(HasFatalFailure());
  FProbe->RequestClose(FWindow);
  EXPECT_EQ(Ended(), 1);
  EXPECT_EQ(FPicker->Output(), "");
}

TEST_F(LumiraPickFolderTest, AWindowDestroyedByAnotherClientCancels) {
  Pick({"--start", FDirs.Root()});
  ASSERT_FALSE(HasFatalFailure());
  XDestroyWindow(FProbe->Dpy(), FWindow);
  XSync(FProbe->Dpy(), False);
  EXPECT_EQ(Ended(), 1);
}

TEST_F(LumiraPickFolderTest, TheDisplayGoingAwayIsAnErrorNotACancel) {
  Pick({});
  ASSERT_FALSE(HasFatalFailure());
  FProbe.reset();
  FServer.Kill();
  EXPECT_EQ(Ended(), 2);
  EXPECT_NE(FPicker->Output().find("the X display went away"), std::string::npos) << FPicker->Output();
}

TEST_F(LumiraPickFolderTest, BadArgumentsOrNoDisplayExitTwo) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--title"}, std::vector<std::string>{"--bogus"}}) {
    std::vector<std::string> argv{LUMIRA_PICK_FOLDER_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    TChildProcess p(argv, Env());
    EXPECT_EQ(p.WaitFor(KWaitMs), std::optional<int>(2)) << p.Output();
  }
  TChildProcess noDisplay({LUMIRA_PICK_FOLDER_PATH}, {"DISPLAY=:9999"});
  EXPECT_EQ(noDisplay.WaitFor(KWaitMs), std::optional<int>(2));
}

}  // namespace
}  // namespace lu::e2e
