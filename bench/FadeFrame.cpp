// Frame composition against a loop that reads two row-addressed buffers and writes a third,
// measured in the same run. Each fade benchmark reports its time as "x_loop": how many times
// the loop over the same images it took. The times of the fade benchmarks include the loop's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "fade/LuFadeFrame.hpp"
#include "fade/LuFadeFrame_p.hpp"

namespace lu {
namespace {

struct TSize2 {
  std::int32_t W, H;
  const char* Name;
};
constexpr TSize2 kSizes[] = {{1920, 1080, "1920x1080"}, {200, 50, "200x50"}};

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

// The baseline: dst = (a + b) >> 1 over the three row-addressed buffers of the images.
void TwoReadsOneWrite(TImages& Img) {
  const std::int32_t rows = Img.F.Height();
  const std::int32_t bytes = 3 * Img.F.Width();
  for (std::int32_t y = 0; y < rows; ++y) {
    const std::uint8_t* a = Img.A.Bits() + y * Img.A.Stride();
    const std::uint8_t* b = Img.B.Bits() + y * Img.B.Stride();
    std::uint8_t* f = Img.F.Bits() + y * Img.F.Stride();
    for (std::int32_t i = 0; i < bytes; ++i) f[i] = static_cast<std::uint8_t>((a[i] + b[i]) >> 1);
  }
  benchmark::DoNotOptimize(Img.F.Bits());
  benchmark::ClobberMemory();
}

#if defined(__x86_64__)
// The same loop written by hand with AVX2, 32 bytes at a time ((a & b) + ((a ^ b) >> 1) is
// (a + b) >> 1 without widening): the stricter baseline ("x_avx2").
__attribute__((target("avx2"))) void TwoReadsOneWriteAvx2(TImages& Img) {
  const std::int32_t rows = Img.F.Height();
  const std::int32_t bytes = 3 * Img.F.Width();
  const __m256i low7 = _mm256_set1_epi8(0x7F);
  for (std::int32_t y = 0; y < rows; ++y) {
    const std::uint8_t* a = Img.A.Bits() + y * Img.A.Stride();
    const std::uint8_t* b = Img.B.Bits() + y * Img.B.Stride();
    std::uint8_t* f = Img.F.Bits() + y * Img.F.Stride();
    std::int32_t i = 0;
    for (; i + 32 <= bytes; i += 32) {
      const __m256i va = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + i));
      const __m256i vb = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + i));
      const __m256i half = _mm256_and_si256(_mm256_srli_epi16(_mm256_xor_si256(va, vb), 1), low7);
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(f + i), _mm256_add_epi8(_mm256_and_si256(va, vb), half));
    }
    for (; i < bytes; ++i) f[i] = static_cast<std::uint8_t>((a[i] + b[i]) >> 1);
  }
  benchmark::DoNotOptimize(Img.F.Bits());
  benchmark::ClobberMemory();
}
#endif

void Loop(benchmark::State& State, std::size_t SizeIndex) {
  TImages img(kSizes[SizeIndex]);
  for (auto _ : State) TwoReadsOneWrite(img);
  State.SetBytesProcessed(State.iterations() * std::int64_t{3} * img.F.Width() * img.F.Height() * 3);
}

// Each iteration runs the loop and then the fade over the same images and times both, so the
// ratio compares the two under the same load of a shared machine and with the same data in
// the caches.
void Fade(benchmark::State& State, std::size_t SizeIndex, TLuFadeFx Fx, std::int32_t K, std::int32_t N,
          fadeframe::TFadeKernelSet Set, void (*Baseline)(TImages&), const char* BaselineName) {
  using TClock = std::chrono::steady_clock;
  TImages img(kSizes[SizeIndex]);
  TClock::duration loop{}, fade{};
  for (auto _ : State) {
    const auto start = TClock::now();
    Baseline(img);
    const auto between = TClock::now();
    fadeframe::ComposeFadeFrameWith(Set, img.F, img.A, img.B, Fx, edForward, K, N);
    benchmark::DoNotOptimize(img.F.Bits());
    benchmark::ClobberMemory();
    const auto end = TClock::now();
    loop += between - start;
    fade += end - between;
  }
  if (loop.count() > 0)
    State.counters[BaselineName] = static_cast<double>(fade.count()) / static_cast<double>(loop.count());
  const auto perIteration = [](TClock::duration Spent) {
    return benchmark::Counter(static_cast<double>(std::chrono::nanoseconds(Spent).count()),
                              benchmark::Counter::kAvgIterations);
  };
  State.counters["loop_ns"] = perIteration(loop);
  State.counters["fade_ns"] = perIteration(fade);
}

const bool kRegistered = [] {
  const fadeframe::TFadeKernelSet fast = fadeframe::ChosenKernelSet();
  for (std::size_t s = 0; s < std::size(kSizes); ++s) {
    const std::string size = kSizes[s].Name;
    benchmark::RegisterBenchmark(("Loop/" + size).c_str(), Loop, s);
    for (std::int32_t n : {10, 1000}) {
      for (std::size_t fx = 0; fx < EnumInfo<TLuFadeFx>().Literals.size(); ++fx) {
        const std::string name = "Fade/" + size + "/" + std::string(EnumInfo<TLuFadeFx>().Literals[fx]) + "/N" +
                                 std::to_string(n) + "/k3";
        benchmark::RegisterBenchmark(name.c_str(), Fade, s, static_cast<TLuFadeFx>(fx), 3, n, fast, TwoReadsOneWrite,
                                     "x_loop");
#if defined(__x86_64__)
        if (__builtin_cpu_supports("avx2"))
          benchmark::RegisterBenchmark(("Avx2Loop" + name.substr(4)).c_str(), Fade, s, static_cast<TLuFadeFx>(fx), 3,
                                       n, fast, TwoReadsOneWriteAvx2, "x_avx2");
#endif
      }
    }
    benchmark::RegisterBenchmark(("Reference/" + size + "/efxfTween/N10/k3").c_str(), Fade, s, efxfTween, 3, 10,
                                 fadeframe::TFadeKernelSet::Reference, TwoReadsOneWrite, "x_loop");
  }
  return true;
}();

}  // namespace
}  // namespace lu
