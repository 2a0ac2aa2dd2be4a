#include <algorithm>

#include "platform/gdi/Gdi.hpp"
#include "platform/runtime/Application.hpp"
#include "platform/runtime/Controls.hpp"
#include "platform/runtime/Forms.hpp"

namespace lu {

namespace {

TRect UnionRects(const TRect& a, const TRect& b) {
  if (a.IsEmpty()) return b;
  if (b.IsEmpty()) return a;
  return TRect{std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
               std::max(a.Bottom, b.Bottom)};
}

bool IsMouseMessage(std::uint32_t Msg) {
  return Msg >= WM_MOUSEFIRST && Msg <= WM_MOUSELAST && Msg != WM_MOUSEWHEEL;
}

}  // namespace

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) { FWindowed = true; }

TWinControl::~TWinControl() {
  MarkDestroying();
  // Leave the parent while still a windowed control, so its tab list and focus let go of us.
  if (Parent() != nullptr) Parent()->RemoveControl(this);
  // Children go with their parent, whoever owns them; each one leaves its owner's list as it goes.
  while (!FControls.empty()) {
    TControl* child = FControls.back();
    RemoveControl(child);
    delete child;
  }
  DestroyHandle();
  if (FPendingIn != nullptr) FPendingIn->DropPending(this);
  FWindowed = false;
}

TControl* TWinControl::Controls(std::int32_t Index) const {
  if (Index < 0 || Index >= ControlCount()) {
    throw EListError("Control index out of bounds (" + std::to_string(Index) + ")");
  }
  return FControls[static_cast<std::size_t>(Index)];
}

void TWinControl::InsertControl(TControl* AControl) {
  if (AControl == nullptr || AControl->FParent == this) return;
  AControl->FParent = this;
  PlaceChanged();
  FControls.push_back(AControl);
  ++FChildChanges;
  if (auto* win = dynamic_cast<TWinControl*>(AControl)) {
    FTabList.push_back(win);
    if (HandleAllocated()) win->HandleNeeded();
  }
  AControl->Perform(CM_PARENTFONTCHANGED, 0, 0);
  AControl->Perform(CM_PARENTCOLORCHANGED, 0, 0);
  AControl->Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
  AControl->Invalidate();
  if (AControl->Align() != alNone) Realign();
}

void TWinControl::RemoveControl(TControl* AControl) {
  if (AControl == nullptr || AControl->FParent != this) return;
  AControl->InvalidatePlace();
  Application->ControlGoing(AControl);
  // From the end: children mostly go last-added first (a parent freeing its children), which
  // keeps tearing down a parent of many children linear.
  FControls.erase(std::next(std::find(FControls.rbegin(), FControls.rend(), AControl)).base());
  ++FChildChanges;
  // By pointer: a control on its way out may no longer be a TWinControl to dynamic_cast.
  auto it = std::find_if(FTabList.rbegin(), FTabList.rend(),
                         [AControl](TWinControl* w) { return static_cast<TControl*>(w) == AControl; });
  if (it != FTabList.rend()) FTabList.erase(std::next(it).base());
  AControl->FParent = nullptr;
  PlaceChanged();
  if (AControl->Align() != alNone && !Destroying()) Realign();
}

bool TWinControl::ContainsControl(const TControl* AControl) const {
  for (const TControl* c = AControl; c != nullptr; c = c->Parent()) {
    if (c == this) return true;
  }
  return false;
}

// Windowed children lie over graphic ones; within each kind a later child is on top.
TControl* TWinControl::ControlAtPos(TPoint P, bool AllowDisabled, bool AllowWinControls) const {
  auto hits = [&](TControl* c) {
    if (!c->Visible() || (!AllowDisabled && !c->Enabled())) return false;
    if (!c->BoundsRect().Contains(P)) return false;
    return c->HitTest(TPoint{P.X - c->Left(), P.Y - c->Top()});
  };
  if (AllowWinControls) {
    for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
      if ((*it)->FWindowed && hits(*it)) return *it;
    }
  }
  for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
    if (!(*it)->FWindowed && hits(*it)) return *it;
  }
  return nullptr;
}

// ---- layout ---------------------------------------------------------------------------------

