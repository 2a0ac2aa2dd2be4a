/*
 * Routes back-end events to forms and controls as window messages. HandleEvent first lets
 * TrackState record cursor, buttons and keys, so handlers and MouseKeys see the state after the
 * event, then dispatches by kind. Mouse input goes to the capture's form or the form under the
 * cursor; keys, characters and the wheel go to the active form's focused control. The router keeps
 * plain pointers to controls between events, so a control has to be passed to Forget before it is
 * freed.
 */
#include "platform/runtime/InputRouter.hpp"

#include <cstdlib>

#include "platform/runtime/Application.hpp"
#include "platform/runtime/Forms.hpp"

namespace lu {

namespace {

// An unlisted button counts as left, here and in ButtonMessage, so the tracked state and the
// message sent agree.
TShiftStateItem ButtonFlag(TMouseButton B) {
  switch (B) {
    case mbRight: return ssRight;
    case mbMiddle: return ssMiddle;
    default: return ssLeft;
  }
}

std::uint32_t ButtonMessage(TMouseButton B, bool Down, bool Double) {
  switch (B) {
    case mbRight: return Down ? (Double ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN) : WM_RBUTTONUP;
    case mbMiddle: return Down ? (Double ? WM_MBUTTONDBLCLK : WM_MBUTTONDOWN) : WM_MBUTTONUP;
    default: return Down ? (Double ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN) : WM_LBUTTONUP;
  }
}

// True when Inner is Outer or lies inside it.
bool IsWithin(const TControl* Inner, const TControl* Outer) {
  for (const TControl* c = Inner; c != nullptr; c = c->Parent()) {
    if (c == Outer) return true;
  }
  return false;
}

// With no focused control the active form itself takes the keys; nullptr means no form is active
// and the input is dropped.
TWinControl* KeyTarget() {
  TCustomForm* form = Application->ActiveForm();
  if (form == nullptr) return nullptr;
  return form->ActiveControl() != nullptr ? form->ActiveControl() : form;
}

}  // namespace

// Mouse buttons and the three shift keys are answered from FShift, the rest from FKeys. Codes of
// 256 and above lie outside the table and read as up.
bool TInputRouter::IsKeyDown(std::uint16_t VirtualKey) const {
  switch (VirtualKey) {
    case VK_LBUTTON: return FShift.Contains(ssLeft);
    case VK_RBUTTON: return FShift.Contains(ssRight);
    case VK_MBUTTON: return FShift.Contains(ssMiddle);
    case VK_SHIFT: return FShift.Contains(ssShift);
    case VK_CONTROL: return FShift.Contains(ssCtrl);
    case VK_MENU: return FShift.Contains(ssAlt);
    default: return VirtualKey < FKeys.size() && FKeys[VirtualKey];
  }
}

void TInputRouter::SetKeyDown(std::uint16_t VirtualKey, bool Down) {
  if (VirtualKey < FKeys.size()) FKeys[VirtualKey] = Down;
}

// On a release the button is already out of FShift, so a lone left click ends with WM_LBUTTONUP
// and no MK_LBUTTON. Alt has no flag here.
WPARAM TInputRouter::MouseKeys() const {
  WPARAM k = 0;
  if (FShift.Contains(ssLeft)) k |= MK_LBUTTON;
  if (FShift.Contains(ssRight)) k |= MK_RBUTTON;
  if (FShift.Contains(ssMiddle)) k |= MK_MBUTTON;
  if (FShift.Contains(ssShift)) k |= MK_SHIFT;
  if (FShift.Contains(ssCtrl)) k |= MK_CONTROL;
  return k;
}

void TInputRouter::TrackState(const TBackendEvent& Event) {
  const TShiftState keys{ssShift, ssCtrl, ssAlt};
  switch (Event.Kind) {
    case bekMouseMove:
      FCursor = Event.ScreenPos;
      break;
    case bekButtonDown:
    case bekButtonUp:
      FCursor = Event.ScreenPos;
      if (Event.Kind == bekButtonDown) FShift += ButtonFlag(Event.Button); else FShift -= ButtonFlag(Event.Button);
      // Shift keys are taken from the event, while buttons keep the state built up from presses
      // and releases: {ssLeft, ssShift} with an event carrying ssCtrl becomes {ssLeft, ssCtrl}.
      FShift = (FShift - keys) + (Event.Shift * keys);
      break;
    case bekKeyDown:
    case bekKeyUp:
      SetKeyDown(Event.Key, Event.Kind == bekKeyDown);
      FShift = (FShift - keys) + (Event.Shift * keys);
      break;
    default:
      break;
  }
}

void TInputRouter::HandleEvent(const TBackendEvent& Event) {
  TrackState(Event);
  switch (Event.Kind) {
    case bekMouseMove:
      UpdateMouseControl();
      DeliverMouse(WM_MOUSEMOVE, MouseKeys());
      break;
    case bekButtonDown:
      MouseButton(Event, true);
      break;
    case bekButtonUp:
      MouseButton(Event, false);
      break;
    case bekWheel:
      if (TWinControl* target = KeyTarget()) {
        // The 16-bit cast keeps a negative delta inside the high word: -120 becomes 0xFF88, giving
        // 0xFF880000 plus the key flags. Unlike the other mouse messages, this one carries screen
        // coordinates.
        const WPARAM w = (static_cast<WPARAM>(static_cast<std::uint16_t>(Event.WheelDelta)) << 16) | MouseKeys();
        target->Perform(WM_MOUSEWHEEL, w, MakeLParam(FCursor.X, FCursor.Y));
      }
      break;
    case bekKeyDown:
    case bekKeyUp:
      Key(Event, Event.Kind == bekKeyDown);
      break;
    case bekChar:
      // Going through unsigned char keeps the value in 0..255; a negative char would otherwise
      // widen to a huge WPARAM.
      if (TWinControl* target = KeyTarget()) target->Perform(WM_CHAR, static_cast<unsigned char>(Event.Char), 0);
      break;
    case bekLeave:
      if (FMouseControl != nullptr) {
        TControl* old = FMouseControl;
        // Cleared before the message, so a handler that hit-tests again cannot cause a second
        // leave for the same control.
        FMouseControl = nullptr;
        old->Perform(CM_MOUSELEAVE, 0, 0);
      }
      break;
    case bekFocusIn:
      if (TCustomForm* form = Application->FormOfWindow(Event.Window)) Application->SetActiveForm(form);
      break;
    case bekExpose:
      if (TCustomForm* form = Application->FormOfWindow(Event.Window)) {
        // The surface still holds the pixels, so the exposed part is only presented again, not
        // repainted.
        form->AddPresentRect(Event.Rect);
        form->Present();
      }
      break;
    case bekCloseRequest:
      if (TCustomForm* form = Application->FormOfWindow(Event.Window)) form->Perform(WM_CLOSE, 0, 0);
      break;
    case bekMoved:
      // The window is there already; the form follows, and the back-end finds nothing to move.
      if (TCustomForm* form = Application->FormOfWindow(Event.Window)) form->SetBoundsRect(Event.Rect);
      break;
    default:
      break;
  }
}

void TInputRouter::MouseButton(const TBackendEvent& Event, bool Down) {
  if (!Down) {
    // The release is delivered before the hit test, so the control gets its button-up ahead of any
    // leave message.
    DeliverMouse(ButtonMessage(Event.Button, false, false), MouseKeys());
    UpdateMouseControl();
    return;
  }
  UpdateMouseControl();
  TControl* hit = ControlAtScreenPos(FCursor);
  if (hit != nullptr) {
    if (TCustomForm* form = hit->ParentForm(); form != nullptr && form->Showing()) Application->SetActiveForm(form);
  }
  const std::int64_t now = Application->Backend().NowMs();
  // A press that completed a double click cannot start another: quick presses at 0, 200 and 400 ms
  // give down, double, down. The distance is checked per axis, so 4 pixels off in both still
  // counts.
  const bool isDouble = hit != nullptr && hit == FLastPressControl && Event.Button == FLastPressButton &&
                        !FLastPressWasDouble && now - FLastPressTime <= kDoubleClickTimeMs &&
                        std::abs(FCursor.X - FLastPressPos.X) <= kDoubleClickDistance &&
                        std::abs(FCursor.Y - FLastPressPos.Y) <= kDoubleClickDistance &&
                        hit->ControlStyle().Contains(csDoubleClicks);
  // Stored before delivery: if the press handler frees the control, Forget can still clear the
  // pointer.
  FLastPressControl = hit;
  FLastPressButton = Event.Button;
  FLastPressTime = now;
  FLastPressPos = FCursor;
  FLastPressWasDouble = isDouble;
  DeliverMouse(ButtonMessage(Event.Button, true, isDouble), MouseKeys());
}

void TInputRouter::DeliverMouse(std::uint32_t Msg, WPARAM Keys) {
  TCustomForm* form = nullptr;
  if (FCapture != nullptr) {
    form = FCapture->ParentForm();
  } else {
    form = Application->FormAtScreenPos(FCursor);
  }
  if (form == nullptr || !form->Enabled()) return;
  // Under capture the point may lie outside the client area, even at negative coordinates;
  // MakeLParam keeps these as signed 16-bit values.
  const TPoint p = form->ScreenToClient(FCursor);
  // Over the frame the window system keeps the mouse to itself.
  if (FCapture == nullptr && !form->ClientRect().Contains(p)) return;
  form->Perform(Msg, Keys, MakeLParam(p.X, p.Y));
}

void TInputRouter::Key(const TBackendEvent& Event, bool Down) {
  TCustomForm* form = Application->ActiveForm();
  if (form == nullptr) return;
  const TShiftState shift = Event.Shift;
  // Plain Tab and Shift+Tab move the focus and send no WM_KEYDOWN. The matching WM_KEYUP is still
  // sent, to whichever control has the focus by then.
  if (Down && Event.Key == VK_TAB && !shift.Contains(ssCtrl) && !shift.Contains(ssAlt)) {
    form->SelectNext(form->ActiveControl(), !shift.Contains(ssShift), true);
    return;
  }
  if (TWinControl* target = KeyTarget()) target->Perform(Down ? WM_KEYDOWN : WM_KEYUP, Event.Key, 0);
}

TControl* TInputRouter::ControlAtScreenPos(TPoint ScreenPos) {
  TCustomForm* form = Application->FormAtScreenPos(ScreenPos);
  if (form == nullptr) return nullptr;
  if (!form->Enabled()) return nullptr;
  TPoint local = form->ScreenToClient(ScreenPos);
  // Over the frame the form itself is the hit, so its children are not searched.
  if (!form->ClientRect().Contains(local)) return form;
  TControl* current = form;
  for (;;) {
    auto* win = dynamic_cast<TWinControl*>(current);
    if (win == nullptr) break;
    TControl* child = win->ControlAtPos(local, true);
    if (child == nullptr || !child->Enabled()) break;
    // Makes the point relative to the child for the next level: (50, 40) in a child at (30, 10)
    // becomes (20, 30).
    local = TPoint{local.X - child->Left(), local.Y - child->Top()};
    current = child;
  }
  return current;
}

void TInputRouter::UpdateMouseControl() {
  TControl* hit = ControlAtScreenPos(FCursor);
  if (hit == FMouseControl) return;
  TControl* old = FMouseControl;
  // Set before either message goes out, so a nested call from the leave handler compares against
  // the new control.
  FMouseControl = hit;
  if (old != nullptr) old->Perform(CM_MOUSELEAVE, 0, 0);
  // The leave handler may have freed or hidden what is now under the cursor.
  if (hit != nullptr && FMouseControl == hit) hit->Perform(CM_MOUSEENTER, 0, 0);
}

// Walks up the parent chain from each stored pointer, so it must run while Control and the parent
// links below it are still intact.
void TInputRouter::Forget(TControl* Control) {
  if (Control == nullptr) return;
  if (IsWithin(FCapture, Control)) FCapture = nullptr;
  if (IsWithin(FMouseControl, Control)) FMouseControl = nullptr;
  if (IsWithin(FLastPressControl, Control)) FLastPressControl = nullptr;
}

}  // namespace lu
