// Ellipses and rounded rectangles, both drawn as one shape: a rectangle whose corners are the four
// quadrants of a corner ellipse (for Ellipse the corner ellipse is the whole box).
//
// The corner ellipse of EW x EH pixels has integer radii a = (EW - 1) / 2 and b = (EH - 1) / 2.
// Its left quadrants are centred on column Left + a, its right ones on Right - 1 - a; an even size
// puts the two centres one pixel apart, so the shape is symmetric in both axes and fills its box
// exactly: columns Left..Right-1, rows Top..Bottom-1.
//
//        cxL   cxR            pixel (cxR + px, cyT - py) of the top-right quadrant is inside when
//    . . # # # # . .           px^2 (b^2 + b) + py^2 (a^2 + a) < (a^2 + a)(b^2 + b),
//    . # . . . . # .  <- cyT  the midpoint rule of the integer ellipse algorithm (for a circle:
//    # . . . . . . #           px^2 + py^2 < r^2 + r).
//
// The outline is every inside pixel with a 4-neighbour outside, which makes an 8-connected curve one
// pixel thick; the brush fills the rest. Products of radii reach 2^124, hence 128-bit arithmetic.
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/gdi/Gdi.hpp"
#include "platform/gdi/Stroke_p.hpp"

namespace lu {
namespace {

using raster::TDeviceRect;
using raster::TInk;
using raster::TInt128;
using raster::TStroke;
using raster::TSurface;

class TRoundedShape {
 public:
  TRoundedShape(const TDeviceRect& Box, std::int64_t EW, std::int64_t EH)
      : FBox(Box), FA(std::max<std::int64_t>(EW - 1, 0) / 2), FB(std::max<std::int64_t>(EH - 1, 0) / 2) {
    FLeftCentre = Box.Left + FA;
    FRightCentre = Box.Right - 1 - FA;
    FTopCentre = Box.Top + FB;
    FBottomCentre = Box.Bottom - 1 - FB;
    FA2 = TInt128(FA) * FA + FA;
    FB2 = TInt128(FB) * FB + FB;
  }

  // How far row Y lies into a corner: 0 on the straight middle rows, b on the top and bottom
  // rows, b + 1 outside the box.
  std::int64_t RowDepth(std::int64_t Y) const {
    if (Y < FBox.Top || Y >= FBox.Bottom) return FB + 1;
    if (Y < FTopCentre) return FTopCentre - Y;
    if (Y > FBottomCentre) return Y - FBottomCentre;
    return 0;
  }

  // The largest px inside at depth Py, -1 outside the box.
  std::int64_t HalfWidth(std::int64_t Py) const {
    if (Py > FB) return -1;
    if (FA == 0 || FB == 0) return FA;
    const TInt128 limit = FA2 * FB2 - TInt128(Py) * Py * FA2;
    std::int64_t lo = 0, hi = FA;  // inside(lo) holds
    while (lo < hi) {
      const std::int64_t mid = lo + (hi - lo + 1) / 2;
      if (TInt128(mid) * mid * FB2 < limit)
        lo = mid;
      else
        hi = mid - 1;
    }
    return lo;
  }

  std::int64_t LeftCentre() const { return FLeftCentre; }
  std::int64_t RightCentre() const { return FRightCentre; }
  const TDeviceRect& Box() const { return FBox; }

 private:
  TDeviceRect FBox;
  std::int64_t FA, FB;
  std::int64_t FLeftCentre = 0, FRightCentre = 0, FTopCentre = 0, FBottomCentre = 0;
  TInt128 FA2 = 0, FB2 = 0;
};

void DrawRoundedShape(const TSurface& S, const TRoundedShape& Shape, const std::optional<TStroke>& Stroke,
                      const std::optional<TInk>& Brush) {
  const TDeviceRect& box = Shape.Box();
  if (box.IsEmpty()) return;
  // Rows whose pixels (or pen squares) can reach the clip.
  std::int64_t lead = 0, after = 0;
  if (Stroke) {
    lead = raster::PenLead(Stroke->Width);
    after = Stroke->Width - 1 - lead;
  }
  const std::int64_t yFirst = std::max(box.Top, S.Clip.Top - after);
  const std::int64_t yLast = std::min(box.Bottom, S.Clip.Bottom + lead);
  const std::int64_t cxL = Shape.LeftCentre(), cxR = Shape.RightCentre();
  for (std::int64_t y = yFirst; y < yLast; ++y) {
    const std::int64_t depth = Shape.RowDepth(y);
    const std::int64_t half = Shape.HalfWidth(depth);
    if (!Stroke) {
      if (Brush) raster::MixSpan(S, y, cxL - half, cxR + half, *Brush);
      continue;
    }
    const std::int64_t neighbourHalf = Shape.HalfWidth(std::max(Shape.RowDepth(y - 1), Shape.RowDepth(y + 1)));
    if (neighbourHalf < 0) {  // the top or bottom row: all outline
      raster::StrokeRun(S, *Stroke, y, cxL - half, cxR + half);
      continue;
    }
    // Columns px >= inner of this row's quadrants have a 4-neighbour outside: they are outline.
    const std::int64_t inner = std::min(neighbourHalf + 1, half);
    const std::int64_t leftEnd = cxL - inner, rightStart = cxR + inner;
    if (rightStart - leftEnd <= 1) {  // the two outline runs touch: draw them as one
      raster::StrokeRun(S, *Stroke, y, cxL - half, cxR + half);
      continue;
    }
    if (Brush) raster::MixSpan(S, y, leftEnd + 1, rightStart - 1, *Brush);
    raster::StrokeRun(S, *Stroke, y, cxL - half, leftEnd);
    raster::StrokeRun(S, *Stroke, y, rightStart, cxR + half);
  }
}

// Normalises the corners, applies the null pen's smaller box and draws.
bool DrawRounded(HDC Dc, std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2,
                 std::optional<std::int64_t> EW, std::optional<std::int64_t> EH) {
  if (Dc == nullptr) return false;
  const std::optional<TSurface> s = raster::SurfaceOf(Dc);
  if (!s) return true;
  if (X1 > X2) std::swap(X1, X2);
  if (Y1 > Y2) std::swap(Y1, Y2);
  TDeviceRect box{s->DeviceX(X1), s->DeviceY(Y1), s->DeviceX(X2), s->DeviceY(Y2)};
  const std::optional<TStroke> stroke = raster::StrokeOf(Dc);
  const std::optional<TInk> brush = raster::BrushInk(Dc, Dc->Pen.Mode);
  if (!stroke) {
    // As with Rectangle, a shape without a pen is one pixel smaller to the right and at the bottom.
    --box.Right;
    --box.Bottom;
  }
  if (box.IsEmpty()) return true;
  const std::int64_t w = box.Right - box.Left, h = box.Bottom - box.Top;
  const TRoundedShape shape(box, std::min(EW.value_or(w), w), std::min(EH.value_or(h), h));
  DrawRoundedShape(*s, shape, stroke, brush);
  return true;
}

}  // namespace

bool EllipseDC(HDC Dc, std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) {
  return DrawRounded(Dc, X1, Y1, X2, Y2, std::nullopt, std::nullopt);
}

bool RoundRectDC(HDC Dc, std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2, std::int32_t W,
                 std::int32_t H) {
  return DrawRounded(Dc, X1, Y1, X2, Y2, std::llabs(std::int64_t(W)), std::llabs(std::int64_t(H)));
}

}  // namespace lu
