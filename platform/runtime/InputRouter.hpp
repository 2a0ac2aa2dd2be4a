#pragma once
// TInputRouter: turns back-end input events into control messages. It keeps the cursor the loop
// uses (GetCursorPos reads it), the button and shift keys that are down, the control under the
// cursor (for CM_MOUSEENTER / CM_MOUSELEAVE) and the control that holds the mouse capture.
//
// Mouse messages go to the form under the cursor (or the form of the captured control) in its
// client coordinates; the form passes them on to the child under the point, or to the captured
// child. The control under the cursor is the deepest visible child along the point whose parents
// and itself are enabled: a disabled control keeps the point from its children and leaves the
// input with its parent.
#include <array>
#include <cstdint>

#include "platform/core/Types.hpp"
#include "platform/runtime/Backend.hpp"
#include "platform/runtime/Messages.hpp"
#include "platform/runtime/UiTypes.hpp"

namespace lu {

class TControl;
class TCustomForm;

class TInputRouter {
 public:
  void HandleEvent(const TBackendEvent& Event);
  // Keeps the cursor, buttons and keys up to date without delivering anything (modal loops).
  void TrackState(const TBackendEvent& Event);

  TPoint CursorPos() const { return FCursor; }
  void SetCursorPos(TPoint P) { FCursor = P; }

  // Buttons and shift keys down right now.
  TShiftState ShiftState() const { return FShift; }
  bool IsKeyDown(std::uint16_t VirtualKey) const;

  TControl* Capture() const { return FCapture; }
  void SetCapture(TControl* Control) { FCapture = Control; }
  void ReleaseCapture() { FCapture = nullptr; }

  TControl* MouseControl() const { return FMouseControl; }
  // Hit-tests the cursor again and sends leave/enter when the control under it changed.
  void UpdateMouseControl();

  // Drops references to Control and everything inside it.
  void Forget(TControl* Control);

  // The control that takes mouse input at ScreenPos (nullptr outside every form).
  static TControl* ControlAtScreenPos(TPoint ScreenPos);

 private:
  void MouseButton(const TBackendEvent& Event, bool Down);
  void DeliverMouse(std::uint32_t Msg, WPARAM Keys);
  void Key(const TBackendEvent& Event, bool Down);
  WPARAM MouseKeys() const;
  void SetKeyDown(std::uint16_t VirtualKey, bool Down);

  TPoint FCursor;
  TShiftState FShift;
  std::array<bool, 256> FKeys{};
  TControl* FCapture = nullptr;
  TControl* FMouseControl = nullptr;
  // The last press, for telling a double click.
  TControl* FLastPressControl = nullptr;
  TMouseButton FLastPressButton = mbLeft;
  std::int64_t FLastPressTime = 0;
  TPoint FLastPressPos;
  bool FLastPressWasDouble = false;
};

// A double click is a second press of the same button on the same control within this many
// milliseconds and this many pixels of the first.
constexpr std::int64_t kDoubleClickTimeMs = 500;
constexpr std::int32_t kDoubleClickDistance = 4;

}  // namespace lu
