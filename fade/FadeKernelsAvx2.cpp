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

// The weighted sum of a byte's pixel (see TPixelDotByNeighbours) from two shuffles of the bytes
// around the vector: each 16-bit lane takes its pixel's blue and green as one byte pair and its
// red with a zero as another, and a multiply-add of unsigned bytes by signed ones weighs and adds
// each pair. Weights must be 0..127.
struct TAvx2PixelDot {
  static constexpr int LeftMargin = 2, RightMargin = 2;
  // The low half's lanes are the bytes p..p+7 with pixels within p-2..p+9; the high half's are
  // p+8..p+15 with pixels within p+6..p+17; each half shuffles the 16 bytes from its start.
  static constexpr int kHalfStart[2] = {-2, 2};
  __m256i BlueGreen[3], RedZero[3];  // shuffle indices for vector J of a block
  __m256i WeightsBlueGreen, WeightsRed;
  TAvx2PixelDot(int WB, int WG, int WR) {
    for (int j = 0; j < 3; ++j) {
      alignas(32) std::int8_t bg[32], r0[32];
      for (int h = 0; h < 2; ++h) {
        for (int i = 0; i < 8; ++i) {
          const int channel = (16 * j + 8 * h + i) % 3;  // a block starts with a pixel
          const int pixel = 8 * h + i - channel - kHalfStart[h];
          bg[16 * h + 2 * i] = static_cast<std::int8_t>(pixel);
          bg[16 * h + 2 * i + 1] = static_cast<std::int8_t>(pixel + 1);
          r0[16 * h + 2 * i] = static_cast<std::int8_t>(pixel + 2);
          r0[16 * h + 2 * i + 1] = static_cast<std::int8_t>(-128);  // a zero byte
        }
      }
      BlueGreen[j] = _mm256_load_si256(reinterpret_cast<const __m256i*>(bg));
      RedZero[j] = _mm256_load_si256(reinterpret_cast<const __m256i*>(r0));
    }
    WeightsBlueGreen = _mm256_set1_epi16(static_cast<short>(WB | (WG << 8)));
    WeightsRed = _mm256_set1_epi16(static_cast<short>(WR));
  }
  template <int J>
  __m256i Of(const std::uint8_t* p) const {
    const __m256i around = _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(p + kHalfStart[1]),
                                               reinterpret_cast<const __m128i*>(p + kHalfStart[0]));
    return _mm256_add_epi16(_mm256_maddubs_epi16(_mm256_shuffle_epi8(around, BlueGreen[J]), WeightsBlueGreen),
                            _mm256_maddubs_epi16(_mm256_shuffle_epi8(around, RedZero[J]), WeightsRed));
  }
};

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
  using PixelDot = TAvx2PixelDot;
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
