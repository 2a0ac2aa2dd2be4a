#include "platform/core/Int128.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace lu {
namespace {

// Values where carries, borrows and signs change: word edges, both signs, and a spread between.
std::vector<TInt128Pair> Samples() {
  std::vector<TInt128Pair> out;
  const std::uint64_t edges[] = {0, 1, 2, 3, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0x100000000,
                                 0x7FFFFFFFFFFFFFFF, 0x8000000000000000, 0xFFFFFFFFFFFFFFFE, 0xFFFFFFFFFFFFFFFF};
  for (std::uint64_t hi : {std::uint64_t{0}, std::uint64_t{1}, ~std::uint64_t{0}, std::uint64_t{0x7FFFFFFFFFFFFFFF},
                           std::uint64_t{0x8000000000000000}}) {
    for (std::uint64_t lo : edges) out.push_back(TInt128Pair::FromWords(hi, lo));
  }
  std::uint64_t x = 0x9E3779B97F4A7C15;
  for (int i = 0; i < 40; ++i) {
    x = x * 6364136223846793005u + 1442695040888963407u;
    const std::uint64_t y = x * 0xD1B54A32D192ED03u;
    // Small, 64-bit and full-width magnitudes of both signs.
    out.push_back(TInt128Pair(static_cast<std::int64_t>(x) >> (i % 40)));
    out.push_back(TInt128Pair::FromWords(i % 2 ? ~std::uint64_t{0} : 0, y));
    out.push_back(TInt128Pair::FromWords(x >> (i % 63), y));
  }
  return out;
}

#if defined(__SIZEOF_INT128__)
__extension__ typedef __int128 TBuiltin;
__extension__ typedef unsigned __int128 TBuiltinUnsigned;

TBuiltin ToBuiltin(TInt128Pair V) {
  return static_cast<TBuiltin>((static_cast<TBuiltinUnsigned>(V.HighWord()) << 64) | V.LowWord());
}

// The pair gives the built-in type's results, bit for bit, for every operation the geometry uses.
TEST(Int128Pair, MatchesTheBuiltInTypeOnEveryOperation) {
  const std::vector<TInt128Pair> values = Samples();
  for (const TInt128Pair& a : values) {
    EXPECT_EQ(ToBuiltin(-a), static_cast<TBuiltin>(TBuiltinUnsigned{0} - static_cast<TBuiltinUnsigned>(ToBuiltin(a))));
    for (const TInt128Pair& b : values) {
      const TBuiltin x = ToBuiltin(a), y = ToBuiltin(b);
      ASSERT_EQ(ToBuiltin(a + b), static_cast<TBuiltin>(static_cast<TBuiltinUnsigned>(x) + static_cast<TBuiltinUnsigned>(y)));
      ASSERT_EQ(ToBuiltin(a - b), static_cast<TBuiltin>(static_cast<TBuiltinUnsigned>(x) - static_cast<TBuiltinUnsigned>(y)));
      ASSERT_EQ(ToBuiltin(a * b), static_cast<TBuiltin>(static_cast<TBuiltinUnsigned>(x) * static_cast<TBuiltinUnsigned>(y)));
      ASSERT_EQ(a < b, x < y);
      ASSERT_EQ(a == b, x == y);
      const TBuiltin minimum = static_cast<TBuiltin>(static_cast<TBuiltinUnsigned>(1) << 127);
      if (y == 0 || (x == minimum && y == -1)) continue;
      ASSERT_EQ(ToBuiltin(a / b), x / y);
      ASSERT_EQ(ToBuiltin(a % b), x % y);
    }
  }
}
#endif

// Holds on every target: division and remainder put the dividend back together, truncating
// toward zero, and results that fit 64 bits read back as the 64-bit arithmetic's.
TEST(Int128Pair, DivisionIdentityAndSixtyFourBitResults) {
  const std::vector<TInt128Pair> values = Samples();
  for (const TInt128Pair& a : values) {
    for (const TInt128Pair& b : values) {
      if (b == TInt128Pair(0)) continue;
      if (a == TInt128Pair::FromWords(0x8000000000000000, 0) && b == TInt128Pair(-1)) continue;
      const TInt128Pair q = a / b, r = a % b;
      ASSERT_EQ(q * b + r, a);
      ASSERT_TRUE(r == TInt128Pair(0) || ((r < TInt128Pair(0)) == (a < TInt128Pair(0))));
    }
  }
  EXPECT_EQ(static_cast<std::int64_t>(TInt128Pair(-7) / TInt128Pair(2)), -3);
  EXPECT_EQ(static_cast<std::int64_t>(TInt128Pair(-7) % TInt128Pair(2)), -1);
  const TInt128Pair big = TInt128Pair(3000000000) * TInt128Pair(4000000000) * TInt128Pair(5000000000);
  EXPECT_EQ(static_cast<std::int64_t>(big / TInt128Pair(4000000000) / TInt128Pair(5000000000)), 3000000000);
}

}  // namespace
}  // namespace lu
