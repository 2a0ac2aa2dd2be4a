// Loading, painting and freeing a form of N labels, against the same work on N / 10 forms of ten
// labels in the same iterations: "x_ten" is the cost per control at N over the cost per control
// at ten (1 = linear).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "package/LumiraPackage.hpp"
#include "platform/streaming/FormReader.hpp"
#include "support/Scene.hpp"

namespace lu::bench {
namespace {

std::string FormText(std::int32_t Count) {
  // 40 labels a row, the form as tall as its rows (up to 60): from 40 labels to 2,400 the area per
  // label stays the same. Fewer labels still get the whole width (ten: 1,600 pixels a label, 400 at
  // 1,000), so the ten-label forms paint more per label than the ones they are compared with.
  const std::int32_t rows = std::min((Count + 39) / 40, 60);
  std::string text = "object Form1: TForm\n  BorderStyle = bsNone\n  Width = 1000\n  Height = " +
                     std::to_string(rows * 16) + "\n";
  for (std::int32_t i = 0; i < Count; ++i) {
    const std::string n = std::to_string(i);
    text += "  object Label" + n + ": TLuLabel\n    Left = " + std::to_string(i % 40 * 25) +
            "\n    Top = " + std::to_string(i / 40 % 60 * 16) + "\n    Width = 24\n    Height = 16\n    Text1 = 'L" +
            n + "'\n  end\n";
  }
  return text + "end\n";
}

using TClock = std::chrono::steady_clock;

struct TPhases {
  TClock::duration Load{}, Paint{}, Free{};
};

// One form of Count labels: read, shown and painted once, freed; each phase timed.
void Lifecycle(const std::string& Text, TPhases& Spent) {
  const auto t0 = TClock::now();
  auto* form = new TForm(nullptr);
  ReadFormFromText(*form, Text, "bench.dfm");
  const auto t1 = TClock::now();
  form->Show();
  Application->ProcessMessages();
  const auto t2 = TClock::now();
  delete form;
  const auto t3 = TClock::now();
  Spent.Load += t1 - t0;
  Spent.Paint += t2 - t1;
  Spent.Free += t3 - t2;
}

void Forms(benchmark::State& State, std::int32_t Count) {
  InstallLumiraPackage();
  TScene scene(10, 10);
  const std::string big = FormText(Count), ten = FormText(10);
  TPhases atCount, atTen;
  for (auto _ : State) {
    for (std::int32_t i = 0; i < Count / 10; ++i) Lifecycle(ten, atTen);
    Lifecycle(big, atCount);
  }
  auto ratio = [](TClock::duration A, TClock::duration B) {
    return B.count() > 0 ? static_cast<double>(A.count()) / static_cast<double>(B.count()) : 0.0;
  };
  State.counters["x_ten_load"] = ratio(atCount.Load, atTen.Load);
  State.counters["x_ten_paint"] = ratio(atCount.Paint, atTen.Paint);
  State.counters["x_ten_free"] = ratio(atCount.Free, atTen.Free);
  const double perControl = static_cast<double>(State.iterations()) * Count;
  State.counters["free_ns_per_control"] =
      static_cast<double>(std::chrono::nanoseconds(atCount.Free).count()) / perControl;
  State.counters["load_ns_per_control"] =
      static_cast<double>(std::chrono::nanoseconds(atCount.Load).count()) / perControl;
}

const bool kRegistered = [] {
  for (std::int32_t n : {100, 1000, 4000})
    benchmark::RegisterBenchmark(("Form/" + std::to_string(n) + "_labels").c_str(), Forms, n)->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
}  // namespace lu::bench
