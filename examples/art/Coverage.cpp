/*
 * Builds shapes as an inside test plus a bounding box, builds paints as functions from a point to
 * a colour, and brings the two together in FillShape. The combinators wrap the tests of their
 * operands, so a compound shape is still one call per sample. FillShape walks the pixels inside
 * both the box and the bitmap, asks Coverage for each one's share and blends the paint in by that
 * weight. A box that is too small therefore cuts the shape off, while one that is too large only
 * costs time.
 */
#include "art/Coverage.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace lu::examples {

namespace {

constexpr int kSamples = 5;  // per axis: 25 coverage levels are smooth enough for 8-bit channels

double Clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// The clamp comes before the cast, since a value such as 256 would otherwise wrap to 0.
std::uint8_t Channel(double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 255.0))); }

}  // namespace

TShape RoundRectShape(double Left, double Top, double Right, double Bottom, double Radius) {
  // The radius is held to half the shorter side, so a 100 x 20 box with Radius 50 gets r = 10 and
  // half-circle ends. An inverted box yields 0 instead of a negative radius.
  const double r = std::max(0.0, std::min({Radius, (Right - Left) / 2, (Bottom - Top) / 2}));
  return {Left, Top, Right, Bottom, [=](double x, double y) {
            if (x < Left || x >= Right || y < Top || y >= Bottom) return false;
            // Distance into the corner square, zero along the straight sides.
            const double dx = std::max({Left + r - x, x - (Right - r), 0.0});
            const double dy = std::max({Top + r - y, y - (Bottom - r), 0.0});
            // Along a straight side at least one of dx and dy is 0 and the other at most r, so
            // only points in the corner squares can fail here.
            return dx * dx + dy * dy <= r * r;
          }};
}

TShape CircleShape(double CenterX, double CenterY, double Radius) {
  return {CenterX - Radius, CenterY - Radius, CenterX + Radius, CenterY + Radius, [=](double x, double y) {
            const double dx = x - CenterX, dy = y - CenterY;
            return dx * dx + dy * dy <= Radius * Radius;
          }};
}

TShape PolygonShape(std::vector<TPointF> Points) {
  TShape s;
  // Must come first: Points[0] needs a point, and size() - 1 in the test would wrap on an empty
  // list.
  if (Points.empty()) return {0, 0, 0, 0, [](double, double) { return false; }};
  s.Left = s.Right = Points[0].X;
  s.Top = s.Bottom = Points[0].Y;
  for (const TPointF& p : Points) {
    s.Left = std::min(s.Left, p.X);
    s.Right = std::max(s.Right, p.X);
    s.Top = std::min(s.Top, p.Y);
    s.Bottom = std::max(s.Bottom, p.Y);
  }
  // The list is moved away here, so the bounds have to be taken before this.
  s.Inside = [pts = std::move(Points)](double x, double y) {
    bool in = false;
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      const TPointF& a = pts[i];
      const TPointF& b = pts[j];
      // The first test passes only for an edge with ends on different sides of y, which skips
      // horizontal edges and so keeps the division from meeting zero. Each crossing to the right
      // of the point flips the result.
      if ((a.Y > y) != (b.Y > y) && x < (b.X - a.X) * (y - a.Y) / (b.Y - a.Y) + a.X) in = !in;
    }
    return in;
  };
  return s;
}

TShape StrokeShape(TPointF From, TPointF To, double Width) {
  const double h = Width / 2;
  const double dx = To.X - From.X, dy = To.Y - From.Y;
  const double len2 = dx * dx + dy * dy;
  return {std::min(From.X, To.X) - h, std::min(From.Y, To.Y) - h, std::max(From.X, To.X) + h,
          std::max(From.Y, To.Y) + h, [=](double x, double y) {
            // Distance from the point to the segment.
            double t = len2 > 0 ? ((x - From.X) * dx + (y - From.Y) * dy) / len2 : 0;
            // Holding t to the segment makes points past an end measure to that end, which rounds
            // the caps. With From equal to To, t is 0 and the stroke is a dot of diameter Width.
            t = Clamp01(t);
            const double ex = From.X + t * dx - x, ey = From.Y + t * dy - y;
            return ex * ex + ey * ey <= h * h;
          }};
}

TShape Union(TShape A, TShape B) {
  TShape s{std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right),
           std::max(A.Bottom, B.Bottom), {}};
  s.Inside = [a = std::move(A.Inside), b = std::move(B.Inside)](double x, double y) { return a(x, y) || b(x, y); };
  return s;
}

// Keeps A's bounds, because taking B away can never reach outside them.
TShape Difference(TShape A, TShape B) {
  TShape s{A.Left, A.Top, A.Right, A.Bottom, {}};
  s.Inside = [a = std::move(A.Inside), b = std::move(B.Inside)](double x, double y) { return a(x, y) && !b(x, y); };
  return s;
}

