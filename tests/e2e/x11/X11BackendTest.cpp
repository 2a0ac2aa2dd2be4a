// The X11 back-end against a real server (a private Xvfb), without the runtime: what it shows,
// what it tells the window manager, and what input it reports.
// GoogleTest comes before the X headers, whose macros (None, Bool) break it.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <memory>

#include "XProbe.hpp"
#include "XvfbServer.hpp"
#include "platform/backends/x11/X11Backend.hpp"
#include "support/CodePageScope.hpp"
#include "platform/backends/x11/X11WindowHints.hpp"
#include "platform/graphics/Bitmap.hpp"

namespace lu::e2e {
namespace {

constexpr int KWaitMs = 10000;
constexpr std::uint32_t KRed = 0xFF0000;
constexpr std::uint32_t KBlue = 0x0000FF;
constexpr std::uint32_t KGreen = 0x00FF00;

// Reads the probe's events until a client message of Type (what a window manager would be sent),
// giving up after 100 others.
bool NextClientMessage(Display* D, Atom Type, XEvent& M) {
  for (int i = 0; i < 100; ++i) {
    XNextEvent(D, &M);
    if (M.type == ClientMessage && M.xclient.message_type == Type) return true;
  }
  return false;
}

void Fill(TBitmap& B, const TRect& R, std::uint32_t Rgb) {
  for (int y = R.Top; y < R.Bottom; ++y) {
    for (int x = R.Left; x < R.Right; ++x) {
      std::uint8_t* p = B.ScanLine(y) + x * B.BytesPerPixel();
      p[0] = static_cast<std::uint8_t>(Rgb);
      p[1] = static_cast<std::uint8_t>(Rgb >> 8);
      p[2] = static_cast<std::uint8_t>(Rgb >> 16);
    }
  }
}

class X11BackendTest : public testing::Test {
 protected:
  // Starts the server with ServerArgs and connects the back-end and the probe to it.
  void Connect(const std::vector<std::string>& ServerArgs = {}, const TX11Options& Options = {}) {
    std::string error;
    ASSERT_TRUE(FServer.Start(ServerArgs, error)) << error;
    FBackend = TX11Backend::Open(FServer.DisplayName().c_str(), error, Options);
    ASSERT_NE(FBackend, nullptr) << error;
    FProbe = std::make_unique<TXProbe>(FServer.DisplayName());
    ASSERT_TRUE(FProbe->Connected());
  }

  // Creates and shows a window and waits until the server shows it.
  TWindowId Show(const TRect& Bounds, TFormBorderStyle Style = bsNone, const std::string& Caption = "Test",
                 TBorderIcons Icons = {biSystemMenu, biMinimize, biMaximize}) {
    TWindowDesc desc;
    desc.BorderIcons = Icons;
    desc.Bounds = Bounds;
    desc.Caption = Caption;
    desc.BorderStyle = Style;
    const TWindowId id = FBackend->CreateWindow(desc);
    EXPECT_NE(id, 0u);
    FBackend->ShowWindow(id, true);
    Pump();
    FXid = FProbe->WaitForWindowOf(getpid(), KWaitMs);
    EXPECT_NE(FXid, static_cast<Window>(None));
    return id;
  }

  // A 100 x 100 window with the pointer over it and the keyboard focus, its focus-in consumed.
  TWindowId ShowFocused() {
    const TWindowId id = Show(TRect{0, 0, 100, 100});
    FProbe->MovePointer(50, 50);
    XSetInputFocus(FProbe->Dpy(), FXid, RevertToParent, CurrentTime);
    XSync(FProbe->Dpy(), False);
    TBackendEvent e;
    EXPECT_TRUE(NextEventOf(bekFocusIn, e));
    EXPECT_EQ(e.Window, id);
    return id;
  }

  // Lets the back-end handle what the server sent; returns the events it reported.
  std::vector<TBackendEvent> Pump() {
    std::vector<TBackendEvent> events;
    TBackendEvent e;
    while (FBackend->WaitEvent(e, 0) == wrEvent) events.push_back(e);
    return events;
  }

