// Frame composition against a loop that reads two row-addressed buffers and writes a third,
// measured in the same run. Each fade benchmark reports its time as "x_loop": how many times
// the loop over the same size it took.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "fade/LuFadeFrame.hpp"
#include "fade/LuFadeFrame_p.hpp"

namespace lu {
namespace {

struct TSize2 {
  std::int32_t W, H;
  const char* Name;
};
constexpr TSize2 kSizes[] = {{1920, 1080, "1920x1080"}, {200, 50, "200x50"}};
double gLoopNs[std::size(kSizes)] = {};

struct TImages {
  TBitmap A, B, F;
  explicit TImages(const TSize2& S) : A(S.W, S.H, pf24bit), B(S.W, S.H, pf24bit), F(S.W, S.H, pf24bit) {
    for (std::int32_t y = 0; y < S.H; ++y) {
      std::uint8_t* a = A.Bits() + y * A.Stride();
      std::uint8_t* b = B.Bits() + y * B.Stride();
      for (std::int32_t i = 0; i < 3 * S.W; ++i) {
        a[i] = static_cast<std::uint8_t>(i * 7 + y);
        b[i] = static_cast<std::uint8_t>(i * 13 + y * 3);
      }
    }
  }
};

template <class Body>
double NanosecondsPerIteration(benchmark::State& State, Body&& body) {
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : State) {
    body();
    benchmark::ClobberMemory();
  }
  const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
  return spent.count() / static_cast<double>(State.iterations());
}

void Loop(benchmark::State& State, std::size_t SizeIndex) {
  TImages img(kSizes[SizeIndex]);
  const std::int32_t rows = img.F.Height();
  const std::int32_t bytes = 3 * img.F.Width();
  gLoopNs[SizeIndex] = NanosecondsPerIteration(State, [&] {
    for (std::int32_t y = 0; y < rows; ++y) {
      const std::uint8_t* a = img.A.Bits() + y * img.A.Stride();
      const std::uint8_t* b = img.B.Bits() + y * img.B.Stride();
      std::uint8_t* f = img.F.Bits() + y * img.F.Stride();
      for (std::int32_t i = 0; i < bytes; ++i) f[i] = static_cast<std::uint8_t>((a[i] + b[i]) >> 1);
    }
    benchmark::DoNotOptimize(img.F.Bits());
  });
  State.SetBytesProcessed(State.iterations() * std::int64_t{bytes} * rows * 3);
}

void Fade(benchmark::State& State, std::size_t SizeIndex, TLuFadeFx Fx, std::int32_t K, std::int32_t N,
          fadeframe::TFadeKernelSet Set) {
  TImages img(kSizes[SizeIndex]);
  const double ns = NanosecondsPerIteration(State, [&] {
    fadeframe::ComposeFadeFrameWith(Set, img.F, img.A, img.B, Fx, edForward, K, N);
    benchmark::DoNotOptimize(img.F.Bits());
  });
  if (gLoopNs[SizeIndex] > 0) State.counters["x_loop"] = ns / gLoopNs[SizeIndex];
  State.SetBytesProcessed(State.iterations() * std::int64_t{3} * img.F.Width() * img.F.Height() * 3);
}

// The loop of a size runs before the fades of that size, so their ratios use it.
const bool kRegistered = [] {
  const fadeframe::TFadeKernelSet fast = fadeframe::ChosenKernelSet();
  for (std::size_t s = 0; s < std::size(kSizes); ++s) {
    const std::string size = kSizes[s].Name;
    benchmark::RegisterBenchmark(("Loop/" + size).c_str(), Loop, s);
    for (std::int32_t n : {10, 1000}) {
      for (std::size_t fx = 0; fx < EnumInfo<TLuFadeFx>().Literals.size(); ++fx) {
        const std::string name = "Fade/" + size + "/" + std::string(EnumInfo<TLuFadeFx>().Literals[fx]) + "/N" +
                                 std::to_string(n) + "/k3";
        benchmark::RegisterBenchmark(name.c_str(), Fade, s, static_cast<TLuFadeFx>(fx), 3, n, fast);
      }
    }
    benchmark::RegisterBenchmark(("Reference/" + size + "/efxfTween/N10/k3").c_str(), Fade, s, efxfTween, 3, 10,
                                 fadeframe::TFadeKernelSet::Reference);
  }
  return true;
}();

}  // namespace
}  // namespace lu
