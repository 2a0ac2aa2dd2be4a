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
// Exact division. Every blend is (x*M + y*K) div N with K/N in lowest terms. Up to N = 255 the
// dividend (at most 255*N <= 65535) stays in 16 bits and is divided by a multiply-high with a
// magic number: R = ceil(2^s / N) with error e = R*N - 2^s gives floor(n*R / 2^s) = floor(n / N)
// for every n <= nmax when e * nmax < 2^s, which the finders insist on. Most N have a 16-bit R;
// the others get a 17-bit one, which always exists. Above 255 the blend is a 16-bit fixed-point
// weight whose exactness follows from how fractions of small denominators lie (TFareyWeight).
// Each blend's constants take a few integer steps to find, so finding them for every frame costs
// next to nothing even for a small frame.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstring>

#include "fade/LuFadeFrame_p.hpp"
#include "platform/core/Visibility.hpp"

LUMIRA_INTERNAL_BEGIN
namespace lu::fadeframe {
namespace {

struct TMagic {
  std::uint64_t R = 0;  // without its top bit (2^16) for the 17-bit finder
  int Shift = 0;        // applied after taking the high half
};

// For the 16-bit multiply-high: R < 2^16, result (n*R) >> 16 >> Shift.
inline bool FindMagic16(std::uint32_t Divisor, std::uint32_t MaxDividend, TMagic& Magic) {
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

// For a 17-bit R = 2^16 + R': with t = (n*R') >> 16, floor(n*R / 2^(16+s)) = floor((n + t) / 2^s),
// and n + t, which may pass 16 bits, is halved as t + (n - t)/2 first (n >= t). With
// 2^(16+s) >= Divisor * 2^16 and e < Divisor <= 255, e * 255 * Divisor < 2^(16+s): exact for every
// dividend up to 255 * Divisor.
inline bool FindMagic17(std::uint32_t Divisor, TMagic& Magic) {
  for (int s = 1; s <= 16; ++s) {
    const std::uint64_t two = std::uint64_t{1} << (16 + s);
    const std::uint64_t r = (two + Divisor - 1) / Divisor;
    if (r < 65536 || r >= 131072) continue;
    if ((r * Divisor - two) * 255 * Divisor < two) {
      Magic = {r - 65536, s};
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

// Blend for reduced step counts with a 16-bit magic number.
template <class Isa>
struct TBlendNarrow {
  using V = typename Isa::V;
  V M, K, R;
  typename Isa::Shift S;
  TBlendNarrow(const TFadePlan& P, const TMagic& Magic)
      : M(Isa::Set1(P.Mr)), K(Isa::Set1(P.Kr)), R(Isa::Set1(static_cast<int>(Magic.R))), S(Isa::ShiftCount(Magic.Shift)) {}
  V operator()(V x, V y) const { return Isa::Srl(Isa::MulHiU16(Isa::Add(Isa::Mullo(x, M), Isa::Mullo(y, K)), R), S); }
};

// Blend for the reduced step counts up to 255 that need the 17-bit magic number.
template <class Isa>
struct TBlendNarrow17 {
  using V = typename Isa::V;
  V M, K, R;
  typename Isa::Shift S;
  TBlendNarrow17(const TFadePlan& P, const TMagic& Magic)
      : M(Isa::Set1(P.Mr)), K(Isa::Set1(P.Kr)), R(Isa::Set1(static_cast<int>(Magic.R))),
        S(Isa::ShiftCount(Magic.Shift - 1)) {}
  V operator()(V x, V y) const {
    const V n = Isa::Add(Isa::Mullo(x, M), Isa::Mullo(y, K));
    const V t = Isa::MulHiU16(n, R);
    return Isa::Srl(Isa::Add(t, Isa::Srl1(Isa::Sub(n, t))), S);
  }
};

// Blend for reduced step counts above 255: with x*M + y*K = x*N + (y - x)*K,
// Blend = x + floor((y - x) * K / N), or y + floor((x - y) * M / N) with the smaller weight w of K
// and M, so that w/N < 1/2. floor(D * r) for a byte difference D (-255..255) only changes where r
// is a fraction j/|D|, of denominator at most 255. w/N is none of them (N > 255 and gcd(w, N) = 1),
// so it lies strictly between two neighbours p/q < p'/q' of those fractions, and every r strictly
// between them gives the same floor(D * r) for all D. Neighbours differ by exactly 1/(q*q') with
// q + q' > 255, which is more than 2^-16, so F = floor(p * 2^16 / q) + 1 has F / 2^16 between them:
// floor(D * w / N) = floor(D * F / 2^16), the high half of a signed 16-bit product, and F < 2^15
// since p'/q' <= 1/2.
struct TFareyWeight {
  std::int32_t F = 0;
  bool FromY = false;  // the weight is M and the difference x - y
};

inline bool FindFareyWeight(const TFadePlan& P, TFareyWeight& Weight) {
  using i64 = std::int64_t;
  constexpr i64 kMaxDenominator = 255;
  const bool fromY = P.Mr < P.Kr;
  const i64 w = fromY ? P.Mr : P.Kr, n = P.Nr;
  if (n <= kMaxDenominator || w < 1) return false;
  // Walk the tree of fractions from 0/1 and 1/1 towards w/n, a whole run of same-side steps at a
  // time, until the next fraction between them would have too large a denominator.
  i64 p1 = 0, q1 = 1, p2 = 1, q2 = 1;
  for (;;) {
    const i64 above = n * p2 - w * q2;  // > 0: w/n < p2/q2
    const i64 below = w * q1 - n * p1;  // > 0: p1/q1 < w/n
    i64 t = std::min((above - 1) / below, (kMaxDenominator - q2) / q1);
    if (t > 0) {
      p2 += t * p1;
      q2 += t * q1;
      continue;
    }
    t = std::min((below - 1) / above, (kMaxDenominator - q1) / q2);
    if (t > 0) {
      p1 += t * p2;
      q1 += t * q2;
      continue;
    }
    break;
  }
  const i64 f = (p1 << 16) / q1 + 1;
  if (f * q2 >= (p2 << 16) || f > 32767) return false;  // cannot happen, by the reasoning above
  Weight = {static_cast<std::int32_t>(f), fromY};
  return true;
}

template <class Isa, bool FromY>
struct TBlendFarey {
  using V = typename Isa::V;
  V F;
  explicit TBlendFarey(const TFareyWeight& W) : F(Isa::Set1(W.F)) {}
  V operator()(V x, V y) const {
    const V base = FromY ? y : x;
    return Isa::Add(base, Isa::MulHiS16(Isa::Sub(FromY ? x : y, base), F));
  }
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

// WB*B + WG*G + WR*R of the pixel each byte belongs to, in that byte's lane, for vector J of a
// block: gathered from the bytes up to two either side, each with the weight its channel has
// from the byte's place in its pixel (zero outside the pixel).
template <class Isa>
struct TPixelDotByNeighbours {
  using V = typename Isa::V;
  static constexpr int LeftMargin = 2, RightMargin = 2;
  TPattern<Isa> W[5];  // weights of the bytes at offsets -2..+2
  static constexpr int WeightAt(const int (&Weight)[3], int Channel, int Offset) {
    return Channel + Offset >= 0 && Channel + Offset <= 2 ? Weight[Channel + Offset] : 0;
  }
  TPixelDotByNeighbours(int WB, int WG, int WR) : TPixelDotByNeighbours({WB, WG, WR}) {}
  explicit TPixelDotByNeighbours(const int (&Wt)[3])
      : W{{WeightAt(Wt, 0, -2), WeightAt(Wt, 1, -2), WeightAt(Wt, 2, -2)},
          {WeightAt(Wt, 0, -1), WeightAt(Wt, 1, -1), WeightAt(Wt, 2, -1)},
          {WeightAt(Wt, 0, 0), WeightAt(Wt, 1, 0), WeightAt(Wt, 2, 0)},
          {WeightAt(Wt, 0, 1), WeightAt(Wt, 1, 1), WeightAt(Wt, 2, 1)},
          {WeightAt(Wt, 0, 2), WeightAt(Wt, 1, 2), WeightAt(Wt, 2, 2)}} {}
  template <int J>
  V Of(const std::uint8_t* p) const {
    V sum = Isa::Mullo(Isa::Load(p), W[2].v[J]);
    sum = Isa::Add(sum, Isa::Mullo(Isa::Load(p - 2), W[0].v[J]));
    sum = Isa::Add(sum, Isa::Mullo(Isa::Load(p - 1), W[1].v[J]));
    sum = Isa::Add(sum, Isa::Mullo(Isa::Load(p + 1), W[3].v[J]));
    return Isa::Add(sum, Isa::Mullo(Isa::Load(p + 2), W[4].v[J]));
  }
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
  using TDot = typename Isa::PixelDot;
  static constexpr int LeftMargin = TDot::LeftMargin, RightMargin = TDot::RightMargin;
  Blend Bl;
  TDot WeightedSum{4, 2, 3};  // 4*B + 2*G + 3*R
  V Ninth;  // (n * 7282) >> 16 == n div 9 for n <= 9 * 255
  TGreyscaleEffect(const TFadePlan&, const Blend& B) : Bl(B), Ninth(Isa::Set1(7282)) {}
  template <int J>
  V Vector(const std::uint8_t* a, const std::uint8_t* b) const {
    const V grey = Isa::MulHiU16(WeightedSum.template Of<J>(b), Ninth);
    return Bl(Isa::Load(a), Bl(grey, Isa::Load(b)));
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
  // images still reads its old bytes. An effect that shares work between the vectors of a block
  // composes the whole block itself, under the same rule.
  if constexpr (requires { E.Block(a, b, f); }) {
    E.Block(a, b, f);
  } else {
    const typename Isa::V v0 = E.template Vector<0>(a, b);
    const typename Isa::V v1 = E.template Vector<1>(a + Isa::L, b + Isa::L);
    const typename Isa::V v2 = E.template Vector<2>(a + 2 * Isa::L, b + 2 * Isa::L);
    Isa::Store(f, v0);
    Isa::Store(f + Isa::L, v1);
    Isa::Store(f + 2 * Isa::L, v2);
  }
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
  alignas(32) std::uint8_t sf[2 * kBlock];
  std::memcpy(sa + kPad, a, Count);
  std::memcpy(sb + kPad, b, Count);
  for (std::size_t i = 0; i < Count; i += kBlock) RunBlock<Isa>(E, sa + kPad + i, sb + kPad + i, sf + i);
  std::memcpy(f, sf, Count);
}

// A row runs in whole blocks of L pixels. Its end, where a block would reach past the row,
// is composed again by one block that ends with the row (a few pixels get the same bytes
// twice), unless the frame is one of the images, whose bytes that block would read already
// overwritten; then, and for rows shorter than a block, it goes through scratch copies.
// Effects that read a little before or after the block (the margins) only give those bytes
// zero weights or mask them out, but the bytes must exist: before a row lies the row above and
// after it the row below, inside the same bitmap, so only row 0's start and the last row's end
// need the scratch copies.
template <class Isa, class Effect>
void RunRows(const Effect& E, const TFadeRows& R) {
  constexpr std::size_t kBlock = 3 * Isa::L;
  const std::size_t bytes = R.RowBytes;
  const bool framesAnImage = R.F == R.A || R.F == R.B;
  for (std::int32_t y = 0; y < R.Rows; ++y) {
    const std::uint8_t* a = R.A + y * R.StrideA;
    const std::uint8_t* b = R.B + y * R.StrideB;
    std::uint8_t* f = R.F + y * R.StrideF;
    std::size_t i = 0;
    if (Effect::LeftMargin > 0 && y == 0) {
      i = bytes < kBlock ? bytes : kBlock;
      RunThroughScratch<Isa>(E, a, b, f, i);
    }
    const std::size_t after = y + 1 < R.Rows ? 0 : Effect::RightMargin;
    if constexpr (requires { E.Blocks(a, b, f, bytes); }) {
      const std::size_t whole = i + kBlock + after <= bytes ? (bytes - after - i) / kBlock : 0;
      E.Blocks(a + i, b + i, f + i, whole);
      i += whole * kBlock;
    } else {
      for (; i + kBlock + after <= bytes; i += kBlock) RunBlock<Isa>(E, a + i, b + i, f + i);
    }
    if (i >= bytes) continue;
    const std::size_t lastStart = bytes >= kBlock ? bytes - kBlock : 0;
    const bool roomBefore = y > 0 || lastStart >= Effect::LeftMargin;
    const bool roomAfter = Effect::RightMargin == 0 || y + 1 < R.Rows;
    if (!framesAnImage && bytes >= kBlock && roomBefore && roomAfter) {
      // An effect that can compose only the end of a block spares the vectors already composed.
      if constexpr (requires { E.BlockEnd(a, b, f, bytes); })
        E.BlockEnd(a + lastStart, b + lastStart, f + lastStart, bytes - i);
      else
        RunBlock<Isa>(E, a + lastStart, b + lastStart, f + lastStart);
    } else
      RunThroughScratch<Isa>(E, a + i, b + i, f + i, bytes - i);
  }
}

// One function for each effect, with everything it calls inlined: the compiler then plans each
// effect's registers on its own and keeps its constants in them.
template <class Isa, template <class, class> class Effect, class Blend>
[[gnu::noinline, gnu::flatten]] void RunEffect(const TFadePlan& P, const TFadeRows& R, const Blend& Bl) {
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

// False when no blend is exact for the plan's K/N (none is known); the scalar set then composes
// the frame.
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
  TFareyWeight farey;
  if (FindFareyWeight(P, farey)) {
    if (farey.FromY)
      RunBlendingEffect<Isa>(P, R, TBlendFarey<Isa, true>(farey));
    else
      RunBlendingEffect<Isa>(P, R, TBlendFarey<Isa, false>(farey));
    return true;
  }
  TMagic magic;
  if (n <= 257 && FindMagic16(n, 255 * n, magic)) {
    RunBlendingEffect<Isa>(P, R, TBlendNarrow<Isa>(P, magic));
    return true;
  }
  if (n <= 255 && FindMagic17(n, magic)) {
    RunBlendingEffect<Isa>(P, R, TBlendNarrow17<Isa>(P, magic));
    return true;
  }
  return false;
}

}  // namespace
}  // namespace lu::fadeframe

LUMIRA_INTERNAL_END
