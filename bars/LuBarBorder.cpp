#include "bars/LuBarBorder.hpp"

#include "platform/gdi/Gdi.hpp"
#include "platform/graphics/Canvas.hpp"

namespace lu {

namespace {

// The two-colour ring: an outline in First, then the top row and the left column again in
// Second (LineTo leaves out its end point, so the far corners keep First).
void TwoColourRing(TCanvas& Canvas, std::int32_t Inset, std::int32_t Right, std::int32_t Bottom, TColor First,
                   TColor Second) {
  Canvas.Pen()->SetColor(First);
  Canvas.Rectangle(Inset, Inset, Right, Bottom);
  Canvas.Pen()->SetColor(Second);
  Canvas.MoveTo(Inset, Bottom - Inset);
  Canvas.LineTo(Inset, Inset);
  Canvas.LineTo(Right, Inset);
}

}  // namespace

TLuBarBorder::TLuBarBorder(TControl& Bar, TLuBorders Border, TColor SingleBorderColor)
    : FBar(Bar), FSingleBorderColor(SingleBorderColor), FBorder(Border) {}

void TLuBarBorder::SetBorderStyle(TLuBorders Value) {
  if (Value == FBorder) return;
  FBorder = Value;
  // The rounded style leaves its corners to the parent, which has to paint them again: they
  // still hold what the bar drew there under the old style. At once, like the bar itself, so
  // the change never shows the new outline over the old corners.
  if (Value == ebRound && FBar.Parent() != nullptr) {
    FBar.Parent()->InvalidateRect(FBar.BoundsRect());
    FBar.Parent()->Update();
  }
  FBar.Repaint();
}

void TLuBarBorder::SetSingleBorderColor(TColor Value) {
  if (Value == FSingleBorderColor) return;
  FSingleBorderColor = Value;
  FBar.Repaint();
}

void TLuBarBorder::SetInnerBorderSize(std::int32_t Value) {
  if (Value == FInnerBorderSize) return;
  FInnerBorderSize = Value;
  FBar.Repaint();
}

void TLuBarBorder::PaintBorder(TBitmap& Bitmap, std::int32_t CW, std::int32_t CH) const {
  if (FBorder == ebNone) return;
  TCanvas& canvas = *Bitmap.Canvas();
  canvas.Brush()->SetStyle(bsClear);
  std::int32_t inset = 1;
  switch (FBorder) {
    case ebNone:
    case ebRound:
      break;
    case ebSingle:
      canvas.Pen()->SetColor(FSingleBorderColor);
      canvas.Rectangle(0, 0, CW, CH);
      break;
    case ebSunken:
      TwoColourRing(canvas, 0, CW, CH, clBtnHighlight, clBtnShadow);
      break;
    case ebRaised:
      TwoColourRing(canvas, 0, CW, CH, clBtnShadow, clBtnHighlight);
      break;
    case ebDeepSunken:
      TwoColourRing(canvas, 0, CW, CH, clBtnHighlight, clBtnShadow);
      TwoColourRing(canvas, 1, CW - 1, CH - 1, clBtnFace, cl3DDkShadow);
      inset = 2;
      break;
    case ebFatRaised:
      TwoColourRing(canvas, 0, CW, CH, clBtnShadow, clBtnHighlight);
      TwoColourRing(canvas, 1, CW - 1, CH - 1, cl3DDkShadow, clBtnFace);
      inset = 2;
      break;
  }
  if (FInnerBorderSize <= 0) return;
  canvas.Pen()->SetColor(FSingleBorderColor);
  for (std::int32_t i = 0; i < FInnerBorderSize; ++i) {
    const std::int32_t d = inset + i;
    // Past the middle the rectangles would turn inside out; the nesting ends there.
    if (CW - d <= d || CH - d <= d) break;
    canvas.Rectangle(d, d, CW - d, CH - d);
  }
}

void TLuBarBorder::CopyFrame(HDC Target, TBitmap& Frame) const {
  const std::int32_t w = Frame.Width();
  const std::int32_t h = Frame.Height();
  const HDC source = Frame.Canvas()->Handle();
  // RoundRect's 4 x 4 corner ellipse leaves out exactly the corner pixel of each corner, once
  // both sides are at least 3 long (narrower, it has no room to round).
  if (FBorder != ebRound || w < 3 || h < 3) {
    BitBlt(Target, 0, 0, w, h, source, 0, 0, SRCCOPY);
    return;
  }
  BitBlt(Target, 1, 0, w - 2, 1, source, 1, 0, SRCCOPY);
  BitBlt(Target, 0, 1, w, h - 2, source, 0, 1, SRCCOPY);
  BitBlt(Target, 1, h - 1, w - 2, 1, source, 1, h - 1, SRCCOPY);
}

void TLuBarBorder::PaintRoundBorder(TBitmap& Bitmap) const {
  TCanvas& canvas = *Bitmap.Canvas();
  canvas.Pen()->SetColor(FSingleBorderColor);
  canvas.Brush()->SetStyle(bsClear);
  canvas.RoundRect(0, 0, Bitmap.Width(), Bitmap.Height(), 4, 4);
}

}  // namespace lu
