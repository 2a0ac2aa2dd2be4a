#pragma once
// Window regions cut from a bitmap's key colour, and a grey copy of a bitmap.
//
// Regions are in window coordinates: (0, 0) is the top-left corner of the form's window, frame
// included. A pixel matches a key colour when R + G * 256 + B * 65536 equals the whole TColor
// value, so a system colour (high byte 0xFF) or clNone never matches anything.
#include <memory>

#include "platform/gdi/Region.hpp"
#include "platform/graphics/Bitmap.hpp"
#include "platform/graphics/Color.hpp"

namespace lu {

class TCustomForm;

// The form's frame: its whole window less its client area. Empty for a form without border and
// caption. The caller owns the handle; nullptr when a region cannot be created.
HRGN NonClientRgn(TCustomForm& Form);

// Gives the form's window the shape of its frame plus every pixel of Bitmap that does not match
// Key, the bitmap placed at the client area; then sets the form's Width to one past the rightmost
// such pixel of any row (0 when all match) and its Height to the bitmap's height. Returns whether
// the window took the region. When the frame region cannot be made nothing changes and the result
// is false; when the window refuses the region, the region is freed and the form resized anyway.
// Bitmap is meant to be pf24bit; a pf32bit one is read by its own pixel size.
bool ShapeForm(TCustomForm& Form, const TBitmap& Bitmap, TColor Key);

// A new pf24bit bitmap of Bitmap's size whose every pixel is the grey (3R + 2G + 4B) / 9 of the
// pixel at the same place (rounded down). The argument is left as it is.
std::unique_ptr<TBitmap> ConvertToBlackNWhite(const TBitmap& Bitmap);

}  // namespace lu
