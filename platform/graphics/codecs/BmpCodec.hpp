#pragma once
// The BMP file format: reading every common variant, writing 24 and 32 bits per pixel.
#include "platform/core/Stream.hpp"

namespace lu {

class TBitmap;

// Decodes a BMP file (BITMAPFILEHEADER + info header) from the stream's position into Bitmap.
// Malformed data raises EInvalidGraphic with a message that says what is wrong.
void ReadBmp(TStream& Stream, TBitmap& Bitmap);
// Writes Bitmap as a BMP file: 24 bits for pf24bit, 32 bits for pf32bit, rows bottom-up.
void WriteBmp(TStream& Stream, const TBitmap& Bitmap);

}  // namespace lu
