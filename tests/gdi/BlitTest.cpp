#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/gdi/Blit_p.hpp"
#include "platform/gdi/Gdi.hpp"
#include "support/PixelAssert.hpp"
#include "tests/gdi/DrawingSurface.hpp"

namespace lu {
namespace {

using blit::TBlitPath;
using test::TDrawingSurface;

using TByteOp = std::function<std::uint8_t(std::uint8_t P, std::uint8_t S, std::uint8_t D)>;

struct TRopCase {
  const char* Name;
  std::uint32_t Rop;
  TByteOp Expected;
};

const std::vector<TRopCase>& NamedRops() {
  static const std::vector<TRopCase> cases{
      {"SRCCOPY", SRCCOPY, [](auto, auto s, auto) { return s; }},
      {"SRCPAINT", SRCPAINT, [](auto, auto s, auto d) { return std::uint8_t(s | d); }},
      {"SRCAND", SRCAND, [](auto, auto s, auto d) { return std::uint8_t(s & d); }},
      {"SRCINVERT", SRCINVERT, [](auto, auto s, auto d) { return std::uint8_t(s ^ d); }},
      {"SRCERASE", SRCERASE, [](auto, auto s, auto d) { return std::uint8_t(s & ~d); }},
      {"NOTSRCCOPY", NOTSRCCOPY, [](auto, auto s, auto) { return std::uint8_t(~s); }},
      {"NOTSRCERASE", NOTSRCERASE, [](auto, auto s, auto d) { return std::uint8_t(~(s | d)); }},
      {"MERGEPAINT", MERGEPAINT, [](auto, auto s, auto d) { return std::uint8_t(~s | d); }},
      {"PATCOPY", PATCOPY, [](auto p, auto, auto) { return p; }},
      {"PATINVERT", PATINVERT, [](auto p, auto, auto d) { return std::uint8_t(p ^ d); }},
      {"DSTINVERT", DSTINVERT, [](auto, auto, auto d) { return std::uint8_t(~d); }},
      {"BLACKNESS", BLACKNESS, [](auto, auto, auto) { return std::uint8_t(0); }},
      {"WHITENESS", WHITENESS, [](auto, auto, auto) { return std::uint8_t(0xFF); }},
  };
  return cases;
}

// Every named operation against its formula for all 65,536 source/destination byte pairs.
TEST(RasterOperations, NamedCodesMatchTheirFormulasForAllBytePairs) {
  for (const TRopCase& c : NamedRops()) {
    const auto index = static_cast<std::uint8_t>((c.Rop >> 16) & 0xFF);
    for (std::uint8_t p : {std::uint8_t(0x00), std::uint8_t(0xA5), std::uint8_t(0xFF)}) {
      for (int s = 0; s < 256; ++s) {
        for (int d = 0; d < 256; ++d) {
          const auto got = blit::Rop3(index, p, std::uint8_t(s), std::uint8_t(d));
          const auto want = c.Expected(p, std::uint8_t(s), std::uint8_t(d));
          if (got != want) FAIL() << c.Name << " p " << int(p) << " s " << s << " d " << d << ": " << int(got);
        }
      }
    }
  }
}

// Through BitBlt on real surfaces: each channel on its own, in both destination formats, with
// the brush as the pattern and alpha written opaque.
TEST(RasterOperations, BitBltCombinesEveryChannelOnBothFormats) {
  const TColorRef src = RGB(0xCC, 0xAA, 0xF0), dst = RGB(0x5A, 0x0F, 0x3C), brush = RGB(0x96, 0x71, 0xE4);
  for (TPixelFormat format : {pf24bit, pf32bit}) {
    for (const TRopCase& c : NamedRops()) {
      TDrawingSurface from(1, 1, src, pf24bit);
      TDrawingSurface to(3, 1, dst, format);
      to.SetBrush(ColorOf(brush));
      ASSERT_TRUE(BitBlt(&to.Dc, 1, 0, 1, 1, &from.Dc, 0, 0, c.Rop)) << c.Name;
      auto ch = [&](auto get) { return c.Expected(get(brush), get(src), get(dst)); };
      const TColorRef want = RGB(ch(GetRValue), ch(GetGValue), ch(GetBValue));
      EXPECT_EQ(test::DescribeColor(to.Bitmap.GetPixel(1, 0)), test::DescribeColor(want)) << c.Name;
      EXPECT_EQ(to.Bitmap.GetPixel(0, 0), dst) << c.Name;
      EXPECT_EQ(to.Bitmap.GetPixel(2, 0), dst) << c.Name;
      if (format == pf32bit) {
        EXPECT_EQ(to.Bitmap.ScanLine(0)[4 + 3], 0xFF) << c.Name;
      }
    }
  }
}

TEST(RasterOperations, BadCallsFailAndPatternlessOnesNeedNoSource) {
  TDrawingSurface to(2, 2), from(2, 2);
  EXPECT_FALSE(BitBlt(nullptr, 0, 0, 1, 1, &from.Dc, 0, 0, SRCCOPY));
  EXPECT_FALSE(BitBlt(&to.Dc, 0, 0, 1, 1, nullptr, 0, 0, SRCCOPY));
  EXPECT_FALSE(BitBlt(&to.Dc, 0, 0, 1, 1, &from.Dc, 0, 0, 0x01CC0020));
  EXPECT_FALSE(StretchBlt(&to.Dc, 0, 0, 1, 1, &from.Dc, 0, 0, 0, 1, SRCCOPY));
  EXPECT_FALSE(PatBlt(&to.Dc, 0, 0, 1, 1, SRCCOPY));
  EXPECT_TRUE(BitBlt(&to.Dc, 0, 0, 0, 5, &from.Dc, 0, 0, SRCCOPY));  // nothing to do
  EXPECT_TRUE(BitBlt(&to.Dc, 0, 0, 1, 1, nullptr, 0, 0, BLACKNESS));
  EXPECT_TRUE(test::PixelIs(to.Bitmap, 0, 0, clBlack));
  // A clear brush has no pattern: pattern operations leave the pixels alone.
  to.SetBrush(clRed, bsClear);
  EXPECT_TRUE(PatBlt(&to.Dc, 0, 0, 2, 2, PATCOPY));
  EXPECT_TRUE(test::PixelIs(to.Bitmap, 1, 1, clWhite));
  to.SetBrush(clRed);
  EXPECT_TRUE(PatBlt(&to.Dc, 1, 1, -1, -1, PATCOPY));  // negative sizes extend up and left
  EXPECT_TRUE(test::PixelsAre(to.Bitmap, Rect(0, 0, 2, 2), {clRed, clWhite, clWhite, clWhite}));
}

// A surface whose every pixel differs: channel values from its coordinates.
void FillDistinct(TBitmap& B, std::uint32_t Seed = 1) {
  for (int y = 0; y < B.Height(); ++y)
    for (int x = 0; x < B.Width(); ++x)
      B.SetPixel(x, y, RGB(std::uint8_t(x * 17 + Seed), std::uint8_t(y * 29 + Seed * 3), std::uint8_t(x * y + Seed)));
}

class BothPaths : public ::testing::TestWithParam<TBlitPath> {};

// A block moved within one bitmap lands as if copied through a temporary: every destination
// pixel gets the source pixel as it was before the move.
TEST_P(BothPaths, OverlappingSelfCopyIsAMove) {
  // An inner block, and rows of the full width (which move as one run of bytes).
  for (const TRect block : {TRect{2, 2, 7, 6}, TRect{0, 1, 10, 8}})
  for (TPixelFormat format : {pf24bit, pf32bit}) {
    for (int dy = -2; dy <= 2; ++dy) {
      for (int dx = -2; dx <= 2; ++dx) {
        TBitmap original(10, 9, format);
        FillDistinct(original);
        TBitmap b(10, 9, format);
        FillDistinct(b);
        TDeviceContext dc(&b);
        ASSERT_TRUE(blit::StretchBltWith(GetParam(), &dc, block.Left + dx, block.Top + dy, block.Width(),
                                         block.Height(), &dc, block.Left, block.Top, block.Width(), block.Height(),
                                         SRCCOPY));
        const TRect moved = OffsetRect(block, dx, dy);
        for (int y = 0; y < 9; ++y) {
          for (int x = 0; x < 10; ++x) {
            const TColorRef want =
                moved.Contains(Point(x, y)) ? original.GetPixel(x - dx, y - dy) : original.GetPixel(x, y);
            ASSERT_EQ(b.GetPixel(x, y), want) << "move " << dx << "," << dy << " at " << x << "," << y;
          }
        }
      }
    }
  }
}

TEST_P(BothPaths, StretchPicksTheSourcePixelUnderEachCentreAndMirrors) {
  TBitmap src(4, 2);
  FillDistinct(src);
  TDeviceContext s(&src);
  auto stretched = [&](int w, int h, int xs, int ys, int ws, int hs, int x = 0, int y = 0) {
    auto d = std::make_unique<TDrawingSurface>(8, 4, 0xFFFFFF, pf32bit);
    EXPECT_TRUE(blit::StretchBltWith(GetParam(), &d->Dc, x, y, w, h, &s, xs, ys, ws, hs, SRCCOPY));
    return d;
  };
  auto px = [&](int x, int y) { return ColorOf(src.GetPixel(x, y)); };
  const TColor W = clWhite;
  // Doubling: each source pixel becomes a 2 x 2 block.
  auto up = stretched(8, 4, 0, 0, 4, 2);
  EXPECT_TRUE(test::PixelsAre(up->Bitmap, Rect(0, 0, 8, 1),
                              {px(0, 0), px(0, 0), px(1, 0), px(1, 0), px(2, 0), px(2, 0), px(3, 0), px(3, 0)}));
  EXPECT_TRUE(test::PixelsAre(up->Bitmap, Rect(0, 3, 4, 4), {px(0, 1), px(0, 1), px(1, 1), px(1, 1)}));
  // Halving: destination column i samples source column (2i + 1) * 4 / 4 / 2 -> 1, 3.
  auto down = stretched(2, 1, 0, 0, 4, 2);
  EXPECT_TRUE(test::PixelsAre(down->Bitmap, Rect(0, 0, 3, 2), {px(1, 1), px(3, 1), W, W, W, W}));
  // Equal sizes are an exact copy.
  auto same = stretched(4, 2, 0, 0, 4, 2, 2, 1);
  EXPECT_TRUE(test::PixelsAre(same->Bitmap, Rect(2, 1, 6, 3),
                              {px(0, 0), px(1, 0), px(2, 0), px(3, 0), px(0, 1), px(1, 1), px(2, 1), px(3, 1)}));
  // A negative source width mirrors; so does a negative destination height (rows Y-2..Y-1).
  auto mirrored = stretched(4, 1, 4, 0, -4, 1);
  EXPECT_TRUE(test::PixelsAre(mirrored->Bitmap, Rect(0, 0, 4, 1), {px(3, 0), px(2, 0), px(1, 0), px(0, 0)}));
  auto flipped = stretched(2, -2, 0, 0, 2, 2, 0, 2);
  EXPECT_TRUE(test::PixelsAre(flipped->Bitmap, Rect(0, 0, 2, 2), {px(0, 1), px(1, 1), px(0, 0), px(1, 0)}));
  // Both negative: no mirror.
  auto both = stretched(-2, 1, 2, 0, -2, 1, 2, 0);
  EXPECT_TRUE(test::PixelsAre(both->Bitmap, Rect(0, 0, 2, 1), {px(0, 0), px(1, 0)}));
}

TEST_P(BothPaths, SourcePixelsOutsideTheSourceLeaveTheDestinationAlone) {
  TBitmap src(2, 2);
  FillDistinct(src);
  TDeviceContext s(&src);
  s.Origin = {1, 0};  // logical source (-1, -1) is surface (0, -1)
  TDrawingSurface d(4, 4);
  ASSERT_TRUE(blit::StretchBltWith(GetParam(), &d.Dc, 0, 0, 4, 4, &s, -2, -1, 4, 4, SRCCOPY));
  auto px = [&](int x, int y) { return ColorOf(src.GetPixel(x, y)); };
  const TColor W = clWhite;
  EXPECT_TRUE(test::PixelsAre(d.Bitmap, Rect(0, 0, 4, 4),
                              {W, W, W, W, W, px(0, 0), px(1, 0), W, W, px(0, 1), px(1, 1), W, W, W, W, W}));
}

TEST_P(BothPaths, FormatConversionKeepsPixels) {
  for (TPixelFormat from : {pf24bit, pf32bit}) {
    for (TPixelFormat to : {pf24bit, pf32bit}) {
      TBitmap src(5, 3, from);
      FillDistinct(src, 7);
      TDeviceContext s(&src);
      TBitmap dst(5, 3, to);
      TDeviceContext d(&dst);
      ASSERT_TRUE(blit::StretchBltWith(GetParam(), &d, 0, 0, 5, 3, &s, 0, 0, 5, 3, SRCCOPY));
      EXPECT_TRUE(test::SamePixels(src, dst));
      if (to == pf32bit) {
        for (int y = 0; y < 3; ++y)
          for (int x = 0; x < 5; ++x) ASSERT_EQ(dst.ScanLine(y)[x * 4 + 3], 0xFF);
      }
    }
  }
}

TEST_P(BothPaths, TransparentBltLeavesOutTheKeyColour) {
  TBitmap src(3, 2);
  const TColorRef key = RGB(255, 0, 255);
  const std::vector<TColorRef> pixels{key, 0x112233, key, 0x445566, key, RGB(255, 0, 254)};
  for (int i = 0; i < 6; ++i) src.SetPixel(i % 3, i / 3, pixels[std::size_t(i)]);
  TDeviceContext s(&src);
  TDrawingSurface d(3, 2, 0x00FF00);
  ASSERT_TRUE(blit::TransparentBltWith(GetParam(), &d.Dc, 0, 0, 3, 2, &s, 0, 0, 3, 2, key | 0xFF000000u));  // top byte ignored
  const TColor G = clLime;
  EXPECT_TRUE(test::PixelsAre(d.Bitmap, Rect(0, 0, 3, 2),
                              {G, ColorOf(0x112233), G, ColorOf(0x445566), G, ColorOf(RGB(255, 0, 254))}));
  // Within one bitmap: the block read before it is written; (2, 0) takes the keyed-out pixel.
  TDeviceContext self(&src);
  ASSERT_TRUE(blit::TransparentBltWith(GetParam(), &self, 1, 0, 2, 2, &self, 0, 0, 2, 2, 0x112233));
  EXPECT_TRUE(test::PixelsAre(src, Rect(0, 0, 3, 2), {ColorOf(key), ColorOf(key), ColorOf(key),
                                                      ColorOf(0x445566), ColorOf(0x445566), ColorOf(key)}));
}

// The fourth byte of a 32-bit surface: a plain copy from another 32-bit surface carries it with
// the colour, unscaled or not, keyed or not; any other operation or source format leaves it opaque.
TEST_P(BothPaths, OnlyACopyBetween32BitSurfacesCarriesTheFourthByte) {
  struct TCase {
    const char* Name;
    TPixelFormat From;
    std::uint32_t Rop;
    int SrcW;  // negative: mirrored
    bool Keyed;
    bool Carried;
  };
  const TCase cases[] = {
      {"unscaled copy", pf32bit, SRCCOPY, 4, false, true},  {"stretched copy", pf32bit, SRCCOPY, 2, false, true},
      {"mirrored copy", pf32bit, SRCCOPY, -4, false, true}, {"keyed copy", pf32bit, SRCCOPY, 4, true, true},
      {"combined", pf32bit, SRCPAINT, 4, false, false},     {"inverted", pf32bit, NOTSRCCOPY, 4, false, false},
      {"from 24 bits", pf24bit, SRCCOPY, 4, false, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TBitmap src(4, 2, c.From);
    FillDistinct(src, 3);
    if (c.From == pf32bit)
      for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) src.ScanLine(y)[x * 4 + 3] = std::uint8_t(0x10 + 0x20 * x + y);
    TDeviceContext s(&src);
    TBitmap dst(4, 2, pf32bit);
    TDeviceContext d(&dst);
    const int sx = c.SrcW < 0 ? 4 : 0;  // a negative width runs leftwards from the far edge
    const bool ok = c.Keyed ? blit::TransparentBltWith(GetParam(), &d, 0, 0, 4, 2, &s, 0, 0, 4, 2, RGB(1, 2, 3))
                            : blit::StretchBltWith(GetParam(), &d, 0, 0, 4, 2, &s, sx, 0, c.SrcW, 2, c.Rop);
    ASSERT_TRUE(ok);
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 4; ++x) {
        // The column each destination pixel takes: 4 -> 4 straight, 2 -> 4 doubled, mirrored from 3.
        const int from = c.SrcW == 2 ? x / 2 : c.SrcW < 0 ? 3 - x : x;
        const std::uint8_t expected = c.Carried ? std::uint8_t(0x10 + 0x20 * from + y) : 0xFF;
        EXPECT_EQ(dst.ScanLine(y)[x * 4 + 3], expected) << x << "," << y;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, BothPaths, ::testing::Values(TBlitPath::Reference, TBlitPath::Fast),
                         [](const auto& p) { return std::string(p.param == TBlitPath::Fast ? "Fast" : "Reference"); });

// The fast kernels against the reference on random transfers: every byte of the destination,
// row padding included, must agree.
TEST(FastBlitPaths, GiveTheSameBytesAsTheReference) {
  std::mt19937 random(20240611);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  const std::uint32_t rops[] = {SRCCOPY, SRCCOPY, SRCCOPY, SRCPAINT, SRCINVERT, NOTSRCCOPY, PATINVERT, DSTINVERT};
  for (int round = 0; round < 600; ++round) {
    const TPixelFormat srcFormat = pick(0, 1) ? pf32bit : pf24bit;
    const TPixelFormat dstFormat = pick(0, 1) ? pf32bit : pf24bit;
    const bool self = pick(0, 3) == 0;
    const int sw = pick(1, 13), sh = pick(1, 9), dw = pick(1, 13), dh = pick(1, 9);
    TBitmap src(sw, sh, srcFormat);
    FillDistinct(src, std::uint32_t(round));
    // Fourth bytes other than opaque too, as a 32-bit picture written through its rows has them.
    if (srcFormat == pf32bit)
      for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x) src.ScanLine(y)[x * 4 + 3] = std::uint8_t(pick(0, 255));
    TBitmap dstA(dw, dh, self ? srcFormat : dstFormat);
    FillDistinct(dstA, std::uint32_t(round * 5 + 1));
    if (self) dstA.Assign(&src);
    TBitmap dstB;
    dstB.Assign(&dstA);
    const int w = pick(-9, 9), h = pick(-9, 9);
    const bool scaled = pick(0, 2) == 0;
    const int ws = scaled ? pick(-9, 9) : w, hs = scaled ? pick(-9, 9) : h;
    const int x = pick(-4, 12), y = pick(-4, 9), xs = pick(-4, 12), ys = pick(-4, 9);
    const std::uint32_t rop = rops[pick(0, 7)];
    const bool keyed = pick(0, 4) == 0;
    const TColorRef key = src.GetPixel(pick(0, sw - 1), pick(0, sh - 1));
    const bool clipped = pick(0, 1) == 1;
    auto run = [&](TBitmap& dst, TBlitPath path) {
      TDeviceContext d(&dst);
      d.Brush = TLogBrush{ColorOf(0x3366CC), bsSolid};
      d.HasClip = clipped;
      d.ClipRect = Rect(1, 1, 8, 6);
      TDeviceContext own(&src);
      HDC s = self ? &d : &own;
      return keyed ? blit::TransparentBltWith(path, &d, x, y, w, h, s, xs, ys, ws, hs, key)
                   : blit::StretchBltWith(path, &d, x, y, w, h, s, xs, ys, ws, hs, rop);
    };
    const bool okA = run(dstA, TBlitPath::Reference);
    const bool okB = run(dstB, TBlitPath::Fast);
    ASSERT_EQ(okA, okB);
    ASSERT_EQ(dstA.Stride(), dstB.Stride());
    const std::size_t bytes = std::size_t(dstA.Stride()) * std::size_t(dstA.Height());
    ASSERT_EQ(std::memcmp(dstA.Bits(), dstB.Bits(), bytes), 0)
        << "round " << round << " rop " << std::hex << rop << std::dec << " dst " << x << "," << y << " " << w << "x"
        << h << " src " << xs << "," << ys << " " << ws << "x" << hs << (self ? " self" : "") << (keyed ? " keyed" : "");
  }
}

// Rows of 16 to 64 bytes go by whole 16-byte pieces: every such width and its neighbours, on
// both formats, from another bitmap and within one (shifted sideways by up to three pixels, so a
// row overlaps itself, and up and down a row), against the reference byte for byte.
TEST(FastBlitPaths, ShortRowsMoveLikeTheReference) {
  for (TPixelFormat format : {pf24bit, pf32bit}) {
    const int bpp = format == pf32bit ? 4 : 3;
    for (int width = 15 / bpp; width <= 65 / bpp + 1; ++width) {
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -3; dx <= 3; ++dx) {
          for (const bool self : {false, true}) {
            TBitmap src(30, 6, format);
            FillDistinct(src, 7);
            TBitmap a(30, 6, format), b(30, 6, format);
            FillDistinct(a, self ? 7 : 3);
            FillDistinct(b, self ? 7 : 3);
            auto run = [&](TBitmap& dst, TBlitPath path) {
              TDeviceContext d(&dst), own(&src);
              return blit::StretchBltWith(path, &d, 4 + dx, 1 + dy, width, 4, self ? &d : &own, 4, 1, width, 4,
                                          SRCCOPY);
            };
            ASSERT_TRUE(run(a, TBlitPath::Reference));
            ASSERT_TRUE(run(b, TBlitPath::Fast));
            ASSERT_EQ(std::memcmp(a.Bits(), b.Bits(), std::size_t(a.Stride()) * 6), 0)
                << "bpp " << bpp << " width " << width << " move " << dx << "," << dy << (self ? " self" : "");
          }
        }
      }
    }
  }
}

