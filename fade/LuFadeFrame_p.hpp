#pragma once
// Inside the frame composer: the per-frame plan, the rows it runs over, and the kernel sets.
//
// A kernel set composes every row of a TFadeRows by one TFadePlan. The reference set applies
// the formulas one pixel at a time in 64-bit arithmetic (the 32-bit results wherever those do not
// overflow); the others must give the very same bytes, faster.
#include <cstddef>
#include <cstdint>

#include "platform/graphics/Bitmap.hpp"
#include "types/LuTypes.hpp"
#include "platform/core/Visibility.hpp"

LUMIRA_INTERNAL_BEGIN
namespace lu::fadeframe {

struct TFadePlan {
  TLuFadeFx Fx = efxfTween;
  // The step, the steps and the steps left, as given.
  std::int64_t K = 1;
  std::int64_t N = 1;
  std::int64_t M = 0;
  // The effect's per-step constant (0 for the effects without one).
  std::int32_t D = 0;
  // K/N in lowest terms, which leaves every blend (x*M + y*K) div N unchanged. 1/1 is kept as
  // 2/2 so that every divisor a kernel meets is at least 2.
  std::int32_t Kr = 2;
  std::int32_t Nr = 2;
  std::int32_t Mr = 0;
};

// Decides what one call composes. False when nothing is to be written: a step outside 1..Steps,
// an effect the type does not have, or efxfInvert at its last step.
bool MakePlan(TLuFadeFx Fx, std::int32_t Step, std::int32_t Steps, TFadePlan& Plan);

// Row-addressed pixel bytes of A, B and the frame; RowBytes is 3 * the narrowest width.
struct TFadeRows {
  const std::uint8_t* A = nullptr;
  const std::uint8_t* B = nullptr;
  std::uint8_t* F = nullptr;
  std::ptrdiff_t StrideA = 0;
  std::ptrdiff_t StrideB = 0;
  std::ptrdiff_t StrideF = 0;
  std::int32_t Rows = 0;
  std::size_t RowBytes = 0;
};

// Whether the sets wider than SSE2 are built. Not on Windows: GCC there does not align the 32-
// and 64-byte vectors it spills to the stack, and the aligned moves of its own spill code would
// fault; the SSE2 kernels serve Windows.
#if defined(__x86_64__) && !defined(_WIN32)
#define LUMIRA_FADE_WIDE_SETS 1
#else
#define LUMIRA_FADE_WIDE_SETS 0
#endif

// Avx512 composes efxfGreyscale only (with F, BW, VL and VBMI); it hands every other effect to
// Avx2.
enum class TFadeKernelSet : std::uint8_t { Reference, Scalar, Sse2, Avx2, Avx512 };

// Whether this build and this processor can run the set.
bool KernelSetAvailable(TFadeKernelSet Set);
// What ComposeFadeFrame uses: the reference when LUMIRA_NO_FAST_PATHS=1 was set at the first
// call, else the widest set the processor runs.
TFadeKernelSet ChosenKernelSet();

void ComposeRowsReference(const TFadePlan& Plan, const TFadeRows& Rows);
void ComposeRowsScalar(const TFadePlan& Plan, const TFadeRows& Rows);
// The vector sets return false, having written nothing, when they have no exact blend for the
// plan's step count; the caller then falls back to the scalar set.
bool ComposeRowsSse2(const TFadePlan& Plan, const TFadeRows& Rows);
bool ComposeRowsAvx2(const TFadePlan& Plan, const TFadeRows& Rows);
bool ComposeRowsAvx512(const TFadePlan& Plan, const TFadeRows& Rows);

// ComposeFadeFrame through one given set; an unavailable set writes nothing.
void ComposeFadeFrameWith(TFadeKernelSet Set, TBitmap& Frame, const TBitmap& Source, const TBitmap& Target,
                          TLuFadeFx Fx, TLuDirection Direction, std::int32_t Step, std::int32_t Steps);

}  // namespace lu::fadeframe

LUMIRA_INTERNAL_END
