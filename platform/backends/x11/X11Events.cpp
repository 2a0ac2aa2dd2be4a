// Waiting for and translating what the X server sends.
#include <X11/Xutil.h>
#include <poll.h>

#include <cerrno>

#include "platform/backends/x11/X11Backend_p.hpp"
#include "platform/backends/x11/X11KeyMap.hpp"
#include "platform/text/CodePage.hpp"

namespace lu {
namespace {

TShiftState ShiftFromState(unsigned State) {
  TShiftState s;
  if (State & ShiftMask) s.Include(ssShift);
  if (State & ControlMask) s.Include(ssCtrl);
  if (State & Mod1Mask) s.Include(ssAlt);
  if (State & Button1Mask) s.Include(ssLeft);
  if (State & Button2Mask) s.Include(ssMiddle);
  if (State & Button3Mask) s.Include(ssRight);
  return s;
}

// X numbers the middle button 2 and the right one 3.
bool MouseButtonOf(unsigned XButton, TMouseButton& Out, TShiftStateItem& Held) {
  switch (XButton) {
    case Button1: Out = mbLeft; Held = ssLeft; return true;
    case Button2: Out = mbMiddle; Held = ssMiddle; return true;
    case Button3: Out = mbRight; Held = ssRight; return true;
    default: return false;
  }
}

constexpr std::int32_t KWheelNotch = 120;

}  // namespace

TWaitResult TXlibBackend::WaitEvent(TBackendEvent& Event, std::int32_t TimeoutMs) {
  const std::int64_t deadline = TimeoutMs < 0 ? -1 : NowMs() + TimeoutMs;
  for (;;) {
    if (FQueue.empty()) DrainServer();
    if (FLost) ReportLostConnection();
    if (!FQueue.empty()) {
      Event = FQueue.front();
      FQueue.pop_front();
      return wrEvent;
    }
    // Nothing can arrive on a broken connection: loops waiting for the user must stop.
    if (FLost) return wrNoInput;
    std::int64_t wait = -1;
    if (deadline >= 0) {
      wait = deadline - NowMs();
      if (wait <= 0) return wrTimeout;
    }
    XFlush(FDpy);
    pollfd fd{ConnectionNumber(FDpy), POLLIN, 0};
    const int ready = poll(&fd, 1, static_cast<int>(wait));
    if (ready < 0 && errno != EINTR) return wrTimeout;
    // Readable, hung up or interrupted: the next DrainServer reads it or finds the connection gone.
  }
}

TPoint TXlibBackend::ScreenPosOf(const TX11Window& W, int X, int Y, int RootX, int RootY) {
  if (W.InFrame) return TPoint{W.Bounds.Left + X, W.Bounds.Top + Y};
  return TPoint{RootX, RootY};
}

void TXlibBackend::DrainServer() {
  if (FLost) return;
  // XPending flushes our requests and reads what has arrived without blocking.
  while (!FLost && XPending(FDpy) > 0) {
    XEvent e;
    XNextEvent(FDpy, &e);
    if (FTextInput->Filter(e)) continue;
    Translate(e);
  }
}

void TXlibBackend::ReportLostConnection() {
  if (FLostReported) return;
  FLostReported = true;
  for (const auto& [id, window] : FWindows) {
    (void)window;
    TBackendEvent e;
    e.Kind = bekCloseRequest;
    e.Window = id;
    FQueue.push_back(e);
  }
}

void TXlibBackend::Translate(XEvent& Event) {
  if (Event.type == MappingNotify) {
    XRefreshKeyboardMapping(&Event.xmapping);
    return;
  }
  TWindowId id = 0;
  TX11Window* w = FindByXid(Event.xany.window, &id);
  if (w == nullptr) return;
  TBackendEvent out;
  out.Window = id;
  switch (Event.type) {
    case MotionNotify: {
      // Only the latest of a run of moves matters; later events of other kinds keep their order.
      XMotionEvent m = Event.xmotion;
      XEvent next;
      while (XEventsQueued(FDpy, QueuedAlready) > 0) {
        XPeekEvent(FDpy, &next);
        if (next.type != MotionNotify || next.xmotion.window != m.window) break;
        XNextEvent(FDpy, &next);
        m = next.xmotion;
      }
      FPointerWindow = id;
      out.Kind = bekMouseMove;
      out.ScreenPos = ScreenPosOf(*w, m.x, m.y, m.x_root, m.y_root);
      out.Shift = ShiftFromState(m.state);
      FQueue.push_back(out);
      return;
    }
    case ButtonPress:
    case ButtonRelease:
      TranslateButton(Event.xbutton, *w, id);
      return;
    case KeyPress:
    case KeyRelease:
      TranslateKey(Event.xkey, id);
      return;
    case EnterNotify:
    case LeaveNotify: {
      const XCrossingEvent& c = Event.xcrossing;
      // A crossing from a grab starting or ending means the pointer is no longer ours: our grab
      // ended without the release reaching us, or another client took the pointer.
      if (c.mode == NotifyGrab || c.mode == NotifyUngrab) PushCancelMode(id);
      if (c.detail == NotifyInferior) return;
      if (Event.type == EnterNotify) FPointerWindow = id;
      out.Kind = Event.type == EnterNotify ? bekEnter : bekLeave;
      out.ScreenPos = ScreenPosOf(*w, c.x, c.y, c.x_root, c.y_root);
      out.Shift = ShiftFromState(c.state);
      FQueue.push_back(out);
      return;
    }
    case FocusIn:
    case FocusOut: {
      const XFocusChangeEvent& f = Event.xfocus;
      // Grabs (a window manager's key bindings) do not move the focus. NotifyPointer does: with
      // the focus at PointerRoot (no window manager) the window under the pointer gets the keys.
      if (f.mode == NotifyGrab || f.mode == NotifyUngrab) return;
      FTextInput->Focus(w->Xid, Event.type == FocusIn);
      // The focus following the pointer out of the window is not the focus taken away: a form
      // being dragged lags behind the pointer for a moment.
      if (Event.type == FocusOut && f.detail != NotifyPointer && f.detail != NotifyInferior) PushCancelMode(id);
      out.Kind = Event.type == FocusIn ? bekFocusIn : bekFocusOut;
      FQueue.push_back(out);
      return;
    }
    case Expose: {
      const XExposeEvent& x = Event.xexpose;
      w->Image.Put(w->Xid, FGc, TRect{x.x, x.y, x.x + x.width, x.y + x.height});
      return;
    }
    case MapNotify:
      if (w->ActivateWhenMapped) Activate(*w);
      return;
    case ReparentNotify:
      w->InFrame = Event.xreparent.parent != FRoot;
      return;
    case DestroyNotify:
      // Our own windows leave the table before they are destroyed: one still in it was destroyed
      // by another client (a window manager's kill), which the program hears as a close.
      if (Event.xdestroywindow.window == w->Xid) {
        out.Kind = bekCloseRequest;
        FQueue.push_back(out);
      }
      return;
    case ClientMessage: {
      const XClientMessageEvent& m = Event.xclient;
      if (m.message_type == FAtoms.WmProtocols && m.format == 32 &&
          static_cast<Atom>(m.data.l[0]) == FAtoms.WmDeleteWindow) {
        out.Kind = bekCloseRequest;
        FQueue.push_back(out);
      }
      return;
    }
    default:
      return;
  }
}

void TXlibBackend::PushCancelMode(TWindowId Id) {
  TBackendEvent out;
  out.Kind = bekCancelMode;
  out.Window = Id;
  FQueue.push_back(out);
}

void TXlibBackend::TranslateButton(const XButtonEvent& Button, TX11Window& W, TWindowId Id) {
  TBackendEvent out;
  out.Window = Id;
  out.ScreenPos = ScreenPosOf(W, Button.x, Button.y, Button.x_root, Button.y_root);
  out.Shift = ShiftFromState(Button.state);
  FPointerWindow = Id;
  if (Button.button == Button4 || Button.button == Button5) {
    if (Button.type != ButtonPress) return;  // a wheel notch is a press and release at once
    out.Kind = bekWheel;
    out.WheelDelta = Button.button == Button4 ? KWheelNotch : -KWheelNotch;
    FQueue.push_back(out);
    return;
  }
  TShiftStateItem held = ssLeft;
  if (!MouseButtonOf(Button.button, out.Button, held)) return;
  // X reports the state before the event; the runtime wants the buttons held after it.
  if (Button.type == ButtonPress) {
    out.Kind = bekButtonDown;
    out.Shift.Include(held);
  } else {
    out.Kind = bekButtonUp;
    out.Shift.Exclude(held);
  }
  FQueue.push_back(out);
}

void TXlibBackend::TranslateKey(XKeyEvent& Key, TWindowId Id) {
  KeySym keysym = XLookupKeysym(&Key, 0);
  // With NumLock on (Mod2 on every common layout) the keypad types digits.
  if (IsKeypadKeysym(static_cast<std::uint32_t>(keysym)) && (Key.state & Mod2Mask)) keysym = XLookupKeysym(&Key, 1);
  TBackendEvent out;
  out.Window = Id;
  out.Shift = ShiftFromState(Key.state);
  out.Key = VirtualKeyFromKeysym(static_cast<std::uint32_t>(keysym));
  if (Key.type == KeyRelease) {
    if (out.Key != 0) {
      out.Kind = bekKeyUp;
      FQueue.push_back(out);
    }
    return;
  }
  if (out.Key != 0) {
    out.Kind = bekKeyDown;
    FQueue.push_back(out);
  }
  if (Utf8CodePage()) {
    // Each byte of the typed text is one character message, as a window that takes text in a
    // multi-byte code page receives it.
    KeySym typed = NoSymbol;
    for (char byte : FTextInput->TypedUtf8(Key, typed)) {
      TBackendEvent c;
      c.Kind = bekChar;
      c.Window = Id;
      c.Shift = out.Shift;
      c.Char = byte;
      FQueue.push_back(c);
    }
    return;
  }
  char text[8] = {};
  KeySym typed = NoSymbol;
  const int length = XLookupString(&Key, text, sizeof text, &typed, nullptr);
  std::optional<std::uint8_t> ch;
  const auto first = static_cast<std::uint8_t>(text[0]);
  if (length == 1 && first < 0x20) {
    ch = first;  // Return, Tab, BackSpace, Escape and Ctrl+letter
  } else if (length >= 1 || typed != NoSymbol) {
    ch = Cp1252FromKeysym(static_cast<std::uint32_t>(typed));
  }
  if (ch) {
    TBackendEvent c;
    c.Kind = bekChar;
    c.Window = Id;
    c.Shift = out.Shift;
    c.Char = static_cast<char>(*ch);
    FQueue.push_back(c);
  }
}

}  // namespace lu
