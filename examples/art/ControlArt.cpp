/*
 * Paints the controls' pictures in code, as filled shapes laid over one another from back to
 * front. Button and check box pictures start as copies of the background behind the control, so
 * the skin shows wherever the face does not cover it. Bar tiles, scenes, covers and the window
 * skin start from new bitmaps instead. Shapes, paints and coverage come from the art helpers and
 * most colours from the palette, so a palette change reaches nearly all of them. The functions
 * share no state: equal arguments give equal pictures, and the caller owns what is returned.
 */
#include "art/ControlArt.hpp"

#include <cmath>
#include <cstring>
#include <vector>

#include "art/Coverage.hpp"
#include "art/Palette.hpp"

namespace lu::examples {

namespace p = palette;

namespace {

constexpr TColorRef kWhite = RGB(255, 255, 255);

// Gives each state picture its own pixels to paint on, in 24-bit format whatever the format of
// Source.
std::unique_ptr<TBitmap> Copy(const TBitmap& Source) {
  auto bmp = std::make_unique<TBitmap>();
  bmp->Assign(&Source);
  bmp->SetPixelFormat(pf24bit);
  return bmp;
}

// The layers of a raised face: a dark outline, a light bevel along its top and the face itself,
// each inset from the one before. Outer is the outline's shape at the given inset.
struct TFaceColours {
  TColorRef Edge, Bevel, Top, Bottom;
};

void DrawFace(TBitmap& Target, const std::function<TShape(double Inset)>& Outline, double Height,
              const TFaceColours& Colours) {
  FillShape(Target, Offset(Outline(0.5), 0, 1), Solid(p::Rim), 0.55);  // drop shadow
  FillShape(Target, Outline(0.5), Solid(Colours.Edge));
  // The bevel reaches the face's bottom colour at 60 percent of the height, so the light edge
  // fades out down the sides.
  FillShape(Target, Outline(1.5), VerticalGradient(0, Height * 0.6, Colours.Bevel, Colours.Bottom));
  FillShape(Target, Outline(2.2), VerticalGradient(0, Height, Colours.Top, Colours.Bottom));
}

}  // namespace

std::unique_ptr<TBitmap> SolidBitmap(std::int32_t Width, std::int32_t Height, TColorRef Color) {
  auto bmp = std::make_unique<TBitmap>(Width, Height, pf24bit);
  FillShape(*bmp, RoundRectShape(0, 0, Width, Height, 0), Solid(Color));
  return bmp;
}

// Copies pixel by pixel with (X, Y) as the origin; callers pass a rectangle that lies inside
// Source.
std::unique_ptr<TBitmap> CropBitmap(const TBitmap& Source, std::int32_t X, std::int32_t Y, std::int32_t Width,
                                    std::int32_t Height) {
  auto bmp = std::make_unique<TBitmap>(Width, Height, pf24bit);
  for (std::int32_t y = 0; y < Height; ++y)
    for (std::int32_t x = 0; x < Width; ++x) bmp->SetPixel(x, y, Source.GetPixel(X + x, Y + y));
  return bmp;
}

// Each glyph is laid out in fractions of a square with its corner at (X, Y), so one drawing serves
// every size. In a square of 20 at 0, the play triangle's tip at (0.84, 0.50) falls on (16.8, 10).
void DrawGlyphOn(TBitmap& Target, TGlyph Glyph, std::int32_t X, std::int32_t Y, std::int32_t Size, TColorRef Color) {
  const double s = Size;
  auto at = [&](double fx, double fy) { return TPointF{X + fx * s, Y + fy * s}; };
  const TPaint paint = Solid(Color);
  switch (Glyph) {
    case TGlyph::Play:
      FillShape(Target, PolygonShape({at(0.30, 0.18), at(0.30, 0.82), at(0.84, 0.50)}), paint);
      break;
    case TGlyph::Pause:
      FillShape(Target, Union(RoundRectShape(X + 0.26 * s, Y + 0.22 * s, X + 0.43 * s, Y + 0.78 * s, 0.05 * s),
                              RoundRectShape(X + 0.57 * s, Y + 0.22 * s, X + 0.74 * s, Y + 0.78 * s, 0.05 * s)),
                paint);
      break;
    case TGlyph::Speaker: {
      FillShape(Target,
                PolygonShape({at(0.08, 0.37), at(0.28, 0.37), at(0.52, 0.14), at(0.52, 0.86), at(0.28, 0.63), at(0.08, 0.63)}),
                paint);
      // Two sound waves: rings cut to the right of the cone.
      for (double r : {0.22, 0.40}) {
        // A ring is a disc with a smaller one taken out, 0.08 of the size thick.
        TShape ring = Difference(CircleShape(X + 0.52 * s, Y + 0.5 * s, (r + 0.08) * s),
                                 CircleShape(X + 0.52 * s, Y + 0.5 * s, r * s));
        const double cut = X + 0.62 * s;
        // The old test is moved into the new one, which adds the cut. Capturing ring by reference
        // instead would make the test call itself without end.
        ring.Inside = [in = std::move(ring.Inside), cut](double x, double y) { return x >= cut && in(x, y); };
        FillShape(Target, ring, paint);
      }
      break;
    }
    case TGlyph::Stop:
      FillShape(Target, RoundRectShape(X + 0.24 * s, Y + 0.24 * s, X + 0.76 * s, Y + 0.76 * s, 0.08 * s), paint);
      break;
    case TGlyph::Close:
      FillShape(Target, Union(StrokeShape(at(0.28, 0.28), at(0.72, 0.72), 0.15 * s),
                              StrokeShape(at(0.72, 0.28), at(0.28, 0.72), 0.15 * s)),
                paint);
      break;
    case TGlyph::Folder:
      // The tab goes first, because the folder's front overlaps its lower part: the tab runs down
      // to 0.40 and the front begins at 0.28.
      FillShape(Target, RoundRectShape(X + 0.06 * s, Y + 0.16 * s, X + 0.46 * s, Y + 0.40 * s, 0.07 * s),
                Solid(MixColor(Color, p::Rim, 0.25)));
      FillShape(Target, RoundRectShape(X + 0.06 * s, Y + 0.28 * s, X + 0.94 * s, Y + 0.84 * s, 0.08 * s),
                VerticalGradient(Y + 0.28 * s, Y + 0.84 * s, Color, MixColor(Color, p::WarmDeep, 0.45)));
      break;
    case TGlyph::Note:
      FillShape(Target,
                Union(Union(CircleShape(X + 0.36 * s, Y + 0.72 * s, 0.15 * s),
                            StrokeShape(at(0.48, 0.72), at(0.48, 0.16), 0.09 * s)),
                      StrokeShape(at(0.48, 0.18), at(0.76, 0.34), 0.09 * s)),
                paint);
      break;
  }
}

std::unique_ptr<TBitmap> DrawGlyph(TGlyph Glyph, std::int32_t Size, TColorRef Color) {
  auto bmp = std::make_unique<TBitmap>(Size, Size, pf32bit);
  // Clears all four bytes of every pixel, so what the glyph leaves untouched stays zero.
  std::memset(bmp->Bits(), 0, static_cast<std::size_t>(bmp->Stride()) * Size);
  DrawGlyphOn(*bmp, Glyph, 0, 0, Size, Color);
  return bmp;
}

std::unique_ptr<TIcon> GlyphIcon(TGlyph Glyph, std::int32_t Size, TColorRef Color) {
  auto icon = std::make_unique<TIcon>();
  // The temporary bitmap lives until this statement ends, long enough for SetImage to read it.
  icon->SetImage(*DrawGlyph(Glyph, Size, Color));
  return icon;
}

TButtonPictures DrawButtonPictures(const TBitmap& Behind, TButtonLook Look) {
  const double w = Behind.Width(), h = Behind.Height();
  std::function<TShape(double)> outline;
  if (Look == TButtonLook::Pill) {
    // The face uses h - 1 rows and leaves the last to the shadow. For 188 by 33 the radius is 16;
    // at inset 2.2 it is 13.8, half of the remaining 27.6, so the ends stay half circles.
    outline = [=](double i) { return RoundRectShape(i, i, w - i, h - 1 - i, (h - 1) / 2 - i); };
  } else {
    // The smaller side sets the radius: 40 by 41 gives the centre (20, 20) and radius 20.
    outline = [=](double i) { return CircleShape(w / 2, (h - 1) / 2, (std::min(w, h - 1)) / 2 - i); };
  }
  const TColorRef hot = Look == TButtonLook::RoundDanger ? p::Danger : p::Accent;
  const TFaceColours out{p::Rim, p::Bevel, p::FaceTop, p::FaceBottom};
  const TFaceColours over{hot, MixColor(p::Bevel, kWhite, 0.3), MixColor(p::FaceTop, hot, 0.30),
                          MixColor(p::FaceBottom, hot, 0.18)};
  // Pressed, the face swaps its shades: the one based on FaceBottom is now on top and the one
  // based on FaceTop below, so the light seems to come from underneath.
  const TFaceColours down{hot, MixColor(p::FaceBottom, hot, 0.35), MixColor(p::FaceBottom, hot, 0.40),
                          MixColor(p::FaceTop, hot, 0.25)};
  TButtonPictures pics{Copy(Behind), Copy(Behind), Copy(Behind)};
  DrawFace(*pics.Out, outline, h, out);
  DrawFace(*pics.Over, outline, h, over);
  DrawFace(*pics.Down, outline, h, down);
  return pics;
}

TCheckPictures DrawCheckPictures(const TBitmap& Behind) {
  const double w = Behind.Width(), h = Behind.Height();
  // The radius shrinks with the inset, which keeps the corners concentric. For 18 by 18, box(0)
  // spans 1 to 17 with radius 4.5 and box(1) spans 2 to 16 with radius 3.5.
  auto box = [=](double i) { return RoundRectShape(1 + i, 1 + i, w - 1 - i, h - 1 - i, 4.5 - i); };
  // Two strokes that meet at (0.44, 0.70), joined into one shape so that their overlap is filled
  // once.
  auto tick = [=] {
    return Union(StrokeShape({w * 0.27, h * 0.52}, {w * 0.44, h * 0.70}, w * 0.15),
                 StrokeShape({w * 0.44, h * 0.70}, {w * 0.75, h * 0.30}, w * 0.15));
  };
  auto sunken = [&](TBitmap& b, TColorRef Edge) {
    FillShape(b, box(0), Solid(Edge));
    FillShape(b, box(1.2), VerticalGradient(0, h, p::Panel, MixColor(p::Panel, p::FaceBottom, 0.5)));
  };
  auto filled = [&](TBitmap& b, TColorRef Top, TColorRef Bottom) {
    FillShape(b, box(0), Solid(p::Rim));
    FillShape(b, box(1), VerticalGradient(0, h, Top, Bottom));
    FillShape(b, tick(), Solid(p::Panel));
  };
  TCheckPictures pics{Copy(Behind), Copy(Behind), Copy(Behind), Copy(Behind), Copy(Behind)};
  filled(*pics.Check, p::Accent, p::AccentDeep);
  filled(*pics.CheckOver, MixColor(p::Accent, kWhite, 0.35), p::Accent);
  sunken(*pics.UnCheck, p::PanelEdge);
  sunken(*pics.UnCheckOver, p::Accent);
  // There is a single pressed picture for both the checked and the unchecked box, so it carries no
  // tick.
  FillShape(*pics.Down, box(0), Solid(p::Rim));
  FillShape(*pics.Down, box(1), VerticalGradient(0, h, p::AccentDeep, MixColor(p::AccentDeep, p::Panel, 0.5)));
  return pics;
}

TBarTiles DrawProgressTiles(std::int32_t Height) {
  constexpr std::int32_t kTile = 16;  // the stripes' period, so tiles join without a seam
  const double h = Height;
  TBarTiles tiles{std::make_unique<TBitmap>(kTile, Height, pf24bit), std::make_unique<TBitmap>(kTile, Height, pf24bit)};
  const TShape all = RoundRectShape(0, 0, kTile, h, 0);
  FillShape(*tiles.Front, all, VerticalGradient(0, h, MixColor(p::Accent, kWhite, 0.45), p::AccentDeep));
  // Each stripe is 6 wide and leans right by h from bottom to top, so it leaves the tile on one
  // side and must come in again on the other. With h = 18 the copy at -16 covers x 4 to 10 in the
  // top row. The next copy to the left, at -32, would end at x = h - 24 there, so heights up to 24
  // do not need it.
  for (double shift : {-kTile, 0, kTile}) {
    const TShape stripe = PolygonShape({{shift + 2, h}, {shift + 8, h}, {shift + 8 + h, 0}, {shift + 2 + h, 0}});
    FillShape(*tiles.Front, stripe, Solid(kWhite), 0.16);
  }
  FillShape(*tiles.Front, RoundRectShape(0, 0, kTile, 1, 0), Solid(kWhite), 0.35);  // gloss line
  FillShape(*tiles.Back, all, VerticalGradient(0, h, p::Rim, MixColor(p::Panel, p::FaceBottom, 0.6)));
  return tiles;
}

TBarTiles DrawTrackTiles(std::int32_t Height) {
  constexpr std::int32_t kTile = 8;
  const double h = Height;
  TBarTiles tiles{std::make_unique<TBitmap>(kTile, Height, pf24bit), std::make_unique<TBitmap>(kTile, Height, pf24bit)};
  const TShape all = RoundRectShape(0, 0, kTile, h, 0);
  FillShape(*tiles.Front, all, VerticalGradient(0, h, MixColor(p::Warm, kWhite, 0.35), p::WarmDeep));
  // Darkens only the last of the tile's 8 columns, so the repeated tile shows a notch every 8
  // pixels.
  FillShape(*tiles.Front, RoundRectShape(kTile - 1, 0, kTile, h, 0), Solid(p::WarmDeep), 0.35);  // a fine notch
  FillShape(*tiles.Back, all, VerticalGradient(0, h, p::Rim, MixColor(p::Panel, p::FaceBottom, 0.6)));
  return tiles;
}

std::unique_ptr<TBitmap> DrawScene(std::int32_t Width, std::int32_t Height, bool Night) {
  const double w = Width, h = Height;
  auto bmp = std::make_unique<TBitmap>(Width, Height, pf24bit);
  const TShape all = RoundRectShape(0, 0, w, h, 0);
  if (Night) {
    FillShape(*bmp, all, VerticalGradient(0, h * 0.75, RGB(8, 14, 42), RGB(58, 44, 104)));
    std::uint32_t seed = 12345;  // fixed, so the stars stay where they were
    for (int i = 0; i < 40; ++i) {
      // Unsigned arithmetic wraps by definition, so the sequence is the same on every platform.
      // The shift drops the low 8 bits, which vary least in a generator of this kind. The order
      // matters too: x is drawn before y for each star.
      seed = seed * 1664525u + 1013904223u;
      const double x = (seed >> 8) % 1000 / 1000.0 * w;
      seed = seed * 1664525u + 1013904223u;
      // Stars keep to the upper 60 percent; the hills painted later hide those that fall behind
      // them.
      const double y = (seed >> 8) % 1000 / 1000.0 * h * 0.6;
      FillShape(*bmp, CircleShape(x, y, 0.5 + (i % 3) * 0.3), Solid(kWhite), 0.5 + (i % 4) * 0.12);
    }
    FillShape(*bmp, CircleShape(w * 0.72, h * 0.30, h * 0.22), Solid(RGB(120, 110, 190)), 0.18);  // halo
    // The crescent is a disc with a slightly smaller one, moved right and up, taken out of it.
    FillShape(*bmp, Difference(CircleShape(w * 0.72, h * 0.30, h * 0.12), CircleShape(w * 0.76, h * 0.26, h * 0.11)),
              Solid(RGB(244, 240, 214)));
  } else {
    FillShape(*bmp, all, VerticalGradient(0, h * 0.75, RGB(92, 172, 250), RGB(255, 214, 168)));
    FillShape(*bmp, CircleShape(w * 0.72, h * 0.32, h * 0.30), RadialGradient(w * 0.72, h * 0.32, h * 0.30, RGB(255, 236, 170), RGB(255, 214, 168)), 0.6);
    FillShape(*bmp, CircleShape(w * 0.72, h * 0.32, h * 0.12), Solid(RGB(255, 244, 200)));
  }
  // Two rows of hills, each an outline of sines closed along the bottom.
  for (int layer = 0; layer < 2; ++layer) {
    std::vector<TPointF> pts;
    // The rear row is painted first and stands higher, so the front row overlaps it. The two sines
    // together move the outline by up to 1.4 amp either way: the rear row stays between 0.48 and
    // 0.76 of the height.
    const double base = h * (layer == 0 ? 0.62 : 0.78), amp = h * (layer == 0 ? 0.10 : 0.07);
    for (int i = 0; i <= 64; ++i) {
      const double x = w * i / 64.0;
      const double y = base - amp * std::sin(x / w * 6.2832 * (layer == 0 ? 1.3 : 2.1) + layer * 1.7) -
                       amp * 0.4 * std::sin(x / w * 6.2832 * 4.3);
      pts.push_back({x, y});
    }
    // The two bottom corners close the outline, going right to left after the points ran left to
    // right.
    pts.push_back({w, h});
    pts.push_back({0, h});
    const TColorRef day = layer == 0 ? RGB(104, 176, 112) : RGB(48, 126, 78);
    const TColorRef night = layer == 0 ? RGB(34, 44, 82) : RGB(16, 22, 46);
    FillShape(*bmp, PolygonShape(std::move(pts)), VerticalGradient(base - amp, h, Night ? night : day,
                                                                   MixColor(Night ? night : day, p::Rim, 0.5)));
  }
  return bmp;
}

// Variant 0 gives the warm cover with rings and a note; any other value gives the striped one.
std::unique_ptr<TBitmap> DrawCover(std::int32_t Width, std::int32_t Height, int Variant) {
  const double w = Width, h = Height;
  auto bmp = std::make_unique<TBitmap>(Width, Height, pf24bit);
  const TShape all = RoundRectShape(0, 0, w, h, 0);
  if (Variant == 0) {
    FillShape(*bmp, all, RadialGradient(w * 0.3, h * 0.3, w * 1.1, p::Warm, RGB(120, 30, 60)));
    for (int i = 5; i >= 1; --i)
      FillShape(*bmp, Difference(CircleShape(w * 0.5, h * 0.5, w * 0.09 * i), CircleShape(w * 0.5, h * 0.5, w * 0.09 * i - 1.2)),
                Solid(kWhite), 0.18);
    // A quarter in from the corner at half the width centres the note on a square cover.
    DrawGlyphOn(*bmp, TGlyph::Note, Width / 4, Height / 4, Width / 2, kWhite);
  } else {
    FillShape(*bmp, all, RadialGradient(w * 0.7, h * 0.2, w * 1.2, p::Accent, RGB(20, 24, 80)));
    // The bars lean right by h, so they must begin left of the picture: at 112 square, bar -4
    // starts at x -74.7 at the bottom and reaches 37.3 at the top. Each is w / 12 wide, half the
    // spacing.
    for (int i = -4; i < 8; ++i) {
      const double x = i * w / 6;
      FillShape(*bmp, PolygonShape({{x, h}, {x + w / 12, h}, {x + w / 12 + h, 0}, {x + h, 0}}), Solid(kWhite), 0.10);
    }
    FillShape(*bmp, CircleShape(w * 0.5, h * 0.5, w * 0.26), Solid(p::Rim), 0.55);
    FillShape(*bmp, CircleShape(w * 0.5, h * 0.5, w * 0.06), Solid(p::Accent));
  }
  return bmp;
}

std::unique_ptr<TBitmap> DrawShapedSkin(std::int32_t Width, std::int32_t Height, double Radius) {
  const double w = Width, h = Height;
  // The rim colour fills the whole rectangle, corners included, so the soft edge of the body
  // blends with rim and not with the key.
  auto body = SolidBitmap(Width, Height, p::Rim);
  FillShape(*body, RoundRectShape(1.2, 1.2, w - 1.2, h - 1.2, Radius - 1.2), VerticalGradient(0, 12, p::Bevel, p::BodyTop));
  // Starts 1.2 lower than the layer before it, which leaves a lit strip along the top edge only.
  FillShape(*body, RoundRectShape(1.2, 2.4, w - 1.2, h - 1.2, Radius - 1.6), VerticalGradient(0, h, p::BodyTop, p::BodyBottom));
  // The window keeps a pixel when the skin covers at least half of it; what lies outside is key.
  const TShape outline = RoundRectShape(0, 0, w, h, Radius);
  // Runs after all blending here, so key pixels hold the exact key colour with no mixed shades
  // around them.
  for (std::int32_t y = 0; y < Height; ++y)
    for (std::int32_t x = 0; x < Width; ++x)
      if (Coverage(outline, x, y) < 0.5) body->SetPixel(x, y, p::Key);
  return body;
}

// Reaches one row past Bottom for the lit lip; the dark layers then cover all but that row. The
// panel starts 1.5 below the top but ends 1 above the bottom, so the upper edge is the heavier one
// and the area looks sunken.
void DrawInset(TBitmap& Skin, double Left, double Top, double Right, double Bottom, double Radius) {
  FillShape(Skin, RoundRectShape(Left, Top, Right, Bottom + 1, Radius), Solid(p::Bevel), 0.35);  // lit lower lip
  FillShape(Skin, RoundRectShape(Left, Top, Right, Bottom, Radius), Solid(p::Rim));
  FillShape(Skin, RoundRectShape(Left + 1, Top + 1.5, Right - 1, Bottom - 1, Radius - 1),
            VerticalGradient(Top, Bottom, p::Panel, MixColor(p::Panel, p::BodyBottom, 0.5)));
}

}  // namespace lu::examples
