// A frame composed a band of rows at a time has the bytes of the frame composed whole, and a band
// reaches no row outside itself or outside the rows the pictures have.
#include <gtest/gtest.h>

#include <cstdint>

#include "fade/LuFadeFrame.hpp"
#include "tests/fade/FadeFrameTestImages.hpp"

namespace lu {
namespace {

using testing_fade::FillWith;
using testing_fade::PixelAt;
using testing_fade::SameBytes;
using testing_fade::Solid;
using testing_fade::TBgr;
using testing_fade::TImage;

constexpr TBgr kOld{1, 2, 3};

// Every row and column different, so a band composed from the wrong rows shows.
TImage Pattern(std::int32_t W, std::int32_t H, std::uint8_t Seed) {
  TImage img = Solid(W, H, kOld);
  FillWith(*img.Bmp, [Seed](std::int32_t x, std::int32_t y) {
    return TBgr{static_cast<std::uint8_t>(x * 7 + y * 13 + Seed), static_cast<std::uint8_t>(y * 31 + Seed),
                static_cast<std::uint8_t>(x * 3 + y * y + Seed)};
  });
  return img;
}

TEST(FadeFrameRows, BandsOfAnyHeightGiveTheWholeFramesBytes) {
  const TImage from = Pattern(37, 29, 5), to = Pattern(37, 29, 90);
  for (int effect = efxfTween; effect <= efxfColour2; ++effect) {
    const auto fx = static_cast<TLuFadeFx>(effect);
    for (std::int32_t band : {1, 2, 7, 28, 29, 100}) {
      SCOPED_TRACE(testing::Message() << "effect " << effect << ", band " << band);
      const TImage whole = Solid(37, 29, kOld), banded = Solid(37, 29, kOld);
      ComposeFadeFrame(whole, from, to, fx, edReverse, 3, 10);
      for (std::int32_t y = 0; y < 29; y += band) ComposeFadeFrameRows(banded, from, to, fx, edReverse, 3, 10, y, band);
      EXPECT_TRUE(SameBytes(whole, banded));
    }
  }
}

TEST(FadeFrameRows, ABandWritesOnlyItsOwnRowsThatThePicturesHave) {
  const TImage from = Pattern(8, 6, 5), to = Pattern(8, 10, 90);  // the frame is 10 rows, the pictures 6 and 10
  const TImage frame = Solid(8, 10, kOld), whole = Solid(8, 10, kOld);
  ComposeFadeFrame(whole, from, to, efxfTween, edForward, 4, 10);
  struct TCase {
    std::int32_t First, Count;
    std::int32_t Top, Bottom;  // the rows written
  } cases[] = {{2, 3, 2, 5}, {-5, 7, 0, 2}, {4, 100, 4, 6}, {6, 4, 6, 6}, {3, 0, 3, 3}, {2, -4, 2, 2}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "rows from " << c.First << ", " << c.Count);
    FillWith(*frame.Bmp, [](std::int32_t, std::int32_t) { return kOld; });
    ComposeFadeFrameRows(frame, from, to, efxfTween, edForward, 4, 10, c.First, c.Count);
    for (std::int32_t y = 0; y < 10; ++y)
      for (std::int32_t x = 0; x < 8; ++x) {
        const bool written = y >= c.Top && y < c.Bottom;
        ASSERT_EQ(PixelAt(*frame.Bmp, x, y), written ? PixelAt(*whole.Bmp, x, y) : kOld) << x << "," << y;
      }
  }
}

}  // namespace
}  // namespace lu
