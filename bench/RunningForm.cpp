// A running form of N fading 60x40 pictures (each ticking every 40 ms and repainting itself)
// against one of 25 in the same iterations: "x_25" is the cost per control frame at N over the
// cost per control frame at 25 (1 = paint and timer work proportional to what changes).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "fade/LuFadeImg.hpp"
#include "support/Scene.hpp"

namespace lu::bench {
namespace {

constexpr std::int32_t kW = 60, kH = 40, kColumns = 5;

std::unique_ptr<TScene> FadingForm(std::int32_t Count, std::int32_t Columns) {
  const std::int32_t rows = (Count + Columns - 1) / Columns;
  auto scene = std::make_unique<TScene>(Columns * kW, rows * kH);
  auto from = BandedPicture(kW, kH, 1), to = BandedPicture(kW, kH, 2);
  for (std::int32_t i = 0; i < Count; ++i) {
    auto* img = new TLuFadeImg(&scene->Form());
    img->SetParent(&scene->Form());
    img->SetImgFrom(from.get());
    img->SetImgTo(to.get());
    img->SetLeft(i % Columns * kW);
    img->SetTop(i / Columns * kH);
    img->SetLoop(true);
    img->SetAutoReverse(true);
    img->SetAutoUpdate(true);
    img->SetFadeStart(true);
  }
  Application->ProcessMessages();
  return scene;
}

void Running(benchmark::State& State, std::int32_t Count) {
  using TClock = std::chrono::steady_clock;
  auto small = FadingForm(25, kColumns);
  auto large = FadingForm(Count, 4 * kColumns);
  TClock::duration atSmall{}, atLarge{};
  for (auto _ : State) {
    small->Activate();
    const auto t0 = TClock::now();
    small->Driver().Advance(40);
    const auto t1 = TClock::now();
    large->Activate();
    large->Driver().Advance(40);
    const auto t2 = TClock::now();
    atSmall += t1 - t0;
    atLarge += t2 - t1;
  }
  const double perSmall = static_cast<double>(atSmall.count()) / 25.0;
  const double perLarge = static_cast<double>(atLarge.count()) / Count;
  if (perSmall > 0) State.counters["x_25"] = perLarge / perSmall;
  const double frames = static_cast<double>(State.iterations());
  State.counters["us_per_control_frame"] =
      static_cast<double>(std::chrono::nanoseconds(atLarge).count()) / 1000.0 / frames / Count;
  State.counters["us_per_control_frame_25"] =
      static_cast<double>(std::chrono::nanoseconds(atSmall).count()) / 1000.0 / frames / 25.0;
  large.reset();
  small.reset();
}

const bool kRegistered = [] {
  for (std::int32_t n : {100, 400, 2000})
    benchmark::RegisterBenchmark(("Running/" + std::to_string(n) + "_fading").c_str(), Running, n)
        ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
}  // namespace lu::bench
