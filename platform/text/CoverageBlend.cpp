#include "platform/text/CoverageBlend.hpp"

#include <cstdlib>
#include <cstring>

#include "platform/text/CoverageBlend_p.hpp"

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

// A block as its rows, one span call each.
template <TCoverageSpanKernel Span>
void BlendBlockByRows(std::uint8_t* Dst, std::ptrdiff_t DstStride, const TCoverageBlock& Block, TBlendColor Color) {
  const std::uint8_t* coverage = Block.Coverage;
  for (std::int32_t y = 0; y < Block.Rows; ++y, Dst += DstStride, coverage += Block.Stride)
    Span(Dst, coverage, Block.Width, Color);
}

struct TKernelEntry {
  std::int32_t BytesPerPixel;
  TCoverageSpanKernel Reference;
  TCoverageSpanKernel Fast;
  TCoverageBlockKernel BlockReference;
  TCoverageBlockKernel BlockScalar;
};

constexpr TKernelEntry kKernels[] = {
    {3, &BlendSpanReference<3>, &BlendSpanFast<3>, &BlendBlockByRows<&BlendSpanReference<3>>,
     &BlendBlockByRows<&BlendSpanFast<3>>},
    {4, &BlendSpanReference<4>, &BlendSpanFast<4>, &BlendBlockByRows<&BlendSpanReference<4>>,
     &BlendBlockByRows<&BlendSpanFast<4>>},
};

const TKernelEntry* EntryFor(std::int32_t BytesPerPixel) {
  for (const TKernelEntry& e : kKernels)
    if (e.BytesPerPixel == BytesPerPixel) return &e;
  return nullptr;
}

bool ProcessorHasSsse3() {
#if defined(__x86_64__)
  static const bool has = __builtin_cpu_supports("ssse3");
  return has;
#else
  return false;
#endif
}

TCoverageBlockKernel Ssse3IfRunnable(std::int32_t BytesPerPixel) {
  return ProcessorHasSsse3() ? coverage::Ssse3BlockKernel(BytesPerPixel) : nullptr;
}

bool WantsReference(TKernelChoice Choice) {
  return Choice == TKernelChoice::Reference || (Choice == TKernelChoice::Automatic && FastPathsDisabled());
}

}  // namespace

bool FastPathsDisabled() {
  static const bool disabled = [] {
    const char* v = std::getenv("LUMIRA_NO_FAST_PATHS");
    return v != nullptr && std::strcmp(v, "1") == 0;
  }();
  return disabled;
}

TCoverageSpanKernel CoverageSpanKernel(std::int32_t BytesPerPixel, TKernelChoice Choice) {
  const TKernelEntry* e = EntryFor(BytesPerPixel);
  if (e == nullptr) return nullptr;
  return WantsReference(Choice) ? e->Reference : e->Fast;
}

TCoverageBlockKernel CoverageBlockKernel(std::int32_t BytesPerPixel, TKernelChoice Choice) {
  const TKernelEntry* e = EntryFor(BytesPerPixel);
  if (e == nullptr) return nullptr;
  if (WantsReference(Choice)) return e->BlockReference;
  if (TCoverageBlockKernel vector = Ssse3IfRunnable(BytesPerPixel)) return vector;
  return e->BlockScalar;
}

std::vector<TNamedBlockKernel> AvailableCoverageBlockKernels(std::int32_t BytesPerPixel) {
  std::vector<TNamedBlockKernel> out;
  const TKernelEntry* e = EntryFor(BytesPerPixel);
  if (e == nullptr) return out;
  out.push_back({"reference", e->BlockReference});
  out.push_back({"scalar", e->BlockScalar});
  if (TCoverageBlockKernel vector = Ssse3IfRunnable(BytesPerPixel)) out.push_back({"ssse3", vector});
  return out;
}

}  // namespace lu
