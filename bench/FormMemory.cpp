// Memory of a form of 100 fading 120x80 pictures, loaded from its form file and run for a few
// frames, against the bytes of the pictures' bitmaps (frame, source and target of each): the
// (one iteration: the first load is the one that grows the process) peak of live heap bytes above the empty form, counted by this program's operator new, reported
// as "x_bitmaps" (1 = nothing but the bitmaps), and the peak resident set above it ("x_bitmaps_rss").
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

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

// Resident set now and its peak since the last ResetPeakRss (Linux; 0 where unknown), in bytes.
std::int64_t StatusKb(const char* Field) {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (f == nullptr) return 0;
  char line[256];
  std::int64_t kb = 0;
  const std::size_t len = std::strlen(Field);
  while (std::fgets(line, sizeof line, f) != nullptr) {
    if (std::strncmp(line, Field, len) == 0) kb = std::atoll(line + len + 1);
  }
  std::fclose(f);
  return kb * 1024;
}
void ResetPeakRss() {
  if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", f);
    std::fclose(f);
  }
}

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

// The form file made in a child process, so that this process's heap holds none of what making it
// took and the resident set measures the load alone.
std::string FadingFormTextFromChild() {
  int fds[2];
  if (pipe(fds) != 0) return FadingFormText();
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    const std::string text = FadingFormText();
    for (std::size_t done = 0; done < text.size();) {
      const ssize_t n = write(fds[1], text.data() + done, text.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    _exit(0);
  }
  close(fds[1]);
  std::string text;
  text.reserve(16 << 20);
  char buffer[1 << 16];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  close(fds[0]);
  waitpid(child, nullptr, 0);
  return text;
}

void Memory(benchmark::State& State, bool FromFile) {
  InstallLumiraPackage();
  std::string text = FadingFormTextFromChild();
  char path[] = "/tmp/lumira-bench-XXXXXX";
  if (FromFile) {
    const int fd = mkstemp(path);
    if (fd < 0) {
      State.SkipWithError("no temporary file");
      return;
    }
    for (std::size_t done = 0; done < text.size();) {
      const ssize_t n = write(fd, text.data() + done, text.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    close(fd);
  }
  const std::size_t textSize = text.size();
  if (FromFile) std::string().swap(text);
  TScene scene(10, 10);
  double ratio = 0;
  for (auto _ : State) {
    auto* form = new TForm(nullptr);
    // The empty form already has the size the file gives it: its surface is not the pictures'.
    form->SetBorderStyle(bsNone);
    form->SetBounds(0, 0, 10 * kW, 10 * kH);
    form->Show();
    Application->ProcessMessages();
    const std::int64_t before = gLive.load();
    gPeak.store(before);
    ResetPeakRss();
    const std::int64_t rssBefore = StatusKb("VmRSS:");
    if (FromFile) {
      LoadFormFromFile(*form, path);
    } else {
      ReadFormFromText(*form, text, "fading.dfm");
    }
    form->Show();
    for (int frame = 0; frame < 5; ++frame) scene.Driver().Advance(40);

    const std::int64_t peak = gPeak.load() - before;
    const std::int64_t rssPeak = StatusKb("VmHWM:") - rssBefore;
    delete form;
    const double bitmaps = 3.0 * kCount * kW * kH * 3;
    ratio = static_cast<double>(peak) / bitmaps;
    State.counters["peak_MB"] = static_cast<double>(peak) / 1e6;
    State.counters["rss_peak_MB"] = static_cast<double>(rssPeak) / 1e6;
    State.counters["x_bitmaps_rss"] = static_cast<double>(rssPeak) / bitmaps;
  }
  State.counters["x_bitmaps"] = ratio;
  State.counters["form_file_MB"] = static_cast<double>(textSize) / 1e6;
  if (FromFile) std::remove(path);
}

BENCHMARK_CAPTURE(Memory, from_text, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Memory, from_file, true)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lu::bench
