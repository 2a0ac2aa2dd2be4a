#include "platform/runtime/ControlCanvas.hpp"

#include "platform/runtime/Controls.hpp"
#include "platform/runtime/Forms.hpp"

namespace lu {

TControlCanvas::TControlCanvas(TControl* Control) : FControl(Control) {
  SetHandle(&FDC);
  // Drawing outside a paint pass still has to reach the screen.
  OnChange = [this](TObject*) {
    if (FPainting) return;
    if (TCustomForm* form = FControl->ParentForm()) form->AddPresentRect(FDC.DeviceClip());
  };
}

void TControlCanvas::Refresh() {
  TCustomForm* form = FControl->ParentForm();
  TBitmap* surface = (form != nullptr && FControl->Showing()) ? form->Surface() : nullptr;
  FDC.SetTarget(surface);
  FDC.HasClip = true;
  FDC.ClipRect = FControl->SurfaceClip(FDC.Origin);
  if (FPainting) FDC.ClipRect = IntersectRects(FDC.ClipRect, FPaintArea);
}

void TControlCanvas::BeginPaint(const TRect& SurfaceArea) {
  FPainting = true;
  FPaintArea = SurfaceArea;
  Refresh();
}

void TControlCanvas::EndPaint() {
  FPainting = false;
  Refresh();
}

}  // namespace lu
