#pragma once
// A device context: where and how GDI-style calls draw. It targets one surface bitmap (pf24bit or
// pf32bit), maps logical coordinates to the surface through Origin, and clips to ClipRect (in
// surface coordinates) and the surface's bounds. A control's canvas is a DC whose Origin is the
// control's place on its form's surface and whose ClipRect is the control's visible bounds; a
// bitmap's canvas is a DC on that bitmap with origin (0, 0) and no clip of its own.
//
// The DC holds realised drawing state (pen, brush, font, text colours, background mode, the
// current position). TCanvas writes its TPen/TBrush/TFont into it before each call.
#include <cstdint>
#include <string>

#include "platform/core/Types.hpp"
#include "platform/graphics/Brush.hpp"
#include "platform/graphics/Color.hpp"
#include "platform/graphics/Font.hpp"
#include "platform/graphics/Pen.hpp"

namespace lu {

class TBitmap;

// Background modes of SetBkMode.
constexpr std::int32_t TRANSPARENT = 1;
constexpr std::int32_t OPAQUE = 2;

struct TLogPen {
  TColor Color = clBlack;
  TPenStyle Style = psSolid;
  std::int32_t Width = 1;
  TPenMode Mode = pmCopy;
};

struct TLogBrush {
  TColor Color = clWhite;
  TBrushStyle Style = bsSolid;
};

struct TLogFont {
  std::string Name = "Tahoma";
  std::int32_t Height = -11;
  TFontStyles Style;
  TFontCharset Charset = DEFAULT_CHARSET;
  TFontPitch Pitch = fpDefault;
  friend bool operator==(const TLogFont&, const TLogFont&) = default;
};

class TDeviceContext {
 public:
  explicit TDeviceContext(TBitmap* Target = nullptr) : FTarget(Target) {}

  TBitmap* Target() const { return FTarget; }
  void SetTarget(TBitmap* t) { FTarget = t; }

  // Logical (0, 0) on the surface.
  TPoint Origin;
  // Clip in surface coordinates; HasClip false means "the whole surface".
  bool HasClip = false;
  TRect ClipRect;

  TLogPen Pen;
  TLogBrush Brush;
  TLogFont Font;
  TColor TextColor = clBlack;
  TColor BkColor = clWhite;
  std::int32_t BkMode = OPAQUE;
  TPoint PenPos;  // logical coordinates

  // The rectangle that may be painted, in surface coordinates: ClipRect (if any) cut to the
  // surface. Empty when there is no target.
  TRect DeviceClip() const;
  // The same in logical coordinates (what GetClipBox reports).
  TRect LogicalClip() const { return ToLogical(DeviceClip()); }
  // A rectangle in surface coordinates moved into logical ones.
  TRect ToLogical(const TRect& DeviceRect) const { return RelativeTo(DeviceRect, Origin); }

 private:
  TBitmap* FTarget;
};

using HDC = TDeviceContext*;

}  // namespace lu
