#include "fade/LuFadeFrame.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <numeric>

#include "fade/LuFadeFrame_p.hpp"
#include "platform/core/PlainPaths.hpp"

#if LUMIRA_FADE_WIDE_SETS
#include <cpuid.h>
#endif

namespace lu {

namespace fadeframe {

namespace {

// Shared by the three effects that brighten or darken: 255 at step 1, 0 from step 101 on.
std::int32_t ScaledHundredth(std::int64_t k) { return static_cast<std::int32_t>(((100 / k) * 255) / 100); }

bool FastPathsSwitchedOff() {
  return PlainPathsRequested();
}

bool ProcessorHasAvx2() {
#if LUMIRA_FADE_WIDE_SETS
  return __builtin_cpu_supports("avx2");
#else
  return false;
#endif
}

#if LUMIRA_FADE_WIDE_SETS
// Whether the system saves and restores the mask and 512-bit registers (XCR0 bits 5 to 7, with
// the SSE and AVX state of bits 1 and 2) on a thread switch. Asked here rather than trusted to
// the compiler's feature test, not every version of which looks at it.
bool SystemKeepsAvx512State() {
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0 || (ecx & bit_OSXSAVE) == 0) return false;
  unsigned low = 0, high = 0;
  __asm__("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
  constexpr unsigned kState = 0x2 | 0x4 | 0x20 | 0x40 | 0x80;
  return (low & kState) == kState;
}
#endif

bool ProcessorHasAvx512() {
#if LUMIRA_FADE_WIDE_SETS
  // Asked once: under a hypervisor cpuid is a trip out of the guest, microseconds each time.
  static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                          __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi") &&
                          SystemKeepsAvx512State();
  return has;
#else
  return false;
#endif
}

}  // namespace

bool MakePlan(TLuFadeFx Fx, std::int32_t Step, std::int32_t Steps, TFadePlan& Plan) {
  if (Fx > efxfColour2 || Step < 1 || Step > Steps) return false;
  TFadePlan p;
  p.Fx = Fx;
  p.K = Step;
  p.N = Steps;
  p.M = p.N - p.K;
  switch (Fx) {
    case efxfFade1:
      p.D = static_cast<std::int32_t>(100 / p.K);
      break;
    case efxfInvert:
      if (p.M == 0) return false;
      p.D = static_cast<std::int32_t>(255 / p.M);
      break;
    case efxfFlash:
    case efxfColour1:
    case efxfColour2:
      p.D = ScaledHundredth(p.K);
      break;
    default:
      break;
  }
  const std::int32_t g = std::gcd(Step, Steps);
  p.Kr = Step / g;
  p.Nr = Steps / g;
  if (p.Nr == 1) {
    p.Kr = 2;
    p.Nr = 2;
  }
  p.Mr = p.Nr - p.Kr;
  Plan = p;
  return true;
}

bool KernelSetAvailable(TFadeKernelSet Set) {
  switch (Set) {
    case TFadeKernelSet::Reference:
    case TFadeKernelSet::Scalar:
      return true;
    case TFadeKernelSet::Sse2:
#if defined(__x86_64__) || defined(__SSE2__)
      return true;
#else
      return false;
#endif
    case TFadeKernelSet::Avx2:
      return ProcessorHasAvx2();
    case TFadeKernelSet::Avx512:
      return ProcessorHasAvx2() && ProcessorHasAvx512();
  }
  return false;
}

TFadeKernelSet ChosenKernelSet() {
  // Read once: the choice must not change in the middle of a running fade.
  static const TFadeKernelSet chosen = [] {
    if (FastPathsSwitchedOff()) return TFadeKernelSet::Reference;
    if (KernelSetAvailable(TFadeKernelSet::Avx512)) return TFadeKernelSet::Avx512;
    if (KernelSetAvailable(TFadeKernelSet::Avx2)) return TFadeKernelSet::Avx2;
    if (KernelSetAvailable(TFadeKernelSet::Sse2)) return TFadeKernelSet::Sse2;
    return TFadeKernelSet::Scalar;
  }();
  return chosen;
}

namespace {

void ComposeRowsWith(TFadeKernelSet Set, TBitmap& Frame, const TBitmap& Source, const TBitmap& Target, TLuFadeFx Fx,
                     TLuDirection Direction, std::int32_t Step, std::int32_t Steps, std::int32_t FirstRow,
                     std::int32_t RowCount) {
  if (!KernelSetAvailable(Set)) return;
  if (Frame.PixelFormat() != pf24bit || Source.PixelFormat() != pf24bit || Target.PixelFormat() != pf24bit) return;
  if (Direction != edForward && Direction != edReverse) return;
  TFadePlan plan;
  if (!MakePlan(Fx, Step, Steps, plan)) return;

  const TBitmap& a = Direction == edForward ? Source : Target;
  const TBitmap& b = Direction == edForward ? Target : Source;
  const std::int32_t width = std::min({Frame.Width(), a.Width(), b.Width()});
  const std::int32_t rows = std::min({Frame.Height(), a.Height(), b.Height()});
  // Each row is composed from the same rows of A and B alone, so a band of rows gives the bytes
  // the whole frame has there.
  const std::int64_t first = std::max(FirstRow, 0);
  const std::int64_t end = std::min<std::int64_t>(std::int64_t{FirstRow} + RowCount, rows);
  if (width <= 0 || end <= first) return;

  TFadeRows r;
  r.A = a.Bits() + first * a.Stride();
  r.B = b.Bits() + first * b.Stride();
  r.F = Frame.Bits() + first * Frame.Stride();
  r.StrideA = a.Stride();
  r.StrideB = b.Stride();
  r.StrideF = Frame.Stride();
  r.Rows = static_cast<std::int32_t>(end - first);
  r.RowBytes = static_cast<std::size_t>(width) * 3;

  switch (Set) {
    case TFadeKernelSet::Reference:
      ComposeRowsReference(plan, r);
      return;
    case TFadeKernelSet::Scalar:
      ComposeRowsScalar(plan, r);
      return;
    case TFadeKernelSet::Sse2:
      if (!ComposeRowsSse2(plan, r)) ComposeRowsScalar(plan, r);
      return;
    case TFadeKernelSet::Avx2:
      if (!ComposeRowsAvx2(plan, r)) ComposeRowsScalar(plan, r);
      return;
    case TFadeKernelSet::Avx512:
      if (!ComposeRowsAvx512(plan, r) && !ComposeRowsAvx2(plan, r)) ComposeRowsScalar(plan, r);
      return;
  }
}

}  // namespace

void ComposeFadeFrameWith(TFadeKernelSet Set, TBitmap& Frame, const TBitmap& Source, const TBitmap& Target,
                          TLuFadeFx Fx, TLuDirection Direction, std::int32_t Step, std::int32_t Steps) {
  ComposeRowsWith(Set, Frame, Source, Target, Fx, Direction, Step, Steps, 0, Frame.Height());
}

}  // namespace fadeframe

void ComposeFadeFrame(TBitmap& Frame, const TBitmap& Source, const TBitmap& Target, TLuFadeFx Fx,
                      TLuDirection Direction, std::int32_t Step, std::int32_t Steps) {
  fadeframe::ComposeFadeFrameWith(fadeframe::ChosenKernelSet(), Frame, Source, Target, Fx, Direction, Step, Steps);
}

void ComposeFadeFrameRows(TBitmap& Frame, const TBitmap& Source, const TBitmap& Target, TLuFadeFx Fx,
                          TLuDirection Direction, std::int32_t Step, std::int32_t Steps, std::int32_t FirstRow,
                          std::int32_t RowCount) {
  fadeframe::ComposeRowsWith(fadeframe::ChosenKernelSet(), Frame, Source, Target, Fx, Direction, Step, Steps,
                             FirstRow, RowCount);
}

}  // namespace lu
