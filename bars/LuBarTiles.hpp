#pragma once
// The repeated pictures of the image bars: a picture copied side by side (or one above the other)
// into a tile bitmap that a paint then copies from, and the one-column shift that animates the
// front tile in place. Both image bars build and animate their tiles with these.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/graphics/Bitmap.hpp"
#include "platform/graphics/Canvas.hpp"
#include "platform/graphics/RepeatedRows.hpp"
#include "platform/runtime/Controls.hpp"
#include "platform/runtime/Timer.hpp"
#include "types/LuTypes.hpp"

namespace lu {

// Sizes Tile to ClientWidth x the image's height and repeats Image across it. A one-pixel-wide
// image is drawn into every column; a wider one is copied at 0, w, 2w, ... while the start lies
// before the last column, so a copy that would start on the last column is left out. An image
// without width draws nothing. Returns where the tile now repeats the image's width (nothing
// known for a one-pixel image, which is drawn rather than copied).
TRowPeriod TileBackImage(TBitmap& Tile, const TBitmap& Image, std::int32_t ClientWidth);

// Sizes Tile to TileWidth x TileHeight and copies Image at 0, w, 2w, ... along Along (h, 2h, ...
// down for eaVertical) while the start lies before Extent - 1. Each copy is as large as the tile,
// clipped to the image. Does nothing for an empty image. Returns where the tile now repeats the
// image's width (nothing known down the tile, for eaVertical).
TRowPeriod TileFrontImage(TBitmap& Tile, const TBitmap& Image, std::int32_t TileWidth, std::int32_t TileHeight,
                          TLuArrangement Along, std::int32_t Extent);

// One animation step on the top image-height rows of Tile: feeds image column w - 1 - Column in at
// one edge and moves the tile one pixel away from it. Forward enters at the left; reverse copies
// a (w - 1 - Column)-wide block from image column ReverseSourceX to the left edge, the fed column
// to the right edge, and moves the tile one pixel left.
void ShiftAnimationTile(TBitmap& Tile, const TBitmap& Image, std::int32_t Column, TLuDirection Direction,
                        std::int32_t ReverseSourceX);

// False when LUMIRA_NO_FAST_PATHS=1 was set at the first call: the bars then take their plain
// paths (whole copies, frames copied in one piece).
bool BarFastPathsAllowed();

// Whole except Hole (clipped to Whole) as up to four strips: what is left to draw around a front
// that is about to cover Hole anyway. Whole itself in one piece when the hole is empty (or with
// LUMIRA_NO_FAST_PATHS=1).
struct TPartsAround {
  TRect Parts[4];
  int Count = 0;
};
TPartsAround PartsAround(const TRect& Whole, const TRect& Hole);

// Copies Tile's rectangle at (SrcX, SrcY), Width x Height, onto Frame at (DstX, DstY) as a
// SRCCOPY BitBlt between their canvases does, clipped the same way. Where Period is known and
// the tile is too large to stay in cache, reads only the start of each of its rows.
void CopyFromTile(TBitmap& Frame, std::int32_t DstX, std::int32_t DstY, std::int32_t Width, std::int32_t Height,
                  const TBitmap& Tile, std::int32_t SrcX, std::int32_t SrcY, const TRowPeriod& Period);

// Copies Back's rectangle Whole onto the same place of Frame through Frame's canvas, which fires
// its OnChange. Where the back can be read through its period (see CopyFromTile), it is, the part
// under Cover, which the front is about to draw over, is left out, and OnChange fires the same.
void CopyBackAround(TBitmap& Frame, const TRect& Whole, const TBitmap& Back, const TRowPeriod& Period,
                    const TRect& Cover);

// The column after Column, wrapping to 0 at Width.
inline std::int32_t NextAnimationColumn(std::int32_t Column, std::int32_t Width) {
  return Column + 1 >= Width ? 0 : Column + 1;
}

// A timer interval from a property value: negatives become 0.
inline std::uint32_t BarTimerInterval(std::int32_t Ms) { return Ms > 0 ? static_cast<std::uint32_t>(Ms) : 0U; }

// A disabled timer without owner that calls Handler on each tick.
std::unique_ptr<TTimer> NewBarTimer(std::int32_t Interval, std::function<void()> Handler);

// Form files restore a picture into the bar's own bitmap, keeping it 24-bit.
void LoadBarPicture(TBitmap& Bitmap, const TGraphic* Graphic);

// What a bar without both pictures shows on a form being designed: blue up to the filled width,
// white after it, each outlined in the canvas's pen colour.
void PaintDesignPlaceholder(TCanvas& Canvas, std::int32_t Width, std::int32_t Height, const TRect& Unfilled);

// The two pictures of an image bar and their client-wide tiles. Pictures handed in are copied;
// reading one hands out the bar's own bitmap and drops its tile, so changes made through it show
// once the tile is rebuilt at the next paint.
class TLuBarPictures {
 public:
  explicit TLuBarPictures(TControl& Bar);
  ~TLuBarPictures();
  TLuBarPictures(const TLuBarPictures&) = delete;
  TLuBarPictures& operator=(const TLuBarPictures&) = delete;

  TBitmap& Front() { return *FFront; }
  TBitmap& Back() { return *FBack; }
  TBitmap& TileFront() { return *FTileFront; }
  TBitmap& TileBack() { return *FTileBack; }
  const TBitmap& TileFront() const { return *FTileFront; }
  const TBitmap& TileBack() const { return *FTileBack; }

  // Where the tiles repeat their picture, as far as known: forgotten whenever a tile changes
  // through its interface or is handed out for animation.
  const TRowPeriod& TileFrontPeriod() const { return FTileFrontPeriod; }
  const TRowPeriod& TileBackPeriod() const { return FTileBackPeriod; }
  // What copying Block of the front tile to the same place of the frame will cover, where that
  // is sure before the back is drawn: the front tile is the client's size, so drawing the back
  // keeps it (see FrameChanged). Empty otherwise.
  TRect SureFrontCover(const TRect& Block) const;
  // TileFrontImage of the front picture into the front tile.
  void BuildTileFront(std::int32_t TileWidth, std::int32_t TileHeight, TLuArrangement Along, std::int32_t Extent);
  // The front tile for drawing on in place (the animation): no longer a plain repetition.
  TBitmap& TileFrontToAnimate();

  TBitmap* ReadFront();
  // Also gives the bar the back picture's height.
  TBitmap* ReadBack();
  // A non-empty front drops the front tile and returns true (the bar then shows the front); an
  // empty one leaves the last tile in place.
  bool AssignFront(const TBitmap* Value);
  // A non-empty back drops the back tile and gives the bar its height.
  void AssignBack(const TBitmap* Value);
  // Repeats the back picture across the client width and gives the bar its height.
  void RetileBack();
  // Called whenever the bar's frame is drawn on through its canvas: the tiles are kept only while
  // the front tile is exactly the client size.
  void FrameChanged();
  void FreeBitmaps();

 private:
  TControl& FBar;
  std::unique_ptr<TBitmap> FTileFront;
  std::unique_ptr<TBitmap> FTileBack;
  std::unique_ptr<TBitmap> FFront;
  std::unique_ptr<TBitmap> FBack;
  TRowPeriod FTileFrontPeriod;
  TRowPeriod FTileBackPeriod;
};

}  // namespace lu
