// Building a region one pixel row at a time, the way a window shape is scanned from a bitmap:
// every route (CombineRgn with OR or XOR, the builder) must give the region the general merge
// gives for the same pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>

#include "platform/gdi/Region.hpp"
#include "tests/gdi/RegionMask.hpp"

namespace lu {
namespace {

using regiontest::CanonicalRects;
using regiontest::MaskOf;
using regiontest::PaintRect;
using regiontest::RowRuns;
using regiontest::TMask;
using TRects = std::vector<TRect>;

// One rectangle per maximal run of set pixels, row by row, left to right, shifted by (Dx, Dy).
TRects RowRectangles(const TMask& M, std::int32_t Dx = 0, std::int32_t Dy = 0) {
  TRects rects;
  for (std::int32_t y = M.Y0; y < M.Y0 + M.H; ++y) {
    for (const auto& [left, right] : RowRuns(M, y)) rects.push_back(TRect{left + Dx, y + Dy, right + Dx, y + Dy + 1});
  }
  return rects;
}

// Row patterns that stress the in-place append: rows alike (joined into one band before the
// next row arrives), a row that repeats the one above and then goes on (the joined band must be
// split again), rows that stop short, full rows, empty rows.
TMask RandomShape(std::mt19937& Rng, std::int32_t W, std::int32_t H) {
  TMask m{0, 0, W, H};
  std::uniform_int_distribution<int> pick(0, 5);
  std::bernoulli_distribution coin(0.5);
  for (std::int32_t y = 0; y < H; ++y) {
    const int kind = y == 0 ? 0 : pick(Rng);
    for (std::int32_t x = 0; x < W; ++x) {
      const bool above = y > 0 && m.At(x, y - 1);
      bool on = false;
      switch (kind) {
        case 0: on = coin(Rng); break;                  // random pixels
        case 1: on = above; break;                      // same as above
        case 2: on = x < W / 2 ? above : coin(Rng); break;  // same as above, then different
        case 3: on = x < W / 2 && above; break;         // above, cut short
        case 4: on = true; break;                       // full row
        default: on = false; break;                     // empty row
      }
      m.Set(x, y, on);
    }
  }
  return m;
}

struct TRoute {
  const char* Name;
  std::function<TRegion(const TRects&)> Build;
};

TRegion ThroughCombineRgn(const TRects& Rects, int Mode) {
  HRGN r = CreateRectRgn(0, 0, 0, 0);
  for (const TRect& rect : Rects) {
    HRGN piece = CreateRectRgnIndirect(&rect);
    CombineRgn(r, r, piece, Mode);
    DeleteObject(piece);
  }
  TRegion out = *RegionCopy(r);
  DeleteObject(r);
  return out;
}

TRegion ThroughBuilder(const TRects& Rects) {
  TRegionBuilder builder;
  for (const TRect& rect : Rects) builder.AddRect(rect);
  return builder.Build();
}

// The general merge: the same rectangles in a shuffled order, so none is appended in place.
TRegion ThroughShuffledUnion(TRects Rects) {
  std::mt19937 rng(static_cast<std::uint32_t>(Rects.size()));
  std::shuffle(Rects.begin(), Rects.end(), rng);
  std::reverse(Rects.begin(), Rects.end());
  TRegion out;
  for (const TRect& rect : Rects) out = Combine(out, TRegion(rect), roOr);
  return out;
}

const TRoute kRoutes[] = {
    {"CombineRgn OR", [](const TRects& r) { return ThroughCombineRgn(r, RGN_OR); }},
    {"CombineRgn XOR", [](const TRects& r) { return ThroughCombineRgn(r, RGN_XOR); }},
    {"builder", ThroughBuilder},
    {"shuffled union", ThroughShuffledUnion},
};

TEST(RegionBuild, RowByRowRoutesGiveTheCanonicalRegion) {
  std::mt19937 rng(1234);
  for (int trial = 0; trial < 300; ++trial) {
    const std::int32_t w = std::uniform_int_distribution<std::int32_t>(1, 14)(rng);
    const std::int32_t h = std::uniform_int_distribution<std::int32_t>(1, 12)(rng);
    const TMask shape = RandomShape(rng, w, h);
    const TRects expected = CanonicalRects(shape);
    const TRects rows = RowRectangles(shape);
    std::vector<TRegion> results;
    for (const TRoute& route : kRoutes) {
      SCOPED_TRACE("trial " + std::to_string(trial) + " " + route.Name);
      results.push_back(route.Build(rows));
      EXPECT_EQ(results.back().Rects(), expected);
      EXPECT_EQ(MaskOf(results.back(), shape), shape);
    }
    // Structural equality: same bands, same spans, same cached extents.
    for (std::size_t i = 1; i < results.size(); ++i) EXPECT_EQ(results[i], results[0]) << kRoutes[i].Name;
  }
}

TEST(RegionBuild, BoundsOfRowByRowRegionAreThoseOfItsPixels) {
  std::mt19937 rng(555);
  for (int trial = 0; trial < 200; ++trial) {
    const TMask shape = RandomShape(rng, 12, 10);
    TRect expected{};
    bool any = false;
    for (std::int32_t y = 0; y < shape.H; ++y) {
      for (std::int32_t x = 0; x < shape.W; ++x) {
        if (!shape.At(x, y)) continue;
        expected = any ? TRect{std::min(expected.Left, x), std::min(expected.Top, y), std::max(expected.Right, x + 1),
                               std::max(expected.Bottom, y + 1)}
                       : TRect{x, y, x + 1, y + 1};
        any = true;
      }
    }
    for (const TRoute& route : kRoutes) {
      EXPECT_EQ(route.Build(RowRectangles(shape)).Bounds(), expected) << "trial " << trial << " " << route.Name;
    }
  }
}

TEST(RegionBuild, RowsInsideAFrameRegion) {
  // A window frame (outer rectangle minus client area) with the shape's rows added at the
  // client's place: the rows land inside the frame's bands, not below them.
  std::mt19937 rng(4321);
  for (int trial = 0; trial < 150; ++trial) {
    const TMask shape = RandomShape(rng, 9, 7);
    const std::int32_t dx = std::uniform_int_distribution<std::int32_t>(0, 3)(rng);
    const std::int32_t dy = std::uniform_int_distribution<std::int32_t>(0, 4)(rng);
    const std::int32_t outerW = shape.W + 2 * dx;
    const std::int32_t outerH = shape.H + dy + dx;
    TMask expected{0, 0, outerW, outerH};
    PaintRect(expected, TRect{0, 0, outerW, outerH}, RGN_OR);
    PaintRect(expected, TRect{dx, dy, dx + shape.W, dy + shape.H}, RGN_XOR);
    for (const TRect& r : RowRectangles(shape, dx, dy)) PaintRect(expected, r, RGN_OR);

    HRGN frame = CreateRectRgn(0, 0, outerW, outerH);
    HRGN client = CreateRectRgn(dx, dy, dx + shape.W, dy + shape.H);
    CombineRgn(frame, frame, client, RGN_XOR);
    DeleteObject(client);
    for (const TRect& r : RowRectangles(shape, dx, dy)) {
      HRGN piece = CreateRectRgnIndirect(&r);
      CombineRgn(frame, frame, piece, RGN_OR);
      DeleteObject(piece);
    }
    EXPECT_EQ(GetRegionRects(frame), CanonicalRects(expected)) << "trial " << trial;
    DeleteObject(frame);
  }
}

struct TBuilderCase {
  const char* Name;
  TRects Added;
  TRects Expected;
};

TEST(RegionBuild, BuilderJoinsAndKeepsOrder) {
  const TBuilderCase cases[] = {
      {"touching runs of a row become one", {{0, 0, 3, 1}, {3, 0, 5, 1}}, {{0, 0, 5, 1}}},
      {"equal rows become one band", {{1, 0, 4, 1}, {1, 1, 4, 2}, {1, 2, 4, 3}}, {{1, 0, 4, 3}}},
      {"a gap row keeps bands apart", {{1, 0, 4, 1}, {1, 2, 4, 3}}, {{1, 0, 4, 1}, {1, 2, 4, 3}}},
      {"a row that grows splits the joined band",
       {{0, 0, 2, 1}, {0, 1, 2, 2}, {5, 1, 6, 2}},
       {{0, 0, 2, 1}, {0, 1, 2, 2}, {5, 1, 6, 2}}},
      {"taller rectangles stack", {{0, 0, 4, 3}, {0, 3, 4, 5}, {0, 5, 2, 6}}, {{0, 0, 4, 5}, {0, 5, 2, 6}}},
      {"out of order still merged", {{0, 4, 2, 5}, {0, 0, 2, 1}, {3, 4, 5, 5}}, {{0, 0, 2, 1}, {0, 4, 2, 5}, {3, 4, 5, 5}}},
      {"overlapping runs are merged", {{0, 0, 4, 1}, {2, 0, 6, 1}}, {{0, 0, 6, 1}}},
      {"empty rectangles add nothing", {{0, 0, 0, 1}, {2, 2, 5, 2}, {1, 1, 2, 2}}, {{1, 1, 2, 2}}},
  };
  for (const TBuilderCase& c : cases) {
    TRegionBuilder builder;
    for (const TRect& r : c.Added) builder.AddRect(r);
    const TRegion built = builder.Build();
    EXPECT_EQ(built.Rects(), c.Expected) << c.Name;
    EXPECT_TRUE(builder.Build().IsEmpty()) << c.Name;
  }
}

}  // namespace
}  // namespace lu
