/*
 * Repeats a picture across a tile bitmap, then copies blocks of that tile onto a bar's frame. The
 * tile builders report the row period they left behind; TLuBarPictures stores it next to the tile,
 * and the copy functions use it to read large tiles by their repeating start instead of in full. A
 * period holds only while the tile keeps those pixels, so change notifications on the tiles and
 * the hand-out for animation clear it. Building therefore comes first, storing the returned period
 * second and copying last.
 */
#include "bars/LuBarTiles.hpp"

#include <algorithm>

#include "platform/core/PlainPaths.hpp"
#include "platform/gdi/Gdi.hpp"
#include "platform/graphics/Canvas.hpp"

namespace lu {

namespace {

// Canvas() needs a non-const bitmap, so the const is cast away even where the DC only serves as
// the source of a blit.
HDC DcOf(const TBitmap& Bitmap) { return const_cast<TBitmap&>(Bitmap).Canvas()->Handle(); }

}  // namespace

namespace {

// What copies of a Width-wide image at 0, Width, 2 Width, ... while the start lies before
// Extent - 1 leave repeating in the first Rows rows of a tile TileWidth wide.
TRowPeriod RepeatedCopies(std::int32_t Width, std::int32_t Rows, std::int32_t TileWidth, std::int32_t Extent) {
  // With an extent below 2 the copy loops never run, and without a width there is no step, so no
  // period can be promised.
  if (Width <= 0 || Rows <= 0 || Extent < 2) return {};
  // The last start is the largest multiple of Width not above Extent - 2, matching the loops'
  // "start < Extent - 1". For Width 33 and Extent 100 the copies start at 0, 33 and 66 and end at
  // column 99, so in a tile 100 wide the period covers 99 columns and says nothing about the last
  // one.
  const std::int64_t lastStart = std::int64_t{(Extent - 2) / Width} * Width;
  const auto columns = static_cast<std::int32_t>(std::min<std::int64_t>(TileWidth, lastStart + Width));
  return TRowPeriod{Width, columns, Rows};
}

// Below this a tile stays in cache between frames and one block copy beats row-by-row repeats.
constexpr std::int64_t kRepeatedCopyMinBytes = std::int64_t{1} << 20;

// The size test counts the bytes of the whole tile, not of the block being copied, so a small
// block from a large tile still goes by period. Anything that fails a test here takes the ordinary
// canvas or BitBlt copy.
bool CopiesByPeriod(const TBitmap& Frame, const TBitmap& Tile, const TRowPeriod& Period) {
  return Period.Known() && BarFastPathsAllowed() && &Frame != &Tile && Frame.PixelFormat() == pf24bit &&
         Tile.PixelFormat() == pf24bit && std::int64_t{Tile.Stride()} * Tile.Height() >= kRepeatedCopyMinBytes;
}

}  // namespace

TRowPeriod TileBackImage(TBitmap& Tile, const TBitmap& Image, std::int32_t ClientWidth) {
  const std::int32_t w = Image.Width();
  const std::int32_t h = Image.Height();
  Tile.SetSize(ClientWidth, h);
  if (w == 1) {
    for (std::int32_t x = 0; x < ClientWidth; ++x) Tile.Canvas()->Draw(x, 0, &Image);
    return {};
  }
  if (w < 2) return {};
  // The last copy may hang over the right edge, where BitBlt clips it to the tile.
  for (std::int32_t x = 0; x < ClientWidth - 1; x += w) BitBlt(DcOf(Tile), x, 0, w, h, DcOf(Image), 0, 0, SRCCOPY);
  return RepeatedCopies(w, std::min(h, Tile.Height()), Tile.Width(), ClientWidth);
}

TRowPeriod TileFrontImage(TBitmap& Tile, const TBitmap& Image, std::int32_t TileWidth, std::int32_t TileHeight,
                          TLuArrangement Along, std::int32_t Extent) {
  if (Image.Empty()) return {};
  Tile.SetSize(TileWidth, TileHeight);
  // The step is never 0, because an empty image has already returned. An image 20 high with Extent
  // 50 is copied down at 0, 20 and 40.
  const std::int32_t stride = Along == eaVertical ? Image.Height() : Image.Width();
  for (std::int32_t at = 0; at < Extent - 1; at += stride) {
    const std::int32_t x = Along == eaVertical ? 0 : at;
    const std::int32_t y = Along == eaVertical ? at : 0;
    BitBlt(DcOf(Tile), x, y, Tile.Width(), Tile.Height(), DcOf(Image), 0, 0, SRCCOPY);
  }
  // A row period describes repetition from left to right, which copies stacked downwards don't
  // give.
  if (Along == eaVertical) return {};
  return RepeatedCopies(Image.Width(), std::min(Image.Height(), Tile.Height()), Tile.Width(), Extent);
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
    // The new column is written before the tile moves, so the move carries it from column 0 to
    // column 1. Column 0 keeps a duplicate until the next step overwrites it. With an 8-wide
    // image, Column 0 feeds image column 7 and Column 1 feeds column 6, after which tile columns 1
    // and 2 hold 6 and 7. BitBlt copes with the overlap of source and target.
    BitBlt(tile, 0, 0, 1, h, image, fed, 0, SRCCOPY);
    BitBlt(tile, 1, 0, tw, h, tile, 0, 0, SRCCOPY);
  } else {
    BitBlt(tile, 0, 0, fed, h, image, ReverseSourceX, 0, SRCCOPY);
    BitBlt(tile, tw - 1, 0, 1, h, image, fed, 0, SRCCOPY);
    BitBlt(tile, -1, 0, tw, h, tile, 0, 0, SRCCOPY);
  }
}

