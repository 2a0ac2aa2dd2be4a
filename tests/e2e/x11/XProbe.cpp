/*
 * Watches and drives an X server over a connection of its own, so tests see what the server holds
 * and not what the application believes. Window and focus waits sleep on the connection and look
 * again after each batch of events; geometry, shape and pixel waits sample every 10 ms. Input is
 * injected through XTest, and the calls that change something end in XSync, so the server has
 * processed the request on return, though the application may not have reacted yet.
 */
#include "XProbe.hpp"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/shape.h>
#include <poll.h>

#include <chrono>

namespace lu::e2e {
namespace {

using TClock = std::chrono::steady_clock;

// Clamped at 0 because a negative timeout would make poll wait without end. A remainder below one
// millisecond also counts as expired.
int RemainingMs(TClock::time_point Deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(Deadline - TClock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

}  // namespace

// A failed open leaves FDpy null and installs nothing, so callers must check the connection before
// using the other methods.
TXProbe::TXProbe(const std::string& DisplayName) : FDpy(XOpenDisplay(DisplayName.c_str())) {
  if (FDpy == nullptr) return;
  // Tests that end the server outlive it: the probe's connection just goes quiet.
  XSetIOErrorHandler([](Display*) { return 0; });
  // Once the I/O error handler returns, Xlib calls this exit handler, whose default ends the
  // process. It is set per display, whereas the error handler above serves the whole process.
  XSetIOErrorExitHandler(FDpy, [](Display*, void*) {}, nullptr);
  // Reports children of the root being created, mapped or moved, which is what wakes
  // WaitForWindowOf.
  XSelectInput(FDpy, Root(), SubstructureNotifyMask);
}

TXProbe::~TXProbe() {
  if (FDpy != nullptr) XCloseDisplay(FDpy);
}

Window TXProbe::Root() const { return DefaultRootWindow(FDpy); }

Atom TXProbe::AtomOf(const char* Name) const { return XInternAtom(FDpy, Name, False); }

namespace {

// Looks until Found says yes or the deadline passes, waking for every event the probe hears:
// the events themselves do not matter, only what the server says afterwards.
bool WaitForEvents(Display* Dpy, TClock::time_point Deadline, const std::function<bool()>& Found) {
  for (;;) {
    // The queue is drained before Found looks, so an event that arrives later still triggers
    // another look. XPending also flushes requests waiting in Xlib's output buffer.
    while (XPending(Dpy) > 0) {
      XEvent e;
      XNextEvent(Dpy, &e);
    }
    // Tested before the deadline, so even a timeout of 0 gets one look.
    if (Found()) return true;
    const int left = RemainingMs(Deadline);
    if (left == 0) return false;
    // The round trips of Found may have read the event already: then look again at once.
    if (XEventsQueued(Dpy, QueuedAlready) > 0) continue;
    pollfd p{ConnectionNumber(Dpy), POLLIN, 0};
    poll(&p, 1, left);
  }
}

}  // namespace

// Returns None on timeout. Only direct children of the root are examined, so a window that a
// window manager has placed inside a frame is not matched itself.
Window TXProbe::WaitForWindowOf(pid_t Pid, int TimeoutMs) {
  Window found = None;
  // A window being mapped (or anything else on the root) wakes the probe.
  WaitForEvents(FDpy, TClock::now() + std::chrono::milliseconds(TimeoutMs), [&] {
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(FDpy, Root(), &root, &parent, &children, &count)) {
      for (unsigned i = 0; i < count && found == None; ++i) {
        XWindowAttributes a{};
        // Created but unmapped windows are skipped, so the window returned was viewable when it
        // was examined.
        if (!XGetWindowAttributes(FDpy, children[i], &a) || a.map_state != IsViewable) continue;
        const std::vector<long> pid = LongProperty(children[i], "_NET_WM_PID", "CARDINAL");
        if (!pid.empty() && pid[0] == Pid) found = children[i];
      }
      if (children != nullptr) XFree(children);
    }
    return found != None;
  });
  return found;
}

Window TXProbe::Focus() const {
  Window focus = None;
  int revert = 0;
  XGetInputFocus(FDpy, &focus, &revert);
  return focus;
}

bool TXProbe::WaitForFocus(Window W, int TimeoutMs) {
  // Selected before the first look, so a focus change between the two cannot be missed. This
  // replaces the probe's earlier event mask on W.
  XSelectInput(FDpy, W, FocusChangeMask);
  return WaitForEvents(FDpy, TClock::now() + std::chrono::milliseconds(TimeoutMs), [&] { return Focus() == W; });
}

TRect TXProbe::Geometry(Window W) const {
  XWindowAttributes a{};
  XGetWindowAttributes(FDpy, W, &a);
  Window child = None;
  int x = 0;
  int y = 0;
  // The attributes give a position relative to the parent, so the window's own origin is
  // translated to root coordinates instead.
  XTranslateCoordinates(FDpy, W, Root(), 0, 0, &x, &y, &child);
  return TRect{x, y, x + a.width, y + a.height};
}

// What Read gives once Done accepts it, or when TimeoutMs has passed. The server tells nobody
// when another client's request took effect, so this samples.
template <class T>
T SampleUntil(const std::function<T()>& Read, const std::function<bool(const T&)>& Done, int TimeoutMs) {
  const auto deadline = TClock::now() + std::chrono::milliseconds(TimeoutMs);
  for (;;) {
    T v = Read();
    // On timeout the last value is returned although Done refused it, so a test's comparison can
    // print what was really there.
    if (Done(v) || RemainingMs(deadline) == 0) return v;
    poll(nullptr, 0, 10);
  }
}

TRect TXProbe::WaitForGeometry(Window W, const TRect& Want, int TimeoutMs) {
  return SampleUntil<TRect>([&] { return Geometry(W); }, [&](const TRect& g) { return g == Want; }, TimeoutMs);
}

std::vector<TRect> TXProbe::WaitForShape(Window W, const std::vector<TRect>& Want, int TimeoutMs) {
  return SampleUntil<std::vector<TRect>>([&] { return BoundingShape(W); },
                                         [&](const std::vector<TRect>& s) { return s == Want; }, TimeoutMs);
}

// XGetImage needs a viewable window and a pixel within its bounds, otherwise the server answers
// with BadMatch. The failure value 0xFFFFFFFF cannot be confused with a colour, as real results
// are masked to 24 bits.
std::uint32_t TXProbe::PixelAt(Window W, int X, int Y) const {
  XImage* image = XGetImage(FDpy, W, X, Y, 1, 1, AllPlanes, ZPixmap);
  if (image == nullptr) return 0xFFFFFFFF;
  const unsigned long p = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  // The test servers run 24-bit TrueColor with 0xRRGGBB masks.
  return static_cast<std::uint32_t>(p & 0xFFFFFF);
}

std::uint32_t TXProbe::WaitForPixel(Window W, int X, int Y, const std::function<bool(std::uint32_t)>& Accept,
                                    int TimeoutMs, const std::function<void()>& Pump) {
  return SampleUntil<std::uint32_t>(
      [&] {
        // Gives the caller a turn before each sample, for instance to run the event loop of an
        // application on the same thread.
        if (Pump) Pump();
        return PixelAt(W, X, Y);
      },
      [&](const std::uint32_t& p) { return Accept(p); }, TimeoutMs);
}

// Converts position and size to edges: x 5 with width 30 becomes left 5, right 35. A window
// without a shape yields one rectangle of its full extent.
std::vector<TRect> TXProbe::BoundingShape(Window W) const {
  int count = 0;
  int ordering = 0;
  XRectangle* rects = XShapeGetRectangles(FDpy, W, ShapeBounding, &count, &ordering);
  std::vector<TRect> out;
  for (int i = 0; i < count; ++i) {
    out.push_back(TRect{rects[i].x, rects[i].y, rects[i].x + rects[i].width, rects[i].y + rects[i].height});
  }
  if (rects != nullptr) XFree(rects);
  return out;
}

std::vector<long> TXProbe::LongProperty(Window W, const char* Name, const char* Type) const {
  Atom actual = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  std::vector<long> out;
  if (XGetWindowProperty(FDpy, W, AtomOf(Name), 0, 1024, False, AtomOf(Type), &actual, &format, &count, &after,
                         &data) == Success &&
      data != nullptr && format == 32) {
    // Xlib hands out format 32 items as longs, even where a long has 64 bits, so the data must not
    // be read as 32-bit integers. At most 1024 items are fetched; a missing property or another
    // type gives an empty list.
    const long* v = reinterpret_cast<const long*>(data);
    out.assign(v, v + count);
  }
  if (data != nullptr) XFree(data);
  return out;
}

std::string TXProbe::StringProperty(Window W, const char* Name, const char* Type) const {
  Atom actual = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  std::string out;
  if (XGetWindowProperty(FDpy, W, AtomOf(Name), 0, 1024, False, AtomOf(Type), &actual, &format, &count, &after,
                         &data) == Success &&
      data != nullptr && format == 8) {
    // The explicit count keeps embedded zero bytes, which separate the strings of a list property.
    // The length of 1024 is in 32-bit units, so up to 4096 bytes are read.
    out.assign(reinterpret_cast<const char*>(data), count);
  }
  if (data != nullptr) XFree(data);
  return out;
}

void TXProbe::MovePointer(int X, int Y) {
  XTestFakeMotionEvent(FDpy, DefaultScreen(FDpy), X, Y, CurrentTime);
  XSync(FDpy, False);
}

void TXProbe::Button(unsigned Number, bool Press) {
  XTestFakeButtonEvent(FDpy, Number, Press ? True : False, CurrentTime);
  XSync(FDpy, False);
}

// Asks for closing as a window manager does; the window stays until its owner acts on the message.
void TXProbe::RequestClose(Window W) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = W;
  e.xclient.message_type = AtomOf("WM_PROTOCOLS");
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(AtomOf("WM_DELETE_WINDOW"));
  e.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server delivers the event to the client that created W.
  XSendEvent(FDpy, W, False, NoEventMask, &e);
  XSync(FDpy, False);
}

void TXProbe::Unmap(Window W) {
  XUnmapWindow(FDpy, W);
  XSync(FDpy, False);
}

void TXProbe::Map(Window W) {
  XMapWindow(FDpy, W);
  XSync(FDpy, False);
}

// Only the key is chosen, not its modifiers: XK_A presses the A key and gives a lower-case letter
// unless Shift is held.
void TXProbe::Key(unsigned long Keysym, bool Press) {
  const KeyCode code = XKeysymToKeycode(FDpy, Keysym);
  XTestFakeKeyEvent(FDpy, code, Press ? True : False, CurrentTime);
  XSync(FDpy, False);
}

// Types a character the layout lacks by binding it to an unused key. The binding is left in place,
// so a later call takes another key; with none free, nothing is typed.
void TXProbe::TypeOnSpareKey(unsigned long Keysym) {
  int low = 0, high = 0, perCode = 0;
  XDisplayKeycodes(FDpy, &low, &high);
  KeySym* map = XGetKeyboardMapping(FDpy, static_cast<KeyCode>(low), high - low + 1, &perCode);
  int spare = 0;
  for (int code = high; code >= low && spare == 0; --code) {
    bool empty = true;
    // The map holds perCode entries per key: with low 8 and perCode 7, key 10 starts at entry 14.
    for (int k = 0; k < perCode; ++k) empty = empty && map[(code - low) * perCode + k] == NoSymbol;
    if (empty) spare = code;
  }
  XFree(map);
  if (spare == 0) return;
  // Both shift levels get the same keysym, so a held Shift does not change the result.
  KeySym mapped[2] = {static_cast<KeySym>(Keysym), static_cast<KeySym>(Keysym)};
  XChangeKeyboardMapping(FDpy, spare, 2, mapped, 1);
  // The new mapping must be in force before the key press is generated.
  XSync(FDpy, False);
  XTestFakeKeyEvent(FDpy, static_cast<unsigned>(spare), True, CurrentTime);
  XTestFakeKeyEvent(FDpy, static_cast<unsigned>(spare), False, CurrentTime);
  XSync(FDpy, False);
}

}  // namespace lu::e2e
