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
#include "platform/gdi/Rounded_p.hpp"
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

// Outline or fill runs of successive rows as rectangles: a run with the columns of the one just
// above it grows that rectangle by a row instead of being mixed on its own. The straight sides of a
// rounded rectangle then take one fill each rather than one a row.
class TRowStack {
 public:
  TRowStack(const TSurface& S, const TInk& Ink) : FSurface(S), FInk(Ink) {}
  ~TRowStack() { Flush(); }
  TRowStack(const TRowStack&) = delete;
  TRowStack& operator=(const TRowStack&) = delete;

  // Pixels X0..X1 (inclusive) of row Y.
  void Add(std::int64_t Y, std::int64_t X0, std::int64_t X1) {
    if (FOpen && Y == FRect.Bottom && X0 == FRect.Left && X1 + 1 == FRect.Right) {
      ++FRect.Bottom;
      return;
    }
    Flush();
    FRect = TDeviceRect{X0, Y, X1 + 1, Y + 1};
    FOpen = true;
  }
  void Flush() {
    if (FOpen) raster::MixRect(FSurface, FRect, FInk);
    FOpen = false;
  }

 private:
  const TSurface& FSurface;
  const TInk& FInk;
  TDeviceRect FRect{};
  bool FOpen = false;
};

// The runs of one row of the shape: the outline's (one run on the top and bottom rows and where
// the two meet, else a left and a right one) and the brush's between them.
struct TShapeRow {
  bool Whole = false;  // one outline run LeftFrom..RightTo
  std::int64_t LeftFrom = 0, LeftTo = 0, RightFrom = 0, RightTo = 0;
};

void DrawRoundedShape(blit::TBlitPath Path, const TSurface& S, const TRoundedShape& Shape,
                      const std::optional<TStroke>& Stroke, const std::optional<TInk>& Brush) {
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
  auto rowAt = [&](std::int64_t y, std::int64_t half) {
    TShapeRow row;
    const std::int64_t neighbourHalf = Shape.HalfWidth(std::max(Shape.RowDepth(y - 1), Shape.RowDepth(y + 1)));
    row.LeftFrom = cxL - half;
    row.RightTo = cxR + half;
    if (neighbourHalf < 0) {  // the top or bottom row: all outline
      row.Whole = true;
      return row;
    }
    // Columns px >= inner of this row's quadrants have a 4-neighbour outside: they are outline.
    const std::int64_t inner = std::min(neighbourHalf + 1, half);
    row.LeftTo = cxL - inner;
    row.RightFrom = cxR + inner;
    row.Whole = row.RightFrom - row.LeftTo <= 1;  // the two outline runs touch: draw them as one
    return row;
  };
  // A one-pixel pen's runs cover their own row only, so every pixel of the shape is mixed once
  // whichever way the runs are grouped: on the fast path rows that repeat go as rectangles. A
  // wider pen's squares overlap the next rows and the brush, so it keeps the order row by row.
  if (Path == blit::TBlitPath::Fast && (!Stroke || Stroke->Width == 1)) {
    const TInk none{};
    TRowStack left(S, Stroke ? Stroke->Ink : none), right(S, Stroke ? Stroke->Ink : none),
        inside(S, Brush ? *Brush : none);
    for (std::int64_t y = yFirst; y < yLast; ++y) {
      const std::int64_t half = Shape.HalfWidth(Shape.RowDepth(y));
      if (!Stroke) {
        if (Brush) inside.Add(y, cxL - half, cxR + half);
        continue;
      }
      const TShapeRow row = rowAt(y, half);
      if (row.Whole) {
        left.Add(y, row.LeftFrom, row.RightTo);
        continue;
      }
      if (Brush) inside.Add(y, row.LeftTo + 1, row.RightFrom - 1);
      left.Add(y, row.LeftFrom, row.LeftTo);
      right.Add(y, row.RightFrom, row.RightTo);
    }
    return;
  }
  for (std::int64_t y = yFirst; y < yLast; ++y) {
    const std::int64_t half = Shape.HalfWidth(Shape.RowDepth(y));
    if (!Stroke) {
      if (Brush) raster::MixSpan(S, y, cxL - half, cxR + half, *Brush);
      continue;
    }
    const TShapeRow row = rowAt(y, half);
    if (row.Whole) {
      raster::StrokeRun(S, *Stroke, y, row.LeftFrom, row.RightTo);
      continue;
    }
    if (Brush) raster::MixSpan(S, y, row.LeftTo + 1, row.RightFrom - 1, *Brush);
    raster::StrokeRun(S, *Stroke, y, row.LeftFrom, row.LeftTo);
    raster::StrokeRun(S, *Stroke, y, row.RightFrom, row.RightTo);
  }
}

}  // namespace

namespace raster {

// Normalises the corners, applies the null pen's smaller box and draws.
bool DrawRoundedWith(blit::TBlitPath Path, HDC Dc, std::int32_t X1, std::int32_t Y1, std::int32_t X2,
                     std::int32_t Y2, std::optional<std::int64_t> EW, std::optional<std::int64_t> EH) {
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
  DrawRoundedShape(Path, *s, shape, stroke, brush);
  return true;
}

}  // namespace raster

bool EllipseDC(HDC Dc, std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) {
  return raster::DrawRoundedWith(blit::ChosenBlitPath(), Dc, X1, Y1, X2, Y2, std::nullopt, std::nullopt);
}

bool RoundRectDC(HDC Dc, std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2, std::int32_t W,
                 std::int32_t H) {
  return raster::DrawRoundedWith(blit::ChosenBlitPath(), Dc, X1, Y1, X2, Y2, std::llabs(std::int64_t(W)),
                                 std::llabs(std::int64_t(H)));
}

}  // namespace lu
