// A bar caption shortened with the end ellipsis, as the caption grows from 1,000 to 100,000
// characters: each paint of the bar against measuring the whole caption once on the same canvas
// (what any paint of that caption must do at least). A ratio that stays flat as the caption grows
// tenfold is a paint in time proportional to the text.
#include <benchmark/benchmark.h>

#include <string>

#include "bars/LuGradientProgressBar.hpp"
#include "support/Ratio.hpp"
#include "support/Scene.hpp"

namespace {

void BM_EndEllipsisCaptionPaint(benchmark::State& state) {
  lu::bench::TScene scene(300, 40);
  auto* bar = new lu::TLuGradientProgressBar(&scene.Form());
  bar->SetParent(&scene.Form());
  bar->SetBounds(0, 0, 250, 20);
  bar->SetTextEllipse(lu::etlEndEllipsis);
  const std::string caption(static_cast<std::size_t>(state.range(0)), 'x');
  bar->SetText(caption);
  lu::TBitmap probe(4, 4);
  probe.Canvas()->SetFont(bar->Font());
  lu::bench::TRatio ratio;
  for (auto _ : state) {
    ratio.Iterate([&] { benchmark::DoNotOptimize(probe.Canvas()->TextWidth(caption)); }, [&] { bar->Repaint(); });
  }
  ratio.Report(state, "measure");
}
BENCHMARK(BM_EndEllipsisCaptionPaint)->Arg(1000)->Arg(10000)->Arg(100000);

}  // namespace
