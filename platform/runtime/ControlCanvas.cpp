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
  // What ParentForm, Showing, SurfaceOrigin and SurfaceClip would say, from one walk.
  const TControl::TSurfacePlace place = FControl->SurfacePlace();
  const bool showing = place.Form != nullptr && place.Visible && place.Form->WindowId() != 0;
  FDC.SetTarget(showing ? place.Form->Surface() : nullptr);
  FDC.Origin = place.Origin;
  FDC.HasClip = true;
  FDC.ClipRect = place.Clip;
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