  // Makes the server handle every request the back-end sent so far (querying the pointer is a
  // round trip), so what the probe reads next already shows them.
  void SyncBackend() { (void)FBackend->CursorPos(); }

  // Waits for the next reported event of Kind, skipping others; false when none comes.
  bool NextEventOf(TBackendEventKind Kind, TBackendEvent& Out) {
    for (int i = 0; i < 64; ++i) {
      if (FBackend->WaitEvent(Out, KWaitMs) != wrEvent) return false;
      if (Out.Kind == Kind) return true;
    }
    return false;
  }

  std::uint32_t PixelSettlingOn(int X, int Y, std::uint32_t Want) {
    return FProbe->WaitForPixel(FXid, X, Y, [Want](std::uint32_t p) { return p == Want; }, KWaitMs,
                                [this] { Pump(); });
  }

  TXvfbServer FServer;
  std::unique_ptr<TX11Backend> FBackend;
  std::unique_ptr<TXProbe> FProbe;
  Window FXid = None;
};

class X11BackendPresentTest : public X11BackendTest, public testing::WithParamInterface<bool> {};

TEST_P(X11BackendPresentTest, ShowsTheSurfaceAndOnlyTheDirtyPartOfLaterPaints) {
  const bool withShm = GetParam();
  TX11Options options;
  options.UseSharedMemory = withShm;
  Connect({}, options);
  ASSERT_FALSE(HasFatalFailure());
  const TWindowId id = Show(TRect{10, 20, 110, 80});
  TBitmap surface(100, 60, pf24bit);
  Fill(surface, TRect{0, 0, 50, 60}, KRed);
  Fill(surface, TRect{50, 0, 100, 60}, KBlue);
  FBackend->Present(id, surface, TRect{0, 0, 100, 60});
  EXPECT_EQ(PixelSettlingOn(0, 0, KRed), KRed);
  EXPECT_EQ(PixelSettlingOn(49, 59, KRed), KRed);
  EXPECT_EQ(PixelSettlingOn(50, 0, KBlue), KBlue);
  EXPECT_EQ(PixelSettlingOn(99, 59, KBlue), KBlue);

  // The whole surface turns green, but only the top-left quarter is said to be dirty.
  Fill(surface, TRect{0, 0, 100, 60}, KGreen);
  FBackend->Present(id, surface, TRect{0, 0, 50, 30});
  EXPECT_EQ(PixelSettlingOn(49, 29, KGreen), KGreen);
  EXPECT_EQ(FProbe->PixelAt(FXid, 49, 30), KRed);
  EXPECT_EQ(FProbe->PixelAt(FXid, 50, 29), KBlue);
}

INSTANTIATE_TEST_SUITE_P(SharedMemory, X11BackendPresentTest, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& I) { return I.param ? "Shm" : "NoShm"; });

TEST_F(X11BackendTest, ExposeRepaintsWhatWasPresentedWithoutAPresent) {
  Connect();
  ASSERT_FALSE(HasFatalFailure());
  const TWindowId id = Show(TRect{0, 0, 120, 90});
  TBitmap surface(120, 90, pf24bit);
  Fill(surface, TRect{0, 0, 120, 90}, KRed);
  FBackend->Present(id, surface, TRect{0, 0, 120, 90});
  ASSERT_EQ(PixelSettlingOn(60, 45, KRed), KRed);

  // The surface changes without being presented; another window covers ours and goes away.
  Fill(surface, TRect{0, 0, 120, 90}, KGreen);
  Display* d = FProbe->Dpy();
  const Window cover = XCreateSimpleWindow(d, FProbe->Root(), 0, 0, 200, 200, 0, 0, 0x123456);
  XMapRaised(d, cover);
  XSync(d, False);
  // Read from the root: what a covered window holds is not defined.
  EXPECT_EQ(FProbe->WaitForPixel(FProbe->Root(), 60, 45, [](std::uint32_t p) { return p == 0x123456; }, KWaitMs),
            0x123456u);
  XDestroyWindow(d, cover);
  XSync(d, False);
  // What was shown comes back; the unpresented green does not.
  EXPECT_EQ(PixelSettlingOn(60, 45, KRed), KRed);
  EXPECT_EQ(PixelSettlingOn(119, 89, KRed), KRed);
}

TEST_F(X11BackendTest, UndecoratedWindowHasNoFrameHintsAndTheFormsGeometry) {
  Connect();
  ASSERT_FALSE(HasFatalFailure());
  Show(TRect{30, 40, 230, 190}, bsNone, "Sk\xE9n \x80", {});  // as the form skin leaves a form
  const std::vector<long> hints = FProbe->LongProperty(FXid, "_MOTIF_WM_HINTS", "_MOTIF_WM_HINTS");
  ASSERT_EQ(hints.size(), 5u);
  EXPECT_EQ(hints[0], long(MWM_HINTS_FUNCTIONS | MWM_HINTS_DECORATIONS));
  EXPECT_EQ(hints[1], long(MWM_FUNC_MOVE));
  EXPECT_EQ(hints[2], 0) << "no decorations";
  const TRect g = FProbe->Geometry(FXid);
  EXPECT_EQ(g, (TRect{30, 40, 230, 190}));
  EXPECT_EQ(FProbe->StringProperty(FXid, "_NET_WM_NAME", "UTF8_STRING"), "Sk\xC3\xA9n \xE2\x82\xAC");
  EXPECT_EQ(FProbe->StringProperty(FXid, "WM_NAME", "STRING"), "Sk\xE9n ?");
  const std::vector<long> protocols = FProbe->LongProperty(FXid, "WM_PROTOCOLS", "ATOM");
  ASSERT_EQ(protocols.size(), 1u);
  EXPECT_EQ(static_cast<Atom>(protocols[0]), FProbe->AtomOf("WM_DELETE_WINDOW"));
  XSizeHints size{};
  long supplied = 0;
  ASSERT_TRUE(XGetWMNormalHints(FProbe->Dpy(), FXid, &size, &supplied));
  EXPECT_TRUE(size.flags & PMinSize);
  EXPECT_EQ(size.min_width, 200);
  EXPECT_EQ(size.max_height, 150);
}

TEST_F(X11BackendTest, BoundsChangesMoveAndResizeTheWindow) {
  Connect();
  ASSERT_FALSE(HasFatalFailure());
  const TWindowId id = Show(TRect{0, 0, 50, 50}, bsSizeable);
  FBackend->SetWindowBounds(id, TRect{100, 120, 300, 220});
  SyncBackend();
  EXPECT_EQ(FProbe->Geometry(FXid), (TRect{100, 120, 300, 220}));
  const std::vector<long> hints = FProbe->LongProperty(FXid, "_MOTIF_WM_HINTS", "_MOTIF_WM_HINTS");
  ASSERT_EQ(hints.size(), 5u);
  EXPECT_NE(hints[2] & long(MWM_DECOR_TITLE), 0) << "a bordered style keeps its title bar";
}

TEST_F(X11BackendTest, ShapeIsTheRegionsRectangles) {
  Connect();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(FBackend->CanShape());
  const TWindowId id = Show(TRect{0, 0, 16, 9});
  // A frame of a window: top band with two spans, a full row, then a single span further down.
  const std::vector<TRect> rects = {{0, 0, 4, 2}, {12, 0, 16, 2}, {0, 2, 16, 3}, {4, 8, 9, 9}};
  ASSERT_TRUE(FBackend->SetWindowShape(id, rects, true));
  SyncBackend();
  EXPECT_EQ(FProbe->BoundingShape(FXid), rects);
  ASSERT_TRUE(FBackend->SetWindowShape(id, {}, false));
  SyncBackend();
  EXPECT_EQ(FProbe->BoundingShape(FXid), (std::vector<TRect>{{0, 0, 16, 9}}));
}

TEST_F(X11BackendTest, WithoutTheShapeExtensionWindowsStayRectangularAndItIsSaidOnce) {
  // Xvfb cannot be started without the extension; the back-end is told to act as if it were.
  TX11Options options;
  options.UseShape = false;
  Connect({}, options);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_FALSE(FBackend->CanShape());
  const TWindowId id = Show(TRect{0, 0, 20, 20});
  testing::internal::CaptureStderr();
  EXPECT_FALSE(FBackend->SetWindowShape(id, {{0, 0, 5, 5}}, true));
  EXPECT_FALSE(FBackend->SetWindowShape(id, {{0, 0, 6, 6}}, true));
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said, "lumira: the X server has no Shape extension; windows keep their rectangular shape\n");
  EXPECT_EQ(FProbe->Geometry(FXid), (TRect{0, 0, 20, 20}));
}

