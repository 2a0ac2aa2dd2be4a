// The handle calls: creating, rejecting handles that are not live regions, boxes, hit tests,
// offsets, and moving regions in and out of handles.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "platform/gdi/Region.hpp"

namespace lu {
namespace {

using TRects = std::vector<TRect>;

// Exercises the region calls through their handles, with small shapes whose rectangle lists are
// written out by hand. Most tests walk a table of cases: each builds a region, makes one call, and
// checks the return value together with the rectangles or box left behind. Failed calls are
// checked for side effects as well, since they must leave the destination, the box and the region
// as they were. MakeLAndSquare supplies the shape shared by the tests of boxes, points, rectangles
// and offsets. Every handle made is deleted by its test, and two tests compare the live handle
// count to prove it.
struct TCreateCase {
  const char* Name;
  TRect Corners;
  TRects Expected;
};

TEST(RegionHandle, CreateRectRgnNormalisesCorners) {
  // The last case is 2^32 - 1 wide, which does not fit in 32 signed bits, so code that computes a
  // width to order the corners or to spot an empty rectangle would fail here.
  const TCreateCase cases[] = {
      {"plain", {1, 2, 5, 7}, {{1, 2, 5, 7}}},
      {"swapped columns", {5, 2, 1, 7}, {{1, 2, 5, 7}}},
      {"swapped rows", {1, 7, 5, 2}, {{1, 2, 5, 7}}},
      {"both swapped", {5, 7, 1, 2}, {{1, 2, 5, 7}}},
      {"negative coordinates", {-4, -3, -1, 0}, {{-4, -3, -1, 0}}},
      {"one column", {3, 0, 3, 9}, {}},
      {"one row", {0, 4, 9, 4}, {}},
      {"all zero", {0, 0, 0, 0}, {}},
      {"whole coordinate range", {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}}},
  };
  for (const TCreateCase& c : cases) {
    SCOPED_TRACE(c.Name);
    HRGN byValues = CreateRectRgn(c.Corners.Left, c.Corners.Top, c.Corners.Right, c.Corners.Bottom);
    HRGN byRect = CreateRectRgnIndirect(&c.Corners);
    // Corners that enclose nothing still give a live handle to an empty region. A null handle is
    // expected only for the null pointer checked after the loop.
    ASSERT_NE(byValues, nullptr);
    EXPECT_EQ(GetRegionRects(byValues), c.Expected);
    EXPECT_TRUE(EqualRgn(byValues, byRect));
    // Filled with nines so that an untouched box is noticed: for an empty region the call must
    // still write TRect{}.
    TRect box{9, 9, 9, 9};
    EXPECT_EQ(GetRgnBox(byValues, &box), c.Expected.empty() ? NULLREGION : SIMPLEREGION);
    EXPECT_EQ(box, c.Expected.empty() ? TRect{} : c.Expected.front());
    DeleteObject(byValues);
    DeleteObject(byRect);
  }
  EXPECT_EQ(CreateRectRgnIndirect(nullptr), nullptr);
}

// Each call gets every bad handle in each region position, and must answer with its own failure
// value without reading through the handle.
TEST(RegionHandle, HandlesThatAreNotLiveRegionsAreRejected) {
  const std::size_t handlesBefore = LiveRegionHandleCount();
  HRGN live = CreateRectRgn(0, 0, 4, 4);
  HRGN deleted = CreateRectRgn(0, 0, 2, 2);
  ASSERT_TRUE(DeleteObject(deleted));
  // The freed slot is taken again at once; the old handle must not reach the new region.
  HRGN reused = CreateRectRgn(10, 10, 12, 12);
  int local = 0;
  TRect object{};
  // Besides null and the deleted handle, these are addresses of live objects that are not regions,
  // a small number and a value with all bits set. Code that simply followed the pointer could
  // crash or take foreign memory for a region.
  const HRGN bad[] = {nullptr, deleted, reinterpret_cast<HRGN>(&local), reinterpret_cast<HRGN>(&object),
                      reinterpret_cast<HRGN>(std::uintptr_t{0xA}), reinterpret_cast<HRGN>(~std::uintptr_t{0})};
  for (HRGN h : bad) {
    SCOPED_TRACE(reinterpret_cast<std::uintptr_t>(h));
    EXPECT_FALSE(DeleteObject(h));
    EXPECT_EQ(RegionFromHandle(h), nullptr);
    EXPECT_FALSE(RegionCopy(h).has_value());
    // live is also the destination here, so a call that cleared it before checking its sources
    // would be caught by the rectangle check after the loop.
    EXPECT_EQ(CombineRgn(live, live, h, RGN_OR), ERROR);
    EXPECT_EQ(CombineRgn(live, h, live, RGN_OR), ERROR);
    EXPECT_EQ(CombineRgn(h, live, live, RGN_OR), ERROR);
    EXPECT_EQ(CombineRgn(h, live, nullptr, RGN_COPY), ERROR);
    // On ERROR the box keeps its values, unlike the box of an empty region, which is overwritten.
    TRect box{1, 2, 3, 4};
    EXPECT_EQ(GetRgnBox(h, &box), ERROR);
    EXPECT_EQ(box, (TRect{1, 2, 3, 4}));
    EXPECT_FALSE(PtInRegion(h, 0, 0));
    // Large enough to cover both live regions, so a stale handle that reached the reused slot
    // would report a hit.
    const TRect probe{0, 0, 100, 100};
    EXPECT_FALSE(RectInRegion(h, &probe));
    // Being the same handle is not enough for equality; it must also be a live region.
    EXPECT_FALSE(EqualRgn(h, h));
    EXPECT_FALSE(EqualRgn(live, h));
    EXPECT_EQ(OffsetRgn(h, 1, 1), ERROR);
    EXPECT_TRUE(GetRegionRects(h).empty());
  }
  // Nothing above touched the live regions.
  EXPECT_EQ(GetRegionRects(live), (TRects{{0, 0, 4, 4}}));
  EXPECT_EQ(GetRegionRects(reused), (TRects{{10, 10, 12, 12}}));
  EXPECT_TRUE(DeleteObject(live));
  // A second delete must fail and leave the count alone, or the final check would not balance.
  EXPECT_FALSE(DeleteObject(live));
  EXPECT_TRUE(DeleteObject(reused));
  EXPECT_EQ(LiveRegionHandleCount(), handlesBefore);
}

// In GDI the modes run from 1 to 5, so 0 and 6 are the nearest values outside. dest shares no
// pixels with a or b, which makes any write to it visible.
TEST(RegionHandle, UnknownModeIsAnErrorAndLeavesDestination) {
  HRGN a = CreateRectRgn(0, 0, 4, 4);
  HRGN b = CreateRectRgn(2, 2, 6, 6);
  HRGN dest = CreateRectRgn(7, 7, 9, 9);
  for (int mode : {0, 6, -1, 100}) {
    EXPECT_EQ(CombineRgn(dest, a, b, mode), ERROR) << mode;
    EXPECT_EQ(GetRegionRects(dest), (TRects{{7, 7, 9, 9}})) << mode;
  }
  for (HRGN h : {a, b, dest}) DeleteObject(h);
}

// A live region does not make up for the missing box: the answer is ERROR, not the region's kind.
TEST(RegionHandle, GetRgnBoxNeedsABox) {
  HRGN r = CreateRectRgn(0, 0, 4, 4);
  EXPECT_EQ(GetRgnBox(r, nullptr), ERROR);
  DeleteObject(r);
}

// An L shape and a separate square:
//   rows 0..1: [0, 6)
//   rows 2..4: [0, 2)            [8, 10) from row 3
HRGN MakeLAndSquare() {
  // r is both destination and first source, so the shape grows in place and the pieces can be
  // deleted afterwards. The caller owns the returned handle.
  HRGN r = CreateRectRgn(0, 0, 6, 2);
  HRGN stem = CreateRectRgn(0, 2, 2, 5);
  HRGN square = CreateRectRgn(8, 3, 10, 5);
  CombineRgn(r, r, stem, RGN_OR);
  CombineRgn(r, r, square, RGN_OR);
  DeleteObject(stem);
  DeleteObject(square);
  return r;
}

TEST(RegionHandle, BoxAndRectangleListOfAComplexRegion) {
  HRGN r = MakeLAndSquare();
  TRect box;
  EXPECT_EQ(GetRgnBox(r, &box), COMPLEXREGION);
  EXPECT_EQ(box, (TRect{0, 0, 10, 5}));
  // The stem is one rectangle in the drawing but two in the list. The square starts at row 3, and
  // a band has the same spans on all its rows, so the stem is cut there into rows 2 and 3..4.
  EXPECT_EQ(GetRegionRects(r), (TRects{{0, 0, 6, 2}, {0, 2, 2, 3}, {0, 3, 2, 5}, {8, 3, 10, 5}}));
  DeleteObject(r);
}

struct TPointCase {
  TPoint P;
  bool Inside;
};

// Edges are half-open: on row 4 the stem [0, 2) contains x = 1 but not x = 2, and row 5 lies below
// everything.
TEST(RegionHandle, PtInRegionExcludesRightAndBottomEdges) {
  HRGN r = MakeLAndSquare();
  const TPointCase cases[] = {
      {{0, 0}, true},   {{5, 0}, true},  {{6, 0}, false}, {{5, 1}, true},  {{5, 2}, false},
      {{1, 4}, true},   {{2, 4}, false}, {{1, 5}, false}, {{8, 3}, true},  {{9, 4}, true},
      {{10, 4}, false}, {{8, 2}, false}, {{7, 3}, false}, {{-1, 0}, false}, {{0, -1}, false},
  };
  for (const TPointCase& c : cases) {
    EXPECT_EQ(PtInRegion(r, c.P.X, c.P.Y), c.Inside) << c.P.X << "," << c.P.Y;
  }
  DeleteObject(r);
}

// R is passed on just as written, so its corners may be swapped or enclose nothing.
struct TRectCase {
  const char* Name;
  TRect R;
  bool Hits;
};

// The notch case lies inside the region's bounding box yet hits nothing, so a test against the box
// alone is not enough. Columns 2..7 fit exactly between the stem and the square; one column more
// on either side hits.
TEST(RegionHandle, RectInRegionFindsAnyCoveredPixel) {
  HRGN r = MakeLAndSquare();
  const TRectCase cases[] = {
      {"inside", {1, 0, 3, 1}, true},
      {"in the notch of the L", {2, 2, 8, 5}, false},
      {"notch reaching one pixel of the stem", {1, 2, 8, 5}, true},
      {"notch reaching one pixel of the square", {2, 2, 9, 4}, true},
      {"touching the right edge from outside", {6, 0, 8, 2}, false},
      {"touching the bottom edge from outside", {0, 5, 10, 9}, false},
      {"swapped corners", {3, 1, 1, 0}, true},
      {"empty", {1, 1, 1, 1}, false},
      {"covering all", {-5, -5, 50, 50}, true},
  };
  for (const TRectCase& c : cases) {
    EXPECT_EQ(RectInRegion(r, &c.R), c.Hits) << c.Name;
  }
  EXPECT_FALSE(RectInRegion(r, nullptr));
  DeleteObject(r);
}

TEST(RegionHandle, OffsetMovesEveryPixel) {
  HRGN r = MakeLAndSquare();
  // The offset is added to both edges on each axis, so the bands keep their shape and the kind
  // stays complex.
  EXPECT_EQ(OffsetRgn(r, -3, 7), COMPLEXREGION);
  EXPECT_EQ(GetRegionRects(r), (TRects{{-3, 7, 3, 9}, {-3, 9, -1, 10}, {-3, 10, -1, 12}, {5, 10, 7, 12}}));
  TRect box;
  GetRgnBox(r, &box);
  // The cached extents have to move along with the bands.
  EXPECT_EQ(box, (TRect{-3, 7, 7, 12}));
  // This was (9, 4), the last pixel of the square; the next point was (10, 4), just outside.
  EXPECT_TRUE(PtInRegion(r, 6, 11));
  EXPECT_FALSE(PtInRegion(r, 7, 11));
  DeleteObject(r);
}

// Kind is the expected return value; ERROR also means that the region must not have moved.
struct TOffsetCase {
  const char* Name;
  TRect Start;
  std::int32_t Dx;
  std::int32_t Dy;
  int Kind;
};

// The limit applies to the moved edges, not to the offset. A right edge of 10 moved by INT_MAX -
// 10 lands exactly on INT_MAX and is accepted, while one more is refused. An empty region has no
// edges to overflow, so even the extreme offsets succeed.
TEST(RegionHandle, OffsetPastTheCoordinateRangeIsRefused) {
  const TOffsetCase cases[] = {
      {"right edge reaching the top", {0, 0, 10, 10}, INT_MAX - 10, 0, SIMPLEREGION},
      {"right edge one beyond", {0, 0, 10, 10}, INT_MAX - 9, 0, ERROR},
      {"left edge below the bottom", {-10, 0, 0, 10}, INT_MIN, 0, ERROR},
      {"bottom edge beyond", {0, 0, 10, 10}, 0, INT_MAX, ERROR},
      {"top edge below the bottom", {0, -1, 10, 10}, 0, INT_MIN, ERROR},
      {"empty region moves anywhere", {0, 0, 0, 0}, INT_MAX, INT_MIN, NULLREGION},
  };
  for (const TOffsetCase& c : cases) {
    SCOPED_TRACE(c.Name);
    HRGN r = CreateRectRgnIndirect(&c.Start);
    // Taken before the call, to show that a refused offset moves nothing, not even the edges that
    // would have fitted.
    const auto before = GetRegionRects(r);
    EXPECT_EQ(OffsetRgn(r, c.Dx, c.Dy), c.Kind);
    if (c.Kind == ERROR) {
      EXPECT_EQ(GetRegionRects(r), before);
    }
    DeleteObject(r);
  }
}

// Only CreateRgnFromRegion adds to the handle count; TRegion values and the result of RegionCopy
// are plain objects that need no DeleteObject.
TEST(RegionHandle, RegionsMoveInAndOutOfHandlesByValue) {
  const std::size_t handlesBefore = LiveRegionHandleCount();
  TRegion shape(TRect{0, 0, 4, 4});
  shape.CombineWithRect(TRect{6, 0, 8, 4}, roOr);
  HRGN h = CreateRgnFromRegion(shape);
  EXPECT_EQ(LiveRegionHandleCount(), handlesBefore + 1);
  ASSERT_NE(RegionFromHandle(h), nullptr);
  EXPECT_EQ(*RegionFromHandle(h), shape);

  // A copy taken out is not changed by later changes through the handle, nor the other way.
  std::optional<TRegion> copy = RegionCopy(h);
  ASSERT_TRUE(copy.has_value());
  OffsetRgn(h, 1, 0);
  EXPECT_EQ(*copy, shape);
  shape.CombineWithRect(TRect{0, 10, 1, 11}, roOr);
  // Shows the offset made through the handle, but not the pixel added to shape at row 10 after the
  // handle was made.
  EXPECT_EQ(GetRegionRects(h), (TRects{{1, 0, 5, 4}, {7, 0, 9, 4}}));

  EXPECT_TRUE(DeleteObject(h));
  EXPECT_EQ(LiveRegionHandleCount(), handlesBefore);
}

}  // namespace
}  // namespace lu
