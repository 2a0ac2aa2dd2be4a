#pragma once
// What the vector block kernels share, each in a file of its own compiled for its instruction set
// (the rest of the library runs on any processor of its architecture); CoverageBlend.cpp picks one
// only after the processor was seen to run it.
//
// A kernel covers a row with 16-byte vectors that may overlap (every one loaded before any
// overlapping one is stored; overlapping bytes come out equal in both): rows longer than 16 bytes
// by vectors from the start every 16 bytes and one holding the last 16; rows of 4 to 16 bytes by
// one vector made of two halves read from the ends of the row (4 bytes each up to 8 bytes, 8 each
// past that). Each vector's coverage is loaded from its first pixel on and spread over the
// channels by one byte shuffle; the tables below say which coverage byte and which channel each
// of its 16 lanes takes.
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/core/Visibility.hpp"
#include "platform/text/CoverageBlend.hpp"

LUMIRA_INTERNAL_BEGIN
namespace lu::coverage {

// The SSSE3 and AVX2 kernels for 3- or 4-byte pixels; nullptr when this build has none.
TCoverageBlockKernel Ssse3BlockKernel(std::int32_t BytesPerPixel);
TCoverageBlockKernel Avx2BlockKernel(std::int32_t BytesPerPixel);

template <TCoverageBlockKernel Three, TCoverageBlockKernel Four>
constexpr TCoverageBlockKernel ForPixelSize(std::int32_t BytesPerPixel) {
  return BytesPerPixel == 3 ? Three : BytesPerPixel == 4 ? Four : nullptr;
}

constexpr std::uint8_t kZeroLane = 0x80;  // a shuffle index that yields 0

// For the 16 bytes of one vector: which coverage byte (counted from the vector's first pixel) and
// which channel each byte takes.
struct TLanes {
  std::array<std::uint8_t, 16> Coverage{};
  std::array<std::uint8_t, 16> Channel{};
};

template <int Bpp>
constexpr TLanes LanesFor(int (*RowByte)(int Lane, int Arg), int Arg, int Used) {
  TLanes t;
  for (int k = 0; k < 16; ++k) {
    const int at = RowByte(k, Arg);
    t.Coverage[static_cast<std::size_t>(k)] = k < Used ? static_cast<std::uint8_t>(at / Bpp) : kZeroLane;
    t.Channel[static_cast<std::size_t>(k)] = k < Used ? static_cast<std::uint8_t>(at % Bpp) : 0;
  }
  return t;
}

// A vector of a wide row that starts Phase bytes into a pixel.
constexpr int WideRowByte(int Lane, int Phase) { return Phase + Lane; }

// A short row of Length bytes (4..16) read as two halves of Half bytes, one from each end:
// Half = 4 up to 8 bytes, 8 past that.
constexpr int HalfOf(int Length) { return Length <= 8 ? 4 : 8; }
constexpr int ShortRowByte(int Lane, int Length) {
  const int half = HalfOf(Length);
  return Lane < half ? Lane : Length - 2 * half + Lane;
}

template <int Bpp>
struct TTables {
  static constexpr int kShortest = (4 + Bpp - 1) / Bpp;  // fewest pixels of a short row
  static constexpr int kLongest = 16 / Bpp;              // most pixels of a short row
  std::array<TLanes, Bpp> Wide{};
  std::array<TLanes, kLongest + 1> Short{};
  constexpr TTables() {
    for (int p = 0; p < Bpp; ++p) Wide[static_cast<std::size_t>(p)] = LanesFor<Bpp>(&WideRowByte, p, 16);
    for (int w = kShortest; w <= kLongest; ++w)
      Short[static_cast<std::size_t>(w)] = LanesFor<Bpp>(&ShortRowByte, w * Bpp, 2 * HalfOf(w * Bpp));
  }
};

template <int Bpp>
inline constexpr TTables<Bpp> kTables{};


}  // namespace lu::coverage
LUMIRA_INTERNAL_END
