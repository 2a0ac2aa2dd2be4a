// The effects 32 bytes at a time with AVX2. This file alone is compiled for AVX2 (by the
// target pragma below, so the rest of the library keeps running on any x86-64); it is entered
// only after the processor was seen to have AVX2.
#include "fade/LuFadeFrame_p.hpp"

// Not on Windows (LUMIRA_FADE_WIDE_SETS says why).
#if LUMIRA_FADE_WIDE_SETS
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

#include "fade/LuFadeByteBlends_p.hpp"
#include "fade/LuFadeFrameKernels_p.hpp"

namespace lu::fadeframe {

namespace {

// 32 bytes as 32 16-bit lanes in two vectors, as interleaving with zeros leaves them: Lo holds
// bytes 0..7 and 16..23, Hi bytes 8..15 and 24..31, and the pack that stores them puts every byte
// back in its place. Widening and narrowing thus cost no lane-crossing shuffles. Lanes are out of
// byte order, which the effects never see: they treat every lane by the same rule, and their
// per-channel patterns are laid out by LoadLanes in the same order as Load lays out the bytes.
struct TAvx2Pair {
  struct V {
    __m256i Lo, Hi;
  };
  using Shift = __m128i;
  static constexpr int L = 32;
  static V Load(const std::uint8_t* p) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)), zero = _mm256_setzero_si256();
    return {_mm256_unpacklo_epi8(v, zero), _mm256_unpackhi_epi8(v, zero)};
  }
  static void Store(std::uint8_t* p, V v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), _mm256_packus_epi16(v.Lo, v.Hi)); }
  static V Set1(int v) {
    const __m256i s = _mm256_set1_epi16(static_cast<short>(v));
    return {s, s};
  }
  // p[i] is the lane of byte i.
  static V LoadLanes(const std::int16_t* p) {
    alignas(32) std::int16_t lo[16], hi[16];
    for (int j = 0; j < 16; ++j) {
      const int quarter = j < 8 ? 0 : 16;
      lo[j] = p[quarter + j % 8];
      hi[j] = p[quarter + 8 + j % 8];
    }
    return {_mm256_load_si256(reinterpret_cast<const __m256i*>(lo)), _mm256_load_si256(reinterpret_cast<const __m256i*>(hi))};
  }
  static Shift ShiftCount(int n) { return _mm_cvtsi32_si128(n); }
  static V Add(V a, V b) { return {_mm256_add_epi16(a.Lo, b.Lo), _mm256_add_epi16(a.Hi, b.Hi)}; }
  static V Sub(V a, V b) { return {_mm256_sub_epi16(a.Lo, b.Lo), _mm256_sub_epi16(a.Hi, b.Hi)}; }
  static V Mullo(V a, V b) { return {_mm256_mullo_epi16(a.Lo, b.Lo), _mm256_mullo_epi16(a.Hi, b.Hi)}; }
  static V MulHiU16(V a, V b) { return {_mm256_mulhi_epu16(a.Lo, b.Lo), _mm256_mulhi_epu16(a.Hi, b.Hi)}; }
  static V MulHiS16(V a, V b) { return {_mm256_mulhi_epi16(a.Lo, b.Lo), _mm256_mulhi_epi16(a.Hi, b.Hi)}; }
  static V And(V a, V b) { return {_mm256_and_si256(a.Lo, b.Lo), _mm256_and_si256(a.Hi, b.Hi)}; }
  static V Or(V a, V b) { return {_mm256_or_si256(a.Lo, b.Lo), _mm256_or_si256(a.Hi, b.Hi)}; }
  static V Min(V a, V b) { return {_mm256_min_epi16(a.Lo, b.Lo), _mm256_min_epi16(a.Hi, b.Hi)}; }
  static V Max(V a, V b) { return {_mm256_max_epi16(a.Lo, b.Lo), _mm256_max_epi16(a.Hi, b.Hi)}; }
  static V Srl(V a, Shift s) { return {_mm256_srl_epi16(a.Lo, s), _mm256_srl_epi16(a.Hi, s)}; }
  static V Srl1(V a) { return {_mm256_srli_epi16(a.Lo, 1), _mm256_srli_epi16(a.Hi, 1)}; }
  static V Srl7(V a) { return {_mm256_srli_epi16(a.Lo, 7), _mm256_srli_epi16(a.Hi, 7)}; }
  // Neighbouring bytes load in the same lane order, so the weights by place in the pixel hold.
  using PixelDot = TPixelDotByNeighbours<TAvx2Pair>;
};

