#include "platform/text/CoverageBlend.hpp"

#include <cstdlib>
#include <cstring>

namespace lu {

namespace {

template <int Bpp>
void BlendSpanReference(std::uint8_t* Dst, const std::uint8_t* Coverage, std::int32_t Count, TBlendColor Color) {
  for (std::int32_t i = 0; i < Count; ++i, Dst += Bpp) {
    const std::uint8_t a = Coverage[i];
    if (a == 0) continue;
    Dst[0] = BlendCoverageReference(Dst[0], Color.B, a);
    Dst[1] = BlendCoverageReference(Dst[1], Color.G, a);
    Dst[2] = BlendCoverageReference(Dst[2], Color.R, a);
    if constexpr (Bpp == 4) Dst[3] = 255;
  }
}

// Most coverage bytes of a glyph are 0 or 255; those skip the arithmetic altogether.
template <int Bpp>
void BlendSpanFast(std::uint8_t* Dst, const std::uint8_t* Coverage, std::int32_t Count, TBlendColor Color) {
  for (std::int32_t i = 0; i < Count; ++i, Dst += Bpp) {
    const std::uint8_t a = Coverage[i];
    if (a == 0) continue;
    if (a == 255) {
      Dst[0] = Color.B;
      Dst[1] = Color.G;
      Dst[2] = Color.R;
    } else {
      Dst[0] = BlendCoverageFast(Dst[0], Color.B, a);
      Dst[1] = BlendCoverageFast(Dst[1], Color.G, a);
      Dst[2] = BlendCoverageFast(Dst[2], Color.R, a);
    }
    if constexpr (Bpp == 4) Dst[3] = 255;
  }
}

struct TKernelEntry {
  std::int32_t BytesPerPixel;
  TCoverageSpanKernel Reference;
  TCoverageSpanKernel Fast;
};

constexpr TKernelEntry kKernels[] = {
    {3, &BlendSpanReference<3>, &BlendSpanFast<3>},
    {4, &BlendSpanReference<4>, &BlendSpanFast<4>},
};

}  // namespace

bool FastPathsDisabled() {
  static const bool disabled = [] {
    const char* v = std::getenv("LUMIRA_NO_FAST_PATHS");
    return v != nullptr && std::strcmp(v, "1") == 0;
  }();
  return disabled;
}

TCoverageSpanKernel CoverageSpanKernel(std::int32_t BytesPerPixel, TKernelChoice Choice) {
  for (const TKernelEntry& e : kKernels) {
    if (e.BytesPerPixel != BytesPerPixel) continue;
    if (Choice == TKernelChoice::Reference) return e.Reference;
    if (Choice == TKernelChoice::Fast) return e.Fast;
    return FastPathsDisabled() ? e.Reference : e.Fast;
  }
  return nullptr;
}

}  // namespace lu
