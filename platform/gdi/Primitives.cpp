// Rectangles, single pixels and the clip of a DC.
#include <algorithm>
#include <utility>

#include "platform/gdi/Gdi.hpp"
#include "platform/gdi/Stroke_p.hpp"
#include "platform/graphics/Bitmap.hpp"

namespace lu {
namespace {

using raster::TDeviceRect;
using raster::TInk;
using raster::TStroke;
using raster::TSurface;

TDeviceRect DeviceRectOf(const TSurface& S, const TRect& R) {
  return TDeviceRect{S.DeviceX(R.Left), S.DeviceY(R.Top), S.DeviceX(R.Right), S.DeviceY(R.Bottom)};
}

// Paints the one-pixel ring just inside R: rows Top and Bottom - 1, columns Left and Right - 1.
void MixRing(const TSurface& S, const TDeviceRect& R, const TInk& Ink) {
  if (R.IsEmpty()) return;
  raster::MixRect(S, TDeviceRect{R.Left, R.Top, R.Right, R.Top + 1}, Ink);
  if (R.Bottom - 1 == R.Top) return;
  raster::MixRect(S, TDeviceRect{R.Left, R.Bottom - 1, R.Right, R.Bottom}, Ink);
  raster::MixRect(S, TDeviceRect{R.Left, R.Top + 1, R.Left + 1, R.Bottom - 1}, Ink);
  if (R.Right - 1 != R.Left) raster::MixRect(S, TDeviceRect{R.Right - 1, R.Top + 1, R.Right, R.Bottom - 1}, Ink);
}

// The outline of a one-pixel pen walks the rectangle clockwise from its top-left pixel, each
// pixel once, so a dash pattern runs on around the corners.
void StrokeOutline(const TSurface& S, const TStroke& Stroke, const TDeviceRect& R) {
  const std::int64_t L = R.Left, T = R.Top, Rt = R.Right - 1, Bt = R.Bottom - 1;
  std::int64_t phase = raster::StrokeSegment(S, Stroke, L, T, Rt + 1, T, 0);
  if (Bt == T) return;
  phase += raster::StrokeSegment(S, Stroke, Rt, T + 1, Rt, Bt + 1, phase);
  phase += raster::StrokeSegment(S, Stroke, Rt - 1, Bt, L - 1, Bt, phase);
  if (Rt != L) raster::StrokeSegment(S, Stroke, L, Bt - 1, L, T, phase);
}

// A wider pen is centred on the one-pixel outline (psInsideFrame keeps it inside the rectangle);
// the brush fills what the pen leaves inside.
void DrawWideRectangle(const TSurface& S, HDC Dc, const TStroke& Stroke, const TDeviceRect& R,
                       const std::optional<TInk>& Brush) {
  const std::int64_t w = Stroke.Width;
  TDeviceRect outer = R;
  if (Dc->Pen.Style != psInsideFrame) {
    const std::int64_t lead = raster::PenLead(w);
    outer = TDeviceRect{R.Left - lead, R.Top - lead, R.Right - 1 - lead + w, R.Bottom - 1 - lead + w};
  }
  const TDeviceRect inner{outer.Left + w, outer.Top + w, outer.Right - w, outer.Bottom - w};
  if (inner.IsEmpty()) {
    raster::MixRect(S, outer, Stroke.Ink);
    return;
  }
  if (Brush) raster::MixRect(S, inner, *Brush);
  raster::MixRect(S, TDeviceRect{outer.Left, outer.Top, outer.Right, inner.Top}, Stroke.Ink);
  raster::MixRect(S, TDeviceRect{outer.Left, inner.Bottom, outer.Right, outer.Bottom}, Stroke.Ink);
  raster::MixRect(S, TDeviceRect{outer.Left, inner.Top, inner.Left, inner.Bottom}, Stroke.Ink);
  raster::MixRect(S, TDeviceRect{inner.Right, inner.Top, outer.Right, inner.Bottom}, Stroke.Ink);
}

}  // namespace

void FillRectDC(HDC Dc, const TRect& R) {
  const std::optional<TSurface> s = raster::SurfaceOf(Dc);
  if (!s) return;
  // FillRect is a pattern copy: the pen's mix mode does not apply.
  if (std::optional<TInk> brush = raster::BrushInk(Dc, pmCopy)) raster::MixRect(*s, DeviceRectOf(*s, R), *brush);
}

void FillRectColor(HDC Dc, const TRect& R, TColor Color) {
  const std::optional<TSurface> s = raster::SurfaceOf(Dc);
  if (!s) return;
  if (std::optional<TInk> ink = raster::InkOf(Color, pmCopy)) raster::MixRect(*s, DeviceRectOf(*s, R), *ink);
}

void FrameRectDC(HDC Dc, const TRect& R) {
  const std::optional<TSurface> s = raster::SurfaceOf(Dc);
  if (!s) return;
  if (std::optional<TInk> brush = raster::BrushInk(Dc, pmCopy)) MixRing(*s, DeviceRectOf(*s, R), *brush);
}

bool RectangleDC(HDC Dc, std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) {
  if (Dc == nullptr) return false;
  const std::optional<TSurface> s = raster::SurfaceOf(Dc);
  if (!s) return true;
  if (X1 > X2) std::swap(X1, X2);
  if (Y1 > Y2) std::swap(Y1, Y2);
  const TDeviceRect r = DeviceRectOf(*s, Rect(X1, Y1, X2, Y2));
  const std::optional<TInk> brush = raster::BrushInk(Dc, Dc->Pen.Mode);
  const std::optional<TStroke> stroke = raster::StrokeOf(Dc);
  if (!stroke) {
    // Without a pen the window system fills one pixel less to the right and at the bottom.
    if (brush) raster::MixRect(*s, TDeviceRect{r.Left, r.Top, r.Right - 1, r.Bottom - 1}, *brush);
    return true;
  }
  if (r.IsEmpty()) return true;
  if (stroke->Width > 1) {
    DrawWideRectangle(*s, Dc, *stroke, r, brush);
    return true;
  }
  if (brush) raster::MixRect(*s, TDeviceRect{r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1}, *brush);
  StrokeOutline(*s, *stroke, r);
  return true;
}

TColorRef GetPixelDC(HDC Dc, std::int32_t X, std::int32_t Y) {
  const std::optional<TSurface> s = raster::SurfaceOf(Dc);
  if (!s) return CLR_INVALID;
  const std::int64_t x = s->DeviceX(X), y = s->DeviceY(Y);
  if (x < s->Clip.Left || x >= s->Clip.Right || y < s->Clip.Top || y >= s->Clip.Bottom) return CLR_INVALID;
  const std::uint8_t* p = s->PixelAt(x, y);
  return RGB(p[2], p[1], p[0]);
}

TColorRef SetPixelDC(HDC Dc, std::int32_t X, std::int32_t Y, TColor Color) {
  const std::optional<TSurface> s = raster::SurfaceOf(Dc);
  if (!s) return CLR_INVALID;
  const std::optional<TInk> ink = raster::InkOf(Color, pmCopy);
  const std::int64_t x = s->DeviceX(X), y = s->DeviceY(Y);
  if (!ink || x < s->Clip.Left || x >= s->Clip.Right || y < s->Clip.Top || y >= s->Clip.Bottom) return CLR_INVALID;
  raster::MixRect(*s, TDeviceRect{x, y, x + 1, y + 1}, *ink);
  return RGB(ink->R, ink->G, ink->B);
}

TRect GetClipBox(HDC Dc) {
  if (Dc == nullptr) return TRect{};
  // One clip for the test and the answer: working it out is most of the call.
  const TRect clip = Dc->DeviceClip();
  if (clip.IsEmpty()) return TRect{};  // an empty clip is all zeros, wherever the origin is
  return Dc->ToLogical(clip);
}

void IntersectClipRect(HDC Dc, std::int32_t Left, std::int32_t Top, std::int32_t Right, std::int32_t Bottom) {
  if (Dc == nullptr) return;
  // Logical to surface coordinates, saturated: a clip far outside the surface is simply empty there.
  auto toDevice = [](std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
  };
  const TRect r{toDevice(std::int64_t(Left) + Dc->Origin.X), toDevice(std::int64_t(Top) + Dc->Origin.Y),
                toDevice(std::int64_t(Right) + Dc->Origin.X), toDevice(std::int64_t(Bottom) + Dc->Origin.Y)};
  Dc->ClipRect = Dc->HasClip ? IntersectRects(Dc->ClipRect, r) : IntersectRects(r, r);
  Dc->HasClip = true;
}

}  // namespace lu
