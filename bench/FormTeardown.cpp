// Freeing a form of 1000 controls of one class against ten forms of 100 of them, built in code and
// shown and painted once before each is freed: "x_100" is the cost per control at 1000 over the
// cost per control at 100 (1 = linear).
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "bars/LuGradientProgressBar.hpp"
#include "bars/LuImgProgressBar.hpp"
#include "bars/LuImgTrackBar.hpp"
#include "buttons/LuImgBtn.hpp"
#include "buttons/LuImgCheckBox.hpp"
#include "buttons/LuLabel.hpp"
#include "fade/LuFadeImg.hpp"
#include "support/Scene.hpp"

namespace lu::bench {
namespace {

using TMaker = std::function<void(TForm& Form, std::int32_t X, std::int32_t Y)>;

// The name ends up in the benchmark's name after "Teardown/", and Make puts one finished control
// of the class at the given place on a form.
struct TKind {
  const char* Name;
  TMaker Make;
};

template <typename T>
T* Put(TForm& Form, std::int32_t X, std::int32_t Y) {
  auto* c = new T(&Form);
  c->SetParent(&Form);
  c->SetBounds(X, Y, 24, 16);
  return c;
}

// Built on the first call, so it is ready when kRegistered asks for it during static
// initialisation, and the references handed out stay valid while benchmarks run.
const std::vector<TKind>& Kinds() {
  static const std::vector<TKind> kinds{
      {"TLuLabel", [](TForm& F, std::int32_t X, std::int32_t Y) { Put<TLuLabel>(F, X, Y)->SetCaption("L"); }},
      {"TLuImgBtn",
       [](TForm& F, std::int32_t X, std::int32_t Y) {
         auto* c = Put<TLuImgBtn>(F, X, Y);
         // With LockSize on, setting a picture would resize the button to that picture.
         c->SetLockSize(false);
         // The temporary bitmap dies at the end of this statement; the button keeps its own copy
         // through Assign.
         c->SetPicOut(BandedBitmap(24, 16, 1).get());
         c->SetPicOver(BandedBitmap(24, 16, 2).get());
         c->SetBounds(X, Y, 24, 16);
       }},
      {"TLuImgCheckBox",
       [](TForm& F, std::int32_t X, std::int32_t Y) {
         auto* c = Put<TLuImgCheckBox>(F, X, Y);
         c->SetPicChk(BandedBitmap(16, 16, 4).get());
         c->SetPicUnChk(BandedBitmap(16, 16, 5).get());
         c->SetCaption("C");
         c->SetBounds(X, Y, 24, 16);
       }},
      {"TLuFadeImg",
       [](TForm& F, std::int32_t X, std::int32_t Y) {
         auto* c = Put<TLuFadeImg>(F, X, Y);
         c->SetImgFrom(BandedPicture(24, 16, 1).get());
         c->SetImgTo(BandedPicture(24, 16, 2).get());
       }},
      {"TLuGradientProgressBar",
       [](TForm& F, std::int32_t X, std::int32_t Y) { Put<TLuGradientProgressBar>(F, X, Y)->SetPosition(40); }},
      {"TLuImgProgressBar",
       [](TForm& F, std::int32_t X, std::int32_t Y) {
         auto* c = Put<TLuImgProgressBar>(F, X, Y);
         c->SetProgressPicFront(BandedBitmap(8, 16, 1).get());
         c->SetProgressPicBack(BandedBitmap(8, 16, 2).get());
         c->SetPosition(40);
       }},
      {"TLuImgTrackBar",
       [](TForm& F, std::int32_t X, std::int32_t Y) {
         auto* c = Put<TLuImgTrackBar>(F, X, Y);
         c->SetProgressPicFront(BandedBitmap(8, 16, 1).get());
         c->SetProgressPicBack(BandedBitmap(8, 16, 2).get());
       }},
  };
  return kinds;
}

using TClock = std::chrono::steady_clock;

// A shown form of Count controls, 40 a row, painted once; returns the time its freeing took.
TClock::duration BuildAndFree(const TKind& Kind, std::int32_t Count) {
  auto* form = new TForm(nullptr);
  form->SetBorderStyle(bsNone);
  // The row count is rounded up: 100 controls give 139 / 40 = 3 rows and a height of 48, 1000 give
  // 25 rows and 400.
  form->SetBounds(0, 0, 1000, (Count + 39) / 40 * 16);
  // Control 57 lands in column 17 of row 1, at (425, 16).
  for (std::int32_t i = 0; i < Count; ++i) Kind.Make(*form, i % 40 * 25, i / 40 * 16);
  form->Show();
  // Pending messages, the first paint among them, are handled before the clock starts, so they
  // don't count as freeing time.
  Application->ProcessMessages();
  const auto t0 = TClock::now();
  delete form;
  return TClock::now() - t0;
}

void Teardown(benchmark::State& State, std::size_t Index) {
  const TKind& kind = Kinds()[Index];
  // Supplies the application that BuildAndFree's forms run in, so it has to outlive them.
  TScene scene(10, 10);
  TClock::duration atHundred{}, atThousand{};
  for (auto _ : State) {
    // Ten forms of 100 free as many controls as one of 1000, so the two totals can be divided
    // directly: 30 ms against 20 ms gives 1.5.
    for (int i = 0; i < 10; ++i) atHundred += BuildAndFree(kind, 100);
    atThousand += BuildAndFree(kind, 1000);
  }
  // Counts the controls freed in the large forms over the whole run: 5 iterations make 5000.
  const double perControl = static_cast<double>(State.iterations()) * 1000;
  State.counters["x_100"] = atHundred.count() > 0
                                ? static_cast<double>(atThousand.count()) / static_cast<double>(atHundred.count())
                                : 0.0;
  State.counters["free_ns_per_control"] =
      static_cast<double>(std::chrono::nanoseconds(atThousand).count()) / perControl;
}

// The bool exists only so that its initialiser registers one benchmark per table entry before main
// runs.
const bool kRegistered = [] {
  for (std::size_t i = 0; i < Kinds().size(); ++i)
    benchmark::RegisterBenchmark(("Teardown/" + std::string(Kinds()[i].Name)).c_str(), Teardown, i)
        ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
}  // namespace lu::bench
