#pragma once
// The ICO file format: a directory of images, each a DIB (colour bitmap with a doubled height
// followed by a 1-bit AND mask) or an embedded PNG.
#include <cstdint>
#include <vector>

#include "platform/core/Stream.hpp"

namespace lu {

class TBitmap;

// Reads the bytes of one ICO file from the stream's position: the directory and every image it
// points at, and no more (the stream is left just after the furthest image). Checks the
// directory; the images themselves are checked when decoded.
std::vector<std::uint8_t> ReadIcoBytes(TStream& Stream);

// Decodes the best image of an ICO file into Image as pf32bit with straight alpha: the largest
// image, the deepest of equally large ones, the first of equal ones. Alpha comes from a 32-bit
// image's own alpha (or from its mask when that alpha is all zero), from a PNG, or from the AND
// mask (set bit: alpha 0). A file with no images leaves Image empty.
void DecodeIco(const std::vector<std::uint8_t>& Bytes, TBitmap& Image);

// An ICO file with one 32-bit DIB image of Image and its AND mask (set where alpha is 0).
// pf24bit images are written opaque. Image must not be empty.
std::vector<std::uint8_t> EncodeIco(const TBitmap& Image);
// An ICO file with no images, what an empty icon writes.
std::vector<std::uint8_t> EncodeEmptyIco();

}  // namespace lu
