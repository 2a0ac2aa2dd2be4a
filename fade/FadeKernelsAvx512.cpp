// efxfGreyscale 64 bytes at a time with AVX-512 (F, BW, VL and VBMI): the AVX2 set's byte kernel
// at twice the width, on processors that run 512-bit vectors at full speed. The other effects
// gain too little from it to be worth a kernel of their own here, and go to the AVX2 set. Like
// that set, this file alone is compiled for its instructions, and entered only after the
// processor and the system were seen to support them.
#include "fade/LuFadeFrame_p.hpp"

#if LUMIRA_FADE_WIDE_SETS
#include <immintrin.h>

#include <cstddef>
#include <cstdint>

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2,avx512f,avx512bw,avx512vl,avx512vbmi"))), apply_to = function)
#elif defined(__GNUC__)
#pragma GCC push_options
#pragma GCC target("avx2,avx512f,avx512bw,avx512vl,avx512vbmi")
#endif

#include "fade/LuFadeByteBlends_p.hpp"
#include "fade/LuFadeFrameKernels_p.hpp"

namespace lu::fadeframe {

namespace {

struct TAvx512Bytes {
  using V = __m512i;
  using Shift = __m128i;
  static constexpr int L = 64;
  static V Load(const std::uint8_t* p) { return _mm512_loadu_si512(p); }
  static void Store(std::uint8_t* p, V v) { _mm512_storeu_si512(p, v); }
  static V Set16(int v) { return _mm512_set1_epi16(static_cast<short>(v)); }
  static Shift ShiftCount(int n) { return _mm_cvtsi32_si128(n); }
  static V UnpackLo8(V a, V b) { return _mm512_unpacklo_epi8(a, b); }
  static V UnpackHi8(V a, V b) { return _mm512_unpackhi_epi8(a, b); }
  static V MulAddBytes(V u8, V s8) { return _mm512_maddubs_epi16(u8, s8); }
  static V MulHiU16(V a, V b) { return _mm512_mulhi_epu16(a, b); }
  static V MulHiS16(V a, V b) { return _mm512_mulhi_epi16(a, b); }
  static V Srl16(V a, Shift s) { return _mm512_srl_epi16(a, s); }
  static V PackUs16(V a, V b) { return _mm512_packus_epi16(a, b); }
  static V PackS16(V a, V b) { return _mm512_packs_epi16(a, b); }
  static V Add8(V a, V b) { return _mm512_add_epi8(a, b); }
  static V Add16(V a, V b) { return _mm512_add_epi16(a, b); }
  static V Sub16(V a, V b) { return _mm512_sub_epi16(a, b); }
  static V Or(V a, V b) { return _mm512_or_si512(a, b); }
};

// A block is 64 pixels, whose greys come as four vectors of 16 pixels each, one 32-bit lane per
// pixel. Grey vector i is loaded from kGreyLoad[i] bytes into the block, which keeps every load
// inside the block (the last vector's pixels start 16 bytes into its load).
constexpr int kGreyLoad[4] = {0, 48, 96, 128};

struct TGreyTables512 {
  std::uint8_t Lanes[2][64];  // for loads at a pixel / 16 bytes before one
  std::uint8_t Spread[3][64];
};

constexpr TGreyTables512 MakeGreyTables512() {
  TGreyTables512 t{};
  for (int skip = 0; skip < 2; ++skip)
    for (int d = 0; d < 16; ++d)
      for (int c = 0; c < 4; ++c)  // the fourth byte of a lane gets weight 0 whatever it holds
        t.Lanes[skip][4 * d + c] = static_cast<std::uint8_t>(c == 3 ? 0 : 16 * skip + 3 * d + c);
  // Output vector J's bytes belong to pixels of grey vectors J and J + 1, the first and second
  // operand of a two-vector byte permute; a grey sits in byte 2 of its pixel's lane.
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 64; ++i) {
      const int pixel = (64 * j + i) / 3;
      t.Spread[j][i] = static_cast<std::uint8_t>((pixel / 16 == j ? 0 : 64) + 4 * (pixel % 16) + 2);
    }
  return t;
}
alignas(64) constexpr TGreyTables512 kGreyTables512 = MakeGreyTables512();

// The grey of each pixel once, as in the AVX2 set: a byte permute gives every pixel a 32-bit lane
// (blue, green, red, any), a multiply-add of bytes weighs the pairs to (4*B + 2*G, 3*R + 0), and
// one of 16-bit words adds the two and multiplies by 7282, leaving (4*B + 2*G + 3*R) div 9 in
// byte 2 of the lane (n * 7282 >> 16 == n div 9 for n <= 9 * 255; the product stays below 2^24).
// Byte permutes reach across the whole vector, so one of two sources spreads the greys to the
// bytes of each output vector.
struct TAvx512GreyOfPixels {
  static constexpr int LeftMargin = 0, RightMargin = 0;
  __m512i Lanes, LanesSkip, Weights, Ninth;
  __m512i Spread[3];
  TAvx512GreyOfPixels()
      : Lanes(_mm512_load_si512(kGreyTables512.Lanes[0])), LanesSkip(_mm512_load_si512(kGreyTables512.Lanes[1])),
        Weights(_mm512_set1_epi32(4 | (2 << 8) | (3 << 16))), Ninth(_mm512_set1_epi16(7282)),
        Spread{_mm512_load_si512(kGreyTables512.Spread[0]), _mm512_load_si512(kGreyTables512.Spread[1]),
               _mm512_load_si512(kGreyTables512.Spread[2])} {}
  // The grey of every byte's pixel for vectors First..2 of the block at b.
  template <int First>
  [[gnu::always_inline]] void Of(const std::uint8_t* b, __m512i (&Grey)[3]) const {
    __m512i q[4];
    for (int i = First; i < 4; ++i) {
      // Zero-masked by an all-ones mask, which is the plain permute: GCC 12's own plain form
      // starts from an undefined vector that its warnings take for uninitialised.
      const __m512i lanes =
          _mm512_maskz_permutexvar_epi8(~__mmask64{0}, i == 3 ? LanesSkip : Lanes, _mm512_loadu_si512(b + kGreyLoad[i]));
      q[i] = _mm512_madd_epi16(_mm512_maddubs_epi16(lanes, Weights), Ninth);
    }
    for (int j = First; j < 3; ++j) Grey[j] = _mm512_permutex2var_epi8(q[j], Spread[j], q[j + 1]);
  }
};

template <class Blend>
using TAvx512GreyBytes = TGreyBytes<TAvx512Bytes, TAvx512GreyOfPixels, Blend>;

// In a function of its own, everything it calls inlined, as RunEffect.
template <class Blend>
[[gnu::noinline, gnu::flatten]] bool RunGreyBytes(const TFadePlan& P, const TFadeRows& Rows, const Blend& Bl) {
  RunRows<TAvx512Bytes>(TAvx512GreyBytes<Blend>(P, Bl), Rows);
  return true;
}

}  // namespace

bool ComposeRowsAvx512(const TFadePlan& Plan, const TFadeRows& Rows) {
  if (Plan.Fx != efxfGreyscale) return false;
  return WithBytesBlend<TAvx512Bytes>(Plan, [&](const auto& Bl) { return RunGreyBytes(Plan, Rows, Bl); });
}

}  // namespace lu::fadeframe

#if defined(__clang__)
#pragma clang attribute pop
#elif defined(__GNUC__)
#pragma GCC pop_options
#endif

#else

namespace lu::fadeframe {
bool ComposeRowsAvx512(const TFadePlan&, const TFadeRows&) { return false; }
}  // namespace lu::fadeframe

#endif
