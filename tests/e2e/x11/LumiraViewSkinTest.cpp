// lumira-view on a skinned form (TLuImgForm): the window takes the picture's shape, and pressing
// the skin drags the window with the real pointer.
// GoogleTest comes before the X headers, whose macros (None, Bool) break it.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>

#include "ChildProcess.hpp"
#include "TestForms.hpp"
#include "XProbe.hpp"
#include "XvfbServer.hpp"

namespace lu::e2e {
namespace {

constexpr int KWaitMs = 10000;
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

class LumiraViewSkinTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(FServer.Start({}, error)) << error;
    FProbe = std::make_unique<TXProbe>(FServer.DisplayName());
    ASSERT_TRUE(FProbe->Connected());
    char path[] = "/tmp/lumira-skin-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    FFormFile = path;
    std::ofstream(FFormFile) << SkinFormText(KWidth, KHeight, &SkinPixel);
    FView = std::make_unique<TChildProcess>(std::vector<std::string>{LUMIRA_VIEW_PATH, FFormFile},
                                            std::vector<std::string>{"DISPLAY=" + FServer.DisplayName()});
    FWindow = FProbe->WaitForWindowOf(FView->Pid(), KWaitMs);
    ASSERT_NE(FWindow, static_cast<Window>(None)) << "no window; lumira-view said: " << FView->Output();
    // The skin is painted once the picture is on screen.
    ASSERT_EQ(FProbe->WaitForPixel(FWindow, 20, 20, [](std::uint32_t p) { return p == KSkin; }, KWaitMs), KSkin);
  }

  void TearDown() override {
    if (!FFormFile.empty()) std::remove(FFormFile.c_str());
  }

  TXvfbServer FServer;
  std::unique_ptr<TXProbe> FProbe;
  std::string FFormFile;
  std::unique_ptr<TChildProcess> FView;
  Window FWindow = None;
};

TEST_F(LumiraViewSkinTest, WindowShapeIsThePicturesUnkeyedPixels) {
  // Worked out from SkinPixel, in the banded form the server keeps shapes in: rows that carry
  // the same runs are one band.
  const std::vector<TRect> expected = {
      {5, 0, 35, 5},                     // between the corners
      {0, 5, 40, 10},                    // full rows
      {0, 10, 15, 15}, {25, 10, 40, 15},  // either side of the hole
      {0, 15, 40, 30},                   // full rows to the bottom
  };
  EXPECT_EQ(FProbe->WaitForShape(FWindow, expected, KWaitMs), expected);
  // Borderless, no icons, the picture's size, centred on the 800 x 600 desktop.
  EXPECT_EQ(FProbe->Geometry(FWindow), (TRect{380, 285, 420, 315}));
  const std::vector<long> hints = FProbe->LongProperty(FWindow, "_MOTIF_WM_HINTS", "_MOTIF_WM_HINTS");
  ASSERT_EQ(hints.size(), 5u);
  EXPECT_EQ(hints[2], 0) << "no decorations";
}

TEST_F(LumiraViewSkinTest, PressingTheSkinDragsTheWindow) {
  const TRect start = FProbe->Geometry(FWindow);
  FProbe->MovePointer(start.Left + 20, start.Top + 20);
  FProbe->Button(1, true);
  FProbe->MovePointer(start.Left + 50, start.Top + 40);
  FProbe->MovePointer(start.Left + 80, start.Top + 60);
  const TRect moved = OffsetRect(start, 60, 40);
  EXPECT_EQ(FProbe->WaitForGeometry(FWindow, moved, KWaitMs), moved) << "the window follows the held button";
  FProbe->Button(1, false);
  EXPECT_FALSE(FView->Poll().has_value()) << "lumira-view ended: " << FView->Output();
}

// Starts a drag that follows the held button: the window has moved by (30, 20).
void StartDrag(TXProbe& Probe, Window W) {
  const TRect start = Probe.Geometry(W);
  Probe.MovePointer(start.Left + 20, start.Top + 20);
  Probe.Button(1, true);
  Probe.MovePointer(start.Left + 50, start.Top + 40);
  const TRect moved = OffsetRect(start, 30, 20);
  ASSERT_EQ(Probe.WaitForGeometry(W, moved, KWaitMs), moved) << "the drag did not start";
}

TEST_F(LumiraViewSkinTest, EscapeClosesTheBorderlessForm) {
  XSetInputFocus(FProbe->Dpy(), FWindow, RevertToParent, CurrentTime);
  FProbe->Key(XK_Escape, true);
  FProbe->Key(XK_Escape, false);
  EXPECT_EQ(FView->WaitFor(KWaitMs), 0) << "Escape did not close it: " << FView->Output();
}

TEST_F(LumiraViewSkinTest, ACloseRequestDuringADragClosesTheWindow) {
  ASSERT_NO_FATAL_FAILURE(StartDrag(*FProbe, FWindow));
  FProbe->RequestClose(FWindow);  // the button still held
  EXPECT_EQ(FView->WaitFor(KWaitMs), 0) << "lumira-view did not close: " << FView->Output();
  FProbe->Button(1, false);
}

TEST_F(LumiraViewSkinTest, ADragWhoseReleaseIsLostEndsAndTheWindowStillCloses) {
  ASSERT_NO_FATAL_FAILURE(StartDrag(*FProbe, FWindow));
  // The release goes elsewhere while the window is unmapped, which also ends its grab.
  FProbe->Unmap(FWindow);
  FProbe->Button(1, false);
  FProbe->Map(FWindow);
  ASSERT_EQ(FProbe->WaitForPixel(FWindow, 20, 20, [](std::uint32_t p) { return p == KSkin; }, KWaitMs), KSkin);
  FProbe->MovePointer(5, 200);
  FProbe->RequestClose(FWindow);
  EXPECT_EQ(FView->WaitFor(KWaitMs), 0) << "lumira-view did not close: " << FView->Output();
}

}  // namespace
}  // namespace lu::e2e