// Axis maps near the ends of the 32-bit range, where the centre formula's product passes 64 bits:
// the fast map must still pick the same source pixels as the exact one.
TEST(FastBlitPaths, HugeStretchesPickTheSamePixelsAsTheReference) {
  const std::int32_t sizes[] = {INT32_MAX, INT32_MIN, INT32_MIN + 1, 1 << 30, -(1 << 30), 3, -7};
  TBitmap src(12, 9, pf24bit);
  FillDistinct(src, 5);
  for (std::int32_t w : sizes) {
    for (std::int32_t ws : sizes) {
      TBitmap dstA(10, 6, pf24bit), dstB;
      FillDistinct(dstA, 9);
      dstB.Assign(&dstA);
      auto run = [&](TBitmap& dst, TBlitPath path) {
        TDeviceContext d(&dst), s(&src);
        return blit::StretchBltWith(path, &d, -5, 0, w, 5, &s, 2, 1, ws, -3, SRCCOPY);
      };
      ASSERT_EQ(run(dstA, TBlitPath::Reference), run(dstB, TBlitPath::Fast));
      ASSERT_EQ(std::memcmp(dstA.Bits(), dstB.Bits(), std::size_t(dstA.Stride()) * 6), 0) << w << " from " << ws;
    }
  }
}