// The colour effects are saturating byte arithmetic throughout, so they run on whole bytes, 32 at
// a time, instead of widening to 16-bit lanes.
struct TAvx2Bytes {
  using V = __m256i;
  using Shift = __m128i;
  static constexpr int L = 32;
  static V Load(const std::uint8_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
  static void Store(std::uint8_t* p, V v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
  // The operations of the byte blends (LuFadeByteBlends_p.hpp).
  static V Set16(int v) { return _mm256_set1_epi16(static_cast<short>(v)); }
  static Shift ShiftCount(int n) { return _mm_cvtsi32_si128(n); }
  static V UnpackLo8(V a, V b) { return _mm256_unpacklo_epi8(a, b); }
  static V UnpackHi8(V a, V b) { return _mm256_unpackhi_epi8(a, b); }
  static V MulAddBytes(V u8, V s8) { return _mm256_maddubs_epi16(u8, s8); }
  static V MulHiU16(V a, V b) { return _mm256_mulhi_epu16(a, b); }
  static V MulHiS16(V a, V b) { return _mm256_mulhi_epi16(a, b); }
  static V Srl16(V a, Shift s) { return _mm256_srl_epi16(a, s); }
  static V PackUs16(V a, V b) { return _mm256_packus_epi16(a, b); }
  static V PackS16(V a, V b) { return _mm256_packs_epi16(a, b); }
  static V Add8(V a, V b) { return _mm256_add_epi8(a, b); }
  static V Add16(V a, V b) { return _mm256_add_epi16(a, b); }
  static V Sub16(V a, V b) { return _mm256_sub_epi16(a, b); }
  static V Or(V a, V b) { return _mm256_or_si256(a, b); }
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

// ---- efxfGreyscale on whole bytes -------------------------------------------------------------
// Shuffle indices of TAvx2GreyOfPixels.
struct TGreyTables {
  std::int8_t Lanes[32];
  std::int8_t Spread[3][32];
};

// Quads (of four pixels) that vector J of a block spreads from: kGreyQuads[J][operand][half],
// the first merged operand (its grey in byte 0 of a lane) and the second (byte 2).
constexpr int kGreyQuads[3][2][2] = {{{0, 1}, {1, 2}}, {{2, 4}, {3, 5}}, {{5, 6}, {6, 7}}};

constexpr TGreyTables MakeGreyTables() {
  TGreyTables t{};
  for (int h = 0; h < 2; ++h)
    for (int d = 0; d < 4; ++d)
      for (int c = 0; c < 4; ++c)
        t.Lanes[16 * h + 4 * d + c] = static_cast<std::int8_t>(c == 3 ? -128 : (h == 0 ? 4 : 0) + 3 * d + c);
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 32; ++i) {
      const int h = i / 16, pixel = (32 * j + i) / 3;
      const int operand = pixel / 4 == kGreyQuads[j][0][h] ? 0 : 1;
      t.Spread[j][i] = static_cast<std::int8_t>(4 * (pixel % 4) + 2 * operand);
    }
  return t;
}
alignas(32) constexpr TGreyTables kGreyTables = MakeGreyTables();

// The grey of each pixel is found once, for eight pixels at a time: a shuffle gives every pixel a
// 32-bit lane of its own (blue, green, red, 0), a multiply-add of bytes weighs the pairs to
// (4*B + 2*G, 3*R), and one of 16-bit words adds the two and multiplies by 7282, which leaves
// (4*B + 2*G + 3*R) div 9 in byte 2 of the lane (n * 7282 >> 16 == n div 9 for n <= 9 * 255, and
// the product stays below 2^24, so byte 3 is 0).
//
// A shuffle only reaches within 128-bit halves, and a half holds four such pixels while a half
// of output bytes touches six, so each half of output is spread from two halves of grey lanes put
// side by side: the 32 pixels of a block are four grey vectors, whose eight halves (quads of four
// pixels) are regrouped by lane permutes, merged in pairs (one shifted down by 16 bits, so that
// the two greys of a merged lane sit in bytes 0 and 2) and then spread to the bytes of each
// pixel by one shuffle.
struct TAvx2GreyOfPixels {
  // The grey vector of pixels 8i..8i+7 is loaded from 4 bytes before them, so that its low half
  // holds pixels 8i..8i+3 from byte 4 on and its high half pixels 8i+4..8i+7 from byte 0 on.
  static constexpr int LeftMargin = 4, RightMargin = 4;
  __m256i Lanes, Weights, Ninth;
  __m256i Spread[3];
  TAvx2GreyOfPixels()
      : Lanes(_mm256_load_si256(reinterpret_cast<const __m256i*>(kGreyTables.Lanes))),
        Weights(_mm256_set1_epi32(4 | (2 << 8) | (3 << 16))), Ninth(_mm256_set1_epi16(7282)),
        Spread{_mm256_load_si256(reinterpret_cast<const __m256i*>(kGreyTables.Spread[0])),
               _mm256_load_si256(reinterpret_cast<const __m256i*>(kGreyTables.Spread[1])),
               _mm256_load_si256(reinterpret_cast<const __m256i*>(kGreyTables.Spread[2]))} {}
  // The grey of every byte's pixel for vectors First..2 of the block at b (vector J needs grey
  // vectors J and J + 1).
  template <int First>
  [[gnu::always_inline]] void Of(const std::uint8_t* b, __m256i (&Grey)[3]) const {
    __m256i q[4];
    for (int i = First; i < 4; ++i) {
      const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + 24 * i - 4));
      q[i] = _mm256_madd_epi16(_mm256_maddubs_epi16(_mm256_shuffle_epi8(v, Lanes), Weights), Ninth);
    }
    for (int j = First; j < 3; ++j) {
      __m256i first, second;
      if (j == 0) {
        first = q[0];
        second = _mm256_permute2x128_si256(q[0], q[1], 0x21);
      } else if (j == 1) {
        first = _mm256_permute2x128_si256(q[1], q[2], 0x20);
        second = _mm256_permute2x128_si256(q[1], q[2], 0x31);
      } else {
        first = _mm256_permute2x128_si256(q[2], q[3], 0x21);
        second = q[3];
      }
      const __m256i merged = _mm256_blend_epi16(_mm256_srli_epi32(first, 16), second, 0xAA);
      Grey[j] = _mm256_shuffle_epi8(merged, Spread[j]);
    }
  }
};

