#pragma once
// Private to the block transfers: the choice between the plain reference kernel and the fast
// kernels, so tests can run both on the same input and compare every byte.
#include <cstdint>

#include "platform/gdi/Gdi.hpp"
#include "platform/core/Visibility.hpp"

LUMIRA_INTERNAL_BEGIN
namespace lu::blit {

enum class TBlitPath : std::uint8_t {
  Reference,  // gathers the source block into a buffer, then combines pixel by pixel
  Fast,       // picks a specialised kernel from the table where one fits, else the reference
};

// What the public functions use: Reference when LUMIRA_NO_FAST_PATHS=1 was set at the first
// transfer, else Fast.
TBlitPath ChosenBlitPath();

// StretchBlt (and with equal sizes BitBlt, with no source PatBlt) through the given path.
bool StretchBltWith(TBlitPath Path, HDC Dest, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H,
                    HDC Src, std::int32_t XSrc, std::int32_t YSrc, std::int32_t WSrc, std::int32_t HSrc,
                    std::uint32_t Rop);

// TransparentBlt through the given path.
bool TransparentBltWith(TBlitPath Path, HDC Dest, std::int32_t X, std::int32_t Y, std::int32_t W, std::int32_t H,
                        HDC Src, std::int32_t XSrc, std::int32_t YSrc, std::int32_t WSrc, std::int32_t HSrc,
                        TColorRef Key);

// The ternary raster operation with index Index (bits 16..23 of a ROP code) on one byte of
// pattern, source and destination: bit k of Index is the result for P,S,D = bits 2,1,0 of k.
std::uint8_t Rop3(std::uint8_t Index, std::uint8_t P, std::uint8_t S, std::uint8_t D);

}  // namespace lu::blit

LUMIRA_INTERNAL_END
