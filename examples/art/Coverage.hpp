#pragma once
// Anti-aliased drawing for the example pictures: a shape is an inside test over real coordinates,
// and a fill samples it on a regular grid inside every pixel it may touch, so each pixel gets the
// paint in proportion to how much of it the shape covers. The canvas draws aliased GDI shapes; the
// pictures of a finished-looking skin need smooth edges, so they are drawn here instead.
//
// Coordinates are in pixels with (0, 0) at the top-left corner of the top-left pixel, so the
// centre of pixel (x, y) is (x + 0.5, y + 0.5).
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/graphics/Bitmap.hpp"
#include "platform/graphics/Color.hpp"

namespace lu::examples {

struct TPointF {
  double X = 0;
  double Y = 0;
};

struct TShape {
  // Nothing outside these bounds is inside the shape; the fill visits only the pixels they touch.
  double Left = 0, Top = 0, Right = 0, Bottom = 0;
  std::function<bool(double X, double Y)> Inside;
};

TShape RoundRectShape(double Left, double Top, double Right, double Bottom, double Radius);
TShape CircleShape(double CenterX, double CenterY, double Radius);
// Even-odd rule, so a polygon may carry holes as extra loops of the same point list.
TShape PolygonShape(std::vector<TPointF> Points);
// A straight stroke of the given width between two points with round ends.
TShape StrokeShape(TPointF From, TPointF To, double Width);
TShape Union(TShape A, TShape B);
TShape Difference(TShape A, TShape B);
TShape Offset(TShape A, double Dx, double Dy);

// The colour a fill puts at a point.
using TPaint = std::function<TColorRef(double X, double Y)>;
TPaint Solid(TColorRef Color);
// From Top's colour at y = From to Bottom's at y = To, held beyond both.
TPaint VerticalGradient(double From, double To, TColorRef Top, TColorRef Bottom);
TPaint HorizontalGradient(double From, double To, TColorRef Left, TColorRef Right);
// From Inner at the centre to Outer at Radius and beyond.
TPaint RadialGradient(double CenterX, double CenterY, double Radius, TColorRef Inner, TColorRef Outer);

TColorRef MixColor(TColorRef A, TColorRef B, double T);

// The share of pixel (X, Y) that Shape covers, 0 to 1, from 5 x 5 samples.
double Coverage(const TShape& Shape, std::int32_t X, std::int32_t Y);

// Blends Paint over the bitmap through Shape's coverage times Opacity. On pf32bit bitmaps the
// fourth byte is straight alpha and the blend is "over" (an icon drawn on transparent ground);
// pf24bit bitmaps are opaque.
void FillShape(TBitmap& Bitmap, const TShape& Shape, const TPaint& Paint, double Opacity = 1.0);

}  // namespace lu::examples
