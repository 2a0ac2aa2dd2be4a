/*
 * Checks EndEllipsisKeep, which answers how many leading advances fit a limit once the width that
 * follows them is added. Random lists are compared with a slow reference that removes one advance
 * at a time, fixed cases pin down the borders, and a very long list guards the running time.
 */
#include "platform/text/EndEllipsis.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace lu::test {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// The character-by-character rule, measuring what is left anew after every removal.
std::size_t KeepByRemoving(std::vector<std::int32_t> advances, std::int32_t limit, std::int64_t after) {
  // Adds in 64 bits and clamps only the finished sum, so two advances of kMax count as kMax
  // instead of wrapping round.
  const auto width = [&] {
    std::int64_t w = after;
    for (std::int32_t a : advances) w += a;
    return std::clamp<std::int64_t>(w, kMin, kMax);
  };
  while (!advances.empty() && width() > limit) advances.pop_back();
  return advances.size();
}

TEST(EndEllipsisKeep, AgreesWithRemovingOneCharacterAtATime) {
  // The fixed seed repeats the same rounds on each run, so a reported round can be reproduced.
  std::mt19937 random(12);
  // Negative advances can make a longer head narrower than a shorter one, so stopping at the first
  // overflow would give too small an answer.
  const std::vector<std::int32_t> pool = {0, 1, 3, 7, 12, 40, -5, kMax / 2, kMax, kMin};
  for (int round = 0; round < 4000; ++round) {
    const std::size_t length = random() % 24;
    std::vector<std::int32_t> advances;
    for (std::size_t i = 0; i < length; ++i) {
      // Mostly ordinary glyph widths, sometimes the extremes that saturate the sum.
      advances.push_back(random() % 8 == 0 ? pool[random() % pool.size()] : static_cast<std::int32_t>(random() % 16));
    }
    const std::int32_t limits[] = {0, -1, kMin, kMax, static_cast<std::int32_t>(random() % 200) - 20};
    const std::int64_t afters[] = {0, static_cast<std::int64_t>(random() % 50), kMax, kMin};
    for (std::int32_t limit : limits)
      for (std::int64_t after : afters)
        ASSERT_EQ(EndEllipsisKeep(advances, limit, after), KeepByRemoving(advances, limit, after))
            << "round " << round << ", limit " << limit << ", after " << after;
  }
}

TEST(EndEllipsisKeep, EdgeCases) {
  const std::vector<std::int32_t> abc = {5, 5, 5};
  EXPECT_EQ(EndEllipsisKeep({}, 0), 0u);
  EXPECT_EQ(EndEllipsisKeep(abc, 15), 3u) << "a text that fits keeps everything";
  EXPECT_EQ(EndEllipsisKeep(abc, 14), 2u);
  EXPECT_EQ(EndEllipsisKeep(abc, 4), 0u);
  EXPECT_EQ(EndEllipsisKeep(abc, -1), 0u) << "a negative room keeps nothing";
  // One advance and the 5 that follow make 10, which fits 14; two would make 15.
  EXPECT_EQ(EndEllipsisKeep(abc, 14, 5), 1u) << "what follows takes its share of the room";
  // A width past 32 bits saturates: it fits a room of the largest width.
  const std::vector<std::int32_t> huge = {kMax, kMax};
  EXPECT_EQ(EndEllipsisKeep(huge, kMax), 2u);
  // A single kMax is already one too wide, so both go.
  EXPECT_EQ(EndEllipsisKeep(huge, kMax - 1), 0u);
}

TEST(EndEllipsisKeep, ALongTextTakesOnePass) {
  // Quadratic measuring would take minutes here; one pass is instant.
  const std::vector<std::int32_t> advances(5'000'000, 6);
  EXPECT_EQ(EndEllipsisKeep(advances, 600), 100u);
}

}  // namespace
}  // namespace lu::test
