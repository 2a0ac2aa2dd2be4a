#pragma once
// Blends and the greyscale row walk on whole bytes, written once for the wide vector sets.
//
// A byte set ("Bytes") supplies V, a vector of L bytes, and the byte and 16-bit operations below,
// all working within 128-bit lanes the same way at every width: interleaving, multiply-adds of
// bytes, multiply-highs, packs. The interleaving that opens a blend and the pack that closes it
// therefore undo each other at any width.
//
// Like LuFadeFrameKernels_p.hpp (which it needs for the blend constants), everything here has
// internal linkage, and each set includes it after setting its own target options.
#include <cstddef>
#include <cstdint>

#include "fade/LuFadeFrameKernels_p.hpp"
#include "platform/core/Visibility.hpp"

LUMIRA_INTERNAL_BEGIN
namespace lu::fadeframe {
namespace {

// One(x, y) = Blend(x, y) and Two(x, y, z) = Blend(x, Blend(y, z)) for vectors of bytes, the
// results of the inner blends never leaving 16-bit lanes.

// For reduced step counts up to 128, where M and K fit signed bytes and 255 * N a signed 16-bit
// lane: interleaving two byte vectors gives (x, y) pairs that one multiply-add of bytes turns into
// x*M + y*K; a multiply-high by the magic number divides. An outer blend pairs the inner one's
// quotients (below 256, in the low bytes) with its x's bytes put into the high ones, and the pack
// that ends it undoes the interleaving.
template <class Bytes, bool Shifted>
struct TBytesNarrow {
  using V = typename Bytes::V;
  V XFirst, YFirst, R, Zero;
  typename Bytes::Shift S;
  TBytesNarrow(const TFadePlan& P, const TMagic& Magic)
      : XFirst(Bytes::Set16(P.Mr | (P.Kr << 8))), YFirst(Bytes::Set16(P.Kr | (P.Mr << 8))),
        R(Bytes::Set16(static_cast<int>(Magic.R))), Zero(Bytes::Set16(0)), S(Bytes::ShiftCount(Magic.Shift)) {}
  V Divide(V n) const {
    const V q = Bytes::MulHiU16(n, R);
    return Shifted ? Bytes::Srl16(q, S) : q;
  }
  [[gnu::always_inline]] V One(V x, V y) const {
    return Bytes::PackUs16(Divide(Bytes::MulAddBytes(Bytes::UnpackLo8(x, y), XFirst)),
                           Divide(Bytes::MulAddBytes(Bytes::UnpackHi8(x, y), XFirst)));
  }
  [[gnu::always_inline]] V Two(V x, V y, V z) const {
    const V tLo = Divide(Bytes::MulAddBytes(Bytes::UnpackLo8(y, z), XFirst));
    const V tHi = Divide(Bytes::MulAddBytes(Bytes::UnpackHi8(y, z), XFirst));
    const V lo = Divide(Bytes::MulAddBytes(Bytes::Or(tLo, Bytes::UnpackLo8(Zero, x)), YFirst));
    const V hi = Divide(Bytes::MulAddBytes(Bytes::Or(tHi, Bytes::UnpackHi8(Zero, x)), YFirst));
    return Bytes::PackUs16(lo, hi);
  }
};

// For reduced step counts above 255 (TFareyWeight), in differences: a multiply-add of interleaved
// bytes by (-1, 1) gives a difference of two vectors in 16-bit lanes, and with the smaller weight
// (below 1/2) every quotient q(D) = floor(D * F / 2^16) of a byte difference D lies in -128..127,
// so it packs to a signed byte and is added to the base's bytes, wrapping as the final sum cannot.
// With base x (weight K the smaller):
//   Blend(x, y) = x + q(y - x), Blend(x, Blend(y, z)) = x + q((y - x) + q(z - y));
// with base y (weight M the smaller):
//   Blend(x, y) = y + q(x - y), Blend(x, Blend(y, z)) = z + q(y - z) + q((x - z) - q(y - z)).
// The packs undo the interleaving.
template <class Bytes, bool FromY>
struct TBytesFarey {
  using V = typename Bytes::V;
  V F, SecondLessFirst;
  explicit TBytesFarey(const TFareyWeight& W) : F(Bytes::Set16(W.F)), SecondLessFirst(Bytes::Set16(0x01FF)) {}
  // y - x for the interleaved pairs (x, y).
  V Difference(V Pairs) const { return Bytes::MulAddBytes(Pairs, SecondLessFirst); }
  V Quotient(V Difference) const { return Bytes::MulHiS16(Difference, F); }
  [[gnu::always_inline]] V One(V x, V y) const {
    const V base = FromY ? y : x, other = FromY ? x : y;
    return Bytes::Add8(base, Bytes::PackS16(Quotient(Difference(Bytes::UnpackLo8(base, other))),
                                            Quotient(Difference(Bytes::UnpackHi8(base, other)))));
  }
  [[gnu::always_inline]] V Two(V x, V y, V z) const {
    if constexpr (!FromY) {
      const V q1Lo = Quotient(Difference(Bytes::UnpackLo8(y, z)));
      const V q1Hi = Quotient(Difference(Bytes::UnpackHi8(y, z)));
      const V dLo = Difference(Bytes::UnpackLo8(x, y)), dHi = Difference(Bytes::UnpackHi8(x, y));
      const V q2 = Bytes::PackS16(Quotient(Bytes::Add16(dLo, q1Lo)), Quotient(Bytes::Add16(dHi, q1Hi)));
      return Bytes::Add8(x, q2);
    } else {
      const V q1Lo = Quotient(Difference(Bytes::UnpackLo8(z, y)));
      const V q1Hi = Quotient(Difference(Bytes::UnpackHi8(z, y)));
      const V dLo = Difference(Bytes::UnpackLo8(z, x)), dHi = Difference(Bytes::UnpackHi8(z, x));
      const V q2 = Bytes::PackS16(Quotient(Bytes::Sub16(dLo, q1Lo)), Quotient(Bytes::Sub16(dHi, q1Hi)));
      return Bytes::Add8(Bytes::Add8(z, Bytes::PackS16(q1Lo, q1Hi)), q2);
    }
  }
};

// Calls Run(Blend) with the byte blend exact for the plan's step count and returns its result;
// false, having called nothing, where neither is (reduced step counts 129..255), which the
// kernels on 16-bit lanes compose.
template <class Bytes, class Run>
bool WithBytesBlend(const TFadePlan& P, const Run& R) {
  TFareyWeight farey;
  if (FindFareyWeight(P, farey))
    return farey.FromY ? R(TBytesFarey<Bytes, true>(farey)) : R(TBytesFarey<Bytes, false>(farey));
  TMagic magic;
  if (P.Nr > 128 || !FindMagic16(static_cast<std::uint32_t>(P.Nr), 255 * static_cast<std::uint32_t>(P.Nr), magic))
    return false;
  return magic.Shift > 0 ? R(TBytesNarrow<Bytes, true>(P, magic)) : R(TBytesNarrow<Bytes, false>(P, magic));
}

// ---- efxfGreyscale on whole bytes -------------------------------------------------------------
// Blend(A, Blend(grey, B)), the grey of each pixel found once by GreyOf, a set's own way of
// giving every byte of the three vectors of a block (L pixels) its pixel's grey:
// GreyOf.Of<First>(b, Grey) fills Grey[First..2] for the block at b.
template <class Bytes, class GreyOf, class Blend>
struct TGreyBytes {
  using V = typename Bytes::V;
  static constexpr int LeftMargin = GreyOf::LeftMargin, RightMargin = GreyOf::RightMargin;
  static constexpr std::size_t kBlock = 3 * Bytes::L;
  Blend Bl;
  GreyOf Grey;
  TGreyBytes(const TFadePlan&, const Blend& B) : Bl(B) {}

