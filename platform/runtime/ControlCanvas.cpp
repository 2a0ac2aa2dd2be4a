#include "platform/runtime/ControlCanvas.hpp"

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

const TControl::TSurfacePlace& TControlCanvas::WalkPlace() {
  // What ParentForm, Showing, SurfaceOrigin and SurfaceClip would say, from one walk. A paint
  // hands the canvas out many times, mostly with nothing moved in between: the walk is kept from
  // BeginPaint up to and including EndPaint's aim while the place generation stays.
  FPlace = FControl->SurfacePlace();
  FPlaceGeneration = TControl::PlaceGeneration();
  FPlaceKnown = FPainting;
  return FPlace;
}

void TControlCanvas::Refresh() {
  const TControl::TSurfacePlace& place = Place();
  const bool showing = place.Form != nullptr && place.Visible && place.Form->WindowId() != 0;
  FDC.SetTarget(showing ? place.Form->Surface() : nullptr);
  FDC.Origin = place.Origin;
  FDC.HasClip = true;
  // Worked out before it is stored: cutting the stored clip would read back what was just written.
  FDC.ClipRect = FPainting ? IntersectRects(place.Clip, FPaintArea) : place.Clip;
}

void TControlCanvas::BeginPaint(const TRect& SurfaceArea, const TControl::TSurfacePlace* Walked,
                                std::uint64_t WalkedAt) {
  FPainting = true;
  FPlaceKnown = Walked != nullptr;
  if (Walked != nullptr) {
    FPlace = *Walked;
    FPlaceGeneration = WalkedAt;
  }
  FPaintArea = SurfaceArea;
  Refresh();
}

void TControlCanvas::EndPaint() {
  FPainting = false;
  Refresh();
}

}  // namespace lu
