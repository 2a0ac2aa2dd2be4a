// Building a 1920-pixel-wide window shape one pixel row at a time, as a shaped form is cut from
// its bitmap: through CombineRgn with handles, through TRegionBuilder, and against writing the
// same rectangles to a std::vector (the least any route can cost). Each run reports the time per
// rectangle and its ratio to the vector baseline measured in the same run; the time per
// rectangle should stay flat as the height doubles.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <vector>

#include "platform/gdi/Region.hpp"

namespace {

using lu::TRect;
using Clock = std::chrono::steady_clock;

constexpr std::int32_t kWidth = 1920;

// An ellipse crossed by slanted key-colour stripes: four to seven runs a row, and no two rows
// alike, so no rows join into one band and every rectangle is real work.
std::vector<TRect> ShapeRows(std::int32_t Height) {
  std::vector<TRect> rects;
  const double cx = kWidth / 2.0;
  const double cy = Height / 2.0;
  for (std::int32_t y = 0; y < Height; ++y) {
    const double dy = (y + 0.5 - cy) / cy;
    const double half = cx * std::max(0.2, 1.0 - dy * dy);
    const auto left = static_cast<std::int32_t>(cx - half);
    const auto right = static_cast<std::int32_t>(cx + half);
    std::vector<std::int32_t> holes;
    for (std::int32_t k = 0; k < 6; ++k) holes.push_back((y * 3 + k * 320) % kWidth);
    std::sort(holes.begin(), holes.end());
    std::int32_t start = left;
    for (std::int32_t hole : holes) {
      const std::int32_t holeEnd = hole + 12;
      if (holeEnd <= start || hole >= right) continue;
      if (hole > start) rects.push_back(TRect{start, y, hole, y + 1});
      start = std::max(start, holeEnd);
    }
    if (start < right) rects.push_back(TRect{start, y, right, y + 1});
  }
  return rects;
}

const std::vector<TRect>& RowsFor(std::int32_t Height) {
  static std::map<std::int32_t, std::vector<TRect>> cache;
  auto it = cache.find(Height);
  if (it == cache.end()) it = cache.emplace(Height, ShapeRows(Height)).first;
  return it->second;
}

// The least any route can cost: storing each rectangle once, into room made beforehand (a
// growing vector would add allocator and page-fault noise that differs from height to height).
void CopyToVector(const std::vector<TRect>& Rects) {
  static std::vector<TRect> out;
  out.clear();
  out.reserve(Rects.size());
  for (const TRect& r : Rects) out.push_back(r);
  benchmark::DoNotOptimize(out.data());
  benchmark::ClobberMemory();
}

// Nanoseconds per rectangle of the vector baseline: the median of several runs, measured right
// before each benchmark so that both see the machine in the same state.
double BaselineNsPerRect(const std::vector<TRect>& Rects) {
  std::vector<double> runs;
  for (int run = 0; run < 15; ++run) {
    const auto start = Clock::now();
    for (int rep = 0; rep < 20; ++rep) CopyToVector(Rects);
    const std::chrono::duration<double, std::nano> took = Clock::now() - start;
    runs.push_back(took.count() / (20.0 * static_cast<double>(Rects.size())));
  }
  std::nth_element(runs.begin(), runs.begin() + 7, runs.end());
  return runs[7];
}

template <typename Build>
void Run(benchmark::State& State, Build&& BuildOnce) {
  const auto height = static_cast<std::int32_t>(State.range(0));
  const auto& rects = RowsFor(height);
  const double baseline = BaselineNsPerRect(rects);
  const auto start = Clock::now();
  for (auto _ : State) BuildOnce(rects);
  const std::chrono::duration<double, std::nano> took = Clock::now() - start;
  const double total = static_cast<double>(rects.size()) * static_cast<double>(State.iterations());
  State.counters["rects"] = static_cast<double>(rects.size());
  State.counters["ns_per_rect"] = took.count() / total;
  State.counters["x_vector"] = took.count() / total / baseline;
}

void BM_VectorBaseline(benchmark::State& State) { Run(State, CopyToVector); }

void CombineRgnRows(const std::vector<TRect>& Rects, int Mode, const TRect& Frame, const TRect& Client) {
  lu::HRGN shape = lu::CreateRectRgnIndirect(&Frame);
  lu::HRGN client = lu::CreateRectRgnIndirect(&Client);
  lu::CombineRgn(shape, shape, client, lu::RGN_XOR);
  lu::DeleteObject(client);
  for (const TRect& r : Rects) {
    lu::HRGN piece = lu::CreateRectRgn(r.Left + Client.Left, r.Top + Client.Top, r.Right + Client.Left,
                                       r.Bottom + Client.Top);
    lu::CombineRgn(shape, shape, piece, Mode);
    lu::DeleteObject(piece);
  }
  benchmark::DoNotOptimize(lu::RegionFromHandle(shape));
  lu::DeleteObject(shape);
}

// A borderless form: the frame region is empty and every row lands below the last band.
void BM_CombineRgnOr(benchmark::State& State) {
  Run(State, [](const auto& rects) { CombineRgnRows(rects, lu::RGN_OR, TRect{}, TRect{}); });
}

void BM_CombineRgnXor(benchmark::State& State) {
  Run(State, [](const auto& rects) { CombineRgnRows(rects, lu::RGN_XOR, TRect{}, TRect{}); });
}

// A framed form: rows land inside the frame's side band, so each is merged into the bands from
// its row down (the frame's remaining rows), not appended.
void BM_CombineRgnOrInsideFrame(benchmark::State& State) {
  Run(State, [](const auto& rects) {
    const auto height = rects.empty() ? 0 : rects.back().Bottom;
    CombineRgnRows(rects, lu::RGN_OR, TRect{0, 0, kWidth + 16, height + 38}, TRect{8, 30, kWidth + 8, height + 30});
  });
}

void BM_Builder(benchmark::State& State) {
  Run(State, [](const auto& rects) {
    lu::TRegionBuilder builder;
    for (const TRect& r : rects) builder.AddRect(r);
    lu::TRegion built = builder.Build();
    benchmark::DoNotOptimize(built);
  });
}

void Heights(benchmark::internal::Benchmark* B) {
  for (std::int64_t h : {135, 270, 540, 1080, 2160}) B->Arg(h);
  B->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_VectorBaseline)->Apply(Heights);
BENCHMARK(BM_Builder)->Apply(Heights);
BENCHMARK(BM_CombineRgnOr)->Apply(Heights);
BENCHMARK(BM_CombineRgnXor)->Apply(Heights);
BENCHMARK(BM_CombineRgnOrInsideFrame)->Apply(Heights);

}  // namespace