  template <int First>
  [[gnu::always_inline]] void Compose(const V (&Grey8)[3], const std::uint8_t* a, const std::uint8_t* b,
                                      std::uint8_t* f) const {
    V out[3];
    for (int j = First; j < 3; ++j) out[j] = Bl.Two(Bytes::Load(a + Bytes::L * j), Grey8[j], Bytes::Load(b + Bytes::L * j));
    for (int j = First; j < 3; ++j) Bytes::Store(f + Bytes::L * j, out[j]);
  }
  // A whole block, or its last vectors only (from vector First on). The block's greys stay in
  // registers only when everything down to them is inlined, which the compiler does not always
  // see for itself.
  template <int First>
  [[gnu::always_inline]] void Part(const std::uint8_t* a, const std::uint8_t* b, std::uint8_t* f) const {
    V grey[3];
    Grey.template Of<First>(b, grey);
    Compose<First>(grey, a, b, f);
  }

  // What the row walk calls.
  void Block(const std::uint8_t* a, const std::uint8_t* b, std::uint8_t* f) const { Part<0>(a, b, f); }
  // Count whole blocks in a row, each block's greys found while the block before is blended, so
  // that the long chain from B's bytes to the greys overlaps other work.
  void Blocks(const std::uint8_t* a, const std::uint8_t* b, std::uint8_t* f, std::size_t Count) const {
    if (Count == 0) return;
    V grey[3], next[3];
    Grey.template Of<0>(b, grey);
    for (std::size_t k = 0; k < Count; ++k, a += kBlock, b += kBlock, f += kBlock) {
      if (k + 1 < Count) Grey.template Of<0>(b + kBlock, next);
      Compose<0>(grey, a, b, f);
      for (int j = 0; j < 3; ++j) grey[j] = next[j];
    }
  }
  // The block that ends a row, of which only the last Count bytes are still to be composed.
  void BlockEnd(const std::uint8_t* a, const std::uint8_t* b, std::uint8_t* f, std::size_t Count) const {
    if (Count <= Bytes::L)
      Part<2>(a, b, f);
    else if (Count <= 2 * Bytes::L)
      Part<1>(a, b, f);
    else
      Part<0>(a, b, f);
  }
};

}  // namespace
}  // namespace lu::fadeframe
LUMIRA_INTERNAL_END
