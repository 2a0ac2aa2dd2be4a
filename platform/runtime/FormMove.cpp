// The form move started by WM_SYSCOMMAND / SC_MOVE: a modal loop that follows the cursor until the
// left button comes up, or hands the move to the window manager where the back-end can.
#include <cstdlib>

#include "platform/runtime/Forms.hpp"

namespace lu {

TPoint TCustomForm::SnapToWorkArea(TPoint TopLeft) const {
  const TRect work = Application->Backend().WorkArea();
  const std::int32_t buffer = FSnapBuffer;
  auto near = [buffer](std::int32_t a, std::int32_t b) { return std::abs(std::int64_t{a} - b) <= buffer; };
  if (near(TopLeft.X, work.Left)) {
    TopLeft.X = work.Left;
  } else if (near(TopLeft.X + Width(), work.Right)) {
    TopLeft.X = work.Right - Width();
  }
  if (near(TopLeft.Y, work.Top)) {
    TopLeft.Y = work.Top;
  } else if (near(TopLeft.Y + Height(), work.Bottom)) {
    TopLeft.Y = work.Bottom - Height();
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
  Application->RunModalLoop([&done] { return done; },
                            [&](const TBackendEvent& e) {
                              input.TrackState(e);
                              switch (e.Kind) {
                                case bekMouseMove: {
                                  TPoint p{origin.X + (e.ScreenPos.X - start.X), origin.Y + (e.ScreenPos.Y - start.Y)};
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
                                default:
                                  break;
                              }
                            });
  input.UpdateMouseControl();
}

}  // namespace lu
