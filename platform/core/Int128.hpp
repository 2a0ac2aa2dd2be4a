#pragma once
// A signed 128-bit integer for exact geometry products that do not fit 64 bits. The compiler's
// own type where it has one (64-bit targets); on 32-bit targets TInt128Pair, a small
// two's-complement pair with the same results, wrapping modulo 2^128 as the built-in type does on
// GCC. The pair is compiled everywhere, so the 64-bit tests hold it against the built-in type.
#include <compare>
#include <cstdint>

namespace lu {

class TInt128Pair {
 public:
  constexpr TInt128Pair() = default;
  constexpr TInt128Pair(std::int64_t V)  // NOLINT: converts implicitly, as the built-in type does
      : FHi(V < 0 ? ~std::uint64_t{0} : 0), FLo(static_cast<std::uint64_t>(V)) {}

  constexpr explicit operator std::int64_t() const { return static_cast<std::int64_t>(FLo); }
  static constexpr TInt128Pair FromWords(std::uint64_t Hi, std::uint64_t Lo) { return Make(Hi, Lo); }
  constexpr std::uint64_t HighWord() const { return FHi; }
  constexpr std::uint64_t LowWord() const { return FLo; }

  friend constexpr TInt128Pair operator+(TInt128Pair A, TInt128Pair B) {
    const std::uint64_t lo = A.FLo + B.FLo;
    return Make(A.FHi + B.FHi + (lo < A.FLo ? 1 : 0), lo);
  }
  friend constexpr TInt128Pair operator-(TInt128Pair A) { return TInt128Pair{} - A; }
  friend constexpr TInt128Pair operator-(TInt128Pair A, TInt128Pair B) {
    return Make(A.FHi - B.FHi - (A.FLo < B.FLo ? 1 : 0), A.FLo - B.FLo);
  }
  friend constexpr TInt128Pair operator*(TInt128Pair A, TInt128Pair B) {
    // The low 128 bits of the product: the full low-word product plus the cross terms' low words.
    const std::uint64_t a0 = A.FLo & 0xFFFFFFFFu, a1 = A.FLo >> 32;
    const std::uint64_t b0 = B.FLo & 0xFFFFFFFFu, b1 = B.FLo >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
    const std::uint64_t lo = (middle << 32) | (p00 & 0xFFFFFFFFu);
    const std::uint64_t hi = p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32) + A.FHi * B.FLo + A.FLo * B.FHi;
    return Make(hi, lo);
  }
  // Truncates toward zero, as the built-in division does. B must not be 0.
  friend constexpr TInt128Pair operator/(TInt128Pair A, TInt128Pair B) { return DivMod(A, B, false); }
  friend constexpr TInt128Pair operator%(TInt128Pair A, TInt128Pair B) { return DivMod(A, B, true); }

  friend constexpr bool operator==(TInt128Pair A, TInt128Pair B) = default;
  friend constexpr std::strong_ordering operator<=>(TInt128Pair A, TInt128Pair B) {
    if (A.FHi != B.FHi) return static_cast<std::int64_t>(A.FHi) <=> static_cast<std::int64_t>(B.FHi);
    return A.FLo <=> B.FLo;
  }

  constexpr TInt128Pair& operator+=(TInt128Pair B) { return *this = *this + B; }
  constexpr TInt128Pair& operator-=(TInt128Pair B) { return *this = *this - B; }
  constexpr TInt128Pair& operator*=(TInt128Pair B) { return *this = *this * B; }
  constexpr TInt128Pair& operator++() { return *this += 1; }
  constexpr TInt128Pair& operator--() { return *this -= 1; }

 private:
  static constexpr TInt128Pair Make(std::uint64_t Hi, std::uint64_t Lo) {
    TInt128Pair v;
    v.FHi = Hi;
    v.FLo = Lo;
    return v;
  }
  constexpr bool Negative() const { return (FHi >> 63) != 0; }
  constexpr bool FitsInt64() const { return FHi == (Negative() ? ~std::uint64_t{0} : 0) && ((FLo >> 63) != 0) == Negative(); }

  static constexpr TInt128Pair DivMod(TInt128Pair A, TInt128Pair B, bool Remainder) {
    // Nearly every quotient the geometry asks for fits 64 bits: take the machine's division then.
    if (A.FitsInt64() && B.FitsInt64() && !(A == TInt128Pair(INT64_MIN) && B == TInt128Pair(-1))) {
      const std::int64_t a = static_cast<std::int64_t>(A), b = static_cast<std::int64_t>(B);
      return Remainder ? TInt128Pair(a % b) : TInt128Pair(a / b);
    }
    const bool negA = A.Negative(), negB = B.Negative();
    const TInt128Pair n = negA ? -A : A;
    const TInt128Pair d = negB ? -B : B;
    // Restoring long division on the magnitudes, one bit at a time.
    TInt128Pair q, r;
    for (int bit = 127; bit >= 0; --bit) {
      r = Make((r.FHi << 1) | (r.FLo >> 63), r.FLo << 1);
      const std::uint64_t nbit = bit >= 64 ? (n.FHi >> (bit - 64)) & 1 : (n.FLo >> bit) & 1;
      r.FLo |= nbit;
      if (!(Unsigned(r) < Unsigned(d))) {
        r = r - d;
        if (bit >= 64) {
          q.FHi |= std::uint64_t{1} << (bit - 64);
        } else {
          q.FLo |= std::uint64_t{1} << bit;
        }
      }
    }
    if (Remainder) return negA ? -r : r;
    return negA != negB ? -q : q;
  }
  struct TUnsigned {
    std::uint64_t Hi, Lo;
    friend constexpr bool operator<(TUnsigned A, TUnsigned B) { return A.Hi != B.Hi ? A.Hi < B.Hi : A.Lo < B.Lo; }
  };
  static constexpr TUnsigned Unsigned(TInt128Pair V) { return {V.FHi, V.FLo}; }

  std::uint64_t FHi = 0;
  std::uint64_t FLo = 0;
};

#if defined(__SIZEOF_INT128__)
__extension__ typedef __int128 TInt128;
#else
using TInt128 = TInt128Pair;
#endif

}  // namespace lu