bool BarFastPathsAllowed() { return !PlainPathsRequested(); }

void CopyFromTile(TBitmap& Frame, std::int32_t DstX, std::int32_t DstY, std::int32_t Width, std::int32_t Height,
                  const TBitmap& Tile, std::int32_t SrcX, std::int32_t SrcY, const TRowPeriod& Period) {
  const HDC frame = DcOf(Frame);
  if (CopiesByPeriod(Frame, Tile, Period)) {
    // What BitBlt would reach: the block cut to the frame's clip and to the tile, moved along.
    const std::int64_t dx = std::int64_t{DstX} - SrcX;
    // dx and dy place the tile's origin in frame coordinates, so all limits compare in one system,
    // in 64 bits to keep the sums from overflowing. With DstX 10 and SrcX -4, dx is 14: the copy
    // starts at frame column 14 and reads tile column 0, as nothing lies to its left.
    const std::int64_t dy = std::int64_t{DstY} - SrcY;
    const TRect clip = GetClipBox(frame);
    const std::int64_t left = std::max({std::int64_t{DstX}, std::int64_t{clip.Left}, dx});
    const std::int64_t top = std::max({std::int64_t{DstY}, std::int64_t{clip.Top}, dy});
    const std::int64_t right =
        std::min({std::int64_t{DstX} + Width, std::int64_t{clip.Right}, dx + Tile.Width()});
    const std::int64_t bottom =
        std::min({std::int64_t{DstY} + Height, std::int64_t{clip.Bottom}, dy + Tile.Height()});
    // An empty intersection copies nothing, and the function still returns without trying BitBlt.
    if (right > left && bottom > top)
      CopyRepeatedRows(Frame, static_cast<std::int32_t>(left), static_cast<std::int32_t>(top), Tile,
                       static_cast<std::int32_t>(left - dx), static_cast<std::int32_t>(top - dy),
                       static_cast<std::int32_t>(right - left), static_cast<std::int32_t>(bottom - top), Period);
    return;
  }
  BitBlt(frame, DstX, DstY, Width, Height, DcOf(Tile), SrcX, SrcY, SRCCOPY);
}

void CopyBackAround(TBitmap& Frame, const TRect& Whole, const TBitmap& Back, const TRowPeriod& Period,
                    const TRect& Cover) {
  if (!CopiesByPeriod(Frame, Back, Period)) {
    // One block copy moves whole rows as one block: strips around the cover are no faster.
    Frame.Canvas()->CopyRect(Whole, const_cast<TBitmap&>(Back).Canvas(), Whole);
    return;
  }
  const TPartsAround parts = PartsAround(Whole, Cover);
  for (int i = 0; i < parts.Count; ++i) {
    const TRect& part = parts.Parts[i];
    CopyFromTile(Frame, part.Left, part.Top, part.Width(), part.Height(), Back, part.Left, part.Top, Period);
  }
  // The strips bypass the canvas's CopyRect, so the change is reported here, once for all of them.
  Frame.Modified();
}

TPartsAround PartsAround(const TRect& Whole, const TRect& Hole) {
  TPartsAround out;
  const TRect hole = IntersectRects(Hole, Whole);
  if (hole.IsEmpty() || !BarFastPathsAllowed()) {
    out.Parts[out.Count++] = Whole;
    return out;
  }
  // The upper and lower strips take the full width and the side strips only the hole's rows, so no
  // pixel is in two parts. A 100 x 20 whole with a hole over columns 30 to 60 at full height
  // leaves two parts, 0 to 30 and 60 to 100. A hole as large as the whole leaves none, and Count
  // stays 0.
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

// Pictures and tiles start out as 24-bit, the format CopiesByPeriod asks of both sides.
std::unique_ptr<TBitmap> NewBitmap() {
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetPixelFormat(pf24bit);
  return bitmap;
}

}  // namespace

