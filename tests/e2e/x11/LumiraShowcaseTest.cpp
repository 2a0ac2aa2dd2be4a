// lumira-showcase on a private Xvfb: whichever way its window is closed, the program ends, with
// status 0, while its timers may still be running.
// GoogleTest comes before the X headers, whose macros (None, Bool) break it.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <memory>
#include <string>
#include <vector>

#include "ChildProcess.hpp"
#include "XProbe.hpp"
#include "XvfbServer.hpp"

namespace lu::e2e {
namespace {

constexpr int KWaitMs = 10000;

void PressKey(TXProbe& Probe, unsigned long Keysym) {
  Probe.Key(Keysym, true);
  Probe.Key(Keysym, false);
}

TEST(LumiraShowcaseTest, EndsWhenItsWindowIsClosedAnyWay) {
  TXvfbServer server;
  std::string error;
  ASSERT_TRUE(server.Start({}, error)) << error;
  TXProbe probe(server.DisplayName());
  ASSERT_TRUE(probe.Connected());

  struct Case {
    const char* What;
    void (*Close)(TXProbe&, Window);
  };
  const Case cases[] = {
      {"a close request", [](TXProbe& p, Window w) { p.RequestClose(w); }},
      {"Escape", [](TXProbe& p, Window) { PressKey(p, XK_Escape); }},
      // Space plays: the clock's timer runs when Escape comes.
      {"Escape while playing", [](TXProbe& p, Window) {
         PressKey(p, XK_space);
         PressKey(p, XK_Escape);
       }},
      {"the skin's close button", [](TXProbe& p, Window w) {
         const TRect r = p.Geometry(w);
         p.MovePointer(r.Left + 420, r.Top + 20);  // CloseButton: 408..431 x 8..32
         p.Button(1, true);
         p.Button(1, false);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    TChildProcess showcase({LUMIRA_SHOWCASE_PATH, LUMIRA_SHOWCASE_FORM},
                           std::vector<std::string>{"DISPLAY=" + server.DisplayName()});
    ASSERT_TRUE(showcase.Started());
    const Window window = probe.WaitForWindowOf(showcase.Pid(), KWaitMs);
    ASSERT_NE(window, static_cast<Window>(None)) << "no window; it said: " << showcase.Output();
    XSetInputFocus(probe.Dpy(), window, RevertToParent, CurrentTime);
    c.Close(probe, window);
    const std::optional<int> status = showcase.WaitFor(KWaitMs);
    ASSERT_TRUE(status.has_value()) << "still running after its window was closed";
    EXPECT_EQ(*status, 0) << showcase.Output();
  }
}

}  // namespace
}  // namespace lu::e2e