TEST_F(X11BackendTest, ScreenAndWorkAreaComeFromTheServerAndTheWindowManager) {
  Connect();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(FBackend->ScreenSize(), (TSize{KTestScreenWidth, KTestScreenHeight}));
  // No window manager runs: the whole screen is the work area.
  EXPECT_EQ(FBackend->WorkArea(), (TRect{0, 0, KTestScreenWidth, KTestScreenHeight}));

  Display* d = FProbe->Dpy();
  const long areas[] = {0, 24, 800, 552, 10, 0, 700, 600};
  XChangeProperty(d, FProbe->Root(), FProbe->AtomOf("_NET_WORKAREA"), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(areas), 8);
  XSync(d, False);
  EXPECT_EQ(FBackend->WorkArea(), (TRect{0, 24, 800, 576}));
  const long desktop = 1;
  XChangeProperty(d, FProbe->Root(), FProbe->AtomOf("_NET_CURRENT_DESKTOP"), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&desktop), 1);
  XSync(d, False);
  EXPECT_EQ(FBackend->WorkArea(), (TRect{10, 0, 710, 600}));
  // A work area reaching past the screen is cut to it.
  const long huge[] = {-5, 0, 5000, 5000};
  XChangeProperty(d, FProbe->Root(), FProbe->AtomOf("_NET_WORKAREA"), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(huge), 4);
  XDeleteProperty(d, FProbe->Root(), FProbe->AtomOf("_NET_CURRENT_DESKTOP"));
  XSync(d, False);
  EXPECT_EQ(FBackend->WorkArea(), (TRect{0, 0, 800, 600}));
}

