#include "platform/runtime/Application.hpp"

#include <algorithm>
#include <optional>

#include "platform/runtime/Forms.hpp"
#include "platform/runtime/Timer.hpp"

namespace lu {

namespace {
TApplication gDefaultApplication;
}  // namespace

TApplication* Application = &gDefaultApplication;

TApplication* SetApplication(TApplication* App) {
  TApplication* previous = Application;
  Application = App != nullptr ? App : &gDefaultApplication;
  return previous;
}

TApplication::TApplication(std::unique_ptr<TBackend> Backend)
    : TComponent(nullptr), FBackend(Backend ? std::move(Backend) : CreateDefaultBackend()) {}

TApplication::~TApplication() {
  MarkDestroying();
  // What goes now goes against this application, current or not (a session restores the one
  // before it first): forms give their windows back to this back-end and their handles to this
  // table, not to another application's, whose windows and handles carry the same numbers.
  TApplication* const current = SetApplication(this);
  DestroyComponents();
  // Forms kept past their application lose their windows with its back-end; freed later, they
  // have nothing left to give back anywhere.
  const std::vector<TCustomForm*> survivors = FForms;
  for (TCustomForm* f : survivors) f->DestroyHandle();
  SetApplication(current == this ? nullptr : current);
  // Windows and timers that outlive their application (freed by hand later) must not reach back
  // into it: a window starts a fresh pending entry where it is invalidated next, and a timer
  // stays idle until it is started again (see TTimer).
  for (TWinControl* w : FPending) w->FPendingIn = nullptr;
  for (const TTimerKey& k : FTimers) {
    TTimer* t = std::get<2>(k);
    t->FApp = nullptr;
    t->FQueued = false;
  }
}

void TApplication::SetBackend(std::unique_ptr<TBackend> Backend) {
  for (TCustomForm* f : FForms) {
    if (f->WindowId() != 0) throw EInvalidOperation("The back-end cannot change while forms have windows");
  }
  if (Backend) FBackend = std::move(Backend);
}

// ---- handles ----------------------------------------------------------------------------------

HWND TApplication::AllocateHandle(TWinControl* Control) {
  const std::uintptr_t id = FNextHandle++;
  FHandles[id] = Control;
  return reinterpret_cast<HWND>(id);
}

void TApplication::ReleaseHandle(HWND Handle) { FHandles.erase(reinterpret_cast<std::uintptr_t>(Handle)); }

TWinControl* TApplication::FindControl(HWND Handle) const {
  auto it = FHandles.find(reinterpret_cast<std::uintptr_t>(Handle));
  return it == FHandles.end() ? nullptr : it->second;
}

// ---- forms ------------------------------------------------------------------------------------

void TApplication::RegisterForm(TCustomForm* Form) {
  if (std::find(FForms.begin(), FForms.end(), Form) == FForms.end()) FForms.push_back(Form);
}

void TApplication::UnregisterForm(TCustomForm* Form) {
  auto it = std::find(FForms.begin(), FForms.end(), Form);
  if (it != FForms.end()) FForms.erase(it);
  if (FMainForm == Form) FMainForm = nullptr;
  if (FActiveForm == Form) {
    FActiveForm = nullptr;
    for (auto r = FForms.rbegin(); r != FForms.rend(); ++r) {
      if ((*r)->Showing()) {
        FActiveForm = *r;
        break;
      }
    }
  }
}

void TApplication::BringFormToFront(TCustomForm* Form) {
  auto it = std::find(FForms.begin(), FForms.end(), Form);
  if (it == FForms.end()) return;
  FForms.erase(it);
  FForms.push_back(Form);
}

void TApplication::SendFormToBack(TCustomForm* Form) {
  auto it = std::find(FForms.begin(), FForms.end(), Form);
  if (it == FForms.end()) return;
  FForms.erase(it);
  FForms.insert(FForms.begin(), Form);
}

void TApplication::SetActiveForm(TCustomForm* Form) {
  if (Form == FActiveForm) return;
  TCustomForm* old = FActiveForm;
  FActiveForm = Form;
  if (old != nullptr && old->OnDeactivate) old->OnDeactivate(old);
  if (Form != nullptr && Form->OnActivate) Form->OnActivate(Form);
}

TCustomForm* TApplication::FormAtScreenPos(TPoint ScreenPos) const {
  for (auto it = FForms.rbegin(); it != FForms.rend(); ++it) {
    if ((*it)->Showing() && (*it)->ContainsScreenPoint(ScreenPos)) return *it;
  }
  return nullptr;
}

TCustomForm* TApplication::FormOfWindow(TWindowId Window) const {
  if (Window == 0) return nullptr;
  for (TCustomForm* f : FForms) {
    if (f->WindowId() == Window) return f;
  }
  return nullptr;
}

void TApplication::ControlGoing(TControl* Control) {
  FInput.Forget(Control);
  // Cast only when some form has an active control to compare: every control of a form being
  // freed comes through here, most often while none has.
  std::optional<TWinControl*> win;
  for (TCustomForm* f : FForms) {
    TWinControl* active = f->FActiveControl;
    if (active == nullptr) continue;
    if (!win) win = dynamic_cast<TWinControl*>(Control);
    if (active == Control || (*win != nullptr && (*win)->ContainsControl(active))) f->FActiveControl = nullptr;
  }
}

// ---- timers and posted messages ---------------------------------------------------------------

void TApplication::PostMessage(HWND Handle, std::uint32_t Msg, WPARAM WParam, LPARAM LParam) {
  FPosted.push_back(TPosted{Handle, TMessage{Msg, WParam, LParam, 0}});
}

void TApplication::RegisterTimer(TTimer* Timer) {
  if (Timer->FQueued) return;
  Timer->FStartOrder = FTimerStarts++;
  Timer->FQueued = true;
  FTimers.emplace(Timer->FNextDue, Timer->FStartOrder, Timer);
}

void TApplication::UnregisterTimer(TTimer* Timer) {
  if (!Timer->FQueued) return;
  FTimers.erase(TTimerKey{Timer->FNextDue, Timer->FStartOrder, Timer});
  Timer->FQueued = false;
}

std::optional<std::int64_t> TApplication::NextTimerDue() const {
  if (FTimers.empty()) return std::nullopt;
  return std::get<0>(*FTimers.begin());
}

// The earliest due timer ticks; timers due at the same moment tick in the order they started.
// It takes its next place before its handler runs, so the handler may stop, restart or free it.
bool TApplication::FireDueTimer() {
  if (FTimers.empty()) return false;
  TTimer* next = std::get<2>(*FTimers.begin());
  const std::int64_t now = FBackend->NowMs();
  if (next->FNextDue > now) return false;
  FTimers.erase(FTimers.begin());
  next->Reschedule(now);
  FTimers.emplace(next->FNextDue, next->FStartOrder, next);
  next->Fire();
  return true;
}

bool TApplication::DispatchPosted() {
  if (FPosted.empty()) return false;
  TPosted p = FPosted.front();
  FPosted.pop_front();
  if (TWinControl* target = FindControl(p.Handle)) target->Perform(p.Message.Msg, p.Message.WParam, p.Message.LParam);
  return true;
}

bool TApplication::DispatchInput(std::int32_t TimeoutMs, bool& NoInput) {
  TBackendEvent e;
  const TWaitResult r = FBackend->WaitEvent(e, TimeoutMs);
  NoInput = r == wrNoInput;
  if (r != wrEvent) return false;
  FInput.HandleEvent(e);
  return true;
}

void TApplication::PresentAll() {
  std::vector<TCustomForm*> forms = FForms;
  for (TCustomForm* f : forms) f->Present();
}

// ---- the loop ---------------------------------------------------------------------------------

void TApplication::ProcessMessages() {
  bool noInput = false;
  for (;;) {
    if (DispatchPosted()) continue;
    if (DispatchInput(0, noInput)) continue;
    if (HasPendingPaint()) {
      PaintPending();
      continue;
    }
    if (FireDueTimer()) continue;
    break;
  }
  PresentAll();
}

bool TApplication::HandleMessage() {
  bool noInput = false;
  if (DispatchPosted() || DispatchInput(0, noInput)) return true;
  if (HasPendingPaint()) {
    PaintPending();
    return true;
  }
  if (FireDueTimer()) return true;
  PresentAll();
  if (OnIdle) OnIdle(this);
  if (noInput) return false;
  // Without a running timer, wait for input alone: an idle program does not wake up.
  std::int32_t timeout = -1;
  if (auto due = NextTimerDue()) {
    timeout = static_cast<std::int32_t>(std::clamp<std::int64_t>(*due - FBackend->NowMs(), 0, 1000));
  }
  DispatchInput(timeout, noInput);
  return !noInput;
}

void TApplication::Run() {
  FTerminated = false;
  while (!FTerminated) {
    if (!HandleMessage()) break;
  }
}

void TApplication::RunModalLoop(const std::function<bool()>& Done,
                                const std::function<void(const TBackendEvent&)>& OnEvent) {
  ++FModalLevel;
  TBackendEvent e;
  while (!FTerminated && !Done()) {
    if (DispatchPosted()) continue;
    TWaitResult r = FBackend->WaitEvent(e, 0);
    if (r == wrEvent) {
      OnEvent(e);
      continue;
    }
    if (HasPendingPaint()) {
      PaintPending();
      continue;
    }
    if (FireDueTimer()) continue;
    PresentAll();
    if (r == wrNoInput) break;
    std::int32_t timeout = 100;
    if (auto due = NextTimerDue()) {
      timeout = static_cast<std::int32_t>(std::clamp<std::int64_t>(*due - FBackend->NowMs(), 0, 100));
    }
    r = FBackend->WaitEvent(e, timeout);
    if (r == wrEvent) OnEvent(e);
    if (r == wrNoInput) break;
  }
  PresentAll();
  --FModalLevel;
}

}  // namespace lu
