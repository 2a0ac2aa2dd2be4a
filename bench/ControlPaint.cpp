// One paint of each control class (Repaint: erase what lies beneath, compose, copy to the form's
// surface, present) against a memcpy of the control's pixels, at its typical size and at
// 1920x1080. Reports "x_memcpy". A small control's copy takes well under a microsecond, as long as
// the clock reads around it take, so each iteration times a batch of copies and then a batch of as
// many paints: the ratio means the same, one paint against one copy, with the clock's share gone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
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
#include "forms/LuImgForm.hpp"
#include "support/Ratio.hpp"
#include "support/Scene.hpp"

namespace lu::bench {
namespace {

// Builds the control on the scene's form at W x H and returns it.
using TMaker = std::function<TControl*(TForm& Form, std::int32_t W, std::int32_t H)>;

struct TCase {
  const char* Name;
  std::int32_t W, H;  // typical size
  TMaker Make;
};

template <typename T>
T* Place(TForm& Form, std::int32_t W, std::int32_t H) {
  auto* c = new T(&Form);
  c->SetParent(&Form);
  c->SetBounds(0, 0, W, H);
  return c;
}

const std::vector<TCase>& Cases() {
  static const std::vector<TCase> cases{
      {"TLuGradientProgressBar", 200, 20,
       [](TForm& F, std::int32_t W, std::int32_t H) {
         auto* c = Place<TLuGradientProgressBar>(F, W, H);
         c->SetPosition(40);
         c->SetShowText(true);
         return c;
       }},
      {"TLuImgProgressBar", 200, 20,
       [](TForm& F, std::int32_t W, std::int32_t H) {
         auto* c = Place<TLuImgProgressBar>(F, W, H);
         c->SetProgressPicFront(BandedBitmap(16, H, 1).get());
         c->SetProgressPicBack(BandedBitmap(16, H, 2).get());
         c->SetPosition(40);
         c->SetShowText(true);
         return c;
       }},
      {"TLuImgTrackBar", 200, 30,
       [](TForm& F, std::int32_t W, std::int32_t H) {
         auto* c = Place<TLuImgTrackBar>(F, W, H);
         c->SetProgressPicFront(BandedBitmap(16, H, 1).get());
         c->SetProgressPicBack(BandedBitmap(16, H, 2).get());
         c->SetPosition(40);
         return c;
       }},
      {"TLuImgBtn", 100, 32,
       [](TForm& F, std::int32_t W, std::int32_t H) {
         auto* c = Place<TLuImgBtn>(F, W, H);
         c->SetLockSize(false);
         c->SetPicOut(BandedBitmap(W, H, 1).get());
         c->SetPicOver(BandedBitmap(W, H, 2).get());
         c->SetPicDown(BandedBitmap(W, H, 3).get());
         c->SetCaption("Button");
         c->SetBounds(0, 0, W, H);
         return c;
       }},
      {"TLuImgCheckBox", 107, 16,
       [](TForm& F, std::int32_t W, std::int32_t H) {
         auto* c = Place<TLuImgCheckBox>(F, W, H);
         for (auto set : {&TLuImgCheckBox::SetPicChk, &TLuImgCheckBox::SetPicChkOver, &TLuImgCheckBox::SetPicUnChk,
                          &TLuImgCheckBox::SetPicUnChkOver, &TLuImgCheckBox::SetPicDown})
           (c->*set)(BandedBitmap(H, H, 4).get());
         c->SetCaption("Check box");
         c->SetBounds(0, 0, W, H);
         return c;
       }},
      {"TLuLabel", 200, 16,
       [](TForm& F, std::int32_t W, std::int32_t H) {
         auto* c = Place<TLuLabel>(F, W, H);
         c->SetCaption("A label of two colours");
         return c;
       }},
      {"TLuFadeImg_fading", 120, 80,
       [](TForm& F, std::int32_t W, std::int32_t H) {
         auto* c = Place<TLuFadeImg>(F, W, H);
         c->SetImgFrom(BandedPicture(W, H, 1).get());
         c->SetImgTo(BandedPicture(W, H, 2).get());
         c->SetLoop(true);
         c->SetAutoReverse(true);
         c->SetFadeStart(true);
         return c;
       }},
      {"TLuImgForm", 400, 300,
       [](TForm& F, std::int32_t W, std::int32_t H) {
         auto* c = Place<TLuImgForm>(F, W, H);
         c->SetPic(BandedBitmap(W, H, 5).get());
         c->SetCaption("Skinned form");
         return c;
       }},
  };
  return cases;
}

void PaintOnce(benchmark::State& State, std::size_t Index, bool FullHd) {
  const TCase& tc = Cases()[Index];
  const std::int32_t w = FullHd ? 1920 : tc.W, h = FullHd ? 1080 : tc.H;
  TScene scene(w, h);
  TControl* control = tc.Make(scene.Form(), w, h);
  if (FullHd) control->SetBounds(0, 0, w, h);
  Application->ProcessMessages();
  const std::size_t bytes = std::size_t(w) * std::size_t(h) * 3;
  std::vector<std::uint8_t> from(bytes, 1), to(bytes, 2);
  // About 64 KiB copied per batch: 12 of the check box, 1 from 400x300 up.
  constexpr std::size_t kBatchBytes = std::size_t(64) << 10;
  const int batch = static_cast<int>(std::clamp<std::size_t>(kBatchBytes / bytes, 1, 16));
  TRatio ratio;
  for (auto _ : State) {
    ratio.Iterate(
        [&] {
          for (int i = 0; i < batch; ++i) {
            std::memcpy(to.data(), from.data(), bytes);
            benchmark::DoNotOptimize(to.data());
            benchmark::ClobberMemory();
          }
        },
        [&] {
          for (int i = 0; i < batch; ++i) control->Repaint();
        });
  }
  ratio.Report(State, "memcpy", batch);
}

const bool kRegistered = [] {
  for (std::size_t i = 0; i < Cases().size(); ++i) {
    const TCase& tc = Cases()[i];
    const std::string size = std::to_string(tc.W) + "x" + std::to_string(tc.H);
    benchmark::RegisterBenchmark(("Paint/" + std::string(tc.Name) + "/" + size).c_str(), PaintOnce, i, false);
    benchmark::RegisterBenchmark(("Paint/" + std::string(tc.Name) + "/1920x1080").c_str(), PaintOnce, i, true);
  }
  return true;
}();

}  // namespace
}  // namespace lu::bench
