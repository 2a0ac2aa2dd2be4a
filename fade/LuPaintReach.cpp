#include "fade/LuPaintReach.hpp"

#include "platform/runtime/Controls.hpp"
#include "platform/runtime/Forms.hpp"

namespace lu {

bool PaintReachesWholeControl(TCustomControl& Control) {
  TCustomForm* form = Control.ParentForm();
  const TBitmap* surface = form != nullptr ? form->Surface() : nullptr;
  if (surface == nullptr) return true;
  const TRect shown = IntersectRects(Control.SurfaceClip(), Rect(0, 0, surface->Width(), surface->Height()));
  if (shown.IsEmpty()) return true;
  return Control.Canvas()->ClipRect() == RelativeTo(shown, Control.SurfaceOrigin());
}

}  // namespace lu
