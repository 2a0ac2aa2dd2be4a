#pragma once
// TTimer: ticks every Interval ms through the loop while Enabled (Interval 0 gives none). A tick
// is a low-priority message: it comes after pending paints. Changing Interval or switching the
// timer on starts a fresh period; freeing it cancels whatever was due.
//
// A timer runs on the application that was current when it started. One that outlives that
// application stays a valid object that no longer ticks (Enabled and Interval keep their
// values); switching it on (even while Enabled is already true) or changing its Interval starts
// it on the application current then.
#include <cstdint>

#include "platform/runtime/Classes.hpp"

namespace lu {

class TApplication;

class TTimer : public TComponent {
 public:
  explicit TTimer(TComponent* AOwner = nullptr);
  ~TTimer() override;
  std::string ClassName() const override { return "TTimer"; }

  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool v);
  std::uint32_t Interval() const { return FInterval; }
  void SetInterval(std::uint32_t v);

  // Called on every tick; a timer without a handler still keeps its period.
  TNotifyEvent OnTimer;

  // For the loop: when the next tick is due.
  std::int64_t NextDue() const { return FNextDue; }

 private:
  friend class TApplication;
  void UpdateTimer();
  // A tick, in two halves: the next due time (from Now), then the handler.
  void Reschedule(std::int64_t Now);
  void Fire();

  bool FEnabled = true;
  std::uint32_t FInterval = 1000;
  std::int64_t FNextDue = 0;
  TApplication* FApp = nullptr;  // where the timer is registered while it runs; cleared when that one goes
  bool FQueued = false;           // in FApp's timer queue, under (FNextDue, FStartOrder)
  std::uint64_t FStartOrder = 0;
};

}  // namespace lu