// ---- the other effects on whole bytes ----------------------------------------------------------
template <class Blend>
using TAvx2GreyBytes = TGreyBytes<TAvx2Bytes, TAvx2GreyOfPixels, Blend>;

// Byte vectors with their top bit as 0 or 1.
inline __m256i TopBit(__m256i v) { return _mm256_and_si256(_mm256_srli_epi16(v, 7), _mm256_set1_epi8(1)); }

// The effects of at most two blends whose inputs are whole bytes; min(v + d, 255) and
// max(v - d, 0) are the saturating byte sums.
template <class Blend>
struct TBlendBytesBase {
  static constexpr int LeftMargin = 0, RightMargin = 0;
  Blend Bl;
  __m256i D;
  TBlendBytesBase(const TFadePlan& P, const Blend& B) : Bl(B), D(_mm256_set1_epi8(static_cast<char>(P.D))) {}
};

template <class Blend>
struct TTweenBytes : TBlendBytesBase<Blend> {
  using TBlendBytesBase<Blend>::TBlendBytesBase;
  template <int J>
  __m256i Vector(const std::uint8_t* a, const std::uint8_t* b) const {
    return this->Bl.One(TAvx2Bytes::Load(a), TAvx2Bytes::Load(b));
  }
};

template <class Blend>
struct TTweenFadeBytes : TBlendBytesBase<Blend> {
  using TBlendBytesBase<Blend>::TBlendBytesBase;
  template <int J>
  __m256i Vector(const std::uint8_t* a, const std::uint8_t* b) const {
    const __m256i vb = TAvx2Bytes::Load(b);
    return this->Bl.Two(TAvx2Bytes::Load(a), TopBit(vb), vb);
  }
};

