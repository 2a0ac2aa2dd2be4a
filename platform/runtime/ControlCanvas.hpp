#pragma once
// TControlCanvas: a canvas on the form surface at a control's place. Every time the control hands
// it out it is aimed again (the control may have moved, its form may have a new surface); while
// the control paints, the clip is further limited to the area being painted.
#include "platform/gdi/DeviceContext.hpp"
#include "platform/graphics/Canvas.hpp"

namespace lu {

class TControl;

class TControlCanvas : public TCanvas {
 public:
  explicit TControlCanvas(TControl* Control);
  std::string ClassName() const override { return "TControlCanvas"; }

  // Aims the DC at the control's place and visible part; no target when it does not show.
  void Refresh();
  // Limits drawing to SurfaceArea (surface coordinates) until EndPaint.
  void BeginPaint(const TRect& SurfaceArea);
  void EndPaint();

 private:
  TControl* FControl;
  TDeviceContext FDC;
  bool FPainting = false;
  TRect FPaintArea;
};

}  // namespace lu
