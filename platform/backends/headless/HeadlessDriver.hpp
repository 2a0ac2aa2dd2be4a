#pragma once
// Drives the current application on a headless back-end: moves the virtual clock and injects
// input. Each call queues its events and then lets the loop handle everything until idle.
// The Queue* calls only queue: a modal loop started by a later event (a press that begins a
// form move) consumes what was queued, in order.
#include <cstdint>

#include "platform/backends/headless/HeadlessBackend.hpp"

namespace lu {

class THeadlessDriver {
 public:
  explicit THeadlessDriver(THeadlessBackend& Backend) : FBackend(Backend) {}

  // Moves the clock by Ms: timers tick at their due times in time order, and after each tick the
  // loop handles messages and paints until idle before the next tick.
  void Advance(std::int64_t Ms);

  void MoveTo(TPoint ScreenPos);
  void Press(TMouseButton Button = mbLeft, TShiftState Shift = {});
  void Release(TMouseButton Button = mbLeft, TShiftState Shift = {});
  void Wheel(std::int32_t Delta, TShiftState Shift = {});
  void KeyDown(std::uint16_t Key, TShiftState Shift = {});
  void KeyUp(std::uint16_t Key, TShiftState Shift = {});
  // Key down, the character (when Char is not 0), key up.
  void PressKey(std::uint16_t Key, TShiftState Shift = {}, char Char = 0);
  void TypeChar(char Char);

  void QueueMoveTo(TPoint ScreenPos);
  void QueuePress(TMouseButton Button = mbLeft, TShiftState Shift = {});
  void QueueRelease(TMouseButton Button = mbLeft, TShiftState Shift = {});
  void QueueKeyDown(std::uint16_t Key, TShiftState Shift = {});
  void QueueKeyUp(std::uint16_t Key, TShiftState Shift = {});

  // Handles everything pending.
  void Flush();

  THeadlessBackend& Backend() { return FBackend; }

 private:
  TBackendEvent MouseEvent(TBackendEventKind Kind, TMouseButton Button, TShiftState Shift) const;

  THeadlessBackend& FBackend;
};

}  // namespace lu
