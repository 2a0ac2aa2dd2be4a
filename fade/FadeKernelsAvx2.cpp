// The effects sixteen bytes at a time with AVX2. This file alone is compiled for AVX2 (by the
// target pragma below, so the rest of the library keeps running on any x86-64); it is entered
// only after the processor was seen to have AVX2.
#include "fade/LuFadeFrame_p.hpp"

// Not on Windows: GCC there does not align the 32-byte vectors it spills to the stack, and the
// aligned moves of its own spill code would fault; the SSE2 kernels serve Windows.
#if defined(__x86_64__) && !defined(_WIN32)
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

// The colour effects are saturating byte arithmetic throughout, so they run on whole bytes, 32 at
// a time, instead of widening to 16-bit lanes.
struct TAvx2Bytes {
  using V = __m256i;
  static constexpr int L = 32;
  static V Load(const std::uint8_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
  static void Store(std::uint8_t* p, V v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
};

// All-ones in the bytes of vector J of a block that hold channel Channel (a block starts with a
// pixel).
inline __m256i ChannelMask(int J, int Channel) {
  alignas(32) std::uint8_t bytes[32];
  for (int i = 0; i < 32; ++i) bytes[i] = (32 * J + i) % 3 == Channel ? 0xFF : 0;
  return _mm256_load_si256(reinterpret_cast<const __m256i*>(bytes));
}

struct TColourBytesBase {
  __m256i D;
  __m256i Blue[3], Green[3];
  explicit TColourBytesBase(const TFadePlan& P) : D(_mm256_set1_epi8(static_cast<char>(P.D))) {
    for (int j = 0; j < 3; ++j) {
      Blue[j] = ChannelMask(j, 0);
      Green[j] = ChannelMask(j, 1);
    }
  }
  // Red everywhere, then blue and green put over their bytes.
  template <int J>
  __m256i Merge(__m256i BlueV, __m256i GreenV, __m256i RedV) const {
    return _mm256_blendv_epi8(_mm256_blendv_epi8(RedV, BlueV, Blue[J]), GreenV, Green[J]);
  }
};

// blue = ClampToByte(A_2 + B_2 - d), green = min(A_1 + d, 255), red = max(B_2 - d, 0). The blue
// sum is taken without leaving bytes: of B_2 - d and d - B_2 at most one is above 0, so
// A_2 + max(B_2 - d, 0) saturating at 255, less max(d - B_2, 0) saturating at 0, is the clamp.
struct TColour1Bytes : TColourBytesBase {
  static constexpr int LeftMargin = 0, RightMargin = 2;  // blue reads the red bytes two on
  using TColourBytesBase::TColourBytesBase;
  template <int J>
  __m256i Vector(const std::uint8_t* a, const std::uint8_t* b) const {
    const __m256i a2 = TAvx2Bytes::Load(a + 2), b2 = TAvx2Bytes::Load(b + 2);
    const __m256i blue = _mm256_subs_epu8(_mm256_adds_epu8(a2, _mm256_subs_epu8(b2, D)), _mm256_subs_epu8(D, b2));
    const __m256i green = _mm256_adds_epu8(TAvx2Bytes::Load(a), D);
    const __m256i red = _mm256_subs_epu8(TAvx2Bytes::Load(b), D);
    return Merge<J>(blue, green, red);
  }
};

// blue = max(A_0 - d, 0), green = min(B_1 + d, 255), red = max(B_2 - d, 0).
struct TColour2Bytes : TColourBytesBase {
  static constexpr int LeftMargin = 0, RightMargin = 0;
  using TColourBytesBase::TColourBytesBase;
  template <int J>
  __m256i Vector(const std::uint8_t* a, const std::uint8_t* b) const {
    const __m256i vb = TAvx2Bytes::Load(b);
    return Merge<J>(_mm256_subs_epu8(TAvx2Bytes::Load(a), D), _mm256_adds_epu8(vb, D), _mm256_subs_epu8(vb, D));
  }
};

}  // namespace

bool ComposeRowsAvx2(const TFadePlan& Plan, const TFadeRows& Rows) {
  if (Plan.Fx == efxfColour1) {
    RunRows<TAvx2Bytes>(TColour1Bytes(Plan), Rows);
    return true;
  }
  if (Plan.Fx == efxfColour2) {
    RunRows<TAvx2Bytes>(TColour2Bytes(Plan), Rows);
    return true;
  }
  return ComposeRowsVector<TAvx2>(Plan, Rows);
}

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
