#pragma once
// The bytes a graphic property stores in a form file's binary data:
//   bitmap: a 32-bit little-endian byte count, then a BMP file of exactly that many bytes;
//   picture: the graphic's class name as a 1-byte length and the name, then the graphic's data
//            (for a TBitmap the bitmap form above, for other graphics their file format);
//   icon: an ICO file.
// Decoding raises EInvalidGraphic (or EClassNotFound for an unknown graphic class) with a message
// that says what is wrong; it never reads outside the given bytes.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/graphics/Graphic.hpp"
#include "platform/streaming/ClassInfo.hpp"

namespace lu {

std::vector<std::uint8_t> EncodeGraphicData(TPropKind Kind, const TGraphic& Graphic);
// A Picture property also accepts the bitmap form, which is what a picture property whose value
// is a bitmap was written as by other writers.
std::unique_ptr<TGraphic> DecodeGraphicData(TPropKind Kind, const std::vector<std::uint8_t>& Bytes);

}  // namespace lu
