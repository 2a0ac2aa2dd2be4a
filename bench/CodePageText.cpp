// The UTF-8 code page against code page 1252 on the same Latin text, in the same run: each
// iteration draws (or measures) the text once in each code page and the counters give the UTF-8
// time as a multiple of the 1252 time (x_cp1252; the goal is at most 1.2). Shaped text (Greek,
// which needs its own glyphs) is there for scale, against the same Latin baseline.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <functional>
#include <string>

#include "platform/gdi/TextOutput.hpp"
#include "platform/graphics/Bitmap.hpp"
#include "platform/text/CodePage.hpp"

namespace {

// The thread's own CPU time: the build machine is shared, and wall time counts the others' work.
struct TClock {
  using duration = std::chrono::nanoseconds;
  static std::chrono::nanoseconds now() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
  }
};

// The same German caption in both code pages.
const std::string kCp1252 = "Gr\xF6\xDF" "e der Dateien: 42% erledigt \x96 noch 3 Minuten";
const std::string kUtf8 = "Gr\xC3\xB6\xC3\x9F" "e der Dateien: 42% erledigt \xE2\x80\x93 noch 3 Minuten";
const std::string kAscii = "Copying files: 42% done, 3 minutes left";
const std::string kGreek = "\xCE\x91\xCE\xBD\xCF\x84\xCE\xB9\xCE\xB3\xCF\x81\xCE\xB1\xCF\x86\xCE\xAE "
                           "\xCE\xB1\xCF\x81\xCF\x87\xCE\xB5\xCE\xAF\xCF\x89\xCE\xBD: 42%";

using TTextCall = std::function<void(lu::HDC, std::string&)>;

// Times Call on Cp1252Text in code page 1252 and on Utf8Text in UTF-8, interleaved.
void RunPair(benchmark::State& state, const std::string& Cp1252Text, const std::string& Utf8Text,
             const TTextCall& Call) {
  lu::TBitmap bitmap(400, 24);
  lu::TDeviceContext dc(&bitmap);
  dc.BkMode = lu::TRANSPARENT;
  std::string single = Cp1252Text, utf8 = Utf8Text;
  constexpr int kRepeats = 50;
  // Warm the glyph caches of both.
  Call(&dc, single);
  lu::SetApplicationCodePage(lu::cpUtf8);
  Call(&dc, utf8);
  lu::SetApplicationCodePage(lu::cpWindows1252);
  TClock::duration base{}, measured{};
  const auto timeCp1252 = [&] {
    const auto t0 = TClock::now();
    for (int i = 0; i < kRepeats; ++i) Call(&dc, single);
    base += TClock::now() - t0;
  };
  const auto timeUtf8 = [&] {
    lu::SetApplicationCodePage(lu::cpUtf8);
    const auto t0 = TClock::now();
    for (int i = 0; i < kRepeats; ++i) Call(&dc, utf8);
    measured += TClock::now() - t0;
    lu::SetApplicationCodePage(lu::cpWindows1252);
  };
  bool utf8First = false;
  for (auto _ : state) {
    // Taking turns at going first keeps whatever the first half leaves in the caches out of the ratio.
    if (utf8First) {
      timeUtf8();
      timeCp1252();
    } else {
      timeCp1252();
      timeUtf8();
    }
    utf8First = !utf8First;
    benchmark::ClobberMemory();
  }
  state.counters["x_cp1252"] = static_cast<double>(measured.count()) / static_cast<double>(base.count());
}

void ExtTextOut(lu::HDC dc, std::string& text) {
  lu::ExtTextOutA(dc, 2, 2, 0, nullptr, text.data(), static_cast<std::int32_t>(text.size()), nullptr);
}
void EndEllipsis(lu::HDC dc, std::string& text) {
  lu::TRect r{6, 2, 150, 22};
  benchmark::DoNotOptimize(lu::DrawTextExA(dc, text.data(), -1, &r, lu::DT_END_ELLIPSIS, nullptr));
}
void WordBreak(lu::HDC dc, std::string& text) {
  lu::TRect r{0, 0, 120, 60};
  benchmark::DoNotOptimize(lu::DrawTextExA(dc, text.data(), -1, &r, lu::DT_WORDBREAK | lu::DT_CALCRECT, nullptr));
}
void Extent(lu::HDC dc, std::string& text) {
  lu::TSize size;
  lu::GetTextExtentPoint32A(dc, text.data(), static_cast<std::int32_t>(text.size()), &size);
  benchmark::DoNotOptimize(size);
}

// Extent of a caption that was not measured just before (its percentage counts up on every call):
// what is timed is measuring the text, not the few extents kept from the last calls.
void ExtentOfNewCaption(lu::HDC dc, std::string& text) {
  const std::size_t percent = text.find('%');
  char& tens = text[percent - 2];
  char& units = text[percent - 1];
  if (++units > '9') {
    units = '0';
    tens = tens == '9' ? '0' : static_cast<char>(tens + 1);
  }
  Extent(dc, text);
}

void BM_LatinExtTextOut(benchmark::State& state) { RunPair(state, kCp1252, kUtf8, ExtTextOut); }
void BM_LatinEndEllipsis(benchmark::State& state) { RunPair(state, kCp1252, kUtf8, EndEllipsis); }
void BM_LatinWordBreak(benchmark::State& state) { RunPair(state, kCp1252, kUtf8, WordBreak); }
void BM_LatinTextWidth(benchmark::State& state) { RunPair(state, kCp1252, kUtf8, Extent); }
void BM_LatinTextWidthMeasured(benchmark::State& state) { RunPair(state, kCp1252, kUtf8, ExtentOfNewCaption); }
void BM_AsciiExtTextOut(benchmark::State& state) { RunPair(state, kAscii, kAscii, ExtTextOut); }
void BM_AsciiTextWidth(benchmark::State& state) { RunPair(state, kAscii, kAscii, Extent); }
void BM_AsciiTextWidthMeasured(benchmark::State& state) { RunPair(state, kAscii, kAscii, ExtentOfNewCaption); }
// For scale only: shaped Greek against the Latin caption in code page 1252.
void BM_ShapedGreekExtTextOut(benchmark::State& state) { RunPair(state, kCp1252, kGreek, ExtTextOut); }

BENCHMARK(BM_LatinExtTextOut);
BENCHMARK(BM_LatinEndEllipsis);
BENCHMARK(BM_LatinWordBreak);
BENCHMARK(BM_LatinTextWidth);
BENCHMARK(BM_LatinTextWidthMeasured);
BENCHMARK(BM_AsciiExtTextOut);
BENCHMARK(BM_AsciiTextWidth);
BENCHMARK(BM_AsciiTextWidthMeasured);
BENCHMARK(BM_ShapedGreekExtTextOut);

}  // namespace
