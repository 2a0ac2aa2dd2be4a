#pragma once
// Blending glyph coverage into B,G,R(,A) pixel rows in one colour:
//   dst = dst + (colour - dst) * coverage / 255, rounded to nearest,
// which is round((colour * coverage + dst * (255 - coverage)) / 255). The alpha byte of a 4-byte
// pixel that is touched becomes 255 (surfaces are opaque).
//
// There is a plain reference kernel and fast ones per pixel size; the fastest the processor runs
// is chosen unless LUMIRA_NO_FAST_PATHS=1 is set. All give identical bytes (tests check all inputs).
#include <cstddef>
#include <cstdint>
#include <vector>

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

// A glyph's coverage as far as it is drawn: Rows rows of Width bytes, Stride bytes apart. Fast
// kernels load whole vectors, so kCoverageSlack bytes past the end of the last row must be
// readable (the font engine pads its glyphs so); what those bytes hold never matters.
struct TCoverageBlock {
  const std::uint8_t* Coverage = nullptr;
  std::ptrdiff_t Stride = 0;
  std::int32_t Width = 0;
  std::int32_t Rows = 0;
};
constexpr std::size_t kCoverageSlack = 16;

// Blends a whole block into the pixels from Dst down, rows DstStride bytes apart. Writes exactly the
// block's pixels, nothing beside them.
using TCoverageBlockKernel = void (*)(std::uint8_t* Dst, std::ptrdiff_t DstStride, const TCoverageBlock& Block,
                                      TBlendColor Color);

enum class TKernelChoice : std::uint8_t { Automatic, Reference, Fast };

// The kernel for 3- or 4-byte pixels (nullptr for other sizes). Automatic honours
// LUMIRA_NO_FAST_PATHS; Fast is the fastest the processor runs.
TCoverageSpanKernel CoverageSpanKernel(std::int32_t BytesPerPixel, TKernelChoice Choice = TKernelChoice::Automatic);
TCoverageBlockKernel CoverageBlockKernel(std::int32_t BytesPerPixel, TKernelChoice Choice = TKernelChoice::Automatic);

// Every block kernel this build has for the pixel size and the processor runs, the reference first,
// so tests can hold each one against it.
struct TNamedBlockKernel {
  const char* Name;
  TCoverageBlockKernel Kernel;
};
std::vector<TNamedBlockKernel> AvailableCoverageBlockKernels(std::int32_t BytesPerPixel);

// Whether LUMIRA_NO_FAST_PATHS asks for the reference kernels (read once).
bool FastPathsDisabled();

}  // namespace lu
