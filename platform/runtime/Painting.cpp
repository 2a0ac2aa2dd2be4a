// The paint pass: which windows paint, in what order, with what clip.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

#include "platform/core/PlainPaths.hpp"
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

// Whether W would paint: shown with every parent up to its form, as the paint pass reaches it.
bool Reachable(const TWinControl& W) {
  for (const TWinControl* p = &W; p != nullptr; p = p->Parent()) {
    if (!p->Visible()) return false;
  }
  return true;
}

// LUMIRA_NO_FAST_PATHS=1 (read once) keeps the parent's paint beneath every transparent window.
bool HidingParentsAllowed() { return !PlainPathsRequested(); }

bool Overlaps(const TRect& A, const TRect& B) {
  return !A.IsEmpty() && A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
}

bool Contains(const TRect& Outer, const TRect& Inner) {
  return Inner.Left >= Outer.Left && Inner.Top >= Outer.Top && Inner.Right <= Outer.Right &&
         Inner.Bottom <= Outer.Bottom;
}

}  // namespace

// Paints Window over Area (its client coordinates) plus whatever it had pending, then each
// windowed child over the part of that it covers plus the child's own pending area. Parents
// paint before children, so children lie on top.
class TPainter {
 public:
  // Mark: MarkPendingTrees' mark, so only children that are dirty themselves, hold something dirty,
  // or lie under the area painted here are visited.
  static void PaintTree(TWinControl& W, const TRect& Extra, std::uint64_t Mark) {
    const TRect area = IntersectRects(UnionRects(W.FUpdateRect, Extra), W.ClientRect());
    ClearPending(W);
    if (!W.Visible()) return;
    if (!area.IsEmpty()) PaintArea(W, area);
    // A paint mostly reaches a handful of children: those are listed without an allocation.
    TWinControl* few[8];
    std::vector<TWinControl*> many;
    std::size_t count = 0;
    for (TControl* c : W.FControls) {
      if (!c->FWindowed) continue;
      auto* child = static_cast<TWinControl*>(c);
      if (child->FPaintMark != Mark && !Overlaps(area, child->BoundsRect())) continue;
      if (count < std::size(few)) {
        few[count] = child;
      } else {
        if (count == std::size(few)) many.assign(std::begin(few), std::end(few));
        many.push_back(child);
      }
      ++count;
    }
    TWinControl* const* children = count <= std::size(few) ? few : many.data();
    const std::uint64_t changes = W.FChildChanges;
    for (std::size_t i = 0; i < count; ++i) {
      TWinControl* child = children[i];
      // A paint handler may have moved or freed children meanwhile: then each is looked up again.
      if (W.FChildChanges != changes && std::find(W.FControls.begin(), W.FControls.end(), child) == W.FControls.end())
        continue;
      const TRect covered = RelativeTo(IntersectRects(area, child->BoundsRect()), TPoint{child->Left(), child->Top()});
      PaintTree(*child, covered, Mark);
    }
  }

  static void ClearPending(TWinControl& W) {
    W.FUpdateRect = TRect{};
    if (W.FPendingIn != nullptr) W.FPendingIn->DropPending(&W);
  }

  // When all that W's parent waits to paint lies under W, no other child of the parent overlaps
  // W and W's paint covers it opaquely, the parent's paint there would be painted over whole: W
  // takes that area as its own (the area it would have been given as the parent's child) and the
  // parent paints nothing. Only the erase beneath goes; every pixel stays what it was.
  static void HideParentBeneath(TWinControl& W) {
    TWinControl* parent = W.Parent();
    if (parent == nullptr || !W.IsTransparentWindow() || parent->IsTransparentWindow()) return;
    const TRect bounds = W.BoundsRect();
    TApplication* app = parent->FPendingIn;
    if (app == nullptr || parent->FUpdateRect.IsEmpty() || !Contains(bounds, parent->FUpdateRect)) return;
    if (!HidingParentsAllowed() || !W.Showing()) return;
    if (SiblingOverlaps(W, *parent, bounds) || !W.PaintCoversClient()) return;
    W.FUpdateRect = UnionRects(W.FUpdateRect, RelativeTo(parent->FUpdateRect, TPoint{W.Left(), W.Top()}));
    if (W.FPendingIn == nullptr) app->AddPending(&W);
    ClearPending(*parent);
  }

