#include "bars/LuBarTiles.hpp"

#include "platform/core/PlainPaths.hpp"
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

bool BarFastPathsAllowed() { return !PlainPathsRequested(); }

TPartsAround PartsAround(const TRect& Whole, const TRect& Hole) {
  TPartsAround out;
  const TRect hole = IntersectRects(Hole, Whole);
  if (hole.IsEmpty() || !BarFastPathsAllowed()) {
    out.Parts[out.Count++] = Whole;
    return out;
  }
  const TRect around[] = {Rect(Whole.Left, Whole.Top, Whole.Right, hole.Top),
                          Rect(Whole.Left, hole.Bottom, Whole.Right, Whole.Bottom),
                          Rect(Whole.Left, hole.Top, hole.Left, hole.Bottom),
                          Rect(hole.Right, hole.Top, Whole.Right, hole.Bottom)};
  for (const TRect& part : around) {
    if (!part.IsEmpty()) out.Parts[out.Count++] = part;
  }
  return out;
}

namespace {

std::unique_ptr<TBitmap> NewBitmap() {
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetPixelFormat(pf24bit);
  return bitmap;
}

}  // namespace

std::unique_ptr<TTimer> NewBarTimer(std::int32_t Interval, std::function<void()> Handler) {
  auto timer = std::make_unique<TTimer>(nullptr);
  timer->SetEnabled(false);
  timer->SetInterval(BarTimerInterval(Interval));
  timer->OnTimer = [Handler = std::move(Handler)](TObject*) { Handler(); };
  return timer;
}

void LoadBarPicture(TBitmap& Bitmap, const TGraphic* Graphic) {
  Bitmap.Assign(Graphic);
  Bitmap.SetPixelFormat(pf24bit);
}

void PaintDesignPlaceholder(TCanvas& Canvas, std::int32_t Width, std::int32_t Height, const TRect& Unfilled) {
  Canvas.Pen()->SetStyle(psSolid);
  Canvas.Brush()->SetStyle(bsSolid);
  Canvas.Brush()->SetColor(clBlue);
  Canvas.Rectangle(0, 0, Width, Height);
  Canvas.Brush()->SetColor(clWhite);
  Canvas.FillRect(Unfilled);
  Canvas.Rectangle(Unfilled.Left, 0, Width, Height);
}

TLuBarPictures::TLuBarPictures(TControl& Bar)
    : FBar(Bar), FTileFront(NewBitmap()), FTileBack(NewBitmap()), FFront(NewBitmap()), FBack(NewBitmap()) {
  FFront->OnChange = [this](TObject*) { FBar.Invalidate(); };
  FBack->OnChange = [this](TObject*) { FBar.Invalidate(); };
}

TLuBarPictures::~TLuBarPictures() { FreeBitmaps(); }

void TLuBarPictures::FreeBitmaps() {
  FTileFront.reset();
  FTileBack.reset();
  FFront.reset();
  FBack.reset();
}

TBitmap* TLuBarPictures::ReadFront() {
  FTileFront->SetSize(0, 0);
  FBar.Invalidate();
  return FFront.get();
}

TBitmap* TLuBarPictures::ReadBack() {
  if (!FBack->Empty()) FBar.SetHeight(FBack->Height());
  FTileBack->SetSize(0, 0);
  FBar.Invalidate();
  return FBack.get();
}

bool TLuBarPictures::AssignFront(const TBitmap* Value) {
  FFront->Assign(Value);
  if (FFront->Empty()) return false;
  FTileFront->SetSize(0, 0);
  FBar.Invalidate();
  return true;
}

void TLuBarPictures::AssignBack(const TBitmap* Value) {
  FBack->Assign(Value);
  if (FBack->Empty()) return;
  FTileBack->SetSize(0, 0);
  FBar.SetHeight(FBack->Height());
  FBar.Invalidate();
}

void TLuBarPictures::RetileBack() {
  TileBackImage(*FTileBack, *FBack, FBar.ClientWidth());
  FBar.SetHeight(FBack->Height());
}

void TLuBarPictures::FrameChanged() {
  if (!FTileFront || !FTileBack) return;
  if (FTileFront->Width() != FBar.ClientWidth() || FTileFront->Height() != FBar.ClientHeight()) {
    FTileFront->SetSize(0, 0);
    FTileBack->SetSize(0, 0);
  }
}

}  // namespace lu