TEST_F(X11BackendTest, PointerInputIsReportedInScreenCoordinates) {
  Connect();
  ASSERT_FALSE(HasFatalFailure());
  const TWindowId id = Show(TRect{100, 50, 300, 250});
  Pump();
  TBackendEvent e;
  FProbe->MovePointer(150, 70);
  ASSERT_TRUE(NextEventOf(bekEnter, e));
  EXPECT_EQ(e.Window, id);
  Pump();
  FProbe->MovePointer(160, 90);
  ASSERT_TRUE(NextEventOf(bekMouseMove, e));
  EXPECT_EQ(e.ScreenPos, (TPoint{160, 90}));
  EXPECT_EQ(FBackend->CursorPos(), (TPoint{160, 90}));

  struct TButtonCase {
    unsigned XButton;
    TMouseButton Button;
    TShiftStateItem Held;
  };
  for (const TButtonCase& c : {TButtonCase{1, mbLeft, ssLeft}, TButtonCase{2, mbMiddle, ssMiddle},
                               TButtonCase{3, mbRight, ssRight}}) {
    SCOPED_TRACE(c.XButton);
    FProbe->Button(c.XButton, true);
    ASSERT_TRUE(NextEventOf(bekButtonDown, e));
    EXPECT_EQ(e.Button, c.Button);
    EXPECT_TRUE(e.Shift.Contains(c.Held)) << "the pressed button is held";
    EXPECT_EQ(e.ScreenPos, (TPoint{160, 90}));
    FProbe->Button(c.XButton, false);
    ASSERT_TRUE(NextEventOf(bekButtonUp, e));
    EXPECT_EQ(e.Button, c.Button);
    EXPECT_FALSE(e.Shift.Contains(c.Held)) << "the released button is no longer held";
  }
  FProbe->Button(4, true);
  FProbe->Button(4, false);
  ASSERT_TRUE(NextEventOf(bekWheel, e));
  EXPECT_EQ(e.WheelDelta, 120);
  FProbe->Button(5, true);
  FProbe->Button(5, false);
  ASSERT_TRUE(NextEventOf(bekWheel, e));
  EXPECT_EQ(e.WheelDelta, -120);
  SyncBackend();  // the notch's release has reached us too, so a second event would be queued now
  EXPECT_EQ(FBackend->WaitEvent(e, 0), wrTimeout) << "a wheel notch is one event";

  FProbe->MovePointer(5, 5);
  ASSERT_TRUE(NextEventOf(bekLeave, e));
  EXPECT_EQ(e.Window, id);
  FBackend->SetCursorPos(TPoint{200, 100});
  FProbe->MovePointer(200, 100);  // the probe's own view of the pointer agrees
  EXPECT_EQ(FBackend->CursorPos(), (TPoint{200, 100}));
}

