#pragma once
// Unaligned loads and stores of 4, 8 and 16 bytes for the vector block kernels. Include it before
// a kernel file switches its instruction set on: these stay plain SSE2 and are inlined into the
// kernels. They are in an unnamed namespace on purpose: an inline function shared between the
// kernel files could be merged by the linker with a copy built for a newer instruction set and
// run on a processor without it.
#if defined(__x86_64__)
#include <emmintrin.h>

#include <array>
#include <cstdint>
#include <cstring>

namespace lu::coverage {
namespace {

inline __m128i Load(const std::array<std::uint8_t, 16>& Bytes) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(Bytes.data()));
}
inline __m128i Load16(const std::uint8_t* P) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(P)); }
inline void Store16(std::uint8_t* P, __m128i V) { _mm_storeu_si128(reinterpret_cast<__m128i*>(P), V); }
inline __m128i Load8(const std::uint8_t* P) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(P)); }
inline void Store8(std::uint8_t* P, __m128i V) { _mm_storel_epi64(reinterpret_cast<__m128i*>(P), V); }
inline __m128i Load4(const std::uint8_t* P) {
  std::int32_t v;
  std::memcpy(&v, P, 4);
  return _mm_cvtsi32_si128(v);
}
inline void Store4(std::uint8_t* P, __m128i V) {
  const std::int32_t v = _mm_cvtsi128_si32(V);
  std::memcpy(P, &v, 4);
}

}  // namespace
}  // namespace lu::coverage
#endif
