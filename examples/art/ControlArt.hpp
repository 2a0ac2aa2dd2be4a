#pragma once
// The pictures the example controls are given, drawn anti-aliased in the palette's colours.
//
// A control's pictures are drawn over what lies behind the control (Behind: a copy of the skin
// where the control sits, or the form colour), so their soft edges blend into the real
// background instead of into a key colour.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/graphics/Bitmap.hpp"
#include "platform/graphics/Color.hpp"
#include "platform/graphics/Icon.hpp"

namespace lu::examples {

std::unique_ptr<TBitmap> SolidBitmap(std::int32_t Width, std::int32_t Height, TColorRef Color);
std::unique_ptr<TBitmap> CropBitmap(const TBitmap& Source, std::int32_t X, std::int32_t Y, std::int32_t Width,
                                    std::int32_t Height);

enum class TGlyph { Play, Pause, Stop, Close, Folder, Note, Speaker };
// Glyph drawn in Color on a transparent pf32bit bitmap of Size x Size.
std::unique_ptr<TBitmap> DrawGlyph(TGlyph Glyph, std::int32_t Size, TColorRef Color);
// Glyph drawn in Color into Target with its top-left corner at (X, Y).
void DrawGlyphOn(TBitmap& Target, TGlyph Glyph, std::int32_t X, std::int32_t Y, std::int32_t Size, TColorRef Color);
std::unique_ptr<TIcon> GlyphIcon(TGlyph Glyph, std::int32_t Size, TColorRef Color);

struct TButtonPictures {
  std::unique_ptr<TBitmap> Out, Over, Down;
};
enum class TButtonLook {
  Round,      // a circular face filling the picture
  Pill,       // a rounded bar with half-circle ends
  RoundDanger // round, turning red under the mouse (close)
};
// Behind gives the size of the pictures.
TButtonPictures DrawButtonPictures(const TBitmap& Behind, TButtonLook Look);

struct TCheckPictures {
  std::unique_ptr<TBitmap> Check, CheckOver, UnCheck, UnCheckOver, Down;
};
TCheckPictures DrawCheckPictures(const TBitmap& Behind);

struct TBarTiles {
  std::unique_ptr<TBitmap> Front, Back;
};
// Tiles repeated along a bar of the given thickness: a glossy accent front with slanted light
// stripes (so the animation and the marquee show movement) over a sunken back.
TBarTiles DrawProgressTiles(std::int32_t Height);
// The volume slider's tiles: a glossy warm front with a fine notch per tile, over a groove.
TBarTiles DrawTrackTiles(std::int32_t Height);

// Two pictures to fade between: a landscape by day and the same by night.
std::unique_ptr<TBitmap> DrawScene(std::int32_t Width, std::int32_t Height, bool Night);
// Album covers for the showcase: Variant 0 and 1 differ in colour and pattern.
std::unique_ptr<TBitmap> DrawCover(std::int32_t Width, std::int32_t Height, int Variant);

// A shaped skin: a rounded body with a bevel and a dark rim, the key colour outside it. The edge
// where the key meets the skin is a hard threshold (a window shape has no partial pixels), and the
// pixels just inside it carry the dark rim, so no blend with the key colour ever shows.
std::unique_ptr<TBitmap> DrawShapedSkin(std::int32_t Width, std::int32_t Height, double Radius);
// A sunken panel drawn into a skin.
void DrawInset(TBitmap& Skin, double Left, double Top, double Right, double Bottom, double Radius);

}  // namespace lu::examples
