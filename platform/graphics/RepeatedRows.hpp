#pragma once
// Copies out of bitmaps whose rows repeat. A tile made of one picture placed side by side holds
// the same pixels every Period columns; a full-screen tile does not stay in cache from one frame
// to the next, while the first half kilobyte of each of its rows does. A copy that knows the
// period reads each row's start again and again, so the tile's bulk is never read.
#include <cstdint>

#include "platform/core/Types.hpp"
#include "platform/graphics/Bitmap.hpp"

namespace lu {

// Where a bitmap repeats: in rows 0..Rows-1, the pixel at column x >= Period equals the one at
// x - Period for every x < Columns. Pixels outside that block are the bitmap's own. Period 0
// means nothing is known.
struct TRowPeriod {
  std::int32_t Period = 0;
  std::int32_t Columns = 0;
  std::int32_t Rows = 0;
  bool Known() const { return Period > 0 && Columns > 0 && Rows > 0; }
};

// Copies Source's rectangle at (SrcX, SrcY), Width x Height, onto Target at (DstX, DstY), with the
// bytes a SRCCOPY block transfer gives, reading Source's rows through Period. Both bitmaps must
// be pf24bit (a 32-bit block transfer makes alpha opaque on its plain path), the rectangles must
// lie inside them and Target must not be Source; Period must describe Source truly (what lies
// outside its block is read as it is). Does not fire OnChange.
void CopyRepeatedRows(TBitmap& Target, std::int32_t DstX, std::int32_t DstY, const TBitmap& Source,
                      std::int32_t SrcX, std::int32_t SrcY, std::int32_t Width, std::int32_t Height,
                      const TRowPeriod& Period);

}  // namespace lu