TEST_F(X11BackendTest, KeysAndFocusAreReported) {
  Connect();
  ASSERT_FALSE(HasFatalFailure());
  const TWindowId id = ShowFocused();
  ASSERT_FALSE(HasFatalFailure());
  TBackendEvent e;

  FProbe->Key(XK_space, true);
  ASSERT_TRUE(NextEventOf(bekKeyDown, e));
  EXPECT_EQ(e.Key, VK_SPACE);
  ASSERT_TRUE(NextEventOf(bekChar, e));
  EXPECT_EQ(e.Char, ' ');
  FProbe->Key(XK_space, false);
  ASSERT_TRUE(NextEventOf(bekKeyUp, e));
  EXPECT_EQ(e.Key, VK_SPACE);

  FProbe->Key(XK_Shift_L, true);
  FProbe->Key(XK_a, true);
  ASSERT_TRUE(NextEventOf(bekKeyDown, e));
  EXPECT_EQ(e.Key, VK_SHIFT);
  ASSERT_TRUE(NextEventOf(bekKeyDown, e));
  EXPECT_EQ(e.Key, 'A');
  EXPECT_TRUE(e.Shift.Contains(ssShift));
  ASSERT_TRUE(NextEventOf(bekChar, e));
  EXPECT_EQ(e.Char, 'A');
  FProbe->Key(XK_a, false);
  FProbe->Key(XK_Shift_L, false);

  XSetInputFocus(FProbe->Dpy(), PointerRoot, RevertToPointerRoot, CurrentTime);
  XSync(FProbe->Dpy(), False);
  ASSERT_TRUE(NextEventOf(bekFocusOut, e));
  EXPECT_EQ(e.Window, id);
}

// In the UTF-8 code page a key that types a character beyond code page 1252 arrives as the
// bytes of its UTF-8 sequence, one character message each, through the input method.
TEST_F(X11BackendTest, Utf8CodePageTypesNonLatinCharactersAsUtf8) {
  test::TCodePageScope utf8(cpUtf8);
  Connect();
  ASSERT_FALSE(HasFatalFailure());
  ShowFocused();
  ASSERT_FALSE(HasFatalFailure());
  TBackendEvent e;
  const struct {
    unsigned long Keysym;
    std::string Utf8;
  } keys[] = {
      {XK_a, "a"},
      {XK_odiaeresis, "\xC3\xB6"},
      {0x6d6 /* Cyrillic_zhe */, "\xD0\xB6"},
      {0x7d9 /* Greek_OMEGA */, "\xCE\xA9"},
      {0x1003042 /* U+3042, hiragana a */, "\xE3\x81\x82"},
  };
  for (const auto& k : keys) {
    SCOPED_TRACE(k.Utf8);
    FProbe->TypeOnSpareKey(k.Keysym);
    std::string typed;
    while (typed.size() < k.Utf8.size() && NextEventOf(bekChar, e)) typed += e.Char;
    EXPECT_EQ(typed, k.Utf8);
  }
}

