// BitBlt SRCCOPY of a full-HD surface against memcpy of the same bytes (the baseline, measured
// in the same run). Compare the times of each BitBlt case with the Memcpy case of its format.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/gdi/Blit_p.hpp"
#include "platform/gdi/Gdi.hpp"
#include "platform/graphics/Bitmap.hpp"

namespace {

// Each case reads 24 or 32 from its registration and builds its bitmaps and device contexts before
// the timed loop, so only the copy is timed. The two-surface BitBlt cases share one helper and
// differ in source format and blit path, while the self move calls BitBlt on a single bitmap. Each
// case reports the destination bytes it wrote, so throughput can be compared within a format.
constexpr int kWidth = 1920, kHeight = 1080;

// Any argument other than 32 selects 24-bit.
lu::TPixelFormat FormatOf(const benchmark::State& State) { return State.range(0) == 32 ? lu::pf32bit : lu::pf24bit; }

void Memcpy(benchmark::State& State) {
  lu::TBitmap src(kWidth, kHeight, FormatOf(State)), dst(kWidth, kHeight, FormatOf(State));
  const std::size_t bytes = std::size_t(src.Stride()) * kHeight;
  for (auto _ : State) {
    std::memcpy(dst.Bits(), src.Bits(), bytes);
    // Nothing reads dst, so without these two barriers the compiler could drop the copy.
    benchmark::DoNotOptimize(dst.Bits());
    benchmark::ClobberMemory();
  }
  State.SetBytesProcessed(std::int64_t(State.iterations()) * std::int64_t(bytes));
}

void Blit(benchmark::State& State, lu::TPixelFormat SrcFormat, lu::blit::TBlitPath Path) {
  lu::TBitmap src(kWidth, kHeight, SrcFormat), dst(kWidth, kHeight, FormatOf(State));
  lu::TDeviceContext s(&src), d(&dst);
  for (auto _ : State) {
    lu::blit::StretchBltWith(Path, &d, 0, 0, kWidth, kHeight, &s, 0, 0, kWidth, kHeight, lu::SRCCOPY);
    benchmark::DoNotOptimize(dst.Bits());
    benchmark::ClobberMemory();
  }
  // Source bytes are not counted, even when the source format is wider or narrower.
  State.SetBytesProcessed(std::int64_t(State.iterations()) * std::int64_t(dst.Stride()) * kHeight);
}

void BitBltSameFormat(benchmark::State& State) { Blit(State, FormatOf(State), lu::blit::TBlitPath::Fast); }
void BitBltOtherFormat(benchmark::State& State) {
  // The argument names the destination: 24 converts from 32-bit to 24-bit.
  Blit(State, FormatOf(State) == lu::pf32bit ? lu::pf24bit : lu::pf32bit, lu::blit::TBlitPath::Fast);
}
void BitBltReference(benchmark::State& State) { Blit(State, FormatOf(State), lu::blit::TBlitPath::Reference); }

// A move within one surface, one row down: memmove per row, bottom-up.
void BitBltSelfMove(benchmark::State& State) {
  lu::TBitmap b(kWidth, kHeight, FormatOf(State));
  lu::TDeviceContext d(&b);
  for (auto _ : State) {
    // Rows 0 to 1078 land on 1 to 1079; going top-down would overwrite row 1 before it was read.
    lu::BitBlt(&d, 0, 1, kWidth, kHeight - 1, &d, 0, 0, lu::SRCCOPY);
    benchmark::ClobberMemory();
  }
  State.SetBytesProcessed(std::int64_t(State.iterations()) * std::int64_t(b.Stride()) * (kHeight - 1));
}

BENCHMARK(Memcpy)->Arg(24)->Arg(32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BitBltSameFormat)->Arg(24)->Arg(32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BitBltSelfMove)->Arg(24)->Arg(32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BitBltOtherFormat)->Arg(24)->Arg(32)->Unit(benchmark::kMicrosecond);
// Shown in milliseconds, so multiply by 1000 before comparing with the microsecond cases.
BENCHMARK(BitBltReference)->Arg(24)->Arg(32)->Unit(benchmark::kMillisecond);

}  // namespace
