/*
 * Turns each scripted action into a back-end event and queues it; the calls without Queue in their
 * name then run the application's message loop on it at once. Button and wheel events take their
 * position from the back-end's cursor when they are built, so a move has to be queued before the
 * press it should place. Flush works on the global Application, which must therefore be the one
 * running on FBackend.
 */
#include "platform/backends/headless/HeadlessDriver.hpp"

#include "platform/runtime/Application.hpp"

namespace lu {

void THeadlessDriver::Flush() { Application->ProcessMessages(); }

void THeadlessDriver::Advance(std::int64_t Ms) {
  // A negative Ms counts as 0, which still runs timers that are already due.
  const std::int64_t target = FBackend.NowMs() + (Ms > 0 ? Ms : 0);
  Flush();
  for (;;) {
    // Asked afresh after each flush, so a timer started or repeated by a handler ticks too if it
    // falls within the span. From 100, Advance(50) with timers due at 120 and 160 stops at 120,
    // then at 150, and leaves the second pending.
    const auto due = Application->NextTimerDue();
    if (!due || *due > target) break;
    FBackend.SetNow(*due);
    Flush();
  }
  FBackend.SetNow(target);
  Flush();
}

TBackendEvent THeadlessDriver::MouseEvent(TBackendEventKind Kind, TMouseButton Button, TShiftState Shift) const {
  TBackendEvent e;
  e.Kind = Kind;
  e.ScreenPos = FBackend.CursorPos();
  e.Button = Button;
  e.Shift = Shift;
  return e;
}

void THeadlessDriver::QueueMoveTo(TPoint ScreenPos) {
  TBackendEvent e;
  e.Kind = bekMouseMove;
  e.ScreenPos = ScreenPos;
  FBackend.Queue(e);
}

void THeadlessDriver::QueuePress(TMouseButton Button, TShiftState Shift) {
  FBackend.Queue(MouseEvent(bekButtonDown, Button, Shift));
}

void THeadlessDriver::QueueRelease(TMouseButton Button, TShiftState Shift) {
  FBackend.Queue(MouseEvent(bekButtonUp, Button, Shift));
}

void THeadlessDriver::QueueKeyDown(std::uint16_t Key, TShiftState Shift) {
  TBackendEvent e;
  e.Kind = bekKeyDown;
  e.Key = Key;
  e.Shift = Shift;
  FBackend.Queue(e);
}

void THeadlessDriver::MoveTo(TPoint ScreenPos) {
  QueueMoveTo(ScreenPos);
  Flush();
}

void THeadlessDriver::Press(TMouseButton Button, TShiftState Shift) {
  QueuePress(Button, Shift);
  Flush();
}

void THeadlessDriver::Release(TMouseButton Button, TShiftState Shift) {
  QueueRelease(Button, Shift);
  Flush();
}

void THeadlessDriver::Wheel(std::int32_t Delta, TShiftState Shift) {
  TBackendEvent e = MouseEvent(bekWheel, mbLeft, Shift);
  e.WheelDelta = Delta;
  FBackend.Queue(e);
  Flush();
}

void THeadlessDriver::KeyDown(std::uint16_t Key, TShiftState Shift) {
  QueueKeyDown(Key, Shift);
  Flush();
}

void THeadlessDriver::QueueKeyUp(std::uint16_t Key, TShiftState Shift) {
  TBackendEvent e;
  e.Kind = bekKeyUp;
  e.Key = Key;
  e.Shift = Shift;
  FBackend.Queue(e);
}

void THeadlessDriver::KeyUp(std::uint16_t Key, TShiftState Shift) {
  QueueKeyUp(Key, Shift);
  Flush();
}

void THeadlessDriver::TypeChar(char Char) {
  TBackendEvent e;
  e.Kind = bekChar;
  e.Char = Char;
  FBackend.Queue(e);
  Flush();
}

void THeadlessDriver::PressKey(std::uint16_t Key, TShiftState Shift, char Char) {
  // Each step flushes, so the key-down is handled before the character is queued.
  KeyDown(Key, Shift);
  if (Char != 0) TypeChar(Char);
  KeyUp(Key, Shift);
}

}  // namespace lu
