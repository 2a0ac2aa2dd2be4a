#pragma once
// TControlCanvas: a canvas on the form surface at a control's place. Every time the control hands
// it out it is aimed again (the control may have moved, its form may have a new surface); while
// the control paints, the clip is further limited to the area being painted. Within one paint the
// place is walked for again only when something it depends on changed.
#include <cstdint>

#include "platform/gdi/DeviceContext.hpp"
#include "platform/graphics/Canvas.hpp"
#include "platform/runtime/Controls.hpp"

namespace lu {

class TControlCanvas : public TCanvas {
 public:
  explicit TControlCanvas(TControl* Control);
  std::string ClassName() const override { return "TControlCanvas"; }

  // Aims the DC at the control's place and visible part; no target when it does not show.
  void Refresh();
  // The control's place as the next aim takes it: walked for again unless a paint is under way
  // and nothing it depends on changed since the last walk.
  const TControl::TSurfacePlace& Place() {
    // Inline: a paint hands the canvas out many times, mostly with the walk still good.
    if (!FPlaceKnown || FPlaceGeneration != TControl::PlaceGeneration()) return WalkPlace();
    FPlaceKnown = FPainting;
    return FPlace;
  }
  // Limits drawing to SurfaceArea (surface coordinates) until EndPaint. Walked, when given, is
  // the control's place as walked for at PlaceGeneration() WalkedAt: the paint starts from it
  // while the generation stays.
  void BeginPaint(const TRect& SurfaceArea, const TControl::TSurfacePlace* Walked = nullptr,
                  std::uint64_t WalkedAt = 0);
  void EndPaint();

 private:
  const TControl::TSurfacePlace& WalkPlace();

  TControl* FControl;
  TDeviceContext FDC;
  bool FPainting = false;
  TRect FPaintArea;
  // The place last walked for, TControl::PlaceGeneration() then, and whether the next aim may
  // take it (only inside a paint).
  TControl::TSurfacePlace FPlace;
  std::uint64_t FPlaceGeneration = 0;
  bool FPlaceKnown = false;
};

}  // namespace lu
