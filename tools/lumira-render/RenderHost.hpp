#pragma once
// The render tool's hold on the headless back-end: a private application running on it, and
// script commands turned into clock advances and injected input.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/backends/headless/HeadlessBackend.hpp"
#include "platform/backends/headless/HeadlessDriver.hpp"
#include "platform/core/Stream.hpp"
#include "platform/runtime/Forms.hpp"

namespace lu::render {

class TRenderHost {
 public:
  TRenderHost();
  ~TRenderHost();

  // Pending messages and paints, without advancing time.
  void Idle();
  // Advances the virtual clock, delivering timer ticks in time order and the paints they cause.
  void Wait(std::int32_t Ms);
  void MoveTo(TPoint ScreenPos);
  void Button(TMouseButton Button, bool Down);
  void Key(std::uint16_t VirtualKey, bool Down, TShiftState Shift);
  // While a modal loop (a form being moved) waits for input that the script has not given yet,
  // Feeder runs further commands; input commands then queue their events for that loop instead of
  // handling them at once, and Feeder stops once something is queued.
  void SetInputFeeder(std::function<void()> Feeder) { FFeeder = std::move(Feeder); }
  bool HasQueuedInput() const { return FBackend->HasQueuedInput(); }

  // The form's client area as shown: a 24-bit BMP, or an RGBA PNG with alpha 0 outside its region.
  void WriteShot(TCustomForm& Form, TStream& Stream, bool Png) const;

 private:
  THeadlessBackend* FBackend = nullptr;
  std::unique_ptr<TApplication> FApp;
  TApplication* FPrevious = nullptr;
  std::unique_ptr<THeadlessDriver> FDriver;
  std::function<void()> FFeeder;
  bool FFeeding = false;
};

}  // namespace lu::render