void TWinControl::EnableAlign() {
  if (FAlignLevel > 0 && --FAlignLevel == 0) Realign();
}

void TWinControl::Realign() {
  if (FAlignLevel > 0 || FAligning || Destroying()) return;
  FAligning = true;
  TRect r = ClientRect();
  AlignControls(nullptr, r);
  FAligning = false;
}

// Top and bottom bands take the whole width first, then left and right bands share what is
// between them, and alClient takes the rest; within each kind, in child order.
void TWinControl::AlignControls(TControl* AControl, TRect& Rect) {
  (void)AControl;
  for (TAlign kind : {alTop, alBottom, alLeft, alRight, alClient}) {
    for (TControl* c : FControls) {
      if (!c->Visible() || c->Align() != kind) continue;
      const std::int32_t w = std::max(Rect.Width(), 0);
      const std::int32_t h = std::max(Rect.Height(), 0);
      switch (kind) {
        case alTop:
          c->SetBounds(Rect.Left, Rect.Top, w, c->Height());
          Rect.Top += c->Height();
          break;
        case alBottom:
          c->SetBounds(Rect.Left, Rect.Bottom - c->Height(), w, c->Height());
          Rect.Bottom -= c->Height();
          break;
        case alLeft:
          c->SetBounds(Rect.Left, Rect.Top, c->Width(), h);
          Rect.Left += c->Width();
          break;
        case alRight:
          c->SetBounds(Rect.Right - c->Width(), Rect.Top, c->Width(), h);
          Rect.Right -= c->Width();
          break;
        default:
          c->SetBounds(Rect.Left, Rect.Top, w, h);
          break;
      }
    }
  }
}

// Children keep their distance to the anchored edges: anchored on both sides they stretch, on
// the far side only they move, on neither they keep their place relative to the middle.
void TWinControl::AnchorChildren(std::int32_t OldClientWidth, std::int32_t OldClientHeight) {
  if (Loading()) return;
  const std::int32_t dx = ClientWidth() - OldClientWidth;
  const std::int32_t dy = ClientHeight() - OldClientHeight;
  if (dx == 0 && dy == 0) return;
  std::vector<TControl*> children = FControls;
  for (TControl* c : children) {
    if (c->Align() != alNone || c->Loading()) continue;
    const TAnchors a = c->Anchors();
    std::int32_t l = c->Left(), t = c->Top(), w = c->Width(), h = c->Height();
    if (a.Contains(akRight)) {
      if (a.Contains(akLeft)) w += dx; else l += dx;
    } else if (!a.Contains(akLeft)) {
      l += dx / 2;
    }
    if (a.Contains(akBottom)) {
      if (a.Contains(akTop)) h += dy; else t += dy;
    } else if (!a.Contains(akTop)) {
      t += dy / 2;
    }
    c->SetBounds(l, t, w, h);
  }
}

void TWinControl::SetBounds(std::int32_t ALeft, std::int32_t ATop, std::int32_t AWidth, std::int32_t AHeight) {
  // Controls that size themselves to their content while painting set the same bounds on every
  // paint; those need not even ask the (possibly back-end) client extents.
  if (KeepsBounds(ALeft, ATop, AWidth, AHeight)) return;
  const std::int32_t oldCW = ClientWidth();
  const std::int32_t oldCH = ClientHeight();
  bool moved = false;
  bool sized = false;
  ApplyBounds(ALeft, ATop, AWidth, AHeight, moved, sized);
  if (!moved && !sized) return;
  BoundsApplied();
  if (sized) {
    AnchorChildren(oldCW, oldCH);
    Realign();
  }
  if (Parent() != nullptr && Align() != alNone) Parent()->Realign();
  if (moved) Perform(WM_MOVE, 0, MakeLParam(Left(), Top()));
  if (sized) Perform(WM_SIZE, SIZE_RESTORED, MakeLParam(ClientWidth(), ClientHeight()));
}

// ---- handle ---------------------------------------------------------------------------------

HWND TWinControl::Handle() {
  if (FHandle == nullptr) CreateHandle();
  return FHandle;
}

