// The form move started by WM_SYSCOMMAND / SC_MOVE: a modal loop that follows the cursor until the
// left button comes up, or hands the move to the window manager where the back-end can.
#include <cstdlib>
#include <utility>

#include "platform/runtime/Forms.hpp"

namespace lu {

TPoint TCustomForm::SnapToWorkArea(TPoint TopLeft) const {
  const TRect work = Application->Backend().WorkArea();
  const std::int32_t buffer = FSnapBuffer;
  // In 64 bits: a form may stand anywhere a form file or a script put it.
  auto near = [buffer](std::int64_t a, std::int64_t b) { return std::abs(a - b) <= buffer; };
  if (near(TopLeft.X, work.Left)) {
    TopLeft.X = work.Left;
  } else if (near(std::int64_t{TopLeft.X} + Width(), work.Right)) {
    TopLeft.X = SaturateToInt32(std::int64_t{work.Right} - Width());
  }
  if (near(TopLeft.Y, work.Top)) {
    TopLeft.Y = work.Top;
  } else if (near(std::int64_t{TopLeft.Y} + Height(), work.Bottom)) {
    TopLeft.Y = SaturateToInt32(std::int64_t{work.Bottom} - Height());
  }
  return TopLeft;
}

void TCustomForm::RunMoveLoop() {
  TBackend& backend = Application->Backend();
  TInputRouter& input = Application->Input();
  const TPoint start = input.CursorPos();
  if (backend.CanMoveByWindowManager() && FWindow != 0 && backend.BeginMoveByWindowManager(FWindow, start)) return;
  // The move follows a held button; without one there is nothing to follow.
  if (!input.ShiftState().Contains(ssLeft)) return;

  const TPoint origin{Left(), Top()};
  bool done = false;
  bool releaseLost = false;
  TWindowId closing = 0;
  // A release can be lost (the grab broken, the window unmapped for a moment): the loop also ends
  // when the window system says the button is up, when it takes the pointer or the focus away,
  // and on a close request, so that a form is never stuck following a button nobody holds.
  // The window system is asked only when the loop has nothing to do, and a button found up ends
  // the loop only after what was queued before the answer (a release, an Escape) is handled.
  bool sawEvent = false;
  bool foundUp = false;
  const auto finished = [&] {
    if (done) return true;
    if (std::exchange(sawEvent, false)) return false;
    if (foundUp) return releaseLost = true;
    foundUp = backend.ButtonIsDown(mbLeft) == false;
    return false;
  };
  Application->RunModalLoop(finished,
                            [&](const TBackendEvent& e) {
                              sawEvent = true;
                              input.TrackState(e);
                              switch (e.Kind) {
                                case bekMouseMove: {
                                  TPoint p{SaturateToInt32(std::int64_t{origin.X} + e.ScreenPos.X - start.X),
                                           SaturateToInt32(std::int64_t{origin.Y} + e.ScreenPos.Y - start.Y)};
                                  if (FScreenSnap) p = SnapToWorkArea(p);
                                  SetBounds(p.X, p.Y, Width(), Height());
                                  break;
                                }
                                case bekButtonUp:
                                  if (e.Button == mbLeft) done = true;
                                  break;
                                case bekKeyDown:
                                  if (e.Key == VK_ESCAPE) {
                                    SetBounds(origin.X, origin.Y, Width(), Height());
                                    done = true;
                                  }
                                  break;
                                case bekCancelMode:
                                  releaseLost = done = true;
                                  break;
                                case bekCloseRequest:
                                  closing = e.Window;
                                  releaseLost = done = true;
                                  break;
                                default:
                                  break;
                              }
                            });
  // A loop that ended without the release leaves the runtime believing the button is held.
  if (releaseLost && input.ShiftState().Contains(ssLeft)) {
    TBackendEvent up;
    up.Kind = bekButtonUp;
    up.Button = mbLeft;
    up.ScreenPos = input.CursorPos();
    input.TrackState(up);
  }
  // The close is carried out by the main loop, after this form's own handlers have returned.
  if (closing != 0) {
    if (TCustomForm* form = Application->FormOfWindow(closing)) Application->PostMessage(form->Handle(), WM_CLOSE, 0, 0);
  }
  input.UpdateMouseControl();
}

}  // namespace lu
