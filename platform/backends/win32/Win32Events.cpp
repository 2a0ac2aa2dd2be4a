// The window procedure and the wait: the system's messages become back-end events.
#include <windowsx.h>

#include "platform/backends/win32/Win32Backend_p.hpp"

namespace lu {
namespace {

bool Held(int VirtualKey) { return (GetKeyState(VirtualKey) & 0x8000) != 0; }

TShiftState KeyShift() {
  TShiftState s;
  if (Held(VK_SHIFT)) s.Include(ssShift);
  if (Held(VK_CONTROL)) s.Include(ssCtrl);
  if (Held(VK_MENU)) s.Include(ssAlt);
  return s;
}

// A mouse message's own flags say which buttons are held once it has happened, as the runtime
// wants them.
TShiftState MouseShift(::WPARAM Keys) {
  TShiftState s = KeyShift();
  if (Keys & MK_LBUTTON) s.Include(ssLeft);
  if (Keys & MK_RBUTTON) s.Include(ssRight);
  if (Keys & MK_MBUTTON) s.Include(ssMiddle);
  return s;
}

}  // namespace

bool Win32ButtonIsDown(TMouseButton Button) {
  // The asynchronous state is the physical buttons', whereas the messages' buttons are swapped
  // with SM_SWAPBUTTON.
  int key = VK_MBUTTON;
  if (Button != mbMiddle) key = ((Button == mbLeft) == (GetSystemMetrics(SM_SWAPBUTTON) == 0)) ? VK_LBUTTON : VK_RBUTTON;
  return GetAsyncKeyState(key) < 0;
}

TShiftState Win32ShiftState() {
  TShiftState s = KeyShift();
  if (Win32ButtonIsDown(mbLeft)) s.Include(ssLeft);
  if (Win32ButtonIsDown(mbRight)) s.Include(ssRight);
  if (Win32ButtonIsDown(mbMiddle)) s.Include(ssMiddle);
  return s;
}

::LRESULT CALLBACK LumiraWindowProc(::HWND Hwnd, UINT Msg, ::WPARAM WParam, ::LPARAM LParam) {
  if (Msg == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(LParam);
    SetWindowLongPtrA(Hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* w = reinterpret_cast<TWin32Window*>(GetWindowLongPtrA(Hwnd, GWLP_USERDATA));
  if (w != nullptr && w->Owner != nullptr) {
    if (w->Hwnd == nullptr) w->Hwnd = Hwnd;  // messages sent while CreateWindowExA runs
    ::LRESULT result = 0;
    if (w->Owner->Translate(*w, Msg, WParam, LParam, result)) return result;
  }
  return DefWindowProcA(Hwnd, Msg, WParam, LParam);
}

void TWin32WindowsBackend::QueueMouse(TWin32Window& W, TBackendEventKind Kind, ::WPARAM WParam, ::LPARAM LParam,
                                      TMouseButton Button) {
  POINT p{GET_X_LPARAM(LParam), GET_Y_LPARAM(LParam)};
  ClientToScreen(W.Hwnd, &p);
  TBackendEvent e;
  e.Kind = Kind;
  e.Window = W.Id;
  e.ScreenPos = TPoint{p.x, p.y};
  e.Button = Button;
  e.Shift = MouseShift(GET_KEYSTATE_WPARAM(WParam));
  FQueue.push_back(e);
}

void TWin32WindowsBackend::QueueMoved(TWin32Window& W) {
  RECT r{};
  if (!GetWindowRect(W.Hwnd, &r) || IsIconic(W.Hwnd)) return;
  const TRect now{r.left, r.top, r.right, r.bottom};
  // What the runtime asked for itself it knows already.
  if (now == W.Bounds) return;
  W.Bounds = now;
  TBackendEvent e;
  e.Kind = bekMoved;
  e.Window = W.Id;
  e.Rect = now;
  FQueue.push_back(e);
}

void TWin32WindowsBackend::QueueCancelMode(TWin32Window& W) {
  TBackendEvent e;
  e.Kind = bekCancelMode;
  e.Window = W.Id;
  FQueue.push_back(e);
}

bool TWin32WindowsBackend::Translate(TWin32Window& W, UINT Msg, ::WPARAM WParam, ::LPARAM LParam, ::LRESULT& Result) {
  TBackendEvent e;
  e.Window = W.Id;
  switch (Msg) {
    case WM_PAINT:
      Paint(W);
      return true;
    case WM_ERASEBKGND:
      Result = 1;  // the surface covers everything: clearing first would only flicker
      return true;
    case WM_MOUSEMOVE:
      if (!W.Tracking) {
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, W.Hwnd, 0};
        W.Tracking = TrackMouseEvent(&track) != 0;
        QueueMouse(W, bekEnter, WParam, LParam, mbLeft);
      }
      QueueMouse(W, bekMouseMove, WParam, LParam, mbLeft);
      return true;
    case WM_MOUSELEAVE:
      W.Tracking = false;
      e.Kind = bekLeave;
      e.ScreenPos = CursorPos();
      e.Shift = Win32ShiftState();
      FQueue.push_back(e);
      return true;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
      // Held buttons keep the mouse ours outside the window too, as a press does on every system.
      SetCapture(W.Hwnd);
      const TMouseButton b = Msg == WM_LBUTTONDOWN ? mbLeft : Msg == WM_RBUTTONDOWN ? mbRight : mbMiddle;
      QueueMouse(W, bekButtonDown, WParam, LParam, b);
      return true;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
      const TMouseButton b = Msg == WM_LBUTTONUP ? mbLeft : Msg == WM_RBUTTONUP ? mbRight : mbMiddle;
      QueueMouse(W, bekButtonUp, WParam, LParam, b);
      if ((GET_KEYSTATE_WPARAM(WParam) & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) == 0 && GetCapture() == W.Hwnd) {
        ReleaseCapture();
      }
      return true;
    }
    case WM_MOUSEWHEEL:
      // Screen coordinates already, unlike the other mouse messages.
      e.Kind = bekWheel;
      e.ScreenPos = TPoint{GET_X_LPARAM(LParam), GET_Y_LPARAM(LParam)};
      e.WheelDelta = GET_WHEEL_DELTA_WPARAM(WParam);
      e.Shift = MouseShift(GET_KEYSTATE_WPARAM(WParam));
      FQueue.push_back(e);
      return true;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
      e.Kind = (Msg == WM_KEYDOWN || Msg == WM_SYSKEYDOWN) ? bekKeyDown : bekKeyUp;
      e.Key = static_cast<std::uint16_t>(WParam);  // the runtime's key codes are the system's
      e.Shift = KeyShift();
      FQueue.push_back(e);
      // The system keys keep their meaning (Alt+F4 closes, Alt+Space opens the system menu).
      return Msg == WM_KEYDOWN || Msg == WM_KEYUP;
    case WM_CHAR:
      e.Kind = bekChar;
      e.Char = static_cast<char>(static_cast<std::uint8_t>(WParam));  // the ANSI code page's byte
      e.Shift = KeyShift();
      FQueue.push_back(e);
      return true;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      if (Msg == WM_KILLFOCUS) QueueCancelMode(W);
      e.Kind = Msg == WM_SETFOCUS ? bekFocusIn : bekFocusOut;
      FQueue.push_back(e);
      return false;
    // Whatever follows a held button (the runtime's form move) has lost it when the system
    // cancels modes (a dialog or message box coming up, the window disabled), when another
    // window takes the mouse, or when another program becomes active: the release goes elsewhere.
    // Capture given up to no window is mostly our own release; should a release land elsewhere
    // after it, the runtime finds the button up when it asks.
    case WM_CANCELMODE:
      QueueCancelMode(W);
      return false;  // the default releases the capture
    case WM_CAPTURECHANGED: {
      const auto taker = reinterpret_cast<::HWND>(LParam);
      if (taker != nullptr && taker != W.Hwnd) QueueCancelMode(W);
      return false;
    }
    case WM_ACTIVATEAPP:
      if (WParam == FALSE) QueueCancelMode(W);
      return false;
    case WM_CLOSE:
      // The form decides; the window stays until the runtime destroys it.
      e.Kind = bekCloseRequest;
      FQueue.push_back(e);
      return true;
    case WM_WINDOWPOSCHANGED:
      QueueMoved(W);
      return false;
    default:
      return false;
  }
}

void TWin32WindowsBackend::DrainMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // Someone asked the whole program to end: every window is asked to close.
      for (const auto& [id, w] : FWindows) {
        (void)w;
        TBackendEvent e;
        e.Kind = bekCloseRequest;
        e.Window = id;
        FQueue.push_back(e);
      }
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

TWaitResult TWin32WindowsBackend::WaitEvent(TBackendEvent& Event, std::int32_t TimeoutMs) {
  const std::int64_t deadline = TimeoutMs < 0 ? -1 : NowMs() + TimeoutMs;
  for (;;) {
    if (FQueue.empty()) DrainMessages();
    if (!FQueue.empty()) {
      Event = FQueue.front();
      FQueue.pop_front();
      return wrEvent;
    }
    DWORD wait = INFINITE;
    if (deadline >= 0) {
      const std::int64_t left = deadline - NowMs();
      if (left <= 0) return wrTimeout;
      wait = static_cast<DWORD>(left);
    }
    // Sleeps in the system until a message arrives or the runtime's next timer is due.
    MsgWaitForMultipleObjectsEx(0, nullptr, wait, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
}

}  // namespace lu