void TWinControl::CreateParams(TCreateParams& Params) {
  Params = TCreateParams{};
  Params.Caption = Text();
  Params.Style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  if (Visible()) Params.Style |= WS_VISIBLE;
  if (!Enabled()) Params.Style |= WS_DISABLED;
  if (FTabStop) Params.Style |= WS_TABSTOP;
  Params.X = Left();
  Params.Y = Top();
  Params.Width = Width();
  Params.Height = Height();
  Params.WndParent = (Parent() != nullptr && Parent()->HandleAllocated()) ? Parent()->FHandle : nullptr;
}

void TWinControl::CreateHandle() {
  if (FHandle != nullptr) return;
  if (Parent() != nullptr) {
    Parent()->HandleNeeded();
  } else if (dynamic_cast<TCustomForm*>(this) == nullptr) {
    throw EInvalidOperation("Control '" + Name() + "' has no parent window");
  }
  if (FHandle != nullptr) return;  // the parent made ours while making its own
  CreateWnd();
  for (TWinControl* child : FTabList) child->HandleNeeded();
}

void TWinControl::CreateWnd() {
  CreateParams(FParams);
  FHandle = Application->AllocateHandle(this);
}

void TWinControl::DestroyHandle() {
  if (FHandle == nullptr) return;
  for (TWinControl* child : FTabList) child->DestroyHandle();
  Application->ReleaseHandle(FHandle);
  FHandle = nullptr;
}

// ---- painting -------------------------------------------------------------------------------

void TWinControl::InvalidateRect(const TRect& R) {
  if (Destroying() || !Showing()) return;
  const TRect area = IntersectRects(R, ClientRect());
  FUpdateRect = UnionRects(FUpdateRect, area);
  if (!FUpdateRect.IsEmpty() && FPendingIn == nullptr) Application->AddPending(this);
  // A transparent window shows what lies beneath it: its parent and the siblings under it are
  // painted over the same area first, which the parent's paint does, children in z-order after.
  if (IsTransparentWindow() && Parent() != nullptr && !area.IsEmpty())
    Parent()->InvalidateRect(OffsetRect(area, Left(), Top()));
}

void TWinControl::Invalidate() { InvalidateRect(ClientRect()); }

void TWinControl::Update() { Application->PaintWindowNow(this); }

void TWinControl::Repaint() {
  Invalidate();
  Update();
}

void TWinControl::PaintWindow(HDC DC) { (void)DC; }

// ---- focus ----------------------------------------------------------------------------------

void TWinControl::SetTabStop(bool v) {
  if (v == FTabStop) return;
  FTabStop = v;
  Perform(CM_TABSTOPCHANGED, 0, 0);
}

TTabOrder TWinControl::TabOrder() const {
  if (Parent() == nullptr) return -1;
  const auto& list = Parent()->FTabList;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<TTabOrder>(it - list.begin());
}

void TWinControl::SetTabOrder(TTabOrder v) {
  if (Parent() == nullptr) return;
  auto& list = Parent()->FTabList;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  const auto pos = static_cast<std::size_t>(std::clamp<TTabOrder>(v, 0, static_cast<TTabOrder>(list.size())));
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(pos), this);
}

bool TWinControl::CanFocus() const {
  const TCustomForm* form = ParentForm();
  if (form == nullptr) return false;
  for (const TControl* c = this; c != nullptr; c = c->Parent()) {
    if (!c->Visible() || !c->Enabled()) return false;
  }
  return true;
}

bool TWinControl::Focused() const {
  const TCustomForm* form = ParentForm();
  if (form == nullptr) return false;
  if (form == this) return form->ActiveControl() == nullptr && Application->ActiveForm() == form;
  return form->ActiveControl() == this;
}

// A control that cannot take the focus now (hidden, disabled, not on a form) keeps things as they
// are instead of raising: the call usually comes from a mouse handler racing a state change.
void TWinControl::SetFocus() {
  if (!CanFocus()) return;
  TCustomForm* form = ParentForm();
  form->FocusControl(form == this ? nullptr : this);
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& List) const {
  for (TWinControl* child : FTabList) {
    List.push_back(child);
    child->GetTabOrderList(List);
  }
}

