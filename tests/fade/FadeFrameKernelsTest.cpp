// Every fast kernel set must give the reference's bytes exactly.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "fade/LuFadeFrame.hpp"
#include "fade/LuFadeFrameKernels_p.hpp"
#include "fade/LuFadeFrame_p.hpp"
#include "platform/core/PlainPaths.hpp"
#include "tests/fade/FadeFrameTestImages.hpp"
#include "tests/fade/FadeKernelSets.hpp"

namespace lu {
namespace {

using fadeframe::ComposeFadeFrameWith;
using fadeframe::TFadeKernelSet;
using testing_fade::FillWith;
using testing_fade::PixelAt;
using testing_fade::Solid;
using testing_fade::TBgr;
using testing_fade::TImage;

std::vector<TFadeKernelSet> FastSets() { return testing_fade::RunnableKernelSets(false); }

using testing_fade::KernelSetName;

constexpr TLuFadeFx kAllEffects[] = {efxfTween, efxfTweenFade, efxfFade1, efxfFade2,   efxfInvert, efxfGreyscale,
                                     efxfMess,  efxfFlash,     efxfBuild, efxfColour1, efxfColour2};

// Reports the first differing pixel with both values.
::testing::AssertionResult SamePixels(const TBitmap& Want, const TBitmap& Got) {
  const auto rowBytes = static_cast<std::size_t>(Want.Width()) * 3;
  for (std::int32_t y = 0; y < Want.Height(); ++y) {
    const std::uint8_t* w = Want.Bits() + y * Want.Stride();
    const std::uint8_t* g = Got.Bits() + y * Got.Stride();
    if (std::memcmp(w, g, rowBytes) == 0) continue;
    std::size_t i = 0;
    while (w[i] == g[i]) ++i;
    i -= i % 3;
    return ::testing::AssertionFailure() << "pixel (" << i / 3 << ", " << y << "): reference " << int(w[i]) << ","
                                         << int(w[i + 1]) << "," << int(w[i + 2]) << " fast " << int(g[i]) << ","
                                         << int(g[i + 1]) << "," << int(g[i + 2]);
  }
  return ::testing::AssertionSuccess();
}

// Column x and row y give every (A, B) byte pair in each channel; the channels are shifted
// against each other so that effects mixing channels meet unlike neighbours. Three columns more
// than 256 leave every row a partial vector block at its end.
class ExhaustivePairs : public ::testing::Test {
 protected:
  static constexpr std::int32_t kWidth = 259;
  static constexpr std::int32_t kHeight = 256;
  ExhaustivePairs() : FA(kWidth, kHeight, pf24bit), FB(kWidth, kHeight, pf24bit), FBlank(kWidth, kHeight, pf24bit) {
    FillWith(FA, [](std::int32_t x, std::int32_t) {
      return TBgr{std::uint8_t(x), std::uint8_t(x + 85), std::uint8_t(x + 170)};
    });
    FillWith(FB, [](std::int32_t, std::int32_t y) {
      return TBgr{std::uint8_t(y), std::uint8_t(y + 170), std::uint8_t(y + 85)};
    });
  }

  void Compare(std::int32_t K, std::int32_t N) {
    for (TLuFadeFx fx : kAllEffects) {
      for (TLuDirection dir : {edForward, edReverse}) {
        FWant.Assign(&FBlank);
        ComposeFadeFrameWith(TFadeKernelSet::Reference, FWant, FA, FB, fx, dir, K, N);
        for (TFadeKernelSet set : FastSets()) {
          FGot.Assign(&FBlank);
          ComposeFadeFrameWith(set, FGot, FA, FB, fx, dir, K, N);
          EXPECT_TRUE(SamePixels(FWant, FGot)) << KernelSetName(set) << " " << ToLiteral(fx) << (dir == edForward ? " forward" : " reverse")
                                             << " k=" << K << " N=" << N;
        }
      }
    }
  }

