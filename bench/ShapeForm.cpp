// ShapeForm on a 1920x1080 skin against one scan of the same bitmap (counting the pixels that do
// not match the key, row by row through ScanLine), in the same iterations: "x_scan". Two skins:
// a simple one (a disc) and a noisy one (one pixel in ten keyed at random), each on a form with and
// without a frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "forms/LuUtil.hpp"
#include "support/Ratio.hpp"
#include "support/Scene.hpp"

namespace lu::bench {
namespace {

constexpr std::int32_t kW = 1920, kH = 1080;
constexpr TColorRef kKey = RGB(255, 0, 255);

std::unique_ptr<TBitmap> Skin(bool Noisy) {
  auto b = std::make_unique<TBitmap>(kW, kH, pf24bit);
  std::uint32_t seed = 1;
  for (std::int32_t y = 0; y < kH; ++y) {
    std::uint8_t* row = b->ScanLine(y);
    for (std::int32_t x = 0; x < kW; ++x) {
      seed = seed * 1103515245u + 12345u;
      const std::int64_t dx = x - kW / 2, dy = y - kH / 2;
      const bool keyed = Noisy ? (seed >> 16) % 10 == 0 : dx * dx + dy * dy > std::int64_t(kH / 2) * (kH / 2);
      row[3 * x + 0] = keyed ? 255 : static_cast<std::uint8_t>(x);
      row[3 * x + 1] = keyed ? 0 : static_cast<std::uint8_t>(y);
      row[3 * x + 2] = keyed ? 255 : 7;
    }
  }
  return b;
}

std::int64_t CountUnkeyed(const TBitmap& B) {
  std::int64_t n = 0;
  for (std::int32_t y = 0; y < B.Height(); ++y) {
    const std::uint8_t* p = B.ScanLine(y);
    for (std::int32_t x = 0; x < B.Width(); ++x, p += 3) {
      const std::uint32_t pixel = p[2] | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[0]} << 16);
      n += pixel != kKey;
    }
  }
  return n;
}

void Shape(benchmark::State& State, bool Noisy, bool Framed) {
  TScene scene(kW, kH);
  scene.Form().SetBorderStyle(Framed ? bsSingle : bsNone);
  auto skin = Skin(Noisy);
  TRatio ratio;
  for (auto _ : State) {
    // The form's size back as it was, so every ShapeForm sizes it (untimed).
    scene.Form().SetBounds(0, 0, kW + 16, kH + 39);
    ratio.Iterate([&] { benchmark::DoNotOptimize(CountUnkeyed(*skin)); },
                  [&] { benchmark::DoNotOptimize(ShapeForm(scene.Form(), *skin, ColorOf(kKey))); });
  }
  ratio.Report(State, "scan");
}

const bool kRegistered = [] {
  for (bool noisy : {false, true})
    for (bool framed : {false, true})
      benchmark::RegisterBenchmark(("ShapeForm/" + std::string(noisy ? "noisy" : "simple") +
                                    (framed ? "/frame" : "/no_frame")).c_str(),
                                   Shape, noisy, framed)
          ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
}  // namespace lu::bench