template <class Blend>
struct TFade1Bytes : TBlendBytesBase<Blend> {
  using TBlendBytesBase<Blend>::TBlendBytesBase;
  template <int J>
  __m256i Vector(const std::uint8_t* a, const std::uint8_t*) const {
    const __m256i va = TAvx2Bytes::Load(a);
    return this->Bl.Two(_mm256_adds_epu8(va, this->D), TopBit(va), va);
  }
};

// efxfFade2 and efxfBuild.
template <class Blend>
struct TFadeFromBlackBytes : TBlendBytesBase<Blend> {
  using TBlendBytesBase<Blend>::TBlendBytesBase;
  template <int J>
  __m256i Vector(const std::uint8_t* a, const std::uint8_t*) const {
    return this->Bl.One(_mm256_setzero_si256(), TAvx2Bytes::Load(a));
  }
};

template <class Blend>
struct TFlashBytes : TBlendBytesBase<Blend> {
  using TBlendBytesBase<Blend>::TBlendBytesBase;
  template <int J>
  __m256i Vector(const std::uint8_t* a, const std::uint8_t* b) const {
    return this->Bl.One(_mm256_adds_epu8(TAvx2Bytes::Load(a), this->D), _mm256_subs_epu8(TAvx2Bytes::Load(b), this->D));
  }
};

// Each byte kernel in a function of its own, everything it calls inlined, as RunEffect.
template <template <class> class Effect, class Blend>
[[gnu::noinline, gnu::flatten]] void RunBlendBytes(const TFadePlan& P, const TFadeRows& Rows, const Blend& Bl) {
  RunRows<TAvx2Bytes>(Effect<Blend>(P, Bl), Rows);
}

// False for the effects without a byte kernel.
template <class Blend>
bool RunEffectBytes(const TFadePlan& P, const TFadeRows& Rows, const Blend& Bl) {
  switch (P.Fx) {
    case efxfTween: RunBlendBytes<TTweenBytes>(P, Rows, Bl); return true;
    case efxfTweenFade: RunBlendBytes<TTweenFadeBytes>(P, Rows, Bl); return true;
    case efxfFade1: RunBlendBytes<TFade1Bytes>(P, Rows, Bl); return true;
    case efxfFade2:
    case efxfBuild: RunBlendBytes<TFadeFromBlackBytes>(P, Rows, Bl); return true;
    case efxfGreyscale: RunBlendBytes<TAvx2GreyBytes>(P, Rows, Bl); return true;
    case efxfFlash: RunBlendBytes<TFlashBytes>(P, Rows, Bl); return true;
    default: return false;
  }
}

// False where the effect has no byte kernel or neither byte blend is exact (reduced step counts
// 129..255); the kernels on 16-bit lanes compose those.
bool ComposeRowsBytes(const TFadePlan& P, const TFadeRows& Rows) {
  // Fading from black is one multiply-high of the image itself, which needs no differences.
  TFareyWeight farey;
  if ((P.Fx == efxfFade2 || P.Fx == efxfBuild) && FindFareyWeight(P, farey)) return false;
  return WithBytesBlend<TAvx2Bytes>(P, [&](const auto& Bl) { return RunEffectBytes(P, Rows, Bl); });
}

// Each byte kernel in a function of its own, everything it calls inlined, as RunEffect.
template <class Effect>
[[gnu::noinline, gnu::flatten]] void RunBytes(const TFadePlan& Plan, const TFadeRows& Rows) {
  RunRows<TAvx2Bytes>(Effect(Plan), Rows);
}

}  // namespace

bool ComposeRowsAvx2(const TFadePlan& Plan, const TFadeRows& Rows) {
  if (Plan.Fx == efxfColour1) {
    RunBytes<TColour1Bytes>(Plan, Rows);
    return true;
  }
  if (Plan.Fx == efxfColour2) {
    RunBytes<TColour2Bytes>(Plan, Rows);
    return true;
  }
  if (ComposeRowsBytes(Plan, Rows)) return true;
  return ComposeRowsVector<TAvx2Pair>(Plan, Rows);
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
