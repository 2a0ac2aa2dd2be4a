#pragma once
// Conversion of form surfaces (24- or 32-bit B,G,R rows) into the pixel layout of an X image of a
// TrueColor visual. The general routine handles any masks, 8 to 32 bits per pixel and either byte
// order; the common layout (32 bits, 0xRRGGBB masks, least significant byte first) has a fast
// routine that gives the same bytes. LUMIRA_NO_FAST_PATHS=1 forces the general one.
#include <cstddef>
#include <cstdint>

#include "platform/core/Types.hpp"

namespace lu {

class TBitmap;

struct TX11PixelLayout {
  int BitsPerPixel = 32;  // 8, 16, 24 or 32
  std::uint32_t RedMask = 0xFF0000;
  std::uint32_t GreenMask = 0x00FF00;
  std::uint32_t BlueMask = 0x0000FF;
  bool MsbFirst = false;  // the image's byte order
};

// Each 8-bit channel scaled to its mask's width: the top bits when the mask is narrower, the
// value repeated when it is wider.
std::uint32_t PackPixel(const TX11PixelLayout& Layout, std::uint8_t R, std::uint8_t G, std::uint8_t B);

// Writes Area (clipped to the surface) of Src into Dst, an image of the surface's size with rows
// of DstStride bytes, at the same coordinates.
using TSurfaceConverter = void (*)(const TBitmap& Src, const TRect& Area, std::uint8_t* Dst,
                                   std::size_t DstStride, const TX11PixelLayout& Layout);

void ConvertSurfaceReference(const TBitmap& Src, const TRect& Area, std::uint8_t* Dst, std::size_t DstStride,
                             const TX11PixelLayout& Layout);
// The fast routine; only valid for layouts where IsFastLayout holds.
void ConvertSurfaceBgrx(const TBitmap& Src, const TRect& Area, std::uint8_t* Dst, std::size_t DstStride,
                        const TX11PixelLayout& Layout);
bool IsFastLayout(const TX11PixelLayout& Layout);

// The routine for Layout: the fast one where it applies unless LUMIRA_NO_FAST_PATHS=1 was set
// when first asked.
TSurfaceConverter SurfaceConverterFor(const TX11PixelLayout& Layout);

}  // namespace lu
