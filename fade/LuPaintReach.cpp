#include "fade/LuPaintReach.hpp"

#include "platform/runtime/Controls.hpp"
#include "platform/runtime/Forms.hpp"

namespace lu {

bool PaintReachesWholeControl(TCustomControl& Control) {
  // Form, origin and clip from the walk the canvas aims by (within a paint, the one it made).
  const TControl::TSurfacePlace place = Control.CanvasPlace();
  const TBitmap* surface = place.Form != nullptr ? place.Form->Surface() : nullptr;
  if (surface == nullptr) return true;
  const TRect shown = IntersectRects(place.Clip, Rect(0, 0, surface->Width(), surface->Height()));
  if (shown.IsEmpty()) return true;
  return Control.Canvas()->ClipRect() == RelativeTo(shown, place.Origin);
}

}  // namespace lu