TEST_F(X11BackendTest, WithoutAWindowManagerTheWindowUnderThePointerGetsTheKeys) {
  Connect();
  ASSERT_FALSE(HasFatalFailure());
  XSetInputFocus(FProbe->Dpy(), PointerRoot, RevertToPointerRoot, CurrentTime);
  XSync(FProbe->Dpy(), False);
  const TWindowId id = Show(TRect{0, 0, 100, 100});
  TBackendEvent e;
  FProbe->MovePointer(50, 50);
  ASSERT_TRUE(NextEventOf(bekEnter, e));
  FProbe->Key(XK_Return, true);
  ASSERT_TRUE(NextEventOf(bekKeyDown, e));
  EXPECT_EQ(e.Window, id);
  EXPECT_EQ(e.Key, VK_RETURN);
  ASSERT_TRUE(NextEventOf(bekChar, e));
  EXPECT_EQ(e.Char, '\r');
  FProbe->Key(XK_Return, false);
  ASSERT_TRUE(NextEventOf(bekKeyUp, e));
  EXPECT_EQ(e.Key, VK_RETURN);
}

TEST_F(X11BackendTest, CloseButtonOfTheWindowManagerIsACloseRequest) {
  Connect();
  ASSERT_FALSE(HasFatalFailure());
  const TWindowId id = Show(TRect{0, 0, 40, 40}, bsSizeable);
  XEvent m{};
  m.xclient.type = ClientMessage;
  m.xclient.window = FXid;
  m.xclient.message_type = FProbe->AtomOf("WM_PROTOCOLS");
  m.xclient.format = 32;
  m.xclient.data.l[0] = static_cast<long>(FProbe->AtomOf("WM_DELETE_WINDOW"));
  m.xclient.data.l[1] = CurrentTime;
  XSendEvent(FProbe->Dpy(), FXid, False, NoEventMask, &m);
  XSync(FProbe->Dpy(), False);
  TBackendEvent e;
  ASSERT_TRUE(NextEventOf(bekCloseRequest, e));
  EXPECT_EQ(e.Window, id);
}

TEST_F(X11BackendTest, MoveGoesToTheWindowManagerOnlyWhenItSupportsIt) {
  Connect();
  ASSERT_FALSE(HasFatalFailure());
  const TWindowId id = Show(TRect{10, 10, 60, 60});
  EXPECT_FALSE(FBackend->CanMoveByWindowManager()) << "no window manager runs";
  EXPECT_FALSE(FBackend->BeginMoveByWindowManager(id, TPoint{20, 20}));

  // The probe plays a window manager that announces the move protocol and takes the request.
  Display* d = FProbe->Dpy();
  const Atom moveResize = FProbe->AtomOf("_NET_WM_MOVERESIZE");
  XChangeProperty(d, FProbe->Root(), FProbe->AtomOf("_NET_SUPPORTED"), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&moveResize), 1);
  XSelectInput(d, FProbe->Root(), SubstructureRedirectMask | SubstructureNotifyMask);
  FProbe->MovePointer(25, 30);
  XSync(d, False);
  EXPECT_TRUE(FBackend->CanMoveByWindowManager());
  ASSERT_TRUE(FBackend->BeginMoveByWindowManager(id, TPoint{25, 30}));
  XEvent m{};
  ASSERT_TRUE(NextClientMessage(d, moveResize, m));
  EXPECT_EQ(m.xclient.window, FXid);
  EXPECT_EQ(m.xclient.data.l[0], 25);
  EXPECT_EQ(m.xclient.data.l[1], 30);
  EXPECT_EQ(m.xclient.data.l[2], 8) << "move, not a resize";
  EXPECT_EQ(m.xclient.data.l[3], 1) << "with the left button";
}

TEST_F(X11BackendTest, AnXErrorIsReportedAndSurvived) {
  Connect();
  ASSERT_FALSE(HasFatalFailure());
  const TWindowId id = Show(TRect{0, 0, 30, 30});
  // Someone else destroys our window; drawing on it is then an error the server reports.
  XDestroyWindow(FProbe->Dpy(), FXid);
  XSync(FProbe->Dpy(), False);
  TBitmap surface(30, 30, pf24bit);
  testing::internal::CaptureStderr();
  FBackend->Present(id, surface, TRect{0, 0, 30, 30});
  FBackend->SetWindowCaption(id, "still here");
  // A round trip makes the server answer both requests first, and Xlib hands the errors that come
  // before the reply to the handler; a quiet spell proves nothing on a loaded machine.
  SyncBackend();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("lumira: X error: "), std::string::npos) << said;
  // The window's destruction, which reached us before the errors, is a close request.
  TBackendEvent e;
  EXPECT_TRUE(NextEventOf(bekCloseRequest, e));
  EXPECT_EQ(e.Window, id);
  EXPECT_FALSE(FBackend->ConnectionLost());
  EXPECT_EQ(FBackend->ScreenSize(), (TSize{KTestScreenWidth, KTestScreenHeight})) << "the connection still works";
}

