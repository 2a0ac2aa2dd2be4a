// Memory of a form of 100 fading 120x80 pictures, loaded from its form file and run for a few
// frames, against the bytes of the pictures' bitmaps (frame, source and target of each): the
// peak of live heap bytes above the empty form, counted by this program's operator new. Reported
// as "x_bitmaps" (1 = nothing but the bitmaps).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "fade/LuFadeImg.hpp"
#include "package/LumiraPackage.hpp"
#include "platform/streaming/FormReader.hpp"
#include "platform/streaming/FormWriter.hpp"
#include "support/Scene.hpp"

namespace {

std::atomic<std::int64_t> gLive{0}, gPeak{0};

void Count(std::int64_t Bytes) {
  const std::int64_t now = gLive.fetch_add(Bytes) + Bytes;
  std::int64_t peak = gPeak.load();
  while (now > peak && !gPeak.compare_exchange_weak(peak, now)) {
  }
}

// Each block carries its size in front, so delete can count it off.
void* Allocate(std::size_t Bytes) {
  auto* p = static_cast<std::size_t*>(std::malloc(Bytes + 16));
  if (p == nullptr) throw std::bad_alloc();
  *p = Bytes;
  Count(static_cast<std::int64_t>(Bytes));
  return reinterpret_cast<char*>(p) + 16;
}

void Release(void* P) {
  if (P == nullptr) return;
  auto* p = reinterpret_cast<std::size_t*>(static_cast<char*>(P) - 16);
  Count(-static_cast<std::int64_t>(*p));
  std::free(p);
}

}  // namespace

void* operator new(std::size_t Bytes) { return Allocate(Bytes); }
void* operator new[](std::size_t Bytes) { return Allocate(Bytes); }
void operator delete(void* P) noexcept { Release(P); }
void operator delete[](void* P) noexcept { Release(P); }
void operator delete(void* P, std::size_t) noexcept { Release(P); }
void operator delete[](void* P, std::size_t) noexcept { Release(P); }

namespace lu::bench {
namespace {

constexpr std::int32_t kCount = 100, kW = 120, kH = 80;

std::string FadingFormText() {
  TScene scene(10 * kW, 10 * kH);
  auto from = BandedPicture(kW, kH, 1), to = BandedPicture(kW, kH, 2);
  for (std::int32_t i = 0; i < kCount; ++i) {
    auto* img = new TLuFadeImg(&scene.Form());
    img->SetName("Fade" + std::to_string(i));
    img->SetParent(&scene.Form());
    img->SetImgFrom(from.get());
    img->SetImgTo(to.get());
    img->SetLeft(i % 10 * kW);
    img->SetTop(i / 10 * kH);
    img->SetLoop(true);
    img->SetAutoUpdate(true);
    img->SetFadeStart(true);
  }
  return WriteFormToText(scene.Form());
}

void Memory(benchmark::State& State) {
  InstallLumiraPackage();
  const std::string text = FadingFormText();
  TScene scene(10, 10);
  double ratio = 0;
  for (auto _ : State) {
    auto* form = new TForm(nullptr);
    form->SetBorderStyle(bsNone);
    form->Show();
    Application->ProcessMessages();
    const std::int64_t before = gLive.load();
    gPeak.store(before);
    ReadFormFromText(*form, text, "fading.dfm");
    form->Show();
    for (int frame = 0; frame < 5; ++frame) scene.Driver().Advance(40);
    const std::int64_t peak = gPeak.load() - before;
    delete form;
    const double bitmaps = 3.0 * kCount * kW * kH * 3;
    ratio = static_cast<double>(peak) / bitmaps;
    State.counters["peak_MB"] = static_cast<double>(peak) / 1e6;
  }
  State.counters["x_bitmaps"] = ratio;
  State.counters["form_file_MB"] = static_cast<double>(text.size()) / 1e6;
}

BENCHMARK(Memory)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lu::bench
