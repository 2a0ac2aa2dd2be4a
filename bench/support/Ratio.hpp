#pragma once
// Ratios against a baseline measured in the same iterations: each iteration times the baseline
// and then the work, so both see the same load of a shared machine and the same caches. The
// benchmark reports "x_<name>" (work time / baseline time) and both times per iteration, or per
// run where an iteration runs each of them Runs times.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace lu::bench {

class TRatio {
 public:
  using TClock = std::chrono::steady_clock;

  template <typename TBaseline, typename TWork>
  void Iterate(TBaseline&& Baseline, TWork&& Work) {
    const auto start = TClock::now();
    Baseline();
    const auto between = TClock::now();
    Work();
    const auto end = TClock::now();
    FBase += between - start;
    FWork += end - between;
  }

  void Report(benchmark::State& State, const std::string& BaselineName, int Runs = 1) const {
    if (FBase.count() > 0)
      State.counters["x_" + BaselineName] = static_cast<double>(FWork.count()) / static_cast<double>(FBase.count());
    State.counters[BaselineName + "_ns"] = PerRun(FBase, Runs);
    State.counters["work_ns"] = PerRun(FWork, Runs);
  }

 private:
  static benchmark::Counter PerRun(TClock::duration Spent, int Runs) {
    return benchmark::Counter(static_cast<double>(std::chrono::nanoseconds(Spent).count()) / Runs,
                              benchmark::Counter::kAvgIterations);
  }
  TClock::duration FBase{}, FWork{};
};

}  // namespace lu::bench
