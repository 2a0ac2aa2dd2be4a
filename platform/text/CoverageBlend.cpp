/*
 * Blends one colour into rows of 3- or 4-byte pixels, weighted by a coverage byte for each pixel,
 * and chooses which kernel does it. Span kernels handle one row and block kernels a rectangle;
 * each pixel size has a reference and a fast scalar version, and x86-64 may add vector block
 * kernels. Callers ask for a kernel by pixel size and choice, get a function pointer or nullptr,
 * and then call it directly.
 */
#include "platform/text/CoverageBlend.hpp"

#include "platform/core/PlainPaths.hpp"
#include "platform/text/CoverageBlend_p.hpp"

namespace lu {

namespace {

// Bytes are stored as blue, green, red. Full coverage goes through the arithmetic here too, which
// leaves the fast version something to be compared with.
template <int Bpp>
void BlendSpanReference(std::uint8_t* Dst, const std::uint8_t* Coverage, std::int32_t Count, TBlendColor Color) {
  for (std::int32_t i = 0; i < Count; ++i, Dst += Bpp) {
    const std::uint8_t a = Coverage[i];
    if (a == 0) continue;
    Dst[0] = BlendCoverageReference(Dst[0], Color.B, a);
    Dst[1] = BlendCoverageReference(Dst[1], Color.G, a);
    Dst[2] = BlendCoverageReference(Dst[2], Color.R, a);
    // Only pixels the text touches become opaque; those with coverage 0 keep their fourth byte.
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
  // Destination and coverage advance by strides of their own, so either may have padding after its
  // Width pixels. The signed destination stride also allows rows that run upwards in memory.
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

// The block versions take their span kernel as a template argument, so the row loop calls a
// function fixed at compile time.
constexpr TKernelEntry kKernels[] = {
    {3, &BlendSpanReference<3>, &BlendSpanFast<3>, &BlendBlockByRows<&BlendSpanReference<3>>,
     &BlendBlockByRows<&BlendSpanFast<3>>},
    {4, &BlendSpanReference<4>, &BlendSpanFast<4>, &BlendBlockByRows<&BlendSpanReference<4>>,
     &BlendBlockByRows<&BlendSpanFast<4>>},
};

// Pixel sizes other than 3 and 4 give nullptr, which the public functions pass on or turn into an
// empty list.
const TKernelEntry* EntryFor(std::int32_t BytesPerPixel) {
  for (const TKernelEntry& e : kKernels)
    if (e.BytesPerPixel == BytesPerPixel) return &e;
  return nullptr;
}

// The vector kernels this build has and the processor runs, fastest first.
struct TVectorKernels {
  TCoverageBlockKernel Avx2 = nullptr;
  TCoverageBlockKernel Ssse3 = nullptr;
};

// The processor is asked once and the answer kept. On other architectures both pointers stay null
// and callers fall back to the scalar kernel.
TVectorKernels VectorKernels(std::int32_t BytesPerPixel) {
  TVectorKernels k;
#if defined(__x86_64__)
  // The AVX2 kernel hands long rows to the SSSE3 one, which every AVX2 processor runs.
  static const bool ssse3 = __builtin_cpu_supports("ssse3");
  static const bool avx2 = ssse3 && __builtin_cpu_supports("avx2");
  if (ssse3) k.Ssse3 = coverage::Ssse3BlockKernel(BytesPerPixel);
  if (avx2) k.Avx2 = coverage::Avx2BlockKernel(BytesPerPixel);
#else
  (void)BytesPerPixel;
#endif
  return k;
}

// The plain-path switch affects only Automatic; a caller that names another kernel choice gets it
// regardless.
bool WantsReference(TKernelChoice Choice) {
  return Choice == TKernelChoice::Reference || (Choice == TKernelChoice::Automatic && FastPathsDisabled());
}

}  // namespace

bool FastPathsDisabled() { return PlainPathsRequested(); }

// Spans have no vector version, so every choice that does not want the reference gets the scalar
// fast kernel.
TCoverageSpanKernel CoverageSpanKernel(std::int32_t BytesPerPixel, TKernelChoice Choice) {
  const TKernelEntry* e = EntryFor(BytesPerPixel);
  if (e == nullptr) return nullptr;
  return WantsReference(Choice) ? e->Reference : e->Fast;
}

namespace {
TCoverageBlockKernel ChooseBlockKernel(std::int32_t BytesPerPixel, TKernelChoice Choice) {
  const TKernelEntry* e = EntryFor(BytesPerPixel);
  if (e == nullptr) return nullptr;
  if (WantsReference(Choice)) return e->BlockReference;
  const TVectorKernels vector = VectorKernels(BytesPerPixel);
  if (vector.Avx2 != nullptr) return vector.Avx2;
  if (vector.Ssse3 != nullptr) return vector.Ssse3;
  return e->BlockScalar;
}
}  // namespace

TCoverageBlockKernel CoverageBlockKernel(std::int32_t BytesPerPixel, TKernelChoice Choice) {
  // Text output asks once a line: the automatic choices are made once.
  if (Choice == TKernelChoice::Automatic) {
    // The first automatic call fixes both sizes, whichever was asked for. A later change of the
    // plain-path switch therefore no longer affects automatic block kernels, while
    // CoverageSpanKernel checks it on every call.
    static const TCoverageBlockKernel chosen3 = ChooseBlockKernel(3, Choice);
    static const TCoverageBlockKernel chosen4 = ChooseBlockKernel(4, Choice);
    if (BytesPerPixel == 3) return chosen3;
    if (BytesPerPixel == 4) return chosen4;
  }
  // Also reached by automatic requests for other pixel sizes, which end in nullptr.
  return ChooseBlockKernel(BytesPerPixel, Choice);
}

// Lists what can run here, the reference first, so that each kernel can be called by name and
// compared. The plain-path switch is not consulted.
std::vector<TNamedBlockKernel> AvailableCoverageBlockKernels(std::int32_t BytesPerPixel) {
  std::vector<TNamedBlockKernel> out;
  const TKernelEntry* e = EntryFor(BytesPerPixel);
  if (e == nullptr) return out;
  out.push_back({"reference", e->BlockReference});
  out.push_back({"scalar", e->BlockScalar});
  const TVectorKernels vector = VectorKernels(BytesPerPixel);
  if (vector.Ssse3 != nullptr) out.push_back({"ssse3", vector.Ssse3});
  if (vector.Avx2 != nullptr) out.push_back({"avx2", vector.Avx2});
  return out;
}

}  // namespace lu
