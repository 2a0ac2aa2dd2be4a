#include "platform/gdi/DeviceContext.hpp"

#include "platform/graphics/Bitmap.hpp"

namespace lu {

TRect TDeviceContext::DeviceClip() const {
  if (FTarget == nullptr) return TRect{};
  // The target's own size, called directly: the surface is its pixel buffer, and this runs for
  // every drawing call.
  TRect surface{0, 0, FTarget->TBitmap::Width(), FTarget->TBitmap::Height()};
  return HasClip ? IntersectRects(surface, ClipRect) : IntersectRects(surface, surface);
}

}  // namespace lu