// The timer keeps the handler, so whatever the handler captures has to outlive the timer. The
// caller enables it when ticks are wanted.
std::unique_ptr<TTimer> NewBarTimer(std::int32_t Interval, std::function<void()> Handler) {
  auto timer = std::make_unique<TTimer>(nullptr);
  timer->SetEnabled(false);
  timer->SetInterval(BarTimerInterval(Interval));
  timer->OnTimer = [Handler = std::move(Handler)](TObject*) { Handler(); };
  return timer;
}

void LoadBarPicture(TBitmap& Bitmap, const TGraphic* Graphic) {
  Bitmap.Assign(Graphic);
  // Set after Assign, so the bitmap ends up 24-bit whatever format the assignment left.
  Bitmap.SetPixelFormat(pf24bit);
}

void PaintDesignPlaceholder(TCanvas& Canvas, std::int32_t Width, std::int32_t Height, const TRect& Unfilled) {
  Canvas.Pen()->SetStyle(psSolid);
  Canvas.Brush()->SetStyle(bsSolid);
  Canvas.Brush()->SetColor(clBlue);
  Canvas.Rectangle(0, 0, Width, Height);
  Canvas.Brush()->SetColor(clWhite);
  Canvas.FillRect(Unfilled);
  // The brush is still white here, so this outlines the unfilled part without bringing back the
  // blue. With Unfilled.Left at 80, blue remains in the columns before 80.
  Canvas.Rectangle(Unfilled.Left, 0, Width, Height);
}

TLuBarPictures::TLuBarPictures(TControl& Bar)
    : FBar(Bar), FTileFront(NewBitmap()), FTileBack(NewBitmap()), FFront(NewBitmap()), FBack(NewBitmap()) {
  // A changed picture only asks for a repaint, while a changed tile loses its period, since its
  // pixels may no longer repeat. The handlers capture this, which is one reason the class can't be
  // copied.
  FFront->OnChange = [this](TObject*) { FBar.Invalidate(); };
  FBack->OnChange = [this](TObject*) { FBar.Invalidate(); };
  FTileFront->OnChange = [this](TObject*) { FTileFrontPeriod = {}; };
  FTileBack->OnChange = [this](TObject*) { FTileBackPeriod = {}; };
}

void TLuBarPictures::BuildTileFront(std::int32_t TileWidth, std::int32_t TileHeight, TLuArrangement Along,
                                    std::int32_t Extent) {
  // Resizing the tile forgets the old period first (OnChange).
  FTileFrontPeriod = TileFrontImage(*FTileFront, *FFront, TileWidth, TileHeight, Along, Extent);
}

TRect TLuBarPictures::SureFrontCover(const TRect& Block) const {
  // At any other size FrameChanged empties the front tile while the back is being drawn. A cover
  // promised here would then leave a hole that neither picture paints.
  if (FTileFront->Width() != FBar.ClientWidth() || FTileFront->Height() != FBar.ClientHeight()) return TRect{};
  return IntersectRects(Block, Rect(0, 0, FTileFront->Width(), FTileFront->Height()));
}

TBitmap& TLuBarPictures::TileFrontToAnimate() {
  // The animation blits straight to the tile's DC, which doesn't go through the tile's own
  // interface, so the period is cleared by hand before the bitmap is handed out.
  FTileFrontPeriod = {};
  return *FTileFront;
}

TLuBarPictures::~TLuBarPictures() { FreeBitmaps(); }

// The accessors dereference these pointers and must not be used afterwards; FrameChanged tests
// both tiles and may still be called.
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
  // An empty picture has no height to give, so the bar keeps its own.
  if (!FBack->Empty()) FBar.SetHeight(FBack->Height());
  FTileBack->SetSize(0, 0);
  FBar.Invalidate();
  return FBack.get();
}

bool TLuBarPictures::AssignFront(const TBitmap* Value) {
  FFront->Assign(Value);
  // The assignment has already replaced the picture at this point; an empty value only skips
  // dropping the tile.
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
  FTileBackPeriod = TileBackImage(*FTileBack, *FBack, FBar.ClientWidth());
  FBar.SetHeight(FBack->Height());
}

void TLuBarPictures::FrameChanged() {
  if (!FTileFront || !FTileBack) return;
  // The front tile's size decides for both tiles. When a bar grows from 200 to 220 wide, both are
  // emptied; a front tile that is already 0 x 0 also fails the test on a non-empty client and
  // takes the back tile with it.
  if (FTileFront->Width() != FBar.ClientWidth() || FTileFront->Height() != FBar.ClientHeight()) {
    FTileFront->SetSize(0, 0);
    FTileBack->SetSize(0, 0);
  }
}

}  // namespace lu
