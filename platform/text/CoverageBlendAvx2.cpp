// Glyph blocks with AVX2: the SSSE3 kernel's vectors and arithmetic (see there), two at a time,
// one in each 128-bit lane, since AVX2's byte shuffle stays within a lane. The glyphs of text at
// the usual sizes have rows of up to 32 bytes: a row of 17 to 32 bytes is its first and its last
// 16 bytes in one register, and rows of up to 16 bytes go two rows to a register. Longer rows
// and rows of one 3-byte pixel are the SSSE3 kernel's.
#include "platform/text/CoverageBlend_p.hpp"
#include "platform/text/CoverageBlendLoads_p.hpp"

// Not on Windows: GCC there does not align the 32-byte vectors it spills to the stack, and the
// aligned moves of its own spill code would fault; the SSSE3 kernel serves Windows.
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

namespace lu::coverage {

namespace {

__m256i Pair(__m128i Low, __m128i High) { return _mm256_inserti128_si256(_mm256_castsi128_si256(Low), High, 1); }
__m128i LowOf(__m256i V) { return _mm256_castsi256_si128(V); }
__m128i HighOf(__m256i V) { return _mm256_extracti128_si256(V, 1); }

struct TInk {
  __m256i SourceLow, SourceHigh, Alpha, Spread;
};

TInk InkFor(std::uint32_t Colour, const TLanes& Low, const TLanes& High) {
  const __m256i channel = Pair(Load(Low.Channel), Load(High.Channel));
  const __m256i source = _mm256_shuffle_epi8(_mm256_set1_epi32(static_cast<std::int32_t>(Colour)), channel);
  const __m256i zero = _mm256_setzero_si256();
  return {_mm256_unpacklo_epi8(source, zero), _mm256_unpackhi_epi8(source, zero),
          _mm256_cmpeq_epi8(channel, _mm256_set1_epi8(3)), Pair(Load(Low.Coverage), Load(High.Coverage))};
}

// With Low only the first eight bytes of each lane of the result are right.
template <int Bpp, bool Low = false>
__m256i Blend(__m256i Dst, __m256i Covered, const TInk& Ink) {
  const __m256i zero = _mm256_setzero_si256();
  __m256i a = _mm256_shuffle_epi8(Covered, Ink.Spread);
  if constexpr (Bpp == 4) a = _mm256_or_si256(a, _mm256_andnot_si256(_mm256_cmpeq_epi8(a, zero), Ink.Alpha));
  const __m256i k255 = _mm256_set1_epi16(255), k128 = _mm256_set1_epi16(128), k257 = _mm256_set1_epi16(257);
  const auto half = [&](__m256i d, __m256i c, __m256i s) {
    const __m256i v = _mm256_add_epi16(
        _mm256_add_epi16(_mm256_mullo_epi16(s, c), _mm256_mullo_epi16(d, _mm256_sub_epi16(k255, c))), k128);
    return _mm256_mulhi_epu16(v, k257);
  };
  const __m256i low = half(_mm256_unpacklo_epi8(Dst, zero), _mm256_unpacklo_epi8(a, zero), Ink.SourceLow);
  if constexpr (Low) return _mm256_packus_epi16(low, zero);
  const __m256i high = half(_mm256_unpackhi_epi8(Dst, zero), _mm256_unpackhi_epi8(a, zero), Ink.SourceHigh);
  return _mm256_packus_epi16(low, high);
}

// Rows of 4 to 16 bytes, two to a register: the halves of each row from its two ends (Half bytes
// each), the row below in the high lane. The last row of an odd count goes in both lanes and is
// stored once.
template <int Bpp, int Half>
void BlendShortRows(std::uint8_t* Dst, std::ptrdiff_t DstStride, const TCoverageBlock& Block, std::ptrdiff_t Length,
                    const TInk& Ink) {
  const std::uint8_t* cov = Block.Coverage;
  const auto rowOf = [Length](const std::uint8_t* p) {
    if constexpr (Half == 4) return _mm_unpacklo_epi32(Load4(p), Load4(p + Length - 4));
    else return _mm_unpacklo_epi64(Load8(p), Load8(p + Length - 8));
  };
  const auto store = [Length](std::uint8_t* p, __m128i r) {
    if constexpr (Half == 4) {
      Store4(p, r);
      Store4(p + Length - 4, _mm_srli_si128(r, 4));
    } else {
      Store8(p, r);
      Store8(p + Length - 8, _mm_unpackhi_epi64(r, r));
    }
  };
  std::int32_t y = 0;
  for (; y + 2 <= Block.Rows; y += 2, Dst += 2 * DstStride, cov += 2 * Block.Stride) {
    const __m256i r = Blend<Bpp, Half == 4>(Pair(rowOf(Dst), rowOf(Dst + DstStride)),
                                            Pair(Load16(cov), Load16(cov + Block.Stride)), Ink);
    store(Dst, LowOf(r));
    store(Dst + DstStride, HighOf(r));
  }
  if (y < Block.Rows) {
    const __m128i row = rowOf(Dst), covered = Load16(cov);
    store(Dst, LowOf(Blend<Bpp, Half == 4>(Pair(row, row), Pair(covered, covered), Ink)));
  }
}

template <int Bpp>
void BlendBlock(std::uint8_t* Dst, std::ptrdiff_t DstStride, const TCoverageBlock& Block, TBlendColor Color) {
  const std::int32_t width = Block.Width;
  if (width <= 0 || Block.Rows <= 0) return;
  const std::ptrdiff_t length = std::ptrdiff_t{width} * Bpp;
  if (length < 4 || length > 32) return Ssse3BlockKernel(Bpp)(Dst, DstStride, Block, Color);
  const std::uint32_t colour =
      Color.B | (std::uint32_t{Color.G} << 8) | (std::uint32_t{Color.R} << 16) | 0xFF000000u;

  if (length <= 16) {
    const TLanes& lanes = kTables<Bpp>.Short[static_cast<std::size_t>(width)];
    const TInk ink = InkFor(colour, lanes, lanes);
    if (length <= 8) return BlendShortRows<Bpp, 4>(Dst, DstStride, Block, length, ink);
    return BlendShortRows<Bpp, 8>(Dst, DstStride, Block, length, ink);
  }

  const std::ptrdiff_t tail = length - 16;
  const TInk ink = InkFor(colour, kTables<Bpp>.Wide[0], kTables<Bpp>.Wide[static_cast<std::size_t>(tail % Bpp)]);
  const std::ptrdiff_t tailPixel = tail / Bpp;
  const std::uint8_t* cov = Block.Coverage;
  for (std::int32_t y = 0; y < Block.Rows; ++y, Dst += DstStride, cov += Block.Stride) {
    const __m256i r = Blend<Bpp>(Pair(Load16(Dst), Load16(Dst + tail)), Pair(Load16(cov), Load16(cov + tailPixel)), ink);
    Store16(Dst, LowOf(r));
    Store16(Dst + tail, HighOf(r));
  }
}

}  // namespace

TCoverageBlockKernel Avx2BlockKernel(std::int32_t BytesPerPixel) {
  return ForPixelSize<&BlendBlock<3>, &BlendBlock<4>>(BytesPerPixel);
}

}  // namespace lu::coverage

#if defined(__clang__)
#pragma clang attribute pop
#elif defined(__GNUC__)
#pragma GCC pop_options
#endif

#else

namespace lu::coverage {
TCoverageBlockKernel Avx2BlockKernel(std::int32_t) { return nullptr; }
}  // namespace lu::coverage

#endif
