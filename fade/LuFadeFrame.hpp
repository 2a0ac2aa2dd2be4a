#pragma once
// One frame of a transition between two 24-bit images, in integer arithmetic.
//
// ComposeFadeFrame writes step Step of Steps into Frame, blending the image being left (A) and
// the image being reached (B): with edForward A is Source and B is Target, with edReverse the
// other way round. Only Frame is written, and only its 3*W pixel bytes per row.
//
// It never reports an error. What it cannot compose it leaves alone:
//   - nothing is written unless all three bitmaps are pf24bit and 1 <= Step <= Steps;
//   - efxfInvert at Step == Steps writes nothing (its per-step constant needs Steps - Step > 0);
//   - rows stop at the first row index missing in Source or Target, so rows below keep their
//     old pixels; each row stops at the narrowest of the three widths, so no pixel outside an
//     image is read.
// Every Steps from 1 to 2^31-1 composes exactly: the per-pixel formulas are the 32-bit ones for
// Steps up to 8,421,504 and the same formulas without overflow beyond.
#include <cstdint>

#include "platform/graphics/Bitmap.hpp"
#include "types/LuTypes.hpp"

namespace lu {

// 255 above 255, 0 below 0, the value itself otherwise.
constexpr std::uint8_t ClampToByte(std::int32_t Value) {
  return static_cast<std::uint8_t>(Value > 255 ? 255 : (Value < 0 ? 0 : Value));
}

void ComposeFadeFrame(TBitmap& Frame, const TBitmap& Source, const TBitmap& Target, TLuFadeFx Fx,
                      TLuDirection Direction, std::int32_t Step, std::int32_t Steps);

// ComposeFadeFrame on rows FirstRow .. FirstRow + RowCount - 1 of Frame only (those it would
// write): a frame composed band by band has the bytes of one composed whole.
void ComposeFadeFrameRows(TBitmap& Frame, const TBitmap& Source, const TBitmap& Target, TLuFadeFx Fx,
                          TLuDirection Direction, std::int32_t Step, std::int32_t Steps, std::int32_t FirstRow,
                          std::int32_t RowCount);

}  // namespace lu
