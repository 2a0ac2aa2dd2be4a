// Pixels of the frame composer against values worked out by hand.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fade/LuFadeFrame.hpp"
#include "fade/LuFadeFrame_p.hpp"
#include "tests/fade/FadeFrameTestImages.hpp"
#include "tests/fade/FadeKernelSets.hpp"

namespace lu {
namespace {

using fadeframe::ComposeFadeFrameWith;
using fadeframe::TFadeKernelSet;
using testing_fade::FillWith;
using testing_fade::PixelAt;
using testing_fade::SameBytes;
using testing_fade::Solid;
using testing_fade::TBgr;
using testing_fade::TImage;

constexpr TBgr kA{200, 100, 50};
constexpr TBgr kB{10, 20, 130};
// What the frame holds before a composition: a value no case below produces.
constexpr TBgr kOld{1, 2, 3};

std::vector<TFadeKernelSet> AvailableSets() { return testing_fade::RunnableKernelSets(true); }

std::string SetName(TFadeKernelSet s) { return testing_fade::KernelSetName(s); }

// Every pixel of the frame must be Expected, or kOld where nothing is to be written.
void ExpectUniformFrame(const TBitmap& Frame, std::optional<TBgr> Expected) {
  const TBgr want = Expected.value_or(kOld);
  for (std::int32_t y = 0; y < Frame.Height(); ++y)
    for (std::int32_t x = 0; x < Frame.Width(); ++x) {
      const TBgr got = PixelAt(Frame, x, y);
      ASSERT_EQ(got, want) << "pixel (" << x << ", " << y << ")";
    }
}

struct TWorkedRow {
  TLuFadeFx Fx;
  std::optional<TBgr> AtK2, AtK5, AtK10;
};

// A = (200, 100, 50), B = (10, 20, 130) as blue, green, red; N = 10.
const TWorkedRow kWorked[] = {
    {efxfTween, TBgr{162, 84, 66}, TBgr{105, 60, 90}, TBgr{10, 20, 130}},
    {efxfTweenFade, TBgr{160, 80, 45}, TBgr{102, 55, 57}, TBgr{10, 20, 130}},
    {efxfFade1, TBgr{208, 124, 82}, TBgr{160, 85, 47}, TBgr{200, 100, 50}},
    {efxfFade2, TBgr{40, 20, 10}, TBgr{100, 50, 25}, TBgr{200, 100, 50}},
    {efxfInvert, TBgr{204, 127, 91}, TBgr{176, 139, 152}, std::nullopt},
    {efxfGreyscale, TBgr{168, 89, 53}, TBgr{115, 68, 70}, TBgr{10, 20, 130}},
    {efxfMess, TBgr{175, 111, 68}, TBgr{124, 99, 29}, TBgr{255, 254, 126}},
    {efxfFlash, TBgr{204, 181, 142}, TBgr{125, 75, 90}, TBgr{0, 0, 105}},
    {efxfBuild, TBgr{40, 20, 10}, TBgr{100, 50, 25}, TBgr{200, 100, 50}},
    {efxfColour1, TBgr{53, 227, 3}, TBgr{129, 151, 79}, TBgr{155, 125, 105}},
    {efxfColour2, TBgr{73, 147, 3}, TBgr{149, 71, 79}, TBgr{175, 45, 105}},
};

// Wide enough that the vector sets run whole blocks and a partial block in every row.
constexpr std::int32_t kWidth = 41;
constexpr std::int32_t kHeight = 3;

void CheckWorkedTable(TLuDirection Direction) {
  const TImage a = Solid(kWidth, kHeight, kA);
  const TImage b = Solid(kWidth, kHeight, kB);
  const TBitmap& source = Direction == edForward ? a : b;
  const TBitmap& target = Direction == edForward ? b : a;
  for (TFadeKernelSet set : AvailableSets()) {
    for (const TWorkedRow& row : kWorked) {
      const std::pair<std::int32_t, std::optional<TBgr>> steps[] = {{2, row.AtK2}, {5, row.AtK5}, {10, row.AtK10}};
      for (const auto& [k, expected] : steps) {
        SCOPED_TRACE(SetName(set) + " " + std::string(ToLiteral(row.Fx)) + " k=" + std::to_string(k));
        TImage frame = Solid(kWidth, kHeight, kOld);
        ComposeFadeFrameWith(set, frame, source, target, row.Fx, Direction, k, 10);
        ExpectUniformFrame(frame, expected);
      }
    }
  }
}

TEST(FadeFrame, WorkedExampleForward) { CheckWorkedTable(edForward); }

// Reversed, the target is left and the source reached: swapping the two gives the same frames.
TEST(FadeFrame, WorkedExampleReverseWithImagesSwapped) { CheckWorkedTable(edReverse); }

TEST(FadeFrame, ReverseOfFadesFromBlackShowsOnlyTheTarget) {
  const TImage source = Solid(kWidth, kHeight, kA);
  const TImage target = Solid(kWidth, kHeight, kB);
  for (TLuFadeFx fx : {efxfFade1, efxfFade2, efxfBuild}) {
    SCOPED_TRACE(std::string(ToLiteral(fx)));
    TImage frame = Solid(kWidth, kHeight, kOld);
    ComposeFadeFrame(frame, source, target, fx, edReverse, 10, 10);
    ExpectUniformFrame(frame, kB);
  }
}

// At the last step the blends land on B and the fades from black on A, whatever N is.
TEST(FadeFrame, LastStepReachesItsImage) {
  const TImage a = [] {
    TImage bmp = Solid(kWidth, kHeight, kOld);
    FillWith(bmp, [](std::int32_t x, std::int32_t y) {
      return TBgr{std::uint8_t(x * 7 + y), std::uint8_t(255 - x * 5), std::uint8_t(x * 31 + y * 3)};
    });
    return bmp;
  }();
  const TImage b = [] {
    TImage bmp = Solid(kWidth, kHeight, kOld);
    FillWith(bmp, [](std::int32_t x, std::int32_t y) {
      return TBgr{std::uint8_t(x * 13), std::uint8_t(x * 3 + y * 50), std::uint8_t(250 - x)};
    });
    return bmp;
  }();
  const TImage untouched = Solid(kWidth, kHeight, kOld);
  for (TFadeKernelSet set : AvailableSets()) {
    for (std::int32_t n : {1, 2, 10, 1000, 8'421'504, 2'147'483'647}) {
      SCOPED_TRACE(SetName(set) + " N=" + std::to_string(n));
      for (TLuFadeFx fx : {efxfTween, efxfTweenFade, efxfGreyscale}) {
        TImage frame = Solid(kWidth, kHeight, kOld);
        ComposeFadeFrameWith(set, frame, a, b, fx, edForward, n, n);
        EXPECT_TRUE(SameBytes(frame, b)) << ToLiteral(fx);
      }
      for (TLuFadeFx fx : {efxfFade1, efxfFade2, efxfBuild}) {
        TImage frame = Solid(kWidth, kHeight, kOld);
        ComposeFadeFrameWith(set, frame, a, b, fx, edForward, n, n);
        EXPECT_TRUE(SameBytes(frame, a)) << ToLiteral(fx);
      }
      TImage frame = Solid(kWidth, kHeight, kOld);
      ComposeFadeFrameWith(set, frame, a, b, efxfInvert, edForward, n, n);
      EXPECT_TRUE(SameBytes(frame, untouched)) << "efxfInvert";
    }
  }
}

// N = 1: every blend gives its second operand; M = 0 turns Mess into the negated target.
TEST(FadeFrame, SingleStep) {
  const TImage a = Solid(kWidth, kHeight, kA);
  const TImage b = Solid(kWidth, kHeight, kB);
  const std::pair<TLuFadeFx, std::optional<TBgr>> cases[] = {
      {efxfTween, kB},
      {efxfTweenFade, kB},
      {efxfFade1, kA},
      {efxfFade2, kA},
      {efxfInvert, std::nullopt},
      {efxfGreyscale, kB},
      {efxfMess, TBgr{246, 236, 126}},
      {efxfFlash, TBgr{0, 0, 0}},
      {efxfBuild, kA},
      {efxfColour1, TBgr{0, 255, 0}},
      {efxfColour2, TBgr{0, 255, 0}},
  };
  for (TFadeKernelSet set : AvailableSets()) {
    for (const auto& [fx, expected] : cases) {
      SCOPED_TRACE(SetName(set) + " " + std::string(ToLiteral(fx)));
      TImage frame = Solid(kWidth, kHeight, kOld);
      ComposeFadeFrameWith(set, frame, a, b, fx, edForward, 1, 1);
      ExpectUniformFrame(frame, expected);
    }
  }
}

// The grey of a pure colour in B (blue 113, green 56, red 85) is seen through t = Blend(g, B) at
// N = 4, k = 2, where t = (g + B_c) div 2 and the frame is (A_c + t) div 2: running A through
// every byte value pins t, and the t of two channels pins g.
TEST(FadeFrame, GreyOfPureColours) {
  struct TCase {
    const char* Name;
    TBgr Pure;
    TBgr T;  // (g + B_c) div 2 per channel
  };
  const TCase cases[] = {
      {"blue", {255, 0, 0}, {184, 56, 56}},   // g = 113
      {"green", {0, 255, 0}, {28, 155, 28}},  // g = 56
      {"red", {0, 0, 255}, {42, 42, 170}},    // g = 85
  };
  TBitmap a(256, 1, pf24bit);
  FillWith(a, [](std::int32_t x, std::int32_t) { return TBgr{std::uint8_t(x), std::uint8_t(x), std::uint8_t(x)}; });
  for (TFadeKernelSet set : AvailableSets()) {
    for (const TCase& c : cases) {
      SCOPED_TRACE(SetName(set) + " pure " + c.Name);
      const TImage b = Solid(256, 1, c.Pure);
      TImage frame = Solid(256, 1, kOld);
      ComposeFadeFrameWith(set, frame, a, b, efxfGreyscale, edForward, 2, 4);
      for (std::int32_t x = 0; x < 256; ++x) {
        const TBgr want{std::uint8_t((x + c.T[0]) / 2), std::uint8_t((x + c.T[1]) / 2), std::uint8_t((x + c.T[2]) / 2)};
        ASSERT_EQ(PixelAt(frame, x, 0), want) << "A = " << x;
      }
    }
  }
}

// Rows below the shorter image keep their old pixels; the rows above are composed.
TEST(FadeFrame, ShorterImageEndsTheFrameAtItsLastRow) {
  const std::int32_t shortRows = 3, frameRows = 5;
  for (bool shortTarget : {true, false}) {
    SCOPED_TRACE(shortTarget ? "short target" : "short source");
    const TImage source = Solid(kWidth, shortTarget ? frameRows : shortRows, kA);
    const TImage target = Solid(kWidth, shortTarget ? shortRows : frameRows, kB);
    TImage frame = Solid(kWidth, frameRows, kOld);
    ComposeFadeFrame(frame, source, target, efxfTween, edForward, 5, 10);
    for (std::int32_t y = 0; y < frameRows; ++y)
      for (std::int32_t x = 0; x < kWidth; ++x)
        ASSERT_EQ(PixelAt(frame, x, y), (y < shortRows ? TBgr{105, 60, 90} : kOld)) << x << ", " << y;
  }
}

// Columns beyond the narrowest image keep their old pixels. The images' rows are exactly their
// pixels (3 * 4 bytes, no padding) and one row high, so a read past them leaves the allocation.
TEST(FadeFrame, NarrowerImagesEndEachRowAtTheNarrowest) {
  const TImage source = Solid(4, 1, kA);
  const TImage target = Solid(8, 1, kB);
  ASSERT_EQ(source->Stride(), 12);
  for (TFadeKernelSet set : AvailableSets()) {
    for (TLuFadeFx fx : {efxfTween, efxfGreyscale, efxfColour1, efxfMess}) {
      for (TLuDirection dir : {edForward, edReverse}) {
        SCOPED_TRACE(SetName(set) + " " + std::string(ToLiteral(fx)));
        TImage frame = Solid(64, 2, kOld);
        TImage expected = Solid(64, 2, kOld);
        ComposeFadeFrameWith(set, frame, source, target, fx, dir, 5, 10);
        // The reference defines the composed columns; here only where composition stops matters.
        TImage small = Solid(4, 1, kOld);
        ComposeFadeFrameWith(TFadeKernelSet::Reference, small, source, target, fx, dir, 5, 10);
        for (std::int32_t x = 0; x < 4; ++x) {
          std::uint8_t* p = expected->Bits() + 3 * x;
          const TBgr c = PixelAt(small, x, 0);
          p[0] = c[0], p[1] = c[1], p[2] = c[2];
        }
        EXPECT_TRUE(SameBytes(frame, expected));
      }
    }
  }
}

TEST(FadeFrame, NothingToComposeIsNoError) {
  const TImage a = Solid(kWidth, kHeight, kA);
  const TImage b = Solid(kWidth, kHeight, kB);
  for (std::int32_t w : {0, 5}) {
    for (std::int32_t h : {0, 5}) {
      if (w != 0 && h != 0) continue;
      TBitmap frame(w, h, pf24bit);
      ComposeFadeFrame(frame, a, b, efxfTween, edForward, 3, 10);
      EXPECT_EQ(frame.Width(), w);
      EXPECT_EQ(frame.Height(), h);
      TImage other = Solid(kWidth, kHeight, kOld);
      ComposeFadeFrame(other, frame, b, efxfTween, edForward, 3, 10);  // an empty source
      EXPECT_TRUE(SameBytes(other, Solid(kWidth, kHeight, kOld)));
    }
  }
}

// Arguments the callers never pass write nothing rather than anything undefined.
TEST(FadeFrame, OutOfContractArgumentsWriteNothing) {
  struct TCase {
    const char* Name;
    std::int32_t K, N;
    TLuFadeFx Fx;
    TLuDirection Dir;
    bool FrameIs32Bit;
  };
  const TCase cases[] = {
      {"k = 0", 0, 10, efxfTween, edForward, false},
      {"k < 0", -3, 10, efxfFlash, edForward, false},
      {"k > N", 11, 10, efxfTween, edForward, false},
      {"N = 0", 1, 0, efxfTween, edForward, false},
      {"no such effect", 3, 10, static_cast<TLuFadeFx>(11), edForward, false},
      {"no such direction", 3, 10, efxfTween, static_cast<TLuDirection>(2), false},
      {"32-bit frame", 3, 10, efxfTween, edForward, true},
  };
  const TImage a = Solid(kWidth, kHeight, kA);
  const TImage b = Solid(kWidth, kHeight, kB);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TImage frame = Solid(kWidth, kHeight, kOld);
    if (c.FrameIs32Bit) frame->SetPixelFormat(pf32bit);
    TBitmap before;
    before.Assign(frame.Bmp.get());
    ComposeFadeFrame(frame, a, b, c.Fx, c.Dir, c.K, c.N);
    EXPECT_TRUE(SameBytes(frame, before));
  }
  TBitmap a32;
  a32.Assign(a.Bmp.get());
  a32.SetPixelFormat(pf32bit);
  TImage frame = Solid(kWidth, kHeight, kOld);
  ComposeFadeFrame(frame, a32, b, efxfTween, edForward, 3, 10);
  EXPECT_TRUE(SameBytes(frame, Solid(kWidth, kHeight, kOld))) << "32-bit source";
}

TEST(FadeFrame, ClampToByte) {
  const std::pair<std::int32_t, int> cases[] = {{-2147483647 - 1, 0}, {-1, 0}, {0, 0},   {1, 1},
                                                {254, 254},          {255, 255}, {256, 255}, {2147483647, 255}};
  for (const auto& [in, out] : cases) EXPECT_EQ(ClampToByte(in), out) << in;
}

}  // namespace
}  // namespace lu
