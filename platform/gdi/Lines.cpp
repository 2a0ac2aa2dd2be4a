// Lines: MoveToEx, LineTo and the pen stroking the other outlines share.
//
// A line from P0 to P1 lights max(|dx|, |dy|) pixels, one per step along the major axis, P1 itself
// left out (so polylines do not paint their joints twice). The minor coordinate of step i is the
// exact one rounded to nearest with halves going to the smaller coordinate, which makes the pixels
// of a line independent of the direction it is drawn in. Each pixel is computed directly from i, so
// a clipped line costs only its visible part.
#include <algorithm>
#include <cstdlib>

#include "platform/gdi/Gdi.hpp"
#include "platform/gdi/Stroke_p.hpp"

namespace lu {
namespace raster {
namespace {

struct TPattern {
  std::int32_t Runs[6];
  std::int32_t Count;
};

// On/off run lengths of the styled one-pixel pens, in pixels.
const TPattern* PatternOf(TPenStyle Style) {
  static constexpr TPattern kDash{{18, 6, 0, 0, 0, 0}, 2};
  static constexpr TPattern kDot{{3, 3, 0, 0, 0, 0}, 2};
  static constexpr TPattern kDashDot{{9, 6, 3, 6, 0, 0}, 4};
  static constexpr TPattern kDashDotDot{{9, 3, 3, 3, 3, 3}, 6};
  switch (Style) {
    case psDash: return &kDash;
    case psDot: return &kDot;
    case psDashDot: return &kDashDot;
    case psDashDotDot: return &kDashDotDot;
    default: return nullptr;
  }
}

// The smallest i in [Lo, Hi) for which Pred holds, Hi if none; Pred must be false then true.
template <typename TPred>
std::int64_t FirstTrue(std::int64_t Lo, std::int64_t Hi, TPred Pred) {
  while (Lo < Hi) {
    const std::int64_t mid = Lo + (Hi - Lo) / 2;
    if (Pred(mid))
      Hi = mid;
    else
      Lo = mid + 1;
  }
  return Lo;
}

}  // namespace

bool TStroke::OnAt(std::int64_t Index) const {
  if (Period == 0) return true;
  std::int64_t m = Index % Period;
  if (m < 0) m += Period;
  for (std::int32_t k = 0; k < RunCount; ++k) {
    if (m < Runs[k]) return k % 2 == 0;
    m -= Runs[k];
  }
  return false;
}

std::optional<TStroke> StrokeOf(HDC Dc) {
  std::optional<TInk> ink = PenInk(Dc);
  if (!ink) return std::nullopt;
  TStroke s;
  s.Ink = *ink;
  s.Width = PenWidth(Dc);
  // Styles apply to one-pixel pens only; the window system draws wider styled pens solid.
  const TPattern* pattern = s.Width == 1 ? PatternOf(Dc->Pen.Style) : nullptr;
  if (pattern != nullptr) {
    s.RunCount = pattern->Count;
    for (std::int32_t k = 0; k < pattern->Count; ++k) {
      s.Runs[k] = pattern->Runs[k];
      s.Period += pattern->Runs[k];
    }
    if (Dc->BkMode == OPAQUE) s.GapInk = InkOf(Dc->BkColor, Dc->Pen.Mode);
  }
  return s;
}

void StrokeRun(const TSurface& Surface, const TStroke& Stroke, std::int64_t Y, std::int64_t X0, std::int64_t X1) {
  const std::int64_t lead = PenLead(Stroke.Width);
  MixRect(Surface, TDeviceRect{X0 - lead, Y - lead, X1 - lead + Stroke.Width, Y - lead + Stroke.Width}, Stroke.Ink);
}

std::int64_t StrokeSegment(const TSurface& Surface, const TStroke& Stroke, std::int64_t X0, std::int64_t Y0,
                           std::int64_t X1, std::int64_t Y1, std::int64_t Phase) {
  const std::int64_t dx = X1 - X0, dy = Y1 - Y0;
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const std::int64_t steps = xMajor ? std::llabs(dx) : std::llabs(dy);
  if (steps == 0) return 0;

  const std::int64_t majorStart = xMajor ? X0 : Y0;
  const std::int64_t majorSign = (xMajor ? dx : dy) > 0 ? 1 : -1;
  const std::int64_t minorStart = xMajor ? Y0 : X0;
  const std::int64_t minorDelta = xMajor ? dy : dx;
  // An axis-aligned segment (every border's edge) keeps its minor coordinate: the formula gives
  // minorStart + ceil(-1/2), minorStart itself, so no 128-bit division is needed for it.
  auto minorAt = [&](std::int64_t i) {
    if (minorDelta == 0) return minorStart;
    return minorStart + CeilDiv(TInt128(2) * i * minorDelta - steps, TInt128(2) * steps);
  };

  // Points whose pen square reaches the clip: [Clip.Left - (W - 1 - lead), Clip.Right + lead).
  const std::int64_t lead = PenLead(Stroke.Width);
  const std::int64_t before = Stroke.Width - 1 - lead;
  const TDeviceRect& c = Surface.Clip;
  const std::int64_t majorLo = (xMajor ? c.Left : c.Top) - before, majorHi = (xMajor ? c.Right : c.Bottom) + lead;
  const std::int64_t minorLo = (xMajor ? c.Top : c.Left) - before, minorHi = (xMajor ? c.Bottom : c.Right) + lead;

  std::int64_t first = 0, last = steps;
  if (majorSign > 0) {
    first = std::max(first, majorLo - majorStart);
    last = std::min(last, majorHi - majorStart);
  } else {
    first = std::max(first, majorStart - majorHi + 1);
    last = std::min(last, majorStart - majorLo + 1);
  }
  if (first >= last) return steps;
  // The minor coordinate moves monotonically, so its visible steps are one interval too.
  if (minorDelta == 0) {
    if (minorStart < minorLo || minorStart >= minorHi) return steps;
  } else if (minorDelta > 0) {
    const std::int64_t a = FirstTrue(first, last, [&](std::int64_t i) { return minorAt(i) >= minorLo; });
    last = FirstTrue(a, last, [&](std::int64_t i) { return minorAt(i) >= minorHi; });
    first = a;
  } else {
    const std::int64_t a = FirstTrue(first, last, [&](std::int64_t i) { return minorAt(i) < minorHi; });
    last = FirstTrue(a, last, [&](std::int64_t i) { return minorAt(i) < minorLo; });
    first = a;
  }
  if (first >= last) return steps;

  auto pointAt = [&](std::int64_t i, std::int64_t& x, std::int64_t& y) {
    const std::int64_t major = majorStart + majorSign * i, minor = minorAt(i);
    x = xMajor ? major : minor;
    y = xMajor ? minor : major;
  };
  if (Stroke.Solid() && minorDelta == 0) {
    // An axis-aligned solid run: one rectangle, so mixing modes touch each pixel once.
    std::int64_t xa, ya, xb, yb;
    pointAt(first, xa, ya);
    pointAt(last - 1, xb, yb);
    MixRect(Surface,
            TDeviceRect{std::min(xa, xb) - lead, std::min(ya, yb) - lead, std::max(xa, xb) - lead + Stroke.Width,
                        std::max(ya, yb) - lead + Stroke.Width},
            Stroke.Ink);
    return steps;
  }
  for (std::int64_t i = first; i < last; ++i) {
    std::int64_t x, y;
    pointAt(i, x, y);
    const TInk* ink = Stroke.OnAt(Phase + i) ? &Stroke.Ink : (Stroke.GapInk ? &*Stroke.GapInk : nullptr);
    if (ink == nullptr) continue;
    MixRect(Surface, TDeviceRect{x - lead, y - lead, x - lead + Stroke.Width, y - lead + Stroke.Width}, *ink);
  }
  return steps;
}

}  // namespace raster

bool MoveToEx(HDC Dc, std::int32_t X, std::int32_t Y, TPoint* Old) {
  if (Dc == nullptr) return false;
  if (Old != nullptr) *Old = Dc->PenPos;
  Dc->PenPos = TPoint{X, Y};
  return true;
}

bool LineTo(HDC Dc, std::int32_t X, std::int32_t Y) {
  if (Dc == nullptr) return false;
  const TPoint from = Dc->PenPos;
  Dc->PenPos = TPoint{X, Y};
  const std::optional<raster::TSurface> surface = raster::SurfaceOf(Dc);
  if (!surface) return true;
  const std::optional<raster::TStroke> stroke = raster::StrokeOf(Dc);
  if (!stroke) return true;
  raster::StrokeSegment(*surface, *stroke, surface->DeviceX(from.X), surface->DeviceY(from.Y), surface->DeviceX(X),
                        surface->DeviceY(Y), 0);
  return true;
}

}  // namespace lu
