#pragma once
// PNG through libpng: any PNG decodes to a pf32bit bitmap (B,G,R,A), and bitmaps encode as 8-bit
// RGBA. Malformed data raises EInvalidGraphic.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Stream.hpp"

namespace lu {

class TBitmap;

inline constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// Decodes a PNG held in memory (palette, grey, 16-bit, interlaced and tRNS images included). Gamma
// and colour-space chunks are not applied: the stored samples are the pixels.
void DecodePng(const std::uint8_t* Data, std::size_t Size, TBitmap& Bitmap);
// Reads one PNG from the stream's position and leaves the stream just after its IEND chunk.
void ReadPng(TStream& Stream, TBitmap& Bitmap);

// Encodes Bitmap as 8-bit RGBA. Alpha, when given, is Width*Height bytes, row-major from the top
// row; when null, alpha is 255 for pf24bit and the A channel for pf32bit. An empty bitmap raises
// EInvalidGraphicOperation (PNG has no 0 x 0 image).
std::vector<std::uint8_t> EncodePng(const TBitmap& Bitmap, const std::uint8_t* Alpha = nullptr);
void WritePng(TStream& Stream, const TBitmap& Bitmap, const std::uint8_t* Alpha = nullptr);
// Writes the PNG file through a temporary, so a failure leaves an existing file untouched.
void SavePngFile(const std::string& FileName, const TBitmap& Bitmap, const std::uint8_t* Alpha = nullptr);

}  // namespace lu
