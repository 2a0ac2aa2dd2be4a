/*
 * Gives windowed and graphic controls a canvas of their own and brackets Paint between BeginPaint
 * and EndPaint, which set the area to draw in. Canvas() refreshes the canvas on each call and
 * keeps ownership of it.
 */
#include "platform/runtime/ControlCanvas.hpp"
#include "platform/runtime/Controls.hpp"

namespace lu {

TCustomControl::TCustomControl(TComponent* AOwner)
    : TWinControl(AOwner), FCanvas(std::make_unique<TControlCanvas>(this)) {}

TCustomControl::~TCustomControl() = default;

TCanvas* TCustomControl::Canvas() {
  FCanvas->Refresh();
  return FCanvas.get();
}

const TControl::TSurfacePlace& TCustomControl::CanvasPlace() { return FCanvas->Place(); }

void TCustomControl::PaintWindow(HDC DC) {
  // When a paint pass covers this DC, its place and generation go to the canvas; otherwise
  // BeginPaint gets the clip alone.
  if (const TPaintPass* pass = PaintPassFor(DC))
    FCanvas->BeginPaint(DC->DeviceClip(), &pass->Place, pass->Generation);
  else
    FCanvas->BeginPaint(DC->DeviceClip());
  Paint();
  FCanvas->EndPaint();
}

TGraphicControl::TGraphicControl(TComponent* AOwner)
    : TControl(AOwner), FCanvas(std::make_unique<TControlCanvas>(this)) {
  FGraphic = true;
}

TGraphicControl::~TGraphicControl() { FGraphic = false; }

TCanvas* TGraphicControl::Canvas() {
  FCanvas->Refresh();
  return FCanvas.get();
}

void TGraphicControl::PaintControl(const TRect& SurfaceArea) {
  FCanvas->BeginPaint(SurfaceArea);
  Paint();
  FCanvas->EndPaint();
}

}  // namespace lu
