#include "platform/graphics/Canvas.hpp"

#include "platform/gdi/Gdi.hpp"
#include "platform/graphics/Graphic.hpp"

namespace lu {

TCanvas::TCanvas() { FFont.SetColor(clBlack); }

TCanvas::~TCanvas() = default;

HDC TCanvas::Handle() {
  if (FHandle == nullptr) CreateHandle();
  return FHandle;
}

void TCanvas::SetHandle(HDC Dc) { FHandle = Dc; }

void TCanvas::Changing() {
  if (OnChanging) OnChanging(this);
}

void TCanvas::Changed() {
  if (OnChange) OnChange(this);
}

HDC TCanvas::Realise() {
  HDC dc = Handle();
  if (dc == nullptr) return nullptr;
  dc->Pen = TLogPen{FPen.Color(), FPen.Style(), FPen.Width(), FPen.Mode()};
  dc->Brush = TLogBrush{FBrush.Color(), FBrush.Style()};
  // Field by field: assigning the name into the one the context holds reuses its buffer, where a
  // whole new TLogFont would build and free a string on every drawing call; mostly it is the same
  // name, which a comparison tells for less than a copy.
  TLogFont& font = dc->Font;
  if (font.Name != FFont.Name()) font.Name = FFont.Name();
  font.Height = FFont.Height();
  font.Style = FFont.Style();
  font.Charset = FFont.Charset();
  font.Pitch = FFont.Pitch();
  dc->TextColor = FFont.Color();
  dc->BkColor = FBrush.Color();
  dc->BkMode = FBrush.Style() == bsClear ? TRANSPARENT : OPAQUE;
  return dc;
}

TPoint TCanvas::PenPos() {
  HDC dc = Handle();
  return dc ? dc->PenPos : TPoint{};
}

void TCanvas::SetPenPos(TPoint p) { MoveTo(p.X, p.Y); }

void TCanvas::MoveTo(std::int32_t X, std::int32_t Y) {
  if (HDC dc = Realise()) MoveToEx(dc, X, Y);
}

void TCanvas::LineTo(std::int32_t X, std::int32_t Y) {
  Changing();
  if (HDC dc = Realise()) lu::LineTo(dc, X, Y);
  Changed();
}

void TCanvas::Rectangle(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) {
  Changing();
  if (HDC dc = Realise()) RectangleDC(dc, X1, Y1, X2, Y2);
  Changed();
}

void TCanvas::FillRect(const TRect& R) {
  Changing();
  if (HDC dc = Realise()) FillRectDC(dc, R);
  Changed();
}

void TCanvas::FrameRect(const TRect& R) {
  Changing();
  if (HDC dc = Realise()) FrameRectDC(dc, R);
  Changed();
}

void TCanvas::RoundRect(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2, std::int32_t X3,
                        std::int32_t Y3) {
  Changing();
  if (HDC dc = Realise()) RoundRectDC(dc, X1, Y1, X2, Y2, X3, Y3);
  Changed();
}

void TCanvas::Ellipse(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) {
  Changing();
  if (HDC dc = Realise()) EllipseDC(dc, X1, Y1, X2, Y2);
  Changed();
}

// An empty graphic draws nothing but the call still reports a change, as every drawing call
// does: caches that listen to a bitmap's OnChange count on it.
void TCanvas::Draw(std::int32_t X, std::int32_t Y, const TGraphic* Graphic) {
  if (Graphic == nullptr) return;
  Changing();
  if (Realise() && !Graphic->Empty()) Graphic->Draw(*this, Bounds(X, Y, Graphic->Width(), Graphic->Height()));
  Changed();
}

void TCanvas::StretchDraw(const TRect& R, const TGraphic* Graphic) {
  if (Graphic == nullptr) return;
  Changing();
  if (Realise() && !Graphic->Empty()) Graphic->Draw(*this, R);
  Changed();
}

void TCanvas::CopyRect(const TRect& Dest, TCanvas* Canvas, const TRect& Source) {
  if (Canvas == nullptr) return;
  Changing();
  HDC dst = Realise();
  HDC src = Canvas->Handle();
  if (dst && src)
    StretchBlt(dst, Dest.Left, Dest.Top, Dest.Width(), Dest.Height(), src, Source.Left, Source.Top,
               Source.Width(), Source.Height(), FCopyMode);
  Changed();
}

TColor TCanvas::Pixel(std::int32_t X, std::int32_t Y) {
  HDC dc = Handle();
  return dc ? static_cast<TColor>(GetPixelDC(dc, X, Y)) : clNone;
}

void TCanvas::SetPixel(std::int32_t X, std::int32_t Y, TColor Color) {
  Changing();
  if (HDC dc = Handle()) SetPixelDC(dc, X, Y, Color);
  Changed();
}

TRect TCanvas::ClipRect() {
  HDC dc = Handle();
  return dc ? GetClipBox(dc) : TRect{};
}

}  // namespace lu
