#pragma once
// Blending glyph coverage into B,G,R(,A) pixel rows in one colour:
//   dst = dst + (colour - dst) * coverage / 255, rounded to nearest,
// which is round((colour * coverage + dst * (255 - coverage)) / 255). The alpha byte of a 4-byte
// pixel that is touched becomes 255 (surfaces are opaque).
//
// There is a plain reference kernel and a fast one per pixel size; the fast one is chosen unless
// LUMIRA_NO_FAST_PATHS=1 is set. Both give identical bytes (tests check all inputs).
#include <cstdint>

namespace lu {

struct TBlendColor {
  std::uint8_t B = 0;
  std::uint8_t G = 0;
  std::uint8_t R = 0;
};

// One channel, the definition itself.
constexpr std::uint8_t BlendCoverageReference(std::uint8_t Dst, std::uint8_t Src, std::uint8_t Coverage) {
  const unsigned v = unsigned(Src) * Coverage + unsigned(Dst) * (255u - Coverage);
  return static_cast<std::uint8_t>((v + 127u) / 255u);
}

// The same without a division: exact for every v in 0..255*255.
constexpr std::uint8_t BlendCoverageFast(std::uint8_t Dst, std::uint8_t Src, std::uint8_t Coverage) {
  const unsigned v = unsigned(Src) * Coverage + unsigned(Dst) * (255u - Coverage) + 128u;
  return static_cast<std::uint8_t>((v + (v >> 8)) >> 8);
}

// Blends Count coverage bytes into Count pixels starting at Dst.
using TCoverageSpanKernel = void (*)(std::uint8_t* Dst, const std::uint8_t* Coverage, std::int32_t Count,
                                     TBlendColor Color);

enum class TKernelChoice : std::uint8_t { Automatic, Reference, Fast };

// The kernel for 3- or 4-byte pixels. Automatic honours LUMIRA_NO_FAST_PATHS.
TCoverageSpanKernel CoverageSpanKernel(std::int32_t BytesPerPixel, TKernelChoice Choice = TKernelChoice::Automatic);

// Whether LUMIRA_NO_FAST_PATHS asks for the reference kernels (read once).
bool FastPathsDisabled();

}  // namespace lu