TWinControl* TWinControl::FindNextControl(TWinControl* Current, bool GoForward, bool CheckTabStop) const {
  std::vector<TWinControl*> list;
  GetTabOrderList(list);
  if (list.empty()) return nullptr;
  const auto n = static_cast<std::ptrdiff_t>(list.size());
  auto it = std::find(list.begin(), list.end(), Current);
  std::ptrdiff_t start = it == list.end() ? (GoForward ? -1 : n) : it - list.begin();
  for (std::ptrdiff_t step = 1; step <= n; ++step) {
    std::ptrdiff_t i = GoForward ? start + step : start - step;
    i = ((i % n) + n) % n;
    TWinControl* c = list[static_cast<std::size_t>(i)];
    if (c == Current) continue;
    if (c->CanFocus() && (!CheckTabStop || c->TabStop())) return c;
  }
  return nullptr;
}

void TWinControl::SelectNext(TWinControl* Current, bool GoForward, bool CheckTabStop) {
  if (TWinControl* next = FindNextControl(Current, GoForward, CheckTabStop)) next->SetFocus();
}

void TWinControl::KeyDown(std::uint16_t& Key, TShiftState Shift) {
  if (OnKeyDown) OnKeyDown(this, Key, Shift);
}
void TWinControl::KeyUp(std::uint16_t& Key, TShiftState Shift) {
  if (OnKeyUp) OnKeyUp(this, Key, Shift);
}
void TWinControl::KeyPress(char& Key) {
  if (OnKeyPress) OnKeyPress(this, Key);
}
void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}
void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}

// ---- messages -------------------------------------------------------------------------------

void TWinControl::WndProc(TMessage& Message) {
  if (IsMouseMessage(Message.Msg) && ForwardMouseMessage(Message)) return;
  switch (Message.Msg) {
    case WM_PAINT: WMPaint(Message); return;
    case WM_ERASEBKGND: WMEraseBkgnd(Message); return;
    case WM_SIZE: WMSize(Message); return;
    case WM_MOVE: WMMove(Message); return;
    case WM_SETFOCUS: WMSetFocus(Message); return;
    case WM_KILLFOCUS: WMKillFocus(Message); return;
    case WM_KEYDOWN: WMKeyDown(Message); return;
    case WM_KEYUP: WMKeyUp(Message); return;
    case WM_CHAR: WMChar(Message); return;
    case WM_NCHITTEST: WMNCHitTest(Message); return;
    case CM_CHANGED: CMChanged(Message); return;
    default: TControl::WndProc(Message); return;
  }
}

bool TWinControl::ForwardMouseMessage(TMessage& Message) {
  const TPoint p{LParamX(Message.LParam), LParamY(Message.LParam)};
  TControl* target = nullptr;
  TControl* capture = Application->Input().Capture();
  if (capture != nullptr) {
    if (capture == this || !ContainsControl(capture)) return false;
    target = capture;
  } else {
    TControl* child = ControlAtPos(p, true);
    // A disabled child keeps the point from what lies under it and takes no input itself.
    if (child == nullptr || !child->Enabled()) return false;
    target = child;
  }
  const TPoint local = target->ScreenToClient(ClientToScreen(p));
  Message.Result = target->Perform(Message.Msg, Message.WParam, MakeLParam(local.X, local.Y));
  return true;
}

void TWinControl::WMPaint(TMessage& Message) {
  auto dc = reinterpret_cast<HDC>(Message.WParam);
  if (dc == nullptr) return;
  Perform(WM_ERASEBKGND, Message.WParam, 0);
  PaintWindow(dc);
  // Graphic children paint after their parent and under its windowed children.
  const auto firstGraphic =
      std::find_if(FControls.begin(), FControls.end(), [](const TControl* c) { return c->FGraphic; });
  if (firstGraphic == FControls.end()) return;  // windowed children only: nothing more to work out
  const TRect area = dc->DeviceClip();
  const TPoint origin = SurfaceOrigin();
  // Only the children under the painted area, found without walking up the tree for each one.
  std::vector<TGraphicControl*> under;
  // A graphic control paints inside its bounds, read first: they sit beside the flag.
  for (auto it = firstGraphic; it != FControls.end(); ++it) {
    TControl* c = *it;
    if (!c->FGraphic) continue;
    const TRect own = OffsetRect(c->BoundsRect(), origin.X, origin.Y);
    if (IntersectRects(area, own).IsEmpty() || !c->Visible()) continue;
    under.push_back(static_cast<TGraphicControl*>(c));
  }
  const std::uint64_t changes = FChildChanges;
  for (TGraphicControl* graphic : under) {
    // A paint handler may have moved or freed children meanwhile: then each is looked up again.
    if (FChildChanges != changes && std::find(FControls.begin(), FControls.end(), graphic) == FControls.end())
      continue;
    if (!graphic->Visible()) continue;
    const TRect part = IntersectRects(area, graphic->SurfaceClip());
    if (!part.IsEmpty()) graphic->PaintControl(part);
  }
}

