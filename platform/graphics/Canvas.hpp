#pragma once
// TCanvas: the drawing surface of a bitmap or a control, with a pen, a brush and a font.
// Each drawing call realises the three into the device context first, draws through the GDI
// functions and then fires OnChange (a bitmap turns that into its own OnChange).
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Object.hpp"
#include "platform/core/Types.hpp"
#include "platform/gdi/DeviceContext.hpp"
#include "platform/graphics/Brush.hpp"
#include "platform/graphics/Font.hpp"
#include "platform/graphics/Pen.hpp"

namespace lu {

class TGraphic;

using TCopyMode = std::uint32_t;

class TCanvas : public TPersistent {
 public:
  TCanvas();
  ~TCanvas() override;
  std::string ClassName() const override { return "TCanvas"; }

  TPen* Pen() { return &FPen; }
  TBrush* Brush() { return &FBrush; }
  TFont* Font() { return &FFont; }
  void SetPen(const TPen* v) { FPen.Assign(v); }
  void SetBrush(const TBrush* v) { FBrush.Assign(v); }
  void SetFont(const TFont* v) { FFont.Assign(v); }

  TPoint PenPos();
  void SetPenPos(TPoint p);
  TCopyMode CopyMode() const { return FCopyMode; }
  void SetCopyMode(TCopyMode v) { FCopyMode = v; }

  void MoveTo(std::int32_t X, std::int32_t Y);
  void LineTo(std::int32_t X, std::int32_t Y);
  void Rectangle(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2);
  void Rectangle(const TRect& R) { Rectangle(R.Left, R.Top, R.Right, R.Bottom); }
  void FillRect(const TRect& R);
  void FrameRect(const TRect& R);
  void RoundRect(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2, std::int32_t X3,
                 std::int32_t Y3);
  void Ellipse(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2);
  void Ellipse(const TRect& R) { Ellipse(R.Left, R.Top, R.Right, R.Bottom); }
  // Draws a graphic with its top-left at (X, Y): a transparent bitmap keys out its transparent
  // colour, an icon is drawn through its mask or alpha.
  void Draw(std::int32_t X, std::int32_t Y, const TGraphic* Graphic);
  void StretchDraw(const TRect& R, const TGraphic* Graphic);
  // Copies Source's rectangle onto Dest of this canvas with CopyMode, scaling when sizes differ.
  void CopyRect(const TRect& Dest, TCanvas* Canvas, const TRect& Source);

  // Text, in the canvas font and its colour; the background is filled with the brush unless the
  // brush is clear. TextOut moves PenPos to the end of the text.
  void TextOut(std::int32_t X, std::int32_t Y, const std::string& Text);
  void TextRect(const TRect& R, std::int32_t X, std::int32_t Y, const std::string& Text);
  std::int32_t TextWidth(const std::string& Text);
  std::int32_t TextHeight(const std::string& Text);
  TSize TextExtent(const std::string& Text);

  TColor Pixel(std::int32_t X, std::int32_t Y);
  void SetPixel(std::int32_t X, std::int32_t Y, TColor Color);

  // The clip rectangle in the canvas's coordinates.
  TRect ClipRect();

  // The device context, created on first use for canvases that make their own.
  HDC Handle();
  void SetHandle(HDC Dc);
  bool HandleAllocated() const { return FHandle != nullptr; }
  // Writes pen, brush and font into the device context. Returns the DC, or nullptr when the canvas
  // has nowhere to draw (then the call draws nothing). Raw calls on the DC that follow draw with
  // what the canvas holds.
  HDC Realise();

  TNotifyEvent OnChange;
  TNotifyEvent OnChanging;

 protected:
  // Asked for when Handle() is read and none is set; a bitmap's canvas makes one on its bitmap.
  virtual void CreateHandle() {}
  void Changing();
  void Changed();
 private:
  // In place, not on the heap: every control with a canvas would otherwise make and free three
  // more small blocks.
  TPen FPen;
  TBrush FBrush;
  TFont FFont;
  TCopyMode FCopyMode = 0x00CC0020;  // SRCCOPY
  HDC FHandle = nullptr;
};

}  // namespace lu
