#include "platform/gdi/DeviceContext.hpp"

#include "platform/graphics/Bitmap.hpp"

namespace lu {

TRect TDeviceContext::DeviceClip() const {
  if (FTarget == nullptr) return TRect{};
  TRect surface{0, 0, FTarget->Width(), FTarget->Height()};
  return HasClip ? IntersectRects(surface, ClipRect) : IntersectRects(surface, surface);
}

}  // namespace lu
