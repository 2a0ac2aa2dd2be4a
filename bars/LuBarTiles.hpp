#pragma once
// The repeated pictures of the image bars: a picture copied side by side (or one above the other)
// into a tile bitmap that a paint then copies from, and the one-column shift that animates the
// front tile in place. Both image bars build and animate their tiles with these.
#include <cstdint>

#include "platform/graphics/Bitmap.hpp"
#include "types/LuTypes.hpp"

namespace lu {

// Sizes Tile to ClientWidth x the image's height and repeats Image across it. A one-pixel-wide
// image is drawn into every column; a wider one is copied at 0, w, 2w, ... while the start lies
// before the last column, so a copy that would start on the last column is left out. An image
// without width draws nothing.
void TileBackImage(TBitmap& Tile, const TBitmap& Image, std::int32_t ClientWidth);

// Sizes Tile to TileWidth x TileHeight and copies Image at 0, w, 2w, ... along Along (h, 2h, ...
// down for eaVertical) while the start lies before Extent - 1. Each copy is as large as the tile,
// clipped to the image. Does nothing for an empty image.
void TileFrontImage(TBitmap& Tile, const TBitmap& Image, std::int32_t TileWidth, std::int32_t TileHeight,
                    TLuArrangement Along, std::int32_t Extent);

// One animation step on the top image-height rows of Tile: feeds image column w - 1 - Column in at
// one edge and moves the tile one pixel away from it. Forward enters at the left; reverse copies
// a (w - 1 - Column)-wide block from image column ReverseSourceX to the left edge, the fed column
// to the right edge, and moves the tile one pixel left.
void ShiftAnimationTile(TBitmap& Tile, const TBitmap& Image, std::int32_t Column, TLuDirection Direction,
                        std::int32_t ReverseSourceX);

// The column after Column, wrapping to 0 at Width.
inline std::int32_t NextAnimationColumn(std::int32_t Column, std::int32_t Width) {
  return Column + 1 >= Width ? 0 : Column + 1;
}

// A timer interval from a property value: negatives become 0.
inline std::uint32_t BarTimerInterval(std::int32_t Ms) { return Ms > 0 ? static_cast<std::uint32_t>(Ms) : 0U; }

}  // namespace lu