void TWinControl::WMEraseBkgnd(TMessage& Message) {
  auto dc = reinterpret_cast<HDC>(Message.WParam);
  if (dc != nullptr) FillRectColor(dc, ClientRect(), Color());
  Message.Result = 1;
}

void TWinControl::WMSize(TMessage&) { Resize(); }
void TWinControl::WMMove(TMessage&) {}
void TWinControl::WMSetFocus(TMessage&) { DoEnter(); }
void TWinControl::WMKillFocus(TMessage&) { DoExit(); }

// A form with KeyPreview sees its controls' keys first; a handler that sets the key to 0 keeps
// it from the control.
TWinControl* TWinControl::KeyPreviewer() {
  TCustomForm* form = ParentForm();
  if (form == nullptr || form == this || !form->KeyPreview()) return nullptr;
  return form;
}

void TWinControl::WMKeyDown(TMessage& Message) {
  auto key = static_cast<std::uint16_t>(Message.WParam);
  const TShiftState shift = Application->Input().ShiftState() * TShiftState{ssShift, ssAlt, ssCtrl};
  if (TWinControl* form = KeyPreviewer()) form->KeyDown(key, shift);
  if (key != 0) KeyDown(key, shift);
  Message.Result = key == 0 ? 0 : 1;
}

void TWinControl::WMKeyUp(TMessage& Message) {
  auto key = static_cast<std::uint16_t>(Message.WParam);
  const TShiftState shift = Application->Input().ShiftState() * TShiftState{ssShift, ssAlt, ssCtrl};
  if (TWinControl* form = KeyPreviewer()) form->KeyUp(key, shift);
  if (key != 0) KeyUp(key, shift);
}

void TWinControl::WMChar(TMessage& Message) {
  char c = static_cast<char>(Message.WParam & 0xFF);
  if (TWinControl* form = KeyPreviewer()) form->KeyPress(c);
  if (c != 0) KeyPress(c);
  Message.WParam = static_cast<unsigned char>(c);
}

void TWinControl::WMNCHitTest(TMessage& Message) { Message.Result = HTCLIENT; }

void TWinControl::CMEnabledChanged(TMessage& Message) {
  if (!Enabled()) {
    TCustomForm* form = ParentForm();
    if (form != nullptr && form != this && ContainsControl(form->ActiveControl())) form->FocusControl(nullptr);
  }
  TControl::CMEnabledChanged(Message);
}

void TWinControl::CMVisibleChanged(TMessage& Message) {
  if (!Visible()) {
    TCustomForm* form = ParentForm();
    if (form != nullptr && form != this && ContainsControl(form->ActiveControl())) form->FocusControl(nullptr);
  }
  TControl::CMVisibleChanged(Message);
}

void TWinControl::NotifyChildren(std::uint32_t Msg) {
  std::vector<TControl*> children = FControls;
  for (TControl* c : children) c->Perform(Msg, 0, 0);
}

void TWinControl::CMFontChanged(TMessage& Message) {
  TControl::CMFontChanged(Message);
  NotifyChildren(CM_PARENTFONTCHANGED);
}

void TWinControl::CMColorChanged(TMessage& Message) {
  TControl::CMColorChanged(Message);
  NotifyChildren(CM_PARENTCOLORCHANGED);
}

void TWinControl::CMChanged(TMessage& Message) { (void)Message; }

}  // namespace lu