TEST_F(X11BackendTest, LosingTheServerClosesEveryWindowAndEndsWaiting) {
  Connect();
  ASSERT_FALSE(HasFatalFailure());
  const TWindowId first = Show(TRect{0, 0, 30, 30});
  TWindowDesc desc;
  desc.Bounds = TRect{40, 0, 70, 30};
  const TWindowId second = FBackend->CreateWindow(desc);
  Pump();
  testing::internal::CaptureStderr();
  FServer.Kill();
  TBackendEvent e;
  std::vector<TWindowId> closed;
  TWaitResult r = wrEvent;
  for (int i = 0; i < 10 && (r = FBackend->WaitEvent(e, -1)) == wrEvent; ++i) {
    if (e.Kind == bekCloseRequest) closed.push_back(e.Window);
  }
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(r, wrNoInput);
  EXPECT_EQ(closed, (std::vector<TWindowId>{first, second}));
  EXPECT_TRUE(FBackend->ConnectionLost());
  EXPECT_EQ(said, "lumira: lost the connection to the X server\n");
  // Everything after the loss is harmless.
  TBitmap surface(30, 30, pf24bit);
  FBackend->Present(first, surface, TRect{0, 0, 30, 30});
  FBackend->DestroyWindow(second);
  EXPECT_EQ(FBackend->WaitEvent(e, 0), wrNoInput);
}

}  // namespace
}  // namespace lu::e2e

