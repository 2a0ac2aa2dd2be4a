#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/text/CoverageBlend.hpp"

namespace lu {
namespace {

struct TBlendCase {
  std::uint8_t Dst, Src, Coverage, Expected;
};

class CoverageBlendWorked : public ::testing::TestWithParam<TBlendCase> {};

// Worked by hand from round((src * a + dst * (255 - a)) / 255).
TEST_P(CoverageBlendWorked, MatchesHandValue) {
  const TBlendCase& c = GetParam();
  EXPECT_EQ(BlendCoverageReference(c.Dst, c.Src, c.Coverage), c.Expected);
  EXPECT_EQ(BlendCoverageFast(c.Dst, c.Src, c.Coverage), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(Table, CoverageBlendWorked,
                         ::testing::Values(TBlendCase{255, 0, 0, 255},     // no coverage keeps dst
                                           TBlendCase{255, 0, 255, 0},     // full coverage is src
                                           TBlendCase{0, 255, 128, 128},   // 32640/255 = 128
                                           TBlendCase{0, 100, 128, 50},    // 12800/255 = 50.2
                                           TBlendCase{10, 200, 77, 67},    // 17180/255 = 67.4
                                           TBlendCase{255, 0, 1, 254},     // 64770/255 = 254
                                           TBlendCase{0, 255, 1, 1},       // 255/255 = 1
                                           TBlendCase{100, 101, 127, 100}, // 25627/255 = 100.498
                                           TBlendCase{100, 101, 128, 101}  // 25628/255 = 100.502
                                           ));

// Every (dst, src, coverage) triple: the fast formula is the reference one.
TEST(CoverageBlend, FastEqualsReferenceForAllInputs) {
  for (unsigned a = 0; a < 256; ++a)
    for (unsigned s = 0; s < 256; ++s)
      for (unsigned d = 0; d < 256; ++d) {
        const auto ref = BlendCoverageReference(std::uint8_t(d), std::uint8_t(s), std::uint8_t(a));
        const auto fast = BlendCoverageFast(std::uint8_t(d), std::uint8_t(s), std::uint8_t(a));
        if (ref != fast) {
          FAIL() << "dst " << d << " src " << s << " coverage " << a << ": " << int(ref) << " vs " << int(fast);
        }
      }
}

class CoverageSpanKernels : public ::testing::TestWithParam<int> {};

TEST_P(CoverageSpanKernels, FastSpanEqualsReferenceSpan) {
  const int bpp = GetParam();
  std::vector<std::uint8_t> coverage(256);
  for (int i = 0; i < 256; ++i) coverage[i] = static_cast<std::uint8_t>(i);
  std::vector<std::uint8_t> a(256 * bpp), b;
  for (std::size_t i = 0; i < a.size(); ++i) a[i] = static_cast<std::uint8_t>(i * 37 + 11);
  b = a;
  const TBlendColor color{200, 30, 120};
  CoverageSpanKernel(bpp, TKernelChoice::Reference)(a.data(), coverage.data(), 256, color);
  CoverageSpanKernel(bpp, TKernelChoice::Fast)(b.data(), coverage.data(), 256, color);
  EXPECT_EQ(a, b);
}

TEST_P(CoverageSpanKernels, UntouchedPixelsKeepEveryByteTouchedOnesGetOpaqueAlpha) {
  const int bpp = GetParam();
  for (TKernelChoice choice : {TKernelChoice::Reference, TKernelChoice::Fast}) {
    std::vector<std::uint8_t> px(3 * bpp, 7);  // alpha 7 marks "not written"
    const std::array<std::uint8_t, 3> coverage{0, 255, 128};
    CoverageSpanKernel(bpp, choice)(px.data(), coverage.data(), 3, TBlendColor{255, 0, 255});
    for (int c = 0; c < bpp; ++c) EXPECT_EQ(px[c], 7) << "pixel 0 byte " << c;
    EXPECT_EQ(px[bpp + 0], 255);
    EXPECT_EQ(px[bpp + 1], 0);
    EXPECT_EQ(px[bpp + 2], 255);
    // 255*128 + 7*127 = 33529, /255 = 131.49 -> 131; 7*127 = 889, /255 = 3.49 -> 3
    EXPECT_EQ(px[2 * bpp + 0], 131);
    EXPECT_EQ(px[2 * bpp + 1], 3);
    if (bpp == 4) {
      EXPECT_EQ(px[bpp + 3], 255);
      EXPECT_EQ(px[2 * bpp + 3], 255);
    }
  }
}

// Every span length up to a few chunks past the fast kernel's 16 pixels, over coverage that mixes
// empty, full and edge values as glyphs do: the same bytes as the reference, and guard bytes on
// both sides of the span left alone.
TEST_P(CoverageSpanKernels, FastEqualsReferenceForEveryLengthAndNeverWritesPastTheSpan) {
  const int bpp = GetParam();
  constexpr int kGuard = 64;
  std::uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<std::uint8_t>(seed >> 16);
  };
  for (int count = 0; count <= 70; ++count) {
    for (int round = 0; round < 40; ++round) {
      std::vector<std::uint8_t> coverage(static_cast<std::size_t>(count));
      for (auto& c : coverage) {
        const std::uint8_t r = next();
        c = r < 90 ? 0 : r < 180 ? 255 : next();
      }
      std::vector<std::uint8_t> ref(static_cast<std::size_t>(count * bpp + 2 * kGuard));
      for (auto& b : ref) b = next();
      std::vector<std::uint8_t> fast = ref;
      const TBlendColor color{next(), next(), next()};
      CoverageSpanKernel(bpp, TKernelChoice::Reference)(ref.data() + kGuard, coverage.data(), count, color);
      CoverageSpanKernel(bpp, TKernelChoice::Fast)(fast.data() + kGuard, coverage.data(), count, color);
      ASSERT_EQ(ref, fast) << "bpp " << bpp << " count " << count << " round " << round;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(PixelSizes, CoverageSpanKernels, ::testing::Values(3, 4));

// Block kernels: every kernel this machine runs against the reference, over glyph-like blocks of
// every width up to a few vectors past the widest short row, clipped at each edge the way text
// output clips a glyph (the block then starts inside the glyph and its rows are strided). The
// surface around the block is random and must come out untouched, and the coverage bytes the
// kernels may read beyond the last row are random too, so nothing may depend on them.
class CoverageBlockKernels : public ::testing::TestWithParam<int> {};

struct TClip {
  int Left, Top, Right, Bottom;  // columns and rows cut off each side of the glyph
};

TEST_P(CoverageBlockKernels, EveryKernelEqualsReferenceForClippedGlyphsAndWritesOnlyTheBlock) {
  const int bpp = GetParam();
  const std::vector<TNamedBlockKernel> kernels = AvailableCoverageBlockKernels(bpp);
  ASSERT_GE(kernels.size(), 2u);
  ASSERT_STREQ(kernels[0].Name, "reference");
  constexpr int kGuard = 3;  // pixels of surface around the block on every side
  std::uint32_t seed = 777;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<std::uint8_t>(seed >> 16);
  };
  const TClip clips[] = {{0, 0, 0, 0}, {1, 0, 0, 0}, {0, 0, 1, 0}, {0, 2, 0, 0},
                         {0, 0, 0, 2}, {2, 1, 3, 1}, {5, 0, 0, 0}, {0, 0, 7, 0}};
  for (int width = 1; width <= 40; ++width) {
    for (int rows : {1, 2, 9}) {
      // Coverage as glyphs have it: runs of empty and full with edge values between.
      std::vector<std::uint8_t> glyph(static_cast<std::size_t>(width * rows) + kCoverageSlack);
      for (std::size_t i = 0; i < glyph.size(); ++i) {
        const std::uint8_t r = next();
        glyph[i] = r < 70 ? 0 : r < 140 ? 255 : r == 140 ? 1 : r == 141 ? 254 : next();
      }
      for (const TClip& clip : clips) {
        const int w = width - clip.Left - clip.Right, h = rows - clip.Top - clip.Bottom;
        if (w <= 0 || h <= 0) continue;
        TCoverageBlock block;
        block.Coverage = glyph.data() + clip.Top * width + clip.Left;
        block.Stride = width;
        block.Width = w;
        block.Rows = h;
        // Rows padded past whole pixels like a bitmap's, so a kernel writing a row too long shows.
        const int stride = ((w + 2 * kGuard) * bpp + 3) / 4 * 4 + 4;
        std::vector<std::uint8_t> surface(static_cast<std::size_t>(stride * (h + 2 * kGuard)));
        for (auto& b : surface) b = next();
        const TBlendColor color{next(), next(), next()};
        const std::size_t origin = static_cast<std::size_t>(kGuard * stride + kGuard * bpp);
        std::vector<std::uint8_t> expected = surface;
        kernels[0].Kernel(expected.data() + origin, stride, block, color);
        for (std::size_t k = 1; k < kernels.size(); ++k) {
          std::vector<std::uint8_t> actual = surface;
          kernels[k].Kernel(actual.data() + origin, stride, block, color);
          ASSERT_EQ(expected, actual) << kernels[k].Name << " bpp " << bpp << " glyph " << width << "x" << rows
                                      << " clip " << clip.Left << "," << clip.Top << "," << clip.Right << ","
                                      << clip.Bottom;
        }
      }
    }
  }
}

// The reference block is the reference span, row by row, and an empty block writes nothing.
TEST_P(CoverageBlockKernels, ReferenceBlockIsReferenceSpanPerRowAndEmptyBlocksWriteNothing) {
  const int bpp = GetParam();
  const std::array<std::uint8_t, 6 + kCoverageSlack> coverage{0, 255, 128, 7, 200, 0};
  std::vector<std::uint8_t> byRows(static_cast<std::size_t>(2 * 4 * bpp), 90), block = byRows;
  const TBlendColor color{1, 2, 250};
  for (int y = 0; y < 2; ++y)
    CoverageSpanKernel(bpp, TKernelChoice::Reference)(byRows.data() + y * 4 * bpp, coverage.data() + y * 3, 3, color);
  CoverageBlockKernel(bpp, TKernelChoice::Reference)(block.data(), 4 * bpp, TCoverageBlock{coverage.data(), 3, 3, 2},
                                                     color);
  EXPECT_EQ(byRows, block);
  for (const TNamedBlockKernel& k : AvailableCoverageBlockKernels(bpp)) {
    std::vector<std::uint8_t> untouched(static_cast<std::size_t>(4 * bpp), 90);
    k.Kernel(untouched.data(), 4 * bpp, TCoverageBlock{coverage.data(), 3, 0, 2}, color);
    k.Kernel(untouched.data(), 4 * bpp, TCoverageBlock{coverage.data(), 3, 3, 0}, color);
    EXPECT_EQ(untouched, std::vector<std::uint8_t>(static_cast<std::size_t>(4 * bpp), 90)) << k.Name;
  }
}

INSTANTIATE_TEST_SUITE_P(PixelSizes, CoverageBlockKernels, ::testing::Values(3, 4));

}  // namespace
}  // namespace lu
