// The effects sixteen bytes at a time with AVX2. This file alone is compiled for AVX2 (by the
// target pragma below, so the rest of the library keeps running on any x86-64); it is entered
// only after the processor was seen to have AVX2.
#include "fade/LuFadeFrame_p.hpp"

#if defined(__x86_64__)
#include <immintrin.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#elif defined(__GNUC__)
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

#include "fade/LuFadeFrameKernels_p.hpp"

namespace lu::fadeframe {

namespace {

struct TAvx2 {
  using V = __m256i;
  using Shift = __m128i;
  static constexpr int L = 16;
  static V Load(const std::uint8_t* p) { return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))); }
  static void Store(std::uint8_t* p, V v) {
    // packus works within 128-bit halves; gather the two packed quarters into the low half.
    const V packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(v, v), 0x08);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm256_castsi256_si128(packed));
  }
  static V Set1(int v) { return _mm256_set1_epi16(static_cast<short>(v)); }
  static V LoadLanes(const std::int16_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
  static Shift ShiftCount(int n) { return _mm_cvtsi32_si128(n); }
  static V Add(V a, V b) { return _mm256_add_epi16(a, b); }
  static V Sub(V a, V b) { return _mm256_sub_epi16(a, b); }
  static V Mullo(V a, V b) { return _mm256_mullo_epi16(a, b); }
  static V MulHiU16(V a, V b) { return _mm256_mulhi_epu16(a, b); }
  static V And(V a, V b) { return _mm256_and_si256(a, b); }
  static V Or(V a, V b) { return _mm256_or_si256(a, b); }
  static V Min(V a, V b) { return _mm256_min_epi16(a, b); }
  static V Max(V a, V b) { return _mm256_max_epi16(a, b); }
  static V Srl(V a, Shift s) { return _mm256_srl_epi16(a, s); }
  static V MulHiS16(V a, V b) { return _mm256_mulhi_epi16(a, b); }
  static V Srl1(V a) { return _mm256_srli_epi16(a, 1); }
  static V Srl7(V a) { return _mm256_srli_epi16(a, 7); }
};

}  // namespace

bool ComposeRowsAvx2(const TFadePlan& Plan, const TFadeRows& Rows) { return ComposeRowsVector<TAvx2>(Plan, Rows); }

}  // namespace lu::fadeframe

#if defined(__clang__)
#pragma clang attribute pop
#elif defined(__GNUC__)
#pragma GCC pop_options
#endif

#else

namespace lu::fadeframe {
bool ComposeRowsAvx2(const TFadePlan&, const TFadeRows&) { return false; }
}  // namespace lu::fadeframe

#endif