namespace lu::e2e {
namespace {

TEST_F(X11BackendTest, AWindowWithAnOwnerIsItsTransient) {
  Connect();
  ASSERT_FALSE(HasFatalFailure());
  const TWindowId owner = Show(TRect{10, 10, 210, 160}, bsSingle, "Owner");
  const Window ownerXid = FXid;
  TWindowDesc desc;
  desc.Bounds = TRect{40, 40, 140, 100};
  desc.Caption = "Dialog";
  desc.BorderStyle = bsDialog;
  desc.Owner = owner;
  const TWindowId dialog = FBackend->CreateWindow(desc);
  ASSERT_NE(dialog, 0u);
  FBackend->ShowWindow(dialog, true);
  SyncBackend();
  Window root = None, parent = None, *children = nullptr, transientFor = None;
  unsigned count = 0;
  int transients = 0;
  ASSERT_TRUE(XQueryTree(FProbe->Dpy(), FProbe->Root(), &root, &parent, &children, &count));
  for (unsigned i = 0; i < count; ++i) {
    if (children[i] == ownerXid || FProbe->StringProperty(children[i], "_NET_WM_NAME", "UTF8_STRING") != "Dialog")
      continue;
    ++transients;
    EXPECT_TRUE(XGetTransientForHint(FProbe->Dpy(), children[i], &transientFor));
    EXPECT_EQ(transientFor, ownerXid);
  }
  if (children != nullptr) XFree(children);
  EXPECT_EQ(transients, 1);
  // A window without an owner is nobody's transient.
  EXPECT_FALSE(XGetTransientForHint(FProbe->Dpy(), ownerXid, &transientFor));
}

TEST_F(X11BackendTest, ActivatingTakesTheFocusOrAsksTheWindowManagerForIt) {
  Connect();
  ASSERT_FALSE(HasFatalFailure());
  const TWindowId owner = Show(TRect{10, 10, 210, 160}, bsSingle, "Owner");
  const Window ownerXid = FXid;
  FProbe->MovePointer(400, 400);  // over no window: the keys would go nowhere
  FBackend->ActivateWindow(owner);
  TBackendEvent e;
  ASSERT_TRUE(NextEventOf(bekFocusIn, e));
  EXPECT_EQ(e.Window, owner);
  EXPECT_EQ(FProbe->Focus(), ownerXid);

  // Asked before it is on the screen, a window takes the focus once it is mapped.
  TWindowDesc desc;
  desc.Bounds = TRect{40, 40, 140, 100};
  desc.Caption = "Dialog";
  desc.BorderStyle = bsDialog;
  desc.Owner = owner;
  const TWindowId dialog = FBackend->CreateWindow(desc);
  FBackend->ActivateWindow(dialog);
  SyncBackend();
  EXPECT_EQ(FProbe->Focus(), ownerXid);
  FBackend->ShowWindow(dialog, true);
  ASSERT_TRUE(NextEventOf(bekFocusIn, e));
  EXPECT_EQ(e.Window, dialog);
  const Window dialogXid = FProbe->Focus();
  EXPECT_EQ(FProbe->StringProperty(dialogXid, "_NET_WM_NAME", "UTF8_STRING"), "Dialog");

  // Hidden, it gives the focus back to the window activated next.
  FBackend->ShowWindow(dialog, false);
  FBackend->ActivateWindow(owner);
  ASSERT_TRUE(NextEventOf(bekFocusIn, e));
  EXPECT_EQ(e.Window, owner);
  EXPECT_EQ(FProbe->Focus(), ownerXid);

  // The probe plays an EWMH window manager: then the focus is its to give, and it is asked.
  Display* d = FProbe->Dpy();
  const Window check = XCreateSimpleWindow(d, FProbe->Root(), 0, 0, 1, 1, 0, 0, 0);
  const Atom checkAtom = FProbe->AtomOf("_NET_SUPPORTING_WM_CHECK");
  const Atom activeWindow = FProbe->AtomOf("_NET_ACTIVE_WINDOW");
  for (Window w : {FProbe->Root(), check})
    XChangeProperty(d, w, checkAtom, XA_WINDOW, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&check), 1);
  XChangeProperty(d, FProbe->Root(), FProbe->AtomOf("_NET_SUPPORTED"), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&activeWindow), 1);
  XSync(d, False);
  FBackend->ShowWindow(dialog, true);
  FBackend->ActivateWindow(dialog);
  XEvent m{};
  ASSERT_TRUE(NextClientMessage(d, activeWindow, m));
  EXPECT_EQ(m.xclient.window, dialogXid);
  EXPECT_EQ(m.xclient.data.l[0], 1) << "asked by an application";
  EXPECT_EQ(static_cast<Window>(m.xclient.data.l[2]), ownerXid) << "the window that has the focus";
  EXPECT_EQ(FProbe->Focus(), ownerXid) << "the back-end left the focus to the window manager";

  // A window manager that went away leaves its properties behind: the window takes the focus.
  XDestroyWindow(d, check);
  XSync(d, False);
  FBackend->ActivateWindow(dialog);
  ASSERT_TRUE(NextEventOf(bekFocusIn, e));
  EXPECT_EQ(e.Window, dialog);
  EXPECT_EQ(FProbe->Focus(), dialogXid);
}

TEST_F(X11BackendTest, ASizeableWindowTellsItsLeastSize) {
  Connect();
  ASSERT_FALSE(HasFatalFailure());
  TWindowDesc desc;
  desc.Bounds = TRect{0, 0, 400, 300};
  desc.BorderStyle = bsSizeable;
  desc.MinSize = TSize{320, 240};
  const TWindowId id = FBackend->CreateWindow(desc);
  FBackend->ShowWindow(id, true);
  Pump();
  const Window xid = FProbe->WaitForWindowOf(getpid(), KWaitMs);
  ASSERT_NE(xid, static_cast<Window>(None));
  XSizeHints hints{};
  long supplied = 0;
  ASSERT_TRUE(XGetWMNormalHints(FProbe->Dpy(), xid, &hints, &supplied));
  ASSERT_NE(hints.flags & PMinSize, 0);
  EXPECT_EQ(hints.min_width, 320);
  EXPECT_EQ(hints.min_height, 240);
  EXPECT_EQ(hints.flags & PMaxSize, 0) << "a sizeable window has no greatest size";
}

}  // namespace
}  // namespace lu::e2e
