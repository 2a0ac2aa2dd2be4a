/*
 * Checks that drawing calls stay inside a device context's clip and that logical coordinates are
 * shifted by its origin. The parameterised test gives each case a fresh white surface, sets
 * origin, clip, pen and brush, runs the case's callback, then compares the pixels outside and
 * inside the clip. The separate tests pin down the coordinate arithmetic, the clip box and the
 * results from a context with no bitmap. ClipRect is held in surface coordinates, while GetClipBox
 * and IntersectClipRect work in logical ones.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "platform/gdi/Gdi.hpp"
#include "support/PixelAssert.hpp"
#include "tests/gdi/DrawingSurface.hpp"

namespace lu {
namespace {

using test::TDrawingSurface;

// A control-like DC: logical (0, 0) at surface (3, 2), painting only inside surface (4, 3, 9, 7).
constexpr TPoint kOrigin{3, 2};
constexpr TRect kClip{4, 3, 9, 7};

struct TClipCase {
  const char* Name;
  std::function<void(HDC)> Draw;
  bool FillsClip;  // whether every pixel inside the clip is painted red
};

class ClippedDrawing : public ::testing::TestWithParam<TClipCase> {};

TEST_P(ClippedDrawing, PaintsNothingOutsideTheClip) {
  TDrawingSurface s(12, 10);
  s.Dc.Origin = kOrigin;
  s.Dc.HasClip = true;
  s.Dc.ClipRect = kClip;
  // Pen and brush share one colour, so a shape's outline and its inside both count as filled when
  // the clip is compared with red.
  s.SetPen(clRed);
  s.SetBrush(clRed);
  GetParam().Draw(&s.Dc);
  EXPECT_TRUE(test::OutsideIs(s.Bitmap, kClip, clWhite));
  if (GetParam().FillsClip) {
    EXPECT_TRUE(test::RegionIs(s.Bitmap, kClip, clRed));
  } else {
    // Without this check an outline case that drew nothing at all would pass; one changed pixel
    // inside the clip is enough.
    EXPECT_FALSE(test::RegionIs(s.Bitmap, kClip, clWhite)) << "nothing drawn inside the clip either";
  }
}

// Static because the callbacks put its address into a TDeviceContext. Each call repaints it, so a
// blit starts from solid red, which is 0x0000FF because a COLORREF keeps red in the low byte.
TBitmap& RedSource() {
  static TBitmap source(40, 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) source.SetPixel(x, y, 0x0000FF);
  return source;
}

INSTANTIATE_TEST_SUITE_P(
    Primitives, ClippedDrawing,
    ::testing::Values(
        TClipCase{"FillRect", [](HDC dc) { FillRectDC(dc, Rect(-100, -100, 100, 100)); }, true},
        TClipCase{"FillRectColor", [](HDC dc) { FillRectColor(dc, Rect(-100, -100, 100, 100), clRed); }, true},
        TClipCase{"Rectangle", [](HDC dc) { RectangleDC(dc, -100, -100, 100, 100); }, true},
        TClipCase{"Ellipse", [](HDC dc) { EllipseDC(dc, -100, -100, 100, 100); }, true},
        TClipCase{"RoundRect", [](HDC dc) { RoundRectDC(dc, -100, -100, 100, 100, 20, 20); }, true},
        TClipCase{"FrameRect", [](HDC dc) { FrameRectDC(dc, Rect(1, 1, 100, 100)); }, false},
        TClipCase{"Lines",
                  [](HDC dc) {
                    // Logical y 2 is surface row 4, within the clip's rows 3 to 6. Each LineTo
                    // goes on from the last end point, so the slanted line starts at (50, 2).
                    MoveToEx(dc, -50, 2);
                    LineTo(dc, 50, 2);
                    LineTo(dc, -50, -50);
                    MoveToEx(dc, 3, -50);
                    LineTo(dc, 3, 50);
                  },
                  false},
        TClipCase{"WideLine",
                  [](HDC dc) {
                    // Five wide around surface row 5 covers rows 3 to 7, and row 7 is just below
                    // the clip, so the pen's width must be cut too.
                    dc->Pen.Width = 5;
                    MoveToEx(dc, -50, 3);
                    LineTo(dc, 50, 3);
                  },
                  false},
        TClipCase{"SetPixel",
                  [](HDC dc) {
                    for (int y = -5; y < 15; ++y)
                      for (int x = -5; x < 15; ++x) SetPixelDC(dc, x, y, clRed);
                  },
                  true},
        TClipCase{"BitBlt",
                  [](HDC dc) {
                    TDeviceContext src(&RedSource());
                    // The target starts at surface (-7, -8), so the clip's first pixel (4, 3)
                    // takes source pixel (11, 11).
                    BitBlt(dc, -10, -10, 40, 40, &src, 0, 0, SRCCOPY);
                  },
                  true},
        TClipCase{"StretchBlt",
                  [](HDC dc) {
                    TDeviceContext src(&RedSource());
                    StretchBlt(dc, -10, -10, 80, 80, &src, 0, 0, 40, 40, SRCCOPY);
                  },
                  true},
        TClipCase{"TransparentBlt",
                  [](HDC dc) {
                    TDeviceContext src(&RedSource());
                    TransparentBlt(dc, -10, -10, 40, 40, &src, 0, 0, 40, 40, 0x000000);
                  },
                  true},
        TClipCase{"PatBlt", [](HDC dc) { PatBlt(dc, -10, -10, 40, 40, PATCOPY); }, true}),
    [](const auto& p) { return std::string(p.param.Name); });

TEST(DeviceContextClip, LogicalCoordinatesGoThroughTheOrigin) {
  TDrawingSurface s(10, 8);
  s.Dc.Origin = kOrigin;
  ASSERT_TRUE(RectangleDC(&s.Dc, 1, 1, 4, 4));
  EXPECT_TRUE(test::MatchesMask(s.Bitmap, {0, 0},
                                {"..........", "..........", "..........", "....###...", "....#.#...",
                                 "....###...", "..........", ".........."},
                                {{'.', clWhite}, {'#', clBlack}}));
  EXPECT_EQ(GetPixelDC(&s.Dc, 1, 1), 0x000000u);
  EXPECT_EQ(GetPixelDC(&s.Dc, 2, 2), 0xFFFFFFu);
  EXPECT_EQ(GetPixelDC(&s.Dc, -4, 0), CLR_INVALID);  // surface x -1
}

TEST(DeviceContextClip, ClipBoxIsLogicalAndIntersectionNarrowsIt) {
  TDrawingSurface s(12, 10);
  s.Dc.Origin = kOrigin;
  // With no clip set, the box is the whole surface less the origin: 0 - 3, 0 - 2, 12 - 3, 10 - 2.
  EXPECT_EQ(GetClipBox(&s.Dc), Rect(-3, -2, 9, 8));
  s.Dc.HasClip = true;
  s.Dc.ClipRect = kClip;
  EXPECT_EQ(GetClipBox(&s.Dc), Rect(1, 1, 6, 5));
  IntersectClipRect(&s.Dc, 2, 0, 100, 3);
  EXPECT_EQ(GetClipBox(&s.Dc), Rect(2, 1, 6, 3));
  EXPECT_EQ(SetPixelDC(&s.Dc, 1, 1, clRed), CLR_INVALID);
  EXPECT_EQ(SetPixelDC(&s.Dc, 2, 1, clBtnFace), RGB(240, 240, 240));
  EXPECT_EQ(GetPixelDC(&s.Dc, 2, 1), RGB(240, 240, 240));
  // A disjoint rectangle must leave an empty clip that still applies, not switch clipping off: the
  // large fill below may add nothing to the one pixel set at surface (5, 3).
  IntersectClipRect(&s.Dc, 50, 50, 60, 60);
  EXPECT_EQ(GetClipBox(&s.Dc), TRect{});
  FillRectColor(&s.Dc, Rect(-100, -100, 100, 100), clRed);
  EXPECT_TRUE(test::OutsideIs(s.Bitmap, Rect(5, 3, 6, 4), clWhite));

  // Without a clip of its own, IntersectClipRect starts from the rectangle given.
  TDrawingSurface t(6, 6);
  IntersectClipRect(&t.Dc, 1, 1, 3, 100);
  EXPECT_EQ(GetClipBox(&t.Dc), Rect(1, 1, 3, 6));
  EXPECT_EQ(GetClipBox(nullptr), TRect{});

  // An origin at the far end of 32 bits: the surface lies past the last logical coordinate, and
  // saying so must not overflow.
  TDrawingSurface u(6, 6);
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  u.Dc.Origin = TPoint{kMin, kMin};
  // Surface 0 less kMin is 2147483648, one more than kMax, so all four edges are held at kMax and
  // the box is empty.
  EXPECT_EQ(GetClipBox(&u.Dc), (TRect{kMax, kMax, kMax, kMax}));
}

TEST(DeviceContextClip, NoTargetDrawsNothingAndReportsNoPixels) {
  TDeviceContext dc;
  EXPECT_TRUE(RectangleDC(&dc, 0, 0, 5, 5));
  EXPECT_TRUE(LineTo(&dc, 3, 3));
  EXPECT_EQ(GetPixelDC(&dc, 0, 0), CLR_INVALID);
  EXPECT_EQ(SetPixelDC(&dc, 0, 0, clRed), CLR_INVALID);
  EXPECT_EQ(GetClipBox(&dc), TRect{});
}

}  // namespace
}  // namespace lu
