// Placeholder until the shape primitives land.
#include "platform/gdi/Gdi.hpp"

namespace lu {

void FillRectDC(HDC, const TRect&) {}
void FillRectColor(HDC, const TRect&, TColor) {}
void FrameRectDC(HDC, const TRect&) {}
bool MoveToEx(HDC Dc, std::int32_t X, std::int32_t Y, TPoint* Old) {
  if (!Dc) return false;
  if (Old) *Old = Dc->PenPos;
  Dc->PenPos = TPoint{X, Y};
  return true;
}
bool LineTo(HDC, std::int32_t, std::int32_t) { return false; }
bool RectangleDC(HDC, std::int32_t, std::int32_t, std::int32_t, std::int32_t) { return false; }
bool EllipseDC(HDC, std::int32_t, std::int32_t, std::int32_t, std::int32_t) { return false; }
bool RoundRectDC(HDC, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {
  return false;
}
TColorRef GetPixelDC(HDC, std::int32_t, std::int32_t) { return 0xFFFFFFFFu; }
TColorRef SetPixelDC(HDC, std::int32_t, std::int32_t, TColor) { return 0xFFFFFFFFu; }
TRect GetClipBox(HDC Dc) { return Dc ? Dc->LogicalClip() : TRect{}; }
void IntersectClipRect(HDC, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}

}  // namespace lu
