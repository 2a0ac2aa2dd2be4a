#include "bars/LuBarTiles.hpp"

#include "platform/gdi/Gdi.hpp"
#include "platform/graphics/Canvas.hpp"

namespace lu {

namespace {

HDC DcOf(const TBitmap& Bitmap) { return const_cast<TBitmap&>(Bitmap).Canvas()->Handle(); }

}  // namespace

void TileBackImage(TBitmap& Tile, const TBitmap& Image, std::int32_t ClientWidth) {
  const std::int32_t w = Image.Width();
  const std::int32_t h = Image.Height();
  Tile.SetSize(ClientWidth, h);
  if (w == 1) {
    for (std::int32_t x = 0; x < ClientWidth; ++x) Tile.Canvas()->Draw(x, 0, &Image);
  } else if (w >= 2) {
    for (std::int32_t x = 0; x < ClientWidth - 1; x += w) BitBlt(DcOf(Tile), x, 0, w, h, DcOf(Image), 0, 0, SRCCOPY);
  }
}

void TileFrontImage(TBitmap& Tile, const TBitmap& Image, std::int32_t TileWidth, std::int32_t TileHeight,
                    TLuArrangement Along, std::int32_t Extent) {
  if (Image.Empty()) return;
  Tile.SetSize(TileWidth, TileHeight);
  const std::int32_t stride = Along == eaVertical ? Image.Height() : Image.Width();
  for (std::int32_t at = 0; at < Extent - 1; at += stride) {
    const std::int32_t x = Along == eaVertical ? 0 : at;
    const std::int32_t y = Along == eaVertical ? at : 0;
    BitBlt(DcOf(Tile), x, y, Tile.Width(), Tile.Height(), DcOf(Image), 0, 0, SRCCOPY);
  }
}

void ShiftAnimationTile(TBitmap& Tile, const TBitmap& Image, std::int32_t Column, TLuDirection Direction,
                        std::int32_t ReverseSourceX) {
  const std::int32_t w = Image.Width();
  const std::int32_t h = Image.Height();
  const std::int32_t tw = Tile.Width();
  const std::int32_t fed = w - 1 - Column;
  const HDC tile = DcOf(Tile);
  const HDC image = DcOf(Image);
  if (Direction == edForward) {
    BitBlt(tile, 0, 0, 1, h, image, fed, 0, SRCCOPY);
    BitBlt(tile, 1, 0, tw, h, tile, 0, 0, SRCCOPY);
  } else {
    BitBlt(tile, 0, 0, fed, h, image, ReverseSourceX, 0, SRCCOPY);
    BitBlt(tile, tw - 1, 0, 1, h, image, fed, 0, SRCCOPY);
    BitBlt(tile, -1, 0, tw, h, tile, 0, 0, SRCCOPY);
  }
}

}  // namespace lu