  TBitmap FA, FB, FBlank, FWant, FGot;
};

// Small N, the edges of the narrow (16-bit) divider, the wide one and the table.
TEST_F(ExhaustivePairs, SmallStepCounts) {
  for (std::int32_t n : {1, 2, 3, 7, 10})
    for (std::int32_t k = 1; k <= n; ++k) Compare(k, n);
}

TEST_F(ExhaustivePairs, StepCountsAtDividerLimits) {
  for (std::int32_t n : {127, 128, 185, 186, 254, 255, 256, 257, 258, 32767, 32768})
    for (std::int32_t k : {1, 2, n / 3, n - 1}) Compare(k, n);
}

TEST_F(ExhaustivePairs, ThousandSteps) {
  for (std::int32_t k : {1, 3, 99, 100, 101, 250, 500, 999, 1000}) Compare(k, 1000);
}

TEST_F(ExhaustivePairs, LargestStepCounts) {
  for (std::int32_t n : {8'421'504, 8'421'505, 2'147'483'647})
    for (std::int32_t k : {1, 2, 3, 101, n / 2, n - 255, n - 1, n}) Compare(k, n);
}

std::int64_t FloorDiv(std::int64_t Num, std::int64_t Den) { return Num / Den - (Num % Den < 0 ? 1 : 0); }

// The weight the vector sets use above 255 reduced steps must floor every byte difference
// exactly as the division would: all weights of the step counts just above 255, and a spread of
// large ones, against the quotients themselves.
TEST(FadeFrameKernels, FixedPointWeightFloorsEveryByteDifference) {
  std::vector<std::pair<std::int64_t, std::int64_t>> fractions;  // (K, N) in lowest terms
  for (std::int64_t n = 256; n <= 600; ++n)
    for (std::int64_t k = 1; k < n; ++k)
      if (std::gcd(k, n) == 1) fractions.emplace_back(k, n);
  for (std::int64_t n : {1000, 1001, 65535, 65536, 65537, 8'421'504, 8'421'505, 2'147'483'646, 2'147'483'647})
    for (std::int64_t k : {std::int64_t{1}, std::int64_t{2}, n / 255, n / 256, n / 3, n / 2 - 1, n / 2 + 1, n - 1})
      if (std::gcd(k, n) == 1) fractions.emplace_back(k, n);
  for (const auto& [k, n] : fractions) {
    fadeframe::TFadePlan plan;
    plan.Kr = static_cast<std::int32_t>(k);
    plan.Nr = static_cast<std::int32_t>(n);
    plan.Mr = static_cast<std::int32_t>(n - k);
    fadeframe::TFareyWeight w;
    ASSERT_TRUE(fadeframe::FindFareyWeight(plan, w)) << k << "/" << n;
    const std::int64_t weight = w.FromY ? n - k : k;
    for (std::int64_t d = -255; d <= 255; ++d)
      ASSERT_EQ(FloorDiv(d * w.F, 65536), FloorDiv(d * weight, n)) << k << "/" << n << " difference " << d;
  }
}

// Up to 255 reduced steps the blends divide a dividend of at most 255 * N by a magic number; the
// 17-bit one is used where no 16-bit one exists, so it must hold for every divisor.
TEST(FadeFrameKernels, SeventeenBitMagicDividesEveryDividend) {
  for (std::uint32_t n = 2; n <= 255; ++n) {
    fadeframe::TMagic m;
    ASSERT_TRUE(fadeframe::FindMagic17(n, m)) << n;
    for (std::uint32_t v = 0; v <= 255 * n; ++v) {
      const std::uint32_t t = (v * static_cast<std::uint32_t>(m.R)) >> 16;
      ASSERT_EQ((t + ((v - t) >> 1)) >> (m.Shift - 1), v / n) << v << " / " << n;
    }
  }
}

// Narrow rows are mostly ends of rows: the partial blocks and, for the effects that read a
// neighbouring byte, the first block.
TEST(FadeFrameKernels, EveryRowWidthUpToThreeBlocks) {
  for (std::int32_t w = 1; w <= 50; ++w) {
    TBitmap a(w, 2, pf24bit), b(w, 2, pf24bit);
    FillWith(a, [](std::int32_t x, std::int32_t y) {
      return TBgr{std::uint8_t(x * 37 + y), std::uint8_t(200 - x * 11), std::uint8_t(x * 91 + 7)};
    });
    FillWith(b, [](std::int32_t x, std::int32_t y) {
      return TBgr{std::uint8_t(x * 53 + 128), std::uint8_t(x * 17 + y * 9), std::uint8_t(255 - x * 29)};
    });
    for (TLuFadeFx fx : kAllEffects) {
      for (const auto& [k, n] : {std::pair{3, 10}, std::pair{3, 1000}, std::pair{5, 100000}}) {
        TImage want = Solid(w, 2, {1, 2, 3});
        ComposeFadeFrameWith(TFadeKernelSet::Reference, want, a, b, fx, edForward, k, n);
        for (TFadeKernelSet set : FastSets()) {
          TImage got = Solid(w, 2, {1, 2, 3});
          ComposeFadeFrameWith(set, got, a, b, fx, edForward, k, n);
          EXPECT_TRUE(SamePixels(want, got)) << KernelSetName(set) << " " << ToLiteral(fx) << " width " << w << " N=" << n;
        }
      }
    }
  }
}

// The greyscale kernels read a whole block of pixels to find their greys and compose the end of
// a row with only the vectors it needs. Every step of step counts that take each of their
// blends (small, with and without a shift after the divide, the 16-bit fallback, the fixed-point
// weight from either side), over widths whose rows end at every pixel of a block after at least
// two whole blocks (of 32 pixels and less; of 64 for AVX-512), several rows high so that inner
// rows, the first and the last each have their own ends, and the frame composed beside the images
// and in place over the target.
TEST(FadeFrameKernels, GreyscaleEveryStepEveryRowEnd) {
  constexpr std::int32_t kRows = 3;
  struct TWidths {
    std::int32_t First, Last;
    bool WideBlocksOnly;
  };
  for (const TWidths& range : {TWidths{64, 97, false}, TWidths{128, 191, true}}) {
    std::vector<TFadeKernelSet> sets;
    for (TFadeKernelSet set : FastSets())
      if (!range.WideBlocksOnly || set == TFadeKernelSet::Avx512) sets.push_back(set);
    if (sets.empty()) continue;
    for (std::int32_t w = range.First; w <= range.Last; ++w) {
      TBitmap a(w, kRows, pf24bit), b(w, kRows, pf24bit);
      FillWith(a, [](std::int32_t x, std::int32_t y) {
        return TBgr{std::uint8_t(x * 97 + y * 31), std::uint8_t(x * x + 5 * y), std::uint8_t(255 - x * 13)};
      });
      FillWith(b, [](std::int32_t x, std::int32_t y) {
        return TBgr{std::uint8_t(x * 59 + y * 101), std::uint8_t(x * 7 * (x + y)), std::uint8_t(x * 211 + 17)};
      });
      for (std::int32_t n : {7, 10, 17, 128, 200, 300}) {
        for (std::int32_t k = 1; k <= n; ++k) {
          TImage want = Solid(w, kRows, {1, 2, 3});
          ComposeFadeFrameWith(TFadeKernelSet::Reference, want, a, b, efxfGreyscale, edForward, k, n);
          for (TFadeKernelSet set : sets) {
            TImage got = Solid(w, kRows, {1, 2, 3});
            ComposeFadeFrameWith(set, got, a, b, efxfGreyscale, edForward, k, n);
            ASSERT_TRUE(SamePixels(want, got)) << KernelSetName(set) << " width " << w << " k=" << k << " N=" << n;
            TBitmap inPlace;
            inPlace.Assign(&b);
            ComposeFadeFrameWith(set, inPlace, a, inPlace, efxfGreyscale, edForward, k, n);
            ASSERT_TRUE(SamePixels(want, inPlace))
                << KernelSetName(set) << " in place, width " << w << " k=" << k << " N=" << n;
          }
        }
      }
    }
  }
}

// Frames are composed by the widest set the processor runs (a new set is of no use until it is
// chosen), the plain reference when the fast paths are switched off.
TEST(FadeFrameKernels, WidestAvailableSetIsChosen) {
  const std::vector<TFadeKernelSet> fast = FastSets();
  ASSERT_FALSE(fast.empty());
  const TFadeKernelSet widest = fast.back();
  const TFadeKernelSet expected = PlainPathsRequested() ? TFadeKernelSet::Reference : widest;
  EXPECT_EQ(fadeframe::ChosenKernelSet(), expected) << KernelSetName(fadeframe::ChosenKernelSet());
}

// A frame that is itself one of the images reads each pixel before overwriting it.
TEST(FadeFrameKernels, FrameMayBeOneOfTheImages) {
  TBitmap a(70, 2, pf24bit), b(70, 2, pf24bit);
  FillWith(a, [](std::int32_t x, std::int32_t) { return TBgr{std::uint8_t(x * 3), std::uint8_t(x * 7), std::uint8_t(x * 11)}; });
  FillWith(b, [](std::int32_t x, std::int32_t) { return TBgr{std::uint8_t(255 - x), std::uint8_t(x * 5), std::uint8_t(x * 13)}; });
  for (TLuFadeFx fx : kAllEffects) {
    TImage want = Solid(70, 2, {1, 2, 3});
    ComposeFadeFrameWith(TFadeKernelSet::Reference, want, a, b, fx, edForward, 4, 9);
    for (TFadeKernelSet set : FastSets()) {
      TBitmap inPlace;
      inPlace.Assign(&b);
      ComposeFadeFrameWith(set, inPlace, a, inPlace, fx, edForward, 4, 9);
      EXPECT_TRUE(SamePixels(want, inPlace)) << KernelSetName(set) << " " << ToLiteral(fx);
    }
  }
}

}  // namespace
}  // namespace lu