// The bounds move forward while the sample point moves back, so A's test still sees its own
// coordinates.
TShape Offset(TShape A, double Dx, double Dy) {
  return {A.Left + Dx, A.Top + Dy, A.Right + Dx, A.Bottom + Dy,
          [a = std::move(A.Inside), Dx, Dy](double x, double y) { return a(x - Dx, y - Dy); }};
}

TPaint Solid(TColorRef Color) {
  return [Color](double, double) { return Color; };
}

// T is clamped, which is what holds the gradients at their end colours. A channel going from 78 to
// 44 at T = 0.5 gives 61.
TColorRef MixColor(TColorRef A, TColorRef B, double T) {
  const double t = Clamp01(T);
  auto mix = [t](std::uint8_t a, std::uint8_t b) { return Channel(a + (b - a) * t); };
  return RGB(mix(GetRValue(A), GetRValue(B)), mix(GetGValue(A), GetGValue(B)), mix(GetBValue(A), GetBValue(B)));
}

TPaint VerticalGradient(double From, double To, TColorRef Top, TColorRef Bottom) {
  // An empty or reversed range paints Top throughout instead of dividing by zero.
  return [=](double, double y) { return MixColor(Top, Bottom, To > From ? (y - From) / (To - From) : 0); };
}

TPaint HorizontalGradient(double From, double To, TColorRef Left, TColorRef Right) {
  return [=](double x, double) { return MixColor(Left, Right, To > From ? (x - From) / (To - From) : 0); };
}

TPaint RadialGradient(double CenterX, double CenterY, double Radius, TColorRef Inner, TColorRef Outer) {
  return [=](double x, double y) {
    const double d = std::hypot(x - CenterX, y - CenterY);
    return MixColor(Inner, Outer, Radius > 0 ? d / Radius : 1);
  };
}

double Coverage(const TShape& Shape, std::int32_t X, std::int32_t Y) {
  int hits = 0;
  // Samples sit at 0.1, 0.3, 0.5, 0.7 and 0.9 of the pixel on each axis. A rectangle ending at x =
  // 10.5 takes two of the five columns of pixel 10, so 10 / 25 = 0.4.
  for (int j = 0; j < kSamples; ++j)
    for (int i = 0; i < kSamples; ++i)
      if (Shape.Inside(X + (i + 0.5) / kSamples, Y + (j + 0.5) / kSamples)) ++hits;
  return static_cast<double>(hits) / (kSamples * kSamples);
}

void FillShape(TBitmap& Bitmap, const TShape& Shape, const TPaint& Paint, double Opacity) {
  const std::int32_t x0 = std::max<std::int32_t>(0, static_cast<std::int32_t>(std::floor(Shape.Left)));
  const std::int32_t y0 = std::max<std::int32_t>(0, static_cast<std::int32_t>(std::floor(Shape.Top)));
  const std::int32_t x1 = std::min<std::int32_t>(Bitmap.Width(), static_cast<std::int32_t>(std::ceil(Shape.Right)));
  const std::int32_t y1 = std::min<std::int32_t>(Bitmap.Height(), static_cast<std::int32_t>(std::ceil(Shape.Bottom)));
  const int bpp = Bitmap.BytesPerPixel();
  for (std::int32_t y = y0; y < y1; ++y) {
    std::uint8_t* row = Bitmap.ScanLine(y);
    for (std::int32_t x = x0; x < x1; ++x) {
      const double a = Coverage(Shape, x, y) * Opacity;
      // Besides saving work, this keeps oa above zero for the division below.
      if (a <= 0) continue;
      const TColorRef c = Paint(x + 0.5, y + 0.5);
      std::uint8_t* p = row + static_cast<std::ptrdiff_t>(x) * bpp;
      // Blue first, to match the byte order of the pixels in memory.
      const double src[3] = {double(GetBValue(c)), double(GetGValue(c)), double(GetRValue(c))};
      if (bpp == 4) {
        const double da = p[3] / 255.0;
        const double oa = a + da * (1 - a);
        // Colours are weighted by their alpha and divided by the result's, so a clear pixel's old
        // colour does not bleed in: a = 0.4 over alpha 0 stores the full source colour with alpha
        // 102.
        for (int k = 0; k < 3; ++k) p[k] = Channel((src[k] * a + p[k] * da * (1 - a)) / oa);
        p[3] = Channel(oa * 255);
      } else {
        for (int k = 0; k < 3; ++k) p[k] = Channel(p[k] + (src[k] - p[k]) * a);
      }
    }
  }
  Bitmap.Modified();
}

}  // namespace lu::examples
