#pragma once
// The effects written once over a vector of 16-bit lanes, for every kernel set but the reference.
//
// An instruction set ("Isa") supplies V, a vector of L unsigned 16-bit lanes, loaded from and
// stored to L consecutive bytes. A row is a plain run of 3*W bytes: most effects treat every
// byte alike; those that care which channel a byte is (or read a neighbour of the same pixel)
// carry per-channel constants as patterns: three vectors, one for each of the three vectors of
// a block, since a block of 3 vectors holds L whole pixels but a vector does not.
//
// Everything here has internal linkage on purpose: the vector sets compile this header with
// their own target options, and no instantiation may be shared between them.
//
// Exact division. Every blend is (x*M + y*K) div N with K/N in lowest terms. The narrow blend
// keeps the dividend (at most 255*N <= 65535) in 16 bits and divides with a 16-bit multiply-high
// by a magic number; the wide blend forms it with a 16x16->32 multiply-add and divides with a
// 32x32->64 multiply. A magic R = ceil(2^s / N) with error e = R*N - 2^s gives floor(n*R / 2^s)
// = floor(n / N) for every n <= nmax when e * nmax < 2^s; the finders below insist on that.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fade/LuFadeFrame_p.hpp"

namespace lu::fadeframe {
namespace {

struct TMagic {
  std::uint64_t R = 0;
  int Shift = 0;  // applied after taking the high half (16-bit) or in full (32-bit)
};

// For the 16-bit multiply-high: R < 2^16, result (n*R) >> 16 >> Shift.
bool FindMagic16(std::uint32_t Divisor, std::uint32_t MaxDividend, TMagic& Magic) {
  for (int s = 16; s < 32; ++s) {
    const std::uint64_t two = std::uint64_t{1} << s;
    const std::uint64_t r = (two + Divisor - 1) / Divisor;
    if (r >= 65536) continue;
    if ((r * Divisor - two) * MaxDividend < two) {
      Magic = {r, s - 16};
      return true;
    }
  }
  return false;
}

// For the 32x32->64 multiply: R < 2^32, result (n*R) >> Shift.
bool FindMagic32(std::uint32_t Divisor, std::uint64_t MaxDividend, TMagic& Magic) {
  for (int s = 32; s < 64; ++s) {
    const std::uint64_t two = std::uint64_t{1} << s;
    const std::uint64_t r = (two + Divisor - 1) / Divisor;
    if (r >= (std::uint64_t{1} << 32)) continue;
    if ((r * Divisor - two) * MaxDividend < two) {
      Magic = {r, s};
      return true;
    }
  }
  return false;
}

// Per-channel constants laid out for the three vectors of a block.
template <class Isa>
struct TPattern {
  typename Isa::V v[3];
  TPattern(int Blue, int Green, int Red) {
    const int byChannel[3] = {Blue, Green, Red};
    for (int j = 0; j < 3; ++j) {
      std::int16_t lanes[Isa::L];
      for (int i = 0; i < Isa::L; ++i) lanes[i] = static_cast<std::int16_t>(byChannel[(j * Isa::L + i) % 3]);
      v[j] = Isa::LoadLanes(lanes);
    }
  }
};

// Blend for reduced step counts up to 257.
template <class Isa>
struct TBlendNarrow {
  using V = typename Isa::V;
  V M, K, R;
  typename Isa::Shift S;
  TBlendNarrow(const TFadePlan& P, const TMagic& Magic)
      : M(Isa::Set1(P.Mr)), K(Isa::Set1(P.Kr)), R(Isa::Set1(static_cast<int>(Magic.R))), S(Isa::ShiftCount(Magic.Shift)) {}
  V operator()(V x, V y) const { return Isa::Srl(Isa::MulHiU16(Isa::Add(Isa::Mullo(x, M), Isa::Mullo(y, K)), R), S); }
};

// Blend for reduced step counts up to 32767 (both weights fit a signed 16-bit lane).
template <class Isa>
struct TBlendWide {
  using V = typename Isa::V;
  V MK, R;
  typename Isa::Shift S;
  TBlendWide(const TFadePlan& P, const TMagic& Magic)
      : MK(Isa::Set1Pair(P.Mr, P.Kr)), R(Isa::Set1Wide(Magic.R)), S(Isa::ShiftCount(Magic.Shift)) {}
  V operator()(V x, V y) const { return Isa::MaddDivide(x, y, MK, R, S); }
};

// Blend for any step count, one value at a time: x + floor((y - x) * K / N), since
// x*M + y*K = x*N + (y - x)*K. The 511 quotients are stepped out without a division.
struct TBlendTable {
  std::int16_t Q[511];
  explicit TBlendTable(const TFadePlan& P) {
    const std::int64_t k = P.Kr, n = P.Nr;
    std::int64_t q = 0, r = 0;  // floor(D*k/n) and its remainder, D counting up from 0
    Q[255] = 0;
    for (int d = 1; d <= 255; ++d) {
      r += k;
      if (r >= n) {
        r -= n;
        ++q;
      }
      Q[255 + d] = static_cast<std::int16_t>(q);
      Q[255 - d] = static_cast<std::int16_t>(-(q + (r > 0 ? 1 : 0)));
    }
  }
  std::int32_t operator()(std::int32_t x, std::int32_t y) const { return x + Q[y - x + 255]; }
};

// ---- effects ----------------------------------------------------------------------------------
// Each gives the output vector J of a block from a and b pointing at that vector's bytes.

template <class Isa, class Blend>
struct TTweenEffect {
  using V = typename Isa::V;
  static constexpr int LeftMargin = 0, RightMargin = 0;
  Blend Bl;
  TTweenEffect(const TFadePlan&, const Blend& B) : Bl(B) {}
  template <int J>
  V Vector(const std::uint8_t* a, const std::uint8_t* b) const {
    return Bl(Isa::Load(a), Isa::Load(b));
  }
};

template <class Isa, class Blend>
struct TTweenFadeEffect {
  using V = typename Isa::V;
  static constexpr int LeftMargin = 0, RightMargin = 0;
  Blend Bl;
  TTweenFadeEffect(const TFadePlan&, const Blend& B) : Bl(B) {}
  template <int J>
  V Vector(const std::uint8_t* a, const std::uint8_t* b) const {
    const V vb = Isa::Load(b);
    return Bl(Isa::Load(a), Bl(Isa::Srl7(vb), vb));
  }
};

template <class Isa, class Blend>
struct TFade1Effect {
  using V = typename Isa::V;
  static constexpr int LeftMargin = 0, RightMargin = 0;
  Blend Bl;
  V D, Max;
  TFade1Effect(const TFadePlan& P, const Blend& B) : Bl(B), D(Isa::Set1(P.D)), Max(Isa::Set1(255)) {}
  template <int J>
  V Vector(const std::uint8_t* a, const std::uint8_t*) const {
    const V va = Isa::Load(a);
    return Bl(Isa::Min(Isa::Add(va, D), Max), Bl(Isa::Srl7(va), va));
  }
};

// efxfFade2 and efxfBuild.
template <class Isa, class Blend>
struct TFadeFromBlackEffect {
  using V = typename Isa::V;
  static constexpr int LeftMargin = 0, RightMargin = 0;
  Blend Bl;
  V Zero;
  TFadeFromBlackEffect(const TFadePlan&, const Blend& B) : Bl(B), Zero(Isa::Set1(0)) {}
  template <int J>
  V Vector(const std::uint8_t* a, const std::uint8_t*) const {
    return Bl(Zero, Isa::Load(a));
  }
};

template <class Isa, class Blend>
struct TInvertEffect {
  using V = typename Isa::V;
  static constexpr int LeftMargin = 0, RightMargin = 0;
  Blend Bl;
  V D, Zero, Max, MClamped;
  // M * max(d - B, 0) never passes 255 because d = 255 div M, and is 0 whenever M > 255, so the
  // product fits a lane once M is clamped to 255.
  TInvertEffect(const TFadePlan& P, const Blend& B)
      : Bl(B), D(Isa::Set1(P.D)), Zero(Isa::Set1(0)), Max(Isa::Set1(255)),
        MClamped(Isa::Set1(static_cast<int>(P.M > 255 ? 255 : P.M))) {}
  template <int J>
  V Vector(const std::uint8_t* a, const std::uint8_t* b) const {
    const V u = Isa::Max(Isa::Sub(D, Isa::Load(b)), Zero);
    const V w = Isa::Sub(Max, Bl(Zero, Isa::Mullo(u, MClamped)));
    return Bl(Isa::Load(a), w);
  }
};

template <class Isa, class Blend>
struct TGreyscaleEffect {
  using V = typename Isa::V;
  // The grey of the pixel a byte belongs to is gathered from up to two bytes either side.
  static constexpr int LeftMargin = 2, RightMargin = 2;
  Blend Bl;
  TPattern<Isa> W[5];  // weights of the bytes at offsets -2..+2
  V Ninth;
  static constexpr int Weight(int Channel) { return Channel == 0 ? 4 : (Channel == 1 ? 2 : 3); }
  static constexpr int WeightAt(int Channel, int Offset) {
    return Channel + Offset >= 0 && Channel + Offset <= 2 ? Weight(Channel + Offset) : 0;
  }
  TGreyscaleEffect(const TFadePlan&, const Blend& B)
      : Bl(B),
        W{{WeightAt(0, -2), WeightAt(1, -2), WeightAt(2, -2)},
          {WeightAt(0, -1), WeightAt(1, -1), WeightAt(2, -1)},
          {WeightAt(0, 0), WeightAt(1, 0), WeightAt(2, 0)},
          {WeightAt(0, 1), WeightAt(1, 1), WeightAt(2, 1)},
          {WeightAt(0, 2), WeightAt(1, 2), WeightAt(2, 2)}},
        Ninth(Isa::Set1(7282)) {}  // (n * 7282) >> 16 == n div 9 for n <= 9 * 255
  template <int J>
  V Vector(const std::uint8_t* a, const std::uint8_t* b) const {
    const V vb = Isa::Load(b);
    V sum = Isa::Mullo(vb, W[2].v[J]);
    sum = Isa::Add(sum, Isa::Mullo(Isa::Load(b - 2), W[0].v[J]));
    sum = Isa::Add(sum, Isa::Mullo(Isa::Load(b - 1), W[1].v[J]));
    sum = Isa::Add(sum, Isa::Mullo(Isa::Load(b + 1), W[3].v[J]));
    sum = Isa::Add(sum, Isa::Mullo(Isa::Load(b + 2), W[4].v[J]));
    const V grey = Isa::MulHiU16(sum, Ninth);
    return Bl(Isa::Load(a), Bl(grey, vb));
  }
};

template <class Isa, class Blend>
struct TMessEffect {
  using V = typename Isa::V;
  static constexpr int LeftMargin = 0, RightMargin = 0;
  Blend Bl;
  // The low byte of M*B only depends on the low byte of M; red multiplies by M - 1 because it
  // subtracts the whole of B.
  TPattern<Isa> Mul;
  TPattern<Isa> SubMask;
  V DivR, LowByte;
  typename Isa::Shift DivS;
  TMessEffect(const TFadePlan& P, const Blend& B)
      : Bl(B), Mul(static_cast<int>(P.M & 0xFF), static_cast<int>(P.M & 0xFF), static_cast<int>((P.M - 1) & 0xFF)),
        SubMask(0xFFFF, 0xFFFF, 0), DivR(Isa::Set1(0)), LowByte(Isa::Set1(0xFF)), DivS(Isa::ShiftCount(0)) {
    // B div N by way of 2B div 2N, so that N = 1 needs no case of its own; 0 from N = 256 on.
    TMagic m;
    if (P.N <= 255 && FindMagic16(static_cast<std::uint32_t>(2 * P.N), 510, m)) {
      DivR = Isa::Set1(static_cast<int>(m.R));
      DivS = Isa::ShiftCount(m.Shift);
    }
  }
  template <int J>
  V Vector(const std::uint8_t* a, const std::uint8_t* b) const {
    const V vb = Isa::Load(b);
    const V quotient = Isa::Srl(Isa::MulHiU16(Isa::Add(vb, vb), DivR), DivS);
    const V t = Isa::And(Isa::Sub(Isa::Mullo(vb, Mul.v[J]), Isa::And(quotient, SubMask.v[J])), LowByte);
    return Bl(Isa::Load(a), t);
  }
};

template <class Isa, class Blend>
struct TFlashEffect {
  using V = typename Isa::V;
  static constexpr int LeftMargin = 0, RightMargin = 0;
  Blend Bl;
  V D, Zero, Max;
  TFlashEffect(const TFadePlan& P, const Blend& B) : Bl(B), D(Isa::Set1(P.D)), Zero(Isa::Set1(0)), Max(Isa::Set1(255)) {}
  template <int J>
  V Vector(const std::uint8_t* a, const std::uint8_t* b) const {
    return Bl(Isa::Min(Isa::Add(Isa::Load(a), D), Max), Isa::Max(Isa::Sub(Isa::Load(b), D), Zero));
  }
};

// The colour effects need no blend; Blend is ignored.
template <class Isa, class Blend>
struct TColour1Effect {
  using V = typename Isa::V;
  // Blue is made from the red bytes of the same pixel, two bytes on.
  static constexpr int LeftMargin = 0, RightMargin = 2;
  V D, Zero, Max;
  TPattern<Isa> C0{0xFFFF, 0, 0}, C1{0, 0xFFFF, 0}, C2{0, 0, 0xFFFF};
  TColour1Effect(const TFadePlan& P, const Blend&) : D(Isa::Set1(P.D)), Zero(Isa::Set1(0)), Max(Isa::Set1(255)) {}
  template <int J>
  V Vector(const std::uint8_t* a, const std::uint8_t* b) const {
    const V blue = Isa::Min(Isa::Max(Isa::Sub(Isa::Add(Isa::Load(a + 2), Isa::Load(b + 2)), D), Zero), Max);
    const V green = Isa::Min(Isa::Add(Isa::Load(a), D), Max);
    const V red = Isa::Max(Isa::Sub(Isa::Load(b), D), Zero);
    return Isa::Or(Isa::And(blue, C0.v[J]), Isa::Or(Isa::And(green, C1.v[J]), Isa::And(red, C2.v[J])));
  }
};

template <class Isa, class Blend>
struct TColour2Effect {
  using V = typename Isa::V;
  static constexpr int LeftMargin = 0, RightMargin = 0;
  V D, Zero, Max;
  TPattern<Isa> C0{0xFFFF, 0, 0}, C1{0, 0xFFFF, 0}, C2{0, 0, 0xFFFF};
  TColour2Effect(const TFadePlan& P, const Blend&) : D(Isa::Set1(P.D)), Zero(Isa::Set1(0)), Max(Isa::Set1(255)) {}
  template <int J>
  V Vector(const std::uint8_t* a, const std::uint8_t* b) const {
    const V blue = Isa::Max(Isa::Sub(Isa::Load(a), D), Zero);
    const V green = Isa::Min(Isa::Add(Isa::Load(b), D), Max);
    const V red = Isa::Max(Isa::Sub(Isa::Load(b), D), Zero);
    return Isa::Or(Isa::And(blue, C0.v[J]), Isa::Or(Isa::And(green, C1.v[J]), Isa::And(red, C2.v[J])));
  }
};

// ---- rows -------------------------------------------------------------------------------------

template <class Isa, class Effect>
inline void RunBlock(const Effect& E, const std::uint8_t* a, const std::uint8_t* b, std::uint8_t* f) {
  // All three vectors are computed before any is stored, so a frame that is also one of the
  // images still reads its old bytes.
  const typename Isa::V v0 = E.template Vector<0>(a, b);
  const typename Isa::V v1 = E.template Vector<1>(a + Isa::L, b + Isa::L);
  const typename Isa::V v2 = E.template Vector<2>(a + 2 * Isa::L, b + 2 * Isa::L);
  Isa::Store(f, v0);
  Isa::Store(f + Isa::L, v1);
  Isa::Store(f + 2 * Isa::L, v2);
}

// Runs Count (at most two blocks' worth of) bytes through zero-padded copies, for the ends of a
// row where a block would reach past the row.
template <class Isa, class Effect>
void RunThroughScratch(const Effect& E, const std::uint8_t* a, const std::uint8_t* b, std::uint8_t* f,
                       std::size_t Count) {
  constexpr std::size_t kBlock = 3 * Isa::L;
  constexpr std::size_t kPad = 16;
  alignas(32) std::uint8_t sa[kPad + 2 * kBlock + kPad] = {};
  alignas(32) std::uint8_t sb[kPad + 2 * kBlock + kPad] = {};
  alignas(32) std::uint8_t sf[2 * kBlock] = {};
  std::memcpy(sa + kPad, a, Count);
  std::memcpy(sb + kPad, b, Count);
  for (std::size_t i = 0; i < Count; i += kBlock) RunBlock<Isa>(E, sa + kPad + i, sb + kPad + i, sf + i);
  std::memcpy(f, sf, Count);
}

template <class Isa, class Effect>
void RunRows(const Effect& E, const TFadeRows& R) {
  constexpr std::size_t kBlock = 3 * Isa::L;
  const std::size_t bytes = R.RowBytes;
  for (std::int32_t y = 0; y < R.Rows; ++y) {
    const std::uint8_t* a = R.A + y * R.StrideA;
    const std::uint8_t* b = R.B + y * R.StrideB;
    std::uint8_t* f = R.F + y * R.StrideF;
    std::size_t i = 0;
    if (Effect::LeftMargin > 0) {
      i = bytes < kBlock ? bytes : kBlock;
      RunThroughScratch<Isa>(E, a, b, f, i);
    }
    for (; i + kBlock + Effect::RightMargin <= bytes; i += kBlock) RunBlock<Isa>(E, a + i, b + i, f + i);
    if (i < bytes) RunThroughScratch<Isa>(E, a + i, b + i, f + i, bytes - i);
  }
}

template <class Isa, template <class, class> class Effect, class Blend>
void RunEffect(const TFadePlan& P, const TFadeRows& R, const Blend& Bl) {
  const Effect<Isa, Blend> e(P, Bl);
  RunRows<Isa>(e, R);
}

template <class Isa, class Blend>
void RunBlendingEffect(const TFadePlan& P, const TFadeRows& R, const Blend& Bl) {
  switch (P.Fx) {
    case efxfTween: RunEffect<Isa, TTweenEffect>(P, R, Bl); break;
    case efxfTweenFade: RunEffect<Isa, TTweenFadeEffect>(P, R, Bl); break;
    case efxfFade1: RunEffect<Isa, TFade1Effect>(P, R, Bl); break;
    case efxfFade2:
    case efxfBuild: RunEffect<Isa, TFadeFromBlackEffect>(P, R, Bl); break;
    case efxfInvert: RunEffect<Isa, TInvertEffect>(P, R, Bl); break;
    case efxfGreyscale: RunEffect<Isa, TGreyscaleEffect>(P, R, Bl); break;
    case efxfMess: RunEffect<Isa, TMessEffect>(P, R, Bl); break;
    case efxfFlash: RunEffect<Isa, TFlashEffect>(P, R, Bl); break;
    default: break;
  }
}

struct TNoBlend {};

// False when the reduced step count is beyond what 16-bit weights carry.
template <class Isa>
bool ComposeRowsVector(const TFadePlan& P, const TFadeRows& R) {
  if (P.Fx == efxfColour1) {
    RunEffect<Isa, TColour1Effect>(P, R, TNoBlend{});
    return true;
  }
  if (P.Fx == efxfColour2) {
    RunEffect<Isa, TColour2Effect>(P, R, TNoBlend{});
    return true;
  }
  const auto n = static_cast<std::uint32_t>(P.Nr);
  TMagic magic;
  if (n <= 257 && FindMagic16(n, 255 * n, magic)) {
    RunBlendingEffect<Isa>(P, R, TBlendNarrow<Isa>(P, magic));
    return true;
  }
  if (n <= 32767 && FindMagic32(n, std::uint64_t{255} * n, magic)) {
    RunBlendingEffect<Isa>(P, R, TBlendWide<Isa>(P, magic));
    return true;
  }
  return false;
}

}  // namespace
}  // namespace lu::fadeframe
