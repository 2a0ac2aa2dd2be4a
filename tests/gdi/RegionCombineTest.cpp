// CombineRgn in every mode against pixel-by-pixel results, the canonical form of its results,
// and destinations that are also sources.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/gdi/Region.hpp"
#include "tests/gdi/RegionMask.hpp"

namespace lu {
namespace {

using regiontest::CanonicalRects;
using regiontest::CombineMasks;
using regiontest::KindOfRects;
using regiontest::MaskOf;
using regiontest::MaskOfRects;
using regiontest::RandomRegion;
using regiontest::TMask;

// Random regions are combined twice, once through their handles and once as pixel masks, and the
// rectangle list from CombineRgn must equal the one CanonicalRects derives from the mask. A fixed
// table then checks the reported kinds, and a last test checks that a copy stands alone. The
// generators have fixed seeds, so the trial number in a failure leads back to the same input.
// RandomRegion hands its handles over to the test, which has to delete them in each trial. Two of
// the random tests loop over this list, so a mode missing here is not tried by them.
constexpr int kModes[] = {RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF, RGN_COPY};

// Gives the label used in failure traces. A number outside the five modes still gets a readable
// name, such as "mode 6".
std::string ModeName(int Mode) {
  switch (Mode) {
    case RGN_AND: return "AND";
    case RGN_OR: return "OR";
    case RGN_XOR: return "XOR";
    case RGN_DIFF: return "DIFF";
    case RGN_COPY: return "COPY";
    default: return "mode " + std::to_string(Mode);
  }
}

// Small grids give many coincident edges, touching spans and rows alike, where banding goes wrong.
const TMask kGrid{-3, -2, 13, 11};

// The mask says which pixels are right, while the rectangle list also shows how they are split: a
// result covering the right pixels in needlessly divided bands passes the mask checks and fails
// the list check.
TEST(RegionCombine, EveryModeMatchesPixelByPixelResultInCanonicalForm) {
  // Taken before any region is made, so a handle left behind by the calls or by the test itself
  // shows up in the last check.
  const std::size_t handlesBefore = LiveRegionHandleCount();
  std::mt19937 rng(20240611);
  for (int trial = 0; trial < 400; ++trial) {
    const auto a = RandomRegion(rng, kGrid);
    const auto b = RandomRegion(rng, kGrid);
    // Confirms the input first. If the region and its mask already differed here, every mode below
    // would fail for a reason unrelated to that mode.
    ASSERT_EQ(MaskOf(*RegionFromHandle(a.Handle), kGrid), a.Pixels) << "trial " << trial;
    for (int mode : kModes) {
      SCOPED_TRACE("trial " + std::to_string(trial) + " " + ModeName(mode));
      const TMask expected = CombineMasks(a.Pixels, b.Pixels, mode);
      const auto expectedRects = CanonicalRects(expected);
      HRGN dest = CreateRectRgn(0, 0, 0, 0);
      EXPECT_EQ(CombineRgn(dest, a.Handle, b.Handle, mode), KindOfRects(expectedRects));
      // This refers to the region held by the handle, so it is used only before dest is deleted.
      const TRegion& result = *RegionFromHandle(dest);
      // Coverage is read in two ways, by asking the region about each point and by painting its
      // rectangle list, so a fault in one of them is not hidden by the other.
      EXPECT_EQ(MaskOf(result, kGrid), expected);
      EXPECT_EQ(MaskOfRects(GetRegionRects(dest), kGrid), expected);
      EXPECT_EQ(GetRegionRects(dest), expectedRects);
      DeleteObject(dest);
    }
    DeleteObject(a.Handle);
    DeleteObject(b.Handle);
  }
  EXPECT_EQ(LiveRegionHandleCount(), handlesBefore);
}

// EqualRgn can stand for pixel equality only if the order of operations leaves no trace in the
// stored bands, so three routes to the same pixels are compared.
TEST(RegionCombine, EqualPixelsGiveEqualRegionsHoweverBuilt) {
  // The same pixels reached by different routes: (A - B) | (B - A) against A ^ B, and
  // (A | B) - (A & B) likewise.
  std::mt19937 rng(7);
  for (int trial = 0; trial < 200; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    const auto a = RandomRegion(rng, kGrid);
    const auto b = RandomRegion(rng, kGrid);
    HRGN xored = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(xored, a.Handle, b.Handle, RGN_XOR);
    HRGN aOnly = CreateRectRgn(0, 0, 0, 0);
    HRGN bOnly = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(aOnly, a.Handle, b.Handle, RGN_DIFF);
    CombineRgn(bOnly, b.Handle, a.Handle, RGN_DIFF);
    // aOnly now holds the union of both differences and no longer just A - B.
    CombineRgn(aOnly, aOnly, bOnly, RGN_OR);
    HRGN both = CreateRectRgn(0, 0, 0, 0);
    HRGN either = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(both, a.Handle, b.Handle, RGN_AND);
    CombineRgn(either, a.Handle, b.Handle, RGN_OR);
    // either shrinks from A | B to the pixels in exactly one of the two, which is A ^ B.
    CombineRgn(either, either, both, RGN_DIFF);
    EXPECT_TRUE(EqualRgn(xored, aOnly));
    EXPECT_TRUE(EqualRgn(xored, either));
    EXPECT_EQ(GetRegionRects(xored), GetRegionRects(aOnly));
    // Both masks share kGrid as their frame, so comparing them compares pixels alone. A region may
    // be made of zero rectangles, so two equal, empty inputs can occur.
    const bool samePixels = a.Pixels == b.Pixels;
    EXPECT_EQ(EqualRgn(a.Handle, b.Handle), samePixels);
    for (HRGN h : {xored, aOnly, bOnly, both, either, a.Handle, b.Handle}) DeleteObject(h);
  }
}

// Writing the result while a source is still being read would spoil it, so the destination is
// tried as the first source, the second, and both.
TEST(RegionCombine, DestinationMayBeEitherSource) {
  std::mt19937 rng(99);
  for (int trial = 0; trial < 150; ++trial) {
    const auto a = RandomRegion(rng, kGrid);
    const auto b = RandomRegion(rng, kGrid);
    for (int mode : kModes) {
      SCOPED_TRACE("trial " + std::to_string(trial) + " " + ModeName(mode));
      const auto expected = CanonicalRects(CombineMasks(a.Pixels, b.Pixels, mode));

      // Works on a fresh copy, because a.Handle must keep its pixels for the remaining modes.
      HRGN asFirst = CreateRgnFromRegion(*RegionCopy(a.Handle));
      EXPECT_EQ(CombineRgn(asFirst, asFirst, b.Handle, mode), KindOfRects(expected));
      EXPECT_EQ(GetRegionRects(asFirst), expected);

      HRGN asSecond = CreateRgnFromRegion(*RegionCopy(b.Handle));
      EXPECT_EQ(CombineRgn(asSecond, a.Handle, asSecond, mode), KindOfRects(expected));
      EXPECT_EQ(GetRegionRects(asSecond), expected);

      // With one region in all three places, AND, OR and COPY give the region back, while XOR and
      // DIFF give an empty one.
      const auto withItself = CanonicalRects(CombineMasks(a.Pixels, a.Pixels, mode));
      HRGN all = CreateRgnFromRegion(*RegionCopy(a.Handle));
      EXPECT_EQ(CombineRgn(all, all, all, mode), KindOfRects(withItself));
      EXPECT_EQ(GetRegionRects(all), withItself);

      for (HRGN h : {asFirst, asSecond, all}) DeleteObject(h);
    }
    DeleteObject(a.Handle);
    DeleteObject(b.Handle);
  }
}

// Kind is expected twice, as the return value of CombineRgn and again from GetRgnBox on the stored
// result.
struct TKindCase {
  const char* Name;
  TRect A;
  TRect B;
  int Mode;
  int Kind;
};

// The kind follows the number of banded rectangles, not the number of inputs. Squares meeting
// along a whole side join into one rectangle, while the corner overlap gives three bands, [0, 4),
// [0, 8) and [2, 8), and so is complex.
TEST(RegionCombine, ReportsKindOfResult) {
  const TKindCase cases[] = {
      {"disjoint AND is null", {0, 0, 4, 4}, {5, 5, 8, 8}, RGN_AND, NULLREGION},
      {"overlap AND is one rectangle", {0, 0, 4, 4}, {2, 2, 8, 8}, RGN_AND, SIMPLEREGION},
      {"side by side OR joins", {0, 0, 4, 4}, {4, 0, 8, 4}, RGN_OR, SIMPLEREGION},
      {"stacked OR joins", {0, 0, 4, 4}, {0, 4, 4, 9}, RGN_OR, SIMPLEREGION},
      {"stacked OR of other widths", {0, 0, 4, 4}, {0, 4, 5, 9}, RGN_OR, COMPLEXREGION},
      {"corner overlap OR", {0, 0, 4, 4}, {2, 2, 8, 8}, RGN_OR, COMPLEXREGION},
      {"XOR with itself is null", {1, 1, 5, 5}, {1, 1, 5, 5}, RGN_XOR, NULLREGION},
      {"XOR of touching is one rectangle", {0, 0, 4, 4}, {4, 0, 8, 4}, RGN_XOR, SIMPLEREGION},
      {"XOR leaving a frame", {0, 0, 6, 6}, {1, 1, 5, 5}, RGN_XOR, COMPLEXREGION},
      {"DIFF of a cover is null", {1, 1, 3, 3}, {0, 0, 4, 4}, RGN_DIFF, NULLREGION},
      {"DIFF cutting a side", {0, 0, 6, 4}, {3, 0, 9, 4}, RGN_DIFF, SIMPLEREGION},
      {"DIFF punching a hole", {0, 0, 6, 6}, {2, 2, 4, 4}, RGN_DIFF, COMPLEXREGION},
      {"COPY of empty", {3, 3, 3, 9}, {0, 0, 4, 4}, RGN_COPY, NULLREGION},
      {"COPY of a rectangle", {0, 0, 4, 4}, {0, 0, 0, 0}, RGN_COPY, SIMPLEREGION},
  };
  for (const TKindCase& c : cases) {
    SCOPED_TRACE(c.Name);
    HRGN a = CreateRectRgnIndirect(&c.A);
    HRGN b = CreateRectRgnIndirect(&c.B);
    // Starts as one pixel rather than empty, so a null result has to replace what was there.
    HRGN dest = CreateRectRgn(0, 0, 1, 1);
    EXPECT_EQ(CombineRgn(dest, a, b, c.Mode), c.Kind);
    TRect box;
    EXPECT_EQ(GetRgnBox(dest, &box), c.Kind);
    for (HRGN h : {a, b, dest}) DeleteObject(h);
  }
}

TEST(RegionCombine, CopyIgnoresSecondSource) {
  HRGN src = CreateRectRgn(1, 2, 3, 4);
  HRGN dest = CreateRectRgn(0, 0, 10, 10);
  // The null second source would be an error in a mode that reads it; RGN_COPY must not look at
  // it.
  EXPECT_EQ(CombineRgn(dest, src, nullptr, RGN_COPY), SIMPLEREGION);
  // The outer parentheses keep the commas of the braced list from splitting the macro's arguments.
  EXPECT_EQ(GetRegionRects(dest), (std::vector<TRect>{{1, 2, 3, 4}}));
  // The copy is a region of its own.
  OffsetRgn(src, 5, 5);
  EXPECT_EQ(GetRegionRects(dest), (std::vector<TRect>{{1, 2, 3, 4}}));
  DeleteObject(src);
  DeleteObject(dest);
}

}  // namespace
}  // namespace lu
