// Glyph blocks sixteen row bytes at a time with SSSE3 (the layout of the vectors is described in
// CoverageBlend_p.hpp). Small glyphs are mostly edge pixels on rows of a handful of pixels, so the
// work per row must be a few vectors with nothing to branch on, and everything that depends only
// on the block's width and the colour is set up once per block.
//
// Per byte: v = src * a + dst * (255 - a) + 128 in 16-bit lanes (at most 65,153), and
// (v * 257) >> 16, which equals BlendCoverageFast's (v + (v >> 8)) >> 8 for every such v: with
// v = 256q + r, both are q plus the carry of r + q out of the low byte. Coverage 0 gives dst back
// and 255 gives src, so no byte needs a test; the alpha byte of a 4-byte pixel blends towards 255
// with its pixel's coverage raised to 255 unless that is 0.
#include "platform/text/CoverageBlend_p.hpp"
#include "platform/text/CoverageBlendLoads_p.hpp"

#if defined(__x86_64__)
#include <tmmintrin.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("ssse3"))), apply_to = function)
#elif defined(__GNUC__)
#pragma GCC push_options
#pragma GCC target("ssse3")
#endif

namespace lu::coverage {

namespace {

// What a vector of given lanes blends towards: the colour spread over its channels, in 16-bit
// lanes, the lanes that are alpha bytes, and the shuffle that spreads its coverage.
struct TInk {
  __m128i SourceLow, SourceHigh, Alpha, Spread;
};

TInk InkFor(__m128i Colour, const TLanes& Lanes) {
  const __m128i channel = Load(Lanes.Channel);
  const __m128i source = _mm_shuffle_epi8(Colour, channel);
  const __m128i zero = _mm_setzero_si128();
  return {_mm_unpacklo_epi8(source, zero), _mm_unpackhi_epi8(source, zero),
          _mm_cmpeq_epi8(channel, _mm_set1_epi8(3)), Load(Lanes.Coverage)};
}

// Sixteen destination bytes blended with the coverage bytes Covered (read from the vector's first
// pixel on); with Low only the first eight bytes of the result are right.
template <int Bpp, bool Low = false>
__m128i Blend(__m128i Dst, __m128i Covered, const TInk& Ink) {
  const __m128i zero = _mm_setzero_si128();
  __m128i a = _mm_shuffle_epi8(Covered, Ink.Spread);
  if constexpr (Bpp == 4) a = _mm_or_si128(a, _mm_andnot_si128(_mm_cmpeq_epi8(a, zero), Ink.Alpha));
  const __m128i k255 = _mm_set1_epi16(255), k128 = _mm_set1_epi16(128), k257 = _mm_set1_epi16(257);
  const auto half = [&](__m128i d, __m128i c, __m128i s) {
    const __m128i v = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(s, c), _mm_mullo_epi16(d, _mm_sub_epi16(k255, c))),
                                    k128);
    return _mm_mulhi_epu16(v, k257);
  };
  const __m128i low = half(_mm_unpacklo_epi8(Dst, zero), _mm_unpacklo_epi8(a, zero), Ink.SourceLow);
  if constexpr (Low) return _mm_packus_epi16(low, zero);
  const __m128i high = half(_mm_unpackhi_epi8(Dst, zero), _mm_unpackhi_epi8(a, zero), Ink.SourceHigh);
  return _mm_packus_epi16(low, high);
}

// A row of one 3-byte pixel.
void BlendSinglePixels(std::uint8_t* Dst, std::ptrdiff_t DstStride, const TCoverageBlock& Block, TBlendColor Color) {
  const std::uint8_t* cov = Block.Coverage;
  for (std::int32_t y = 0; y < Block.Rows; ++y, Dst += DstStride, cov += Block.Stride) {
    const std::uint8_t a = *cov;
    Dst[0] = BlendCoverageFast(Dst[0], Color.B, a);
    Dst[1] = BlendCoverageFast(Dst[1], Color.G, a);
    Dst[2] = BlendCoverageFast(Dst[2], Color.R, a);
  }
}

template <int Bpp>
void BlendBlock(std::uint8_t* Dst, std::ptrdiff_t DstStride, const TCoverageBlock& Block, TBlendColor Color) {
  const std::int32_t width = Block.Width;
  if (width <= 0 || Block.Rows <= 0) return;
  const std::ptrdiff_t length = std::ptrdiff_t{width} * Bpp;
  if (length < 4) return BlendSinglePixels(Dst, DstStride, Block, Color);
  const __m128i colour = _mm_cvtsi32_si128(static_cast<std::int32_t>(
      Color.B | (std::uint32_t{Color.G} << 8) | (std::uint32_t{Color.R} << 16) | 0xFF000000u));
  const std::uint8_t* cov = Block.Coverage;
  std::uint8_t* dst = Dst;

  if (length <= 16) {
    const TInk ink = InkFor(colour, kTables<Bpp>.Short[static_cast<std::size_t>(width)]);
    if (length <= 8) {
      for (std::int32_t y = 0; y < Block.Rows; ++y, dst += DstStride, cov += Block.Stride) {
        const __m128i d = _mm_unpacklo_epi32(Load4(dst), Load4(dst + length - 4));
        const __m128i r = Blend<Bpp, true>(d, Load16(cov), ink);
        Store4(dst, r);
        Store4(dst + length - 4, _mm_srli_si128(r, 4));
      }
    } else {
      for (std::int32_t y = 0; y < Block.Rows; ++y, dst += DstStride, cov += Block.Stride) {
        const __m128i d = _mm_unpacklo_epi64(Load8(dst), Load8(dst + length - 8));
        const __m128i r = Blend<Bpp>(d, Load16(cov), ink);
        Store8(dst, r);
        Store8(dst + length - 8, _mm_unpackhi_epi64(r, r));
      }
    }
    return;
  }

  // Vectors from the row's start every 16 bytes, and the last 16 bytes of the row, which may
  // overlap the vector before them. With 4-byte pixels every vector starts on a pixel.
  constexpr int kPhases = 16 % Bpp == 0 ? 1 : Bpp;
  std::array<TInk, kPhases> inks;
  for (int p = 0; p < kPhases; ++p)
    inks[static_cast<std::size_t>(p)] = InkFor(colour, kTables<Bpp>.Wide[static_cast<std::size_t>(p)]);
  const std::ptrdiff_t tail = length - 16;
  const TInk& tailInk = inks[static_cast<std::size_t>(tail % Bpp)];
  const std::ptrdiff_t tailPixel = tail / Bpp;
  for (std::int32_t y = 0; y < Block.Rows; ++y, dst += DstStride, cov += Block.Stride) {
    const __m128i last = Blend<Bpp>(Load16(dst + tail), Load16(cov + tailPixel), tailInk);
    std::ptrdiff_t pixel = 0;
    int phase = 0;
    for (std::ptrdiff_t at = 0; at < tail; at += 16) {
      Store16(dst + at, Blend<Bpp>(Load16(dst + at), Load16(cov + pixel), inks[static_cast<std::size_t>(phase)]));
      pixel += 16 / Bpp;
      phase += 16 % Bpp;
      if (phase >= Bpp) {
        phase -= Bpp;
        ++pixel;
      }
    }
    Store16(dst + tail, last);
  }
}

}  // namespace

TCoverageBlockKernel Ssse3BlockKernel(std::int32_t BytesPerPixel) {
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
TCoverageBlockKernel Ssse3BlockKernel(std::int32_t) { return nullptr; }
}  // namespace lu::coverage

#endif
