// Text drawing speed as ratios against baselines measured in the same run: drawing a caption is
// compared with copying the bytes of its text cell, the fast coverage kernel with the reference
// one on the same span, and each glyph block kernel with the reference one on a caption's glyphs.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/TextOutput.hpp"
#include "platform/graphics/Bitmap.hpp"
#include "platform/text/CoverageBlend.hpp"
#include "platform/text/FontEngine.hpp"
#include "support/Ratio.hpp"

namespace {

const std::string kCaption = "Copying files: 42% done, 3 minutes left";

void BM_CellCopyBaseline(benchmark::State& state) {
  lu::TBitmap bitmap(300, 20);
  lu::TDeviceContext dc(&bitmap);
  lu::TSize size;
  lu::GetTextExtentPoint32A(&dc, kCaption.data(), -1, &size);
  const std::size_t bytes = static_cast<std::size_t>(size.cx) * 3 * static_cast<std::size_t>(size.cy);
  std::vector<std::uint8_t> src(bytes, 1), dst(bytes);
  for (auto _ : state) {
    std::memcpy(dst.data(), src.data(), bytes);
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CellCopyBaseline);

void BM_ExtTextOutCaption(benchmark::State& state) {
  lu::TBitmap bitmap(300, 20);
  lu::TDeviceContext dc(&bitmap);
  dc.BkMode = state.range(0) != 0 ? lu::OPAQUE : lu::TRANSPARENT;
  for (auto _ : state) {
    lu::ExtTextOutA(&dc, 2, 2, 0, nullptr, kCaption.data(), static_cast<std::int32_t>(kCaption.size()), nullptr);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ExtTextOutCaption)->Arg(0)->Arg(1);

void BM_DrawTextEndEllipsis(benchmark::State& state) {
  lu::TBitmap bitmap(300, 20);
  lu::TDeviceContext dc(&bitmap);
  dc.BkMode = lu::TRANSPARENT;
  std::string text = kCaption;
  for (auto _ : state) {
    lu::TRect r{6, 2, 120, 20};
    benchmark::DoNotOptimize(lu::DrawTextExA(&dc, text.data(), -1, &r, lu::DT_END_ELLIPSIS, nullptr));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawTextEndEllipsis);

void BM_CoverageSpan(benchmark::State& state) {
  const auto choice = state.range(0) != 0 ? lu::TKernelChoice::Fast : lu::TKernelChoice::Reference;
  const lu::TCoverageSpanKernel kernel = lu::CoverageSpanKernel(3, choice);
  std::vector<std::uint8_t> coverage(4096), pixels(4096 * 3, 200);
  // Glyph-like coverage: mostly empty or full, some edges.
  for (std::size_t i = 0; i < coverage.size(); ++i) coverage[i] = static_cast<std::uint8_t>(i % 5 == 0 ? 128 : i % 3 == 0 ? 255 : 0);
  for (auto _ : state) {
    kernel(pixels.data(), coverage.data(), 4096, lu::TBlendColor{10, 20, 30});
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 4096 * 3);
}
BENCHMARK(BM_CoverageSpan)->Arg(0)->Arg(1);

// The caption's glyphs in the default font blended where a line would put them, one kernel call a
// glyph, against the reference block kernel on the same glyphs in the same iteration ("x_reference").
void BlendCaptionGlyphs(benchmark::State& State, std::size_t KernelIndex) {
  const std::vector<lu::TNamedBlockKernel> kernels = lu::AvailableCoverageBlockKernels(3);
  std::shared_ptr<lu::TFontFace> face = lu::TFontEngine::Instance().Acquire(lu::TFontRequest{});
  if (KernelIndex >= kernels.size() || !face) return State.SkipWithError("no such kernel or no font");
  lu::TBitmap bitmap(300, 20);
  struct TPlaced {
    std::uint8_t* Dst;
    lu::TCoverageBlock Block;
  };
  std::vector<TPlaced> glyphs;
  std::int32_t pen = 2;
  for (char c : kCaption) {
    const lu::TGlyph& g = face->Glyph(static_cast<std::uint8_t>(c));
    const std::int32_t x = pen + g.Left, y = 2 + face->Metrics().Ascent - g.Top;
    if (!g.Coverage.empty() && x >= 0 && y >= 0 && x + g.Width <= bitmap.Width() && y + g.Rows <= bitmap.Height())
      glyphs.push_back({bitmap.ScanLine(y) + 3 * x, {g.Coverage.data(), g.Width, g.Width, g.Rows}});
    pen += g.Advance;
  }
  const auto blend = [&](lu::TCoverageBlockKernel kernel) {
    for (const TPlaced& p : glyphs) kernel(p.Dst, bitmap.Stride(), p.Block, lu::TBlendColor{10, 20, 30});
    benchmark::ClobberMemory();
  };
  lu::bench::TRatio ratio;
  for (auto _ : State) ratio.Iterate([&] { blend(kernels[0].Kernel); }, [&] { blend(kernels[KernelIndex].Kernel); });
  ratio.Report(State, "reference");
}

const bool kGlyphBenchmarks = [] {
  const std::vector<lu::TNamedBlockKernel> kernels = lu::AvailableCoverageBlockKernels(3);
  for (std::size_t i = 1; i < kernels.size(); ++i)
    benchmark::RegisterBenchmark((std::string("BM_CaptionGlyphs/") + kernels[i].Name).c_str(), BlendCaptionGlyphs, i);
  return true;
}();

}  // namespace
