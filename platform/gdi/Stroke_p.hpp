#pragma once
// Private to the GDI primitives: how a pen strokes pixels. A one-pixel pen follows its style's
// on/off pattern, counted in pixels along the stroke; in OPAQUE background mode the gaps take the
// background colour, as the window system draws styled lines. Wider pens are always solid and put
// a Width x Width square on every pixel of the path.
#include <cstdint>
#include <optional>

#include "platform/gdi/Raster_p.hpp"
#include "platform/core/Visibility.hpp"

LUMIRA_INTERNAL_BEGIN
namespace lu::raster {

struct TStroke {
  TInk Ink;
  std::optional<TInk> GapInk;  // set when gaps are painted (OPAQUE background)
  std::int64_t Width = 1;
  // Pattern as alternating on/off run lengths starting with "on"; Period 0 means solid.
  std::int32_t Runs[6] = {0, 0, 0, 0, 0, 0};
  std::int32_t RunCount = 0;
  std::int32_t Period = 0;

  bool Solid() const { return Period == 0; }
  // Whether pixel number Index of the stroke (0 = the first) falls on a dash.
  bool OnAt(std::int64_t Index) const;
};

// The stroke of the DC's pen, nullopt when the pen draws nothing.
std::optional<TStroke> StrokeOf(HDC Dc);

// Strokes the line from (X0, Y0) towards (X1, Y1) in device coordinates, leaving out the end
// point. Phase is the pattern position of the first pixel. Returns the number of pixels of the
// path (max(|dx|, |dy|)), clipped or not, so a caller can continue the pattern.
std::int64_t StrokeSegment(const TSurface& Surface, const TStroke& Stroke, std::int64_t X0, std::int64_t Y0,
                           std::int64_t X1, std::int64_t Y1, std::int64_t Phase);

// Strokes the pixels X0..X1 (inclusive) of row Y as part of an outline: a span for a one-pixel
// pen, the union of the pen's squares for a wider one.
void StrokeRun(const TSurface& Surface, const TStroke& Stroke, std::int64_t Y, std::int64_t X0, std::int64_t X1);

}  // namespace lu::raster

LUMIRA_INTERNAL_END