// Unscaled transfers placed at the ends of the 32-bit range, with both contexts' origins
// pushing further out: the fast path finds the part inside the source without a per-pixel test,
// and that interval must match the reference's per-pixel answer, for copies and for patterns.
TEST(FastBlitPaths, UnscaledTransfersAtTheEndsOfTheRangeMatchTheReference) {
  const std::int32_t places[] = {INT32_MIN, INT32_MIN + 3, -9, -2, 0, 3, INT32_MAX - 4, INT32_MAX};
  const std::int32_t sizes[] = {INT32_MAX, 7, 2};
  const std::int32_t origins[] = {INT32_MIN, -4, 0, 5, INT32_MAX};
  TBitmap src(12, 9, pf24bit);
  FillDistinct(src, 5);
  for (std::int32_t x : places) {
    for (std::int32_t xs : places) {
      for (std::int32_t w : sizes) {
        for (std::int32_t origin : origins) {
          TBitmap dstA(10, 6, pf24bit), dstB;
          FillDistinct(dstA, 9);
          dstB.Assign(&dstA);
          auto run = [&](TBitmap& dst, TBlitPath path, std::uint32_t rop) {
            TDeviceContext d(&dst), s(&src);
            d.Origin = TPoint{origin, origin / -2};
            s.Origin = TPoint{origin / -3, origin};
            return blit::StretchBltWith(path, &d, x, 1, w, 4, &s, xs, 2, w, 4, rop);
          };
          for (std::uint32_t rop : {SRCCOPY, SRCINVERT, PATINVERT, DSTINVERT}) {
            ASSERT_EQ(run(dstA, TBlitPath::Reference, rop), run(dstB, TBlitPath::Fast, rop));
            ASSERT_EQ(std::memcmp(dstA.Bits(), dstB.Bits(), std::size_t(dstA.Stride()) * 6), 0)
                << "dst " << x << " src " << xs << " width " << w << " origin " << origin << " rop " << std::hex << rop;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace lu
