// The paint pass: which windows paint, in what order, with what clip.
#include <algorithm>

#include "platform/gdi/DeviceContext.hpp"
#include "platform/runtime/Application.hpp"
#include "platform/runtime/Forms.hpp"

namespace lu {

namespace {

TRect UnionRects(const TRect& a, const TRect& b) {
  if (a.IsEmpty()) return b;
  if (b.IsEmpty()) return a;
  return TRect{std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
               std::max(a.Bottom, b.Bottom)};
}

bool TreeHasPending(const TWinControl& W) {
  if (!W.Visible()) return false;
  if (!W.UpdateRect().IsEmpty()) return true;
  for (std::int32_t i = 0; i < W.ControlCount(); ++i) {
    auto* child = dynamic_cast<const TWinControl*>(W.Controls(i));
    if (child != nullptr && TreeHasPending(*child)) return true;
  }
  return false;
}

}  // namespace

// Paints Window over Area (its client coordinates) plus whatever it had pending, then each
// windowed child over the part of that it covers plus the child's own pending area. Parents
// paint before children, so children lie on top.
class TPainter {
 public:
  static void PaintTree(TWinControl& W, const TRect& Extra) {
    const TRect area = IntersectRects(UnionRects(W.FUpdateRect, Extra), W.ClientRect());
    W.FUpdateRect = TRect{};
    if (!W.Visible()) return;
    if (!area.IsEmpty()) PaintArea(W, area);
    std::vector<TControl*> children = W.FControls;
    for (TControl* c : children) {
      auto* child = dynamic_cast<TWinControl*>(c);
      if (child == nullptr || !W.ContainsControl(child)) continue;
      const TRect covered = OffsetRect(IntersectRects(area, child->BoundsRect()), -child->Left(), -child->Top());
      PaintTree(*child, covered);
    }
  }

 private:
  static void PaintArea(TWinControl& W, const TRect& Area) {
    TCustomForm* form = W.ParentForm();
    if (form == nullptr || form->Surface() == nullptr) return;
    TDeviceContext dc(form->Surface());
    dc.Origin = W.SurfaceOrigin();
    dc.HasClip = true;
    dc.ClipRect = IntersectRects(OffsetRect(Area, dc.Origin.X, dc.Origin.Y), W.SurfaceClip());
    if (dc.ClipRect.IsEmpty()) return;
    W.Perform(WM_PAINT, reinterpret_cast<WPARAM>(&dc), 0);
    form->AddPresentRect(dc.ClipRect);
  }
};

bool TApplication::HasPendingPaint() const {
  for (const TCustomForm* f : FForms) {
    if (f->Showing() && TreeHasPending(*f)) return true;
  }
  return false;
}

void TApplication::PaintPending() {
  std::vector<TCustomForm*> forms = FForms;
  for (TCustomForm* f : forms) {
    if (std::find(FForms.begin(), FForms.end(), f) == FForms.end() || !f->Showing()) continue;
    TPainter::PaintTree(*f, TRect{});
    f->Present();
  }
}

void TApplication::PaintWindowNow(TWinControl* Window) {
  if (Window == nullptr || !Window->Showing()) return;
  // What lies beneath a transparent window is painted first: its area waits in the parent too.
  while (Window->IsTransparentWindow() && Window->Parent() != nullptr) Window = Window->Parent();
  TPainter::PaintTree(*Window, TRect{});
  if (TCustomForm* form = Window->ParentForm()) form->Present();
}

}  // namespace lu