 private:
  static bool SiblingOverlaps(TWinControl& W, const TWinControl& Parent, const TRect& Bounds) {
    const std::uint64_t generation = TControl::PlaceGeneration();
    if (W.FSiblingsSeenAt != generation) {
      W.FSiblingOverlaps = std::any_of(Parent.FControls.begin(), Parent.FControls.end(), [&](const TControl* c) {
        return c != &W && c->Visible() && Overlaps(Bounds, c->BoundsRect());
      });
      W.FSiblingsSeenAt = generation;
    }
    return W.FSiblingOverlaps;
  }

  static void PaintArea(TWinControl& W, const TRect& Area) {
    TCustomForm* form = W.ParentForm();
    if (form == nullptr || form->Surface() == nullptr) return;
    TDeviceContext dc(form->Surface());
    dc.HasClip = true;
    // The walk that clips the DC is handed to the window's canvas too, which would otherwise
    // make the same walk again as soon as the paint begins.
    const TWinControl::TPaintPass pass{&dc, W.SurfacePlace(), TControl::PlaceGeneration()};
    dc.Origin = pass.Place.Origin;
    dc.ClipRect = IntersectRects(OffsetRect(Area, dc.Origin.X, dc.Origin.Y), pass.Place.Clip);
    if (dc.ClipRect.IsEmpty()) return;
    {
      // Restored however the paint ends: a paint inside this one (a handler repainting the
      // window) hands out passes of its own.
      struct TPassScope {
        TWinControl& Window;
        const TWinControl::TPaintPass* Outer;
        ~TPassScope() { Window.FPaintPass = Outer; }
      } scope{W, std::exchange(W.FPaintPass, &pass)};
      W.Perform(WM_PAINT, reinterpret_cast<WPARAM>(&dc), 0);
    }
    form->AddPresentRect(dc.ClipRect);
  }
};

void TApplication::AddPending(TWinControl* Window) {
  if (Window->FPendingIn == this) return;
  Window->FPendingSlot = FPending.size();
  FPending.push_back(Window);
  Window->FPendingIn = this;
}

void TApplication::DropPending(TWinControl* Window) {
  if (Window->FPendingIn != this) return;
  TWinControl* last = FPending.back();
  FPending[Window->FPendingSlot] = last;
  last->FPendingSlot = Window->FPendingSlot;
  FPending.pop_back();
  Window->FPendingIn = nullptr;
}

std::uint64_t TApplication::MarkPendingTrees() {
  const std::uint64_t mark = ++FPaintMarks;
  for (TWinControl* w : FPending) {
    for (TWinControl* p = w; p != nullptr && p->FPaintMark != mark; p = p->Parent()) p->FPaintMark = mark;
  }
  return mark;
}

bool TApplication::HasPendingPaint() const {
  for (const TWinControl* w : FPending) {
    const TCustomForm* form = w->ParentForm();
    if (form != nullptr && form->Showing() && Reachable(*w)) return true;
  }
  return false;
}

void TApplication::PaintPending() {
  if (FPending.empty()) return;
  std::vector<TWinControl*> transparent;
  for (TWinControl* w : FPending) {
    if (w->IsTransparentWindow()) transparent.push_back(w);
  }
  for (TWinControl* w : transparent) TPainter::HideParentBeneath(*w);
  const std::uint64_t mark = MarkPendingTrees();
  std::vector<TCustomForm*> forms = FForms;
  for (TCustomForm* f : forms) {
    if (std::find(FForms.begin(), FForms.end(), f) == FForms.end() || !f->Showing()) continue;
    if (f->FPaintMark != mark) continue;
    TPainter::PaintTree(*f, TRect{}, mark);
    f->Present();
  }
}

void TApplication::PaintWindowNow(TWinControl* Window) {
  if (Window == nullptr || !Window->Showing()) return;
  // What lies beneath a transparent window is painted first: its area waits in the parent too.
  TPainter::HideParentBeneath(*Window);
  while (Window->IsTransparentWindow() && Window->Parent() != nullptr) Window = Window->Parent();
  TPainter::PaintTree(*Window, TRect{}, MarkPendingTrees());
  if (TCustomForm* form = Window->ParentForm()) form->Present();
}

}  // namespace lu
