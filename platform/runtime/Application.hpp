#pragma once
// TApplication: the message loop and everything that belongs to one running program — the
// back-end, the table of window handles, the forms in z-order, posted messages, timers, the
// mouse and keyboard state. `Application` points at the current one.
//
// One pass of the loop takes, in this order: a posted message, an input event from the
// back-end, pending paints (all of them), one due timer tick. So a tick always finds the paints
// that came before it done, and what a tick invalidates is painted before the next tick.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/runtime/Backend.hpp"
#include "platform/runtime/Classes.hpp"
#include "platform/runtime/InputRouter.hpp"
#include "platform/runtime/Messages.hpp"

namespace lu {

class TControl;
class TWinControl;
class TCustomForm;
class TTimer;

class TApplication : public TComponent {
 public:
  // Backend nullptr: the default (headless) back-end.
  explicit TApplication(std::unique_ptr<TBackend> Backend = nullptr);
  ~TApplication() override;
  std::string ClassName() const override { return "TApplication"; }

  TBackend& Backend() { return *FBackend; }
  // Replaces the back-end; only while no form has a window.
  void SetBackend(std::unique_ptr<TBackend> Backend);

  // --- the loop ----------------------------------------------------------------------------
  // Runs until Terminate (or the main form closes). On a back-end that never delivers input of
  // its own (headless), it returns once nothing is left to do.
  void Run();
  // Handles everything pending (messages, input, paints, due ticks) and returns when idle.
  void ProcessMessages();
  // Handles one pending thing, or waits (up to the next timer) for input when there is none.
  // Returns false when the back-end has no input to wait for.
  bool HandleMessage();
  void Terminate() { FTerminated = true; }
  bool Terminated() const { return FTerminated; }

  template <class T>
  T* CreateForm() {
    T* form = new T(this);
    if (FMainForm == nullptr) FMainForm = form;
    return form;
  }
  TCustomForm* MainForm() const { return FMainForm; }
  void SetMainForm(TCustomForm* Form) { FMainForm = Form; }

  TNotifyEvent OnIdle;

  // --- window handles ----------------------------------------------------------------------
  HWND AllocateHandle(TWinControl* Control);
  void ReleaseHandle(HWND Handle);
  // The control behind a live handle, nullptr for any other value.
  TWinControl* FindControl(HWND Handle) const;

  // --- forms -------------------------------------------------------------------------------
  void RegisterForm(TCustomForm* Form);
  void UnregisterForm(TCustomForm* Form);
  // Forms bottom to top.
  const std::vector<TCustomForm*>& Forms() const { return FForms; }
  void BringFormToFront(TCustomForm* Form);
  void SendFormToBack(TCustomForm* Form);
  TCustomForm* ActiveForm() const { return FActiveForm; }
  void SetActiveForm(TCustomForm* Form);
  // The top-most showing form whose window (shape included) holds the screen point.
  TCustomForm* FormAtScreenPos(TPoint ScreenPos) const;
  TCustomForm* FormOfWindow(TWindowId Window) const;

  // --- messages, timers, painting ----------------------------------------------------------
  void PostMessage(HWND Handle, std::uint32_t Msg, WPARAM WParam, LPARAM LParam);
  void RegisterTimer(TTimer* Timer);
  void UnregisterTimer(TTimer* Timer);
  // When the earliest running timer is due (back-end clock), none when no timer runs.
  std::optional<std::int64_t> NextTimerDue() const;
  bool HasPendingPaint() const;
  // Paints every window with a pending area, parents before children, then presents.
  void PaintPending();
  // Paints Window's pending area (and what it covers of its children) now.
  void PaintWindowNow(TWinControl* Window);

  TInputRouter& Input() { return FInput; }
  // Forgets every reference to Control and the controls inside it (capture, mouse, focus).
  void ControlGoing(TControl* Control);

  // --- modal loops -------------------------------------------------------------------------
  // Runs the loop until Done returns true or the back-end has no more input; Done is asked
  // after each event. Timers and paints keep going meanwhile.
  void RunModalLoop(const std::function<bool()>& Done, const std::function<void(const TBackendEvent&)>& OnEvent);
  std::int32_t ModalLevel() const { return FModalLevel; }

 private:
  struct TPosted {
    HWND Handle;
    TMessage Message;
  };
  bool DispatchPosted();
  bool DispatchInput(std::int32_t TimeoutMs, bool& NoInput);
  bool FireDueTimer();
  void PresentAll();

  // Windows with a pending area, so that finding out whether anything waits, and which subtrees
  // to visit, costs what is dirty rather than a walk over every control.
  friend class TWinControl;
  friend class TPainter;
  void AddPending(TWinControl* Window);
  void DropPending(TWinControl* Window);
  // Marks every window that has something pending, and its parents, with a fresh mark; returns it.
  std::uint64_t MarkPendingTrees();
  // In no particular order; each window keeps its slot, so joining and leaving allocate nothing
  // once the list has grown (a set's node per Repaint did).
  std::vector<TWinControl*> FPending;
  std::uint64_t FPaintMarks = 0;

  std::unique_ptr<TBackend> FBackend;
  TInputRouter FInput;
  std::unordered_map<std::uintptr_t, TWinControl*> FHandles;
  std::uintptr_t FNextHandle = 0x100;
  std::vector<TCustomForm*> FForms;
  TCustomForm* FActiveForm = nullptr;
  TCustomForm* FMainForm = nullptr;
  std::deque<TPosted> FPosted;
  // Running timers by (due time, start order): the next tick is the first entry, so a tick costs
  // O(log n) in the number of running timers, not a walk over all of them.
  using TTimerKey = std::tuple<std::int64_t, std::uint64_t, TTimer*>;
  std::set<TTimerKey> FTimers;
  std::uint64_t FTimerStarts = 0;
  bool FTerminated = false;
  std::int32_t FModalLevel = 0;
};

// The current application. A default one (on the headless back-end) exists from start-up;
// SetApplication installs another and returns the one it replaces.
extern TApplication* Application;
TApplication* SetApplication(TApplication* App);

}  // namespace lu
