#include "platform/runtime/Timer.hpp"

#include "platform/runtime/Application.hpp"

namespace lu {

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) { UpdateTimer(); }

TTimer::~TTimer() {
  if (FApp != nullptr) FApp->UnregisterTimer(this);
}

void TTimer::SetEnabled(bool v) {
  // Switching on a timer left idle by its application's end starts it on the current one.
  if (v == FEnabled && (FApp != nullptr || !v)) return;
  FEnabled = v;
  UpdateTimer();
}

void TTimer::SetInterval(std::uint32_t v) {
  if (v == FInterval) return;
  FInterval = v;
  UpdateTimer();
}

void TTimer::UpdateTimer() {
  if (FApp != nullptr) {
    FApp->UnregisterTimer(this);
    FApp = nullptr;
  }
  if (!FEnabled || FInterval == 0) return;
  FApp = Application;
  FNextDue = FApp->Backend().NowMs() + FInterval;
  FApp->RegisterTimer(this);
}

void TTimer::Reschedule(std::int64_t Now) {
  FNextDue += FInterval;
  // Ticks that fell behind (a slow handler, a stalled clock) are merged into one, as the window
  // system does: no burst of catch-up ticks.
  if (FNextDue <= Now) FNextDue = Now + FInterval;
}

void TTimer::Fire() {
  // The handler may free this timer: run a copy, and touch nothing afterwards.
  TNotifyEvent handler = OnTimer;
  if (handler) handler(this);
}

}  // namespace lu
