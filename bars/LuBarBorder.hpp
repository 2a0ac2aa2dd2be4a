#pragma once
// The frame a bar draws around its surface in one of the TLuBorders styles, with an optional
// inner border of nested one-pixel rectangles, and the rounded outline of ebRound. Each bar holds
// a TLuBarBorder for the three border properties and calls the painters on its off-screen frame.
#include <cstdint>

#include "platform/gdi/DeviceContext.hpp"
#include "platform/graphics/Bitmap.hpp"
#include "platform/graphics/Color.hpp"
#include "platform/runtime/Controls.hpp"
#include "types/LuTypes.hpp"

namespace lu {

class TLuBarBorder {
 public:
  // The bars differ in their initial style and single-border colour.
  TLuBarBorder(TControl& Bar, TLuBorders Border, TColor SingleBorderColor);

  TLuBorders Border() const { return FBorder; }
  TColor SingleBorderColor() const { return FSingleBorderColor; }
  std::int32_t InnerBorderSize() const { return FInnerBorderSize; }
  // Each setter stores a different value and repaints at once.
  void SetBorderStyle(TLuBorders Value);
  void SetSingleBorderColor(TColor Value);
  void SetInnerBorderSize(std::int32_t Value);

  // The style's frame and the inner border, sized by the control's client area. ebNone draws
  // nothing; ebRound draws only the inner border (its outline is PaintRoundBorder's).
  void PaintBorder(TBitmap& Bitmap, std::int32_t ClientWidth, std::int32_t ClientHeight) const;
  // The rounded outline over the whole bitmap, in SingleBorderColor.
  void PaintRoundBorder(TBitmap& Bitmap) const;
  // Copies the bar's frame to its canvas at (0, 0). With ebRound the pixels outside the rounded
  // outline are left out, so what the parent painted there shows.
  void CopyFrame(HDC Target, TBitmap& Frame) const;

 private:
  TControl& FBar;
  std::int32_t FInnerBorderSize = 0;
  TColor FSingleBorderColor = 0;
  TLuBorders FBorder = ebNone;
};

}  // namespace lu
