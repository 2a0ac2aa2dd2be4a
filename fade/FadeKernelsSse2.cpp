// The effects eight bytes at a time with SSE2, which every x86-64 processor has.
#include "fade/LuFadeFrame_p.hpp"

#if defined(__x86_64__) || defined(__SSE2__)
#include <emmintrin.h>

#include "fade/LuFadeFrameKernels_p.hpp"

namespace lu::fadeframe {

namespace {

// Each byte is widened to a 16-bit lane on load and packed back on store, so sums and differences
// in between may leave 0..255.
struct TSse2 {
  using V = __m128i;
  using Shift = __m128i;
  static constexpr int L = 8;
  // Reads exactly 8 bytes, at any alignment; interleaving with zero zero-extends them.
  static V Load(const std::uint8_t* p) {
    return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), _mm_setzero_si128());
  }
  // The pack saturates signed lanes: 300 is stored as 255 and -5 as 0, where TScalar would keep
  // the low byte.
  static void Store(std::uint8_t* p, V v) { _mm_storel_epi64(reinterpret_cast<__m128i*>(p), _mm_packus_epi16(v, v)); }
  // Keeps the low 16 bits, so a constant above 32767 still reads correctly in MulHiU16.
  static V Set1(int v) { return _mm_set1_epi16(static_cast<short>(v)); }
  static V LoadLanes(const std::int16_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
  static Shift ShiftCount(int n) { return _mm_cvtsi32_si128(n); }
  static V Add(V a, V b) { return _mm_add_epi16(a, b); }
  static V Sub(V a, V b) { return _mm_sub_epi16(a, b); }
  static V Mullo(V a, V b) { return _mm_mullo_epi16(a, b); }
  static V MulHiU16(V a, V b) { return _mm_mulhi_epu16(a, b); }
  static V And(V a, V b) { return _mm_and_si128(a, b); }
  static V Or(V a, V b) { return _mm_or_si128(a, b); }
  // Compares signed lanes, so 0x8000 and above count as negative.
  static V Min(V a, V b) { return _mm_min_epi16(a, b); }
  static V Max(V a, V b) { return _mm_max_epi16(a, b); }
  static V Srl(V a, Shift s) { return _mm_srl_epi16(a, s); }
  static V MulHiS16(V a, V b) { return _mm_mulhi_epi16(a, b); }
  static V Srl1(V a) { return _mm_srli_epi16(a, 1); }
  static V Srl7(V a) { return _mm_srli_epi16(a, 7); }
  using PixelDot = TPixelDotByNeighbours<TSse2>;
};

}  // namespace

// On false, ComposeRowsWith composes the same rows with ComposeRowsScalar.
bool ComposeRowsSse2(const TFadePlan& Plan, const TFadeRows& Rows) { return ComposeRowsVector<TSse2>(Plan, Rows); }

}  // namespace lu::fadeframe

#else

namespace lu::fadeframe {
// KernelSetAvailable tests the same macros and also reports this set as absent.
bool ComposeRowsSse2(const TFadePlan&, const TFadeRows&) { return false; }
}  // namespace lu::fadeframe

#endif
