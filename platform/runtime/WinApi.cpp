/*
 * Answers window-system calls from the runtime's own state, so a current Application must exist.
 * Window handles are resolved through FindControl and the work goes to the control found; cursor,
 * capture and key calls go to Application->Input(), and screen sizes come from the back-end.
 */
#include "platform/runtime/WinApi.hpp"

#include "platform/runtime/Application.hpp"
#include "platform/runtime/Forms.hpp"

namespace lu {

// A null Point gives false. The back-end's position counts only while its cursor is live;
// otherwise the input state's own copy is used.
bool GetCursorPos(TPoint* Point) {
  if (Point == nullptr) return false;
  *Point = Application->Backend().CursorIsLive() ? Application->Backend().CursorPos()
                                                  : Application->Input().CursorPos();
  return true;
}

bool SetCursorPos(std::int32_t X, std::int32_t Y) {
  Application->Backend().SetCursorPos(TPoint{X, Y});
  // Both copies are set because GetCursorPos may read either one; UpdateMouseControl comes last so
  // that it runs with the new position in place.
  Application->Input().SetCursorPos(TPoint{X, Y});
  Application->Input().UpdateMouseControl();
  return true;
}

HWND SetCapture(HWND Window) {
  // Read before the change, since the old holder is the result. A handle without a control leaves
  // the capture as it was.
  HWND previous = GetCapture();
  if (TWinControl* c = Application->FindControl(Window)) Application->Input().SetCapture(c);
  return previous;
}

bool ReleaseCapture() {
  Application->Input().ReleaseCapture();
  return true;
}

HWND GetCapture() {
  TControl* c = Application->Input().Capture();
  if (c == nullptr) return nullptr;
  // A control without a window of its own can hold the capture; its parent's handle then stands
  // for it. HandleAllocated is asked first because Handle() would create a missing window.
  auto* win = dynamic_cast<TWinControl*>(c);
  if (win == nullptr) win = c->Parent();
  return win != nullptr && win->HandleAllocated() ? win->Handle() : nullptr;
}

LRESULT SendMessageA(HWND Window, std::uint32_t Msg, WPARAM WParam, LPARAM LParam) {
  if (TWinControl* c = Application->FindControl(Window)) return c->Perform(Msg, WParam, LParam);
  LRESULT result = 0;
  // The back-end's result counts only when it reports the message as handled.
  return Application->Backend().ForeignSendMessage(Window, Msg, WParam, LParam, result) ? result : 0;
}

bool PostMessageA(HWND Window, std::uint32_t Msg, WPARAM WParam, LPARAM LParam) {
  if (Application->FindControl(Window) == nullptr) return false;
  Application->PostMessage(Window, Msg, WParam, LParam);
  return true;
}

bool IsWindow(HWND Window) { return Application->FindControl(Window) != nullptr; }

bool GetWindowRect(HWND Window, TRect* Rect) {
  if (Rect == nullptr) return false;
  TWinControl* c = Application->FindControl(Window);
  if (c == nullptr) return Application->Backend().ForeignWindowRect(Window, *Rect);
  if (c->Parent() == nullptr) {
    *Rect = c->BoundsRect();
  } else {
    // Left and Top are in the parent's client coordinates: a child at (10, 20) in a parent whose
    // client area starts at screen (100, 200) gives (110, 220).
    const TPoint o = c->Parent()->ClientToScreen(TPoint{c->Left(), c->Top()});
    *Rect = Bounds(o.X, o.Y, c->Width(), c->Height());
  }
  return true;
}

bool GetClientRect(HWND Window, TRect* Rect) {
  TWinControl* c = Application->FindControl(Window);
  if (c == nullptr || Rect == nullptr) return false;
  *Rect = c->ClientRect();
  return true;
}

bool MoveWindow(HWND Window, std::int32_t X, std::int32_t Y, std::int32_t Width, std::int32_t Height, bool Repaint) {
  TWinControl* c = Application->FindControl(Window);
  if (c == nullptr) return Application->Backend().ForeignMoveWindow(Window, Bounds(X, Y, Width, Height), Repaint);
  c->SetBounds(X, Y, Width, Height);
  // Only marks the client area as pending, even when the bounds did not change; painting comes
  // later.
  if (Repaint) c->Invalidate();
  return true;
}

bool InvalidateRect(HWND Window, const TRect* Rect, bool Erase) {
  (void)Erase;
  TWinControl* c = Application->FindControl(Window);
  if (c == nullptr) return false;
  // A null Rect means the whole client area. Erase changes nothing, as TWinControl::WMPaint sends
  // WM_ERASEBKGND itself.
  c->InvalidateRect(Rect != nullptr ? *Rect : c->ClientRect());
  return true;
}

bool UpdateWindow(HWND Window) {
  TWinControl* c = Application->FindControl(Window);
  if (c == nullptr) return false;
  c->Update();
  return true;
}

int SetWindowRgn(HWND Window, HRGN Region, bool Redraw) {
  // dynamic_cast passes null through, so an unknown handle and a child window both end in the 0
  // below.
  auto* form = dynamic_cast<TCustomForm*>(Application->FindControl(Window));
  if (form == nullptr) return 0;
  form->SetWindowRegion(Region, Redraw);
  return 1;
}

int GetWindowRgn(HWND Window, HRGN Region) {
  auto* form = dynamic_cast<TCustomForm*>(Application->FindControl(Window));
  if (form == nullptr || form->WindowRegion() == nullptr) return ERROR;
  return CombineRgn(Region, form->WindowRegion(), nullptr, RGN_COPY);
}

std::int32_t GetSystemMetrics(int Index) {
  switch (Index) {
    case SM_CXSCREEN: return Application->Backend().ScreenSize().cx;
    case SM_CYSCREEN: return Application->Backend().ScreenSize().cy;
    case SM_CXFULLSCREEN: return Application->Backend().WorkArea().Width();
    // Takes off the same 23 that SM_CYCAPTION returns: a work area 1040 high gives 1017.
    case SM_CYFULLSCREEN: return Application->Backend().WorkArea().Height() - 23;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL: return 17;
    case SM_CYCAPTION: return 23;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME:
    case SM_CYFRAME: return 8;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CYMENU: return 20;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    default: return 0;
  }
}

std::int16_t GetKeyState(int VirtualKey) {
  // Checked before the cast, which would cut 0x10001 down to 1, the code of VK_LBUTTON.
  if (VirtualKey < 0 || VirtualKey > 0xFF) return 0;
  return Application->Input().IsKeyDown(static_cast<std::uint16_t>(VirtualKey)) ? std::int16_t(-32768) : std::int16_t(0);
}

// Same answer as GetKeyState: the low bit stays clear in both.
std::int16_t GetAsyncKeyState(int VirtualKey) { return GetKeyState(VirtualKey); }

}  // namespace lu
