/*
 * Gives a control its geometry, inherited looks and mouse behaviour. A new place or size runs from
 * SetBounds through ApplyBounds, which limits it, stores it, marks the old and new places dirty
 * and advances the place generation that canvases compare against. State that others must react to
 * is stored first and then announced through Perform, which reaches the virtual handlers by way of
 * WndProc. Font, colour and hint settings follow the parent while their flag is set. Positions on
 * the form's surface are found by walking up the parents, so the tree must stay free of cycles.
 */
#include "platform/runtime/Controls.hpp"

#include <algorithm>
#include <string_view>

#include "platform/runtime/Application.hpp"
#include "platform/runtime/Forms.hpp"

namespace lu {

namespace {
// The names stand in the order of the enumerators in the header, here and in the tables below, so
// position i belongs to value i. An enumerator that is added or moved needs the same change here.
constexpr std::string_view kAlign[] = {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient", "alCustom"};
constexpr std::string_view kAnchors[] = {"akLeft", "akTop", "akRight", "akBottom"};
constexpr std::string_view kControlStyle[] = {
    "csAcceptsControls", "csCaptureMouse",  "csDesignInteractive", "csClickEvents",     "csFramed",
    "csSetCaption",      "csOpaque",        "csDoubleClicks",      "csFixedWidth",      "csFixedHeight",
    "csNoDesignVisible", "csReplicatable",  "csNoStdEvents",       "csDisplayDragImage", "csReflector",
    "csActionClient",    "csMenuEvents",    "csNeedsBorderPaint",  "csParentBackground", "csPannable"};
constexpr std::string_view kDragKind[] = {"dkDrag", "dkDock"};
constexpr std::string_view kDragMode[] = {"dmManual", "dmAutomatic"};
constexpr std::string_view kBiDiMode[] = {"bdLeftToRight", "bdRightToLeft", "bdRightToLeftNoAlign",
                                          "bdRightToLeftReadingOnly"};

// Builds the shift state for a mouse event from the MK_ flags in the message's WParam.
TShiftState KeysToShiftState(WPARAM Keys) {
  TShiftState s;
  if (Keys & MK_SHIFT) s += ssShift;
  if (Keys & MK_CONTROL) s += ssCtrl;
  if (Keys & MK_LBUTTON) s += ssLeft;
  if (Keys & MK_RBUTTON) s += ssRight;
  if (Keys & MK_MBUTTON) s += ssMiddle;
  // The MK_ flags have no bit for Alt, so it comes from the state the input router keeps.
  if (Application->Input().ShiftState().Contains(ssAlt)) s += ssAlt;
  return s;
}
}  // namespace

const TEnumInfo& EnumInfoOf(TAlign) {
  static const TEnumInfo info{"TAlign", kAlign};
  return info;
}
const TEnumInfo& EnumInfoOf(TAnchorKind) {
  static const TEnumInfo info{"TAnchorKind", kAnchors};
  return info;
}
const TEnumInfo& EnumInfoOf(TControlStyleItem) {
  static const TEnumInfo info{"TControlStyleItem", kControlStyle};
  return info;
}
const TEnumInfo& EnumInfoOf(TDragKind) {
  static const TEnumInfo info{"TDragKind", kDragKind};
  return info;
}
const TEnumInfo& EnumInfoOf(TDragMode) {
  static const TEnumInfo info{"TDragMode", kDragMode};
  return info;
}
const TEnumInfo& EnumInfoOf(TBiDiMode) {
  static const TEnumInfo info{"TBiDiMode", kBiDiMode};
  return info;
}

// ---- TSizeConstraints ------------------------------------------------------------------------

void TSizeConstraints::Assign(const TPersistent* Source) {
  // The fields are copied directly rather than through the setters, so OnChange fires once with
  // all four limits in place and never with a mix of old and new ones. It fires even when the
  // limits were equal already. A source of another type goes to the inherited Assign.
  if (auto* s = dynamic_cast<const TSizeConstraints*>(Source)) {
    FMinWidth = s->FMinWidth;
    FMinHeight = s->FMinHeight;
    FMaxWidth = s->FMaxWidth;
    FMaxHeight = s->FMaxHeight;
    Changed();
    return;
  }
  TPersistent::Assign(Source);
}

void TSizeConstraints::SetMinWidth(std::int32_t v) {
  if (v == FMinWidth) return;
  // A negative limit is stored as 0, which means no limit; the other three setters do the same.
  FMinWidth = std::max(v, 0);
  Changed();
}
void TSizeConstraints::SetMinHeight(std::int32_t v) {
  if (v == FMinHeight) return;
  FMinHeight = std::max(v, 0);
  Changed();
}
void TSizeConstraints::SetMaxWidth(std::int32_t v) {
  if (v == FMaxWidth) return;
  FMaxWidth = std::max(v, 0);
  Changed();
}
void TSizeConstraints::SetMaxHeight(std::int32_t v) {
  if (v == FMaxHeight) return;
  FMaxHeight = std::max(v, 0);
  Changed();
}

// A maximum below the minimum loses: the minimum is the stronger promise to the control's drawing.
std::int32_t TSizeConstraints::ConstrainWidth(std::int32_t W) const {
  // The order decides a conflict: with a maximum of 50 and a minimum of 80, a width of 100 is
  // first cut to 50 and then raised to 80.
  if (FMaxWidth > 0 && W > FMaxWidth) W = FMaxWidth;
  if (FMinWidth > 0 && W < FMinWidth) W = FMinWidth;
  return W;
}
std::int32_t TSizeConstraints::ConstrainHeight(std::int32_t H) const {
  if (FMaxHeight > 0 && H > FMaxHeight) H = FMaxHeight;
  if (FMinHeight > 0 && H < FMinHeight) H = FMinHeight;
  return H;
}

// In a control this leads to ConstraintsOnChange, which applies the current bounds again under the
// new limits.
void TSizeConstraints::Changed() {
  if (OnChange) OnChange(this);
}

// ---- TControl --------------------------------------------------------------------------------

TControl::TControl(TComponent* AOwner)
    : TComponent(AOwner) {
  // Both hooks capture this, so they are valid only for this object and are cleared in the
  // destructor.
  FFont.OnChange = [this](TObject* Sender) { FontOnChange(Sender); };
  FConstraints.OnChange = [this](TObject* Sender) { ConstraintsOnChange(Sender); };
}

TControl::~TControl() {
  // Marking comes first: Invalidate and InvalidatePlace check Destroying, so the steps below
  // request no repaint on behalf of a dying control. The application is told while the parent link
  // still stands.
  MarkDestroying();
  Application->ControlGoing(this);
  if (FParent != nullptr) FParent->RemoveControl(this);
  FFont.OnChange = nullptr;
  FConstraints.OnChange = nullptr;
}

void TControl::SetName(const std::string& NewName) {
  // The text follows the name only while the two are equal and neither the control nor its owner
  // is loading. A control named Button1 with the text Button1 takes a new name as its text too,
  // while one reading Save keeps that. This is decided before the rename, because afterwards
  // Name() returns the new name.
  const bool changeText = FControlStyle.Contains(csSetCaption) && !Loading() && Name() == FText &&
                          (Owner() == nullptr || !Owner()->Loading());
  TComponent::SetName(NewName);
  if (changeText) SetText(NewName);
}

void TControl::SetParent(TWinControl* AParent) {
  if (AParent == FParent) return;
  if (AParent == this) throw EInvalidOperation("A control cannot be its own parent");
  // Walking up from the new parent must not meet this control, or the tree would hold a cycle and
  // every loop over the parents would run forever. The checks come before the removal, so a
  // refused parent leaves the control where it was.
  for (TWinControl* p = AParent; p != nullptr; p = p->Parent()) {
    if (p == this) throw EInvalidOperation("A control cannot be placed inside itself");
  }
  if (FParent != nullptr) FParent->RemoveControl(this);
  if (AParent != nullptr) AParent->InsertControl(this);
}

// Each of these setters passes the other three values unchanged through the virtual SetBounds, so
// an heir that overrides SetBounds sees these changes too.
void TControl::SetLeft(std::int32_t v) { SetBounds(v, FTop, FWidth, FHeight); }
void TControl::SetTop(std::int32_t v) { SetBounds(FLeft, v, FWidth, FHeight); }
void TControl::SetWidth(std::int32_t v) { SetBounds(FLeft, FTop, v, FHeight); }
void TControl::SetHeight(std::int32_t v) { SetBounds(FLeft, FTop, FWidth, v); }

// The sizes come by reference, so an heir may either adjust them and return true or return false
// to keep the old size.
bool TControl::CanResize(std::int32_t& NewWidth, std::int32_t& NewHeight) {
  (void)NewWidth;
  (void)NewHeight;
  return true;
}

// The constraints and the extent limit are applied before CanResize is asked, so an heir sees a
// size that is already limited. Moved and Sized report what really changed, which may be less than
// was asked for: with a minimum width of 80, asking an 80 wide control for 60 changes nothing.
void TControl::ApplyBounds(std::int32_t ALeft, std::int32_t ATop, std::int32_t AWidth, std::int32_t AHeight,
                           bool& Moved, bool& Sized) {
  // No control is larger than a window can be, whatever its constraints or CanResize ask for.
  AWidth = std::clamp(FConstraints.ConstrainWidth(std::max(AWidth, 0)), 0, kMaxExtent);
  AHeight = std::clamp(FConstraints.ConstrainHeight(std::max(AHeight, 0)), 0, kMaxExtent);
  // A refusal restores the old size only; a new position in the same call is still taken.
  if ((AWidth != FWidth || AHeight != FHeight) && !CanResize(AWidth, AHeight)) {
    AWidth = FWidth;
    AHeight = FHeight;
  }
  // CanResize may have written other values into the size, so the extent limit is applied again.
  AWidth = std::clamp(AWidth, 0, kMaxExtent);
  AHeight = std::clamp(AHeight, 0, kMaxExtent);
  Moved = ALeft != FLeft || ATop != FTop;
  Sized = AWidth != FWidth || AHeight != FHeight;
  if (!Moved && !Sized) return;
  // InvalidatePlace reads the stored bounds, so it has to run once before they are overwritten,
  // for the area being uncovered, and once after, for the area newly taken.
  InvalidatePlace();
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
  // Advances the generation as soon as the new bounds are stored, so a canvas that kept an earlier
  // walk makes a new one.
  PlaceChanged();
  InvalidatePlace();
}

// Must agree with ApplyBounds: a limit added there needs its test here, or callers would skip work
// that is due. The constraints are tested even for an unchanged size, since the stored size may
// not satisfy them.
bool TControl::KeepsBounds(std::int32_t ALeft, std::int32_t ATop, std::int32_t AWidth, std::int32_t AHeight) const {
  return ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight && AWidth >= 0 && AHeight >= 0 &&
         AWidth <= kMaxExtent && AHeight <= kMaxExtent && FConstraints.ConstrainWidth(AWidth) == AWidth &&
         FConstraints.ConstrainHeight(AHeight) == AHeight;
}

// The parent repaints the place (a windowed child's own Invalidate covers only itself, and what
// it uncovers when it moves or hides belongs to the parent).
void TControl::InvalidatePlace() {
  // Without a parent the virtual Invalidate decides what to mark; TControl's own does nothing
  // then, while windowed heirs override it. A hidden or dying child marks nothing on its parent.
  if (FParent == nullptr) {
    Invalidate();
  } else if (FVisible && !Destroying()) {
    FParent->InvalidateRect(BoundsRect());
  }
}

void TControl::SetBounds(std::int32_t ALeft, std::int32_t ATop, std::int32_t AWidth, std::int32_t AHeight) {
  bool moved = false;
  bool sized = false;
  ApplyBounds(ALeft, ATop, AWidth, AHeight, moved, sized);
  if (!moved && !sized) return;
  // An aligned control shares the parent's client area with its siblings, so they are laid out
  // again when it changes. Resize comes last, after the parent was asked to realign, and a mere
  // move does not call it.
  if (FParent != nullptr && FAlign != alNone) FParent->Realign();
  if (sized) Resize();
}

TRect TControl::ClientRect() const { return TRect{0, 0, FWidth, FHeight}; }

void TControl::SetClientWidth(std::int32_t v) {
  // Adds the difference between the outer and client widths to the wanted client width: with a
  // width of 200 and a client width of 184, asking for 300 sets 316. The sum is taken in 64 bits
  // and saturated, so extreme values cannot wrap round.
  SetWidth(SaturateToInt32(std::int64_t{v} + (std::int64_t{FWidth} - ClientWidth())));
}
void TControl::SetClientHeight(std::int32_t v) {
  SetHeight(SaturateToInt32(std::int64_t{v} + (std::int64_t{FHeight} - ClientHeight())));
}

// Adds up positions through the virtual ClientOrigin of each parent, so an heir's own answer
// counts for all its children. At the top, Left and Top are taken as screen coordinates.
TPoint TControl::ClientOrigin() const {
  if (FParent == nullptr) return TPoint{FLeft, FTop};
  TPoint p = FParent->ClientOrigin();
  return TPoint{SaturateToInt32(std::int64_t{p.X} + FLeft), SaturateToInt32(std::int64_t{p.Y} + FTop)};
}

TPoint TControl::ClientToScreen(TPoint P) const {
  TPoint o = ClientOrigin();
  return TPoint{SaturateToInt32(std::int64_t{P.X} + o.X), SaturateToInt32(std::int64_t{P.Y} + o.Y)};
}

TPoint TControl::ScreenToClient(TPoint P) const {
  TPoint o = ClientOrigin();
  return TPoint{SaturateToInt32(std::int64_t{P.X} - o.X), SaturateToInt32(std::int64_t{P.Y} - o.Y)};
}

void TControl::SetAlign(TAlign v) {
  if (v == FAlign) return;
  FAlign = v;
  // The parent lays out again even when the new value is alNone, since the space this control held
  // may now go to its siblings.
  if (FParent != nullptr) FParent->Realign();
}

void TControl::SetAnchors(TAnchors v) { FAnchors = v; }

void TControl::SetAutoSize(bool v) { FAutoSize = v; }

void TControl::SetVisible(bool v) {
  if (v == FVisible) return;
  // Hiding must mark the place while FVisible is still true, because InvalidatePlace skips a
  // hidden control. Showing is the reverse: Invalidate works only after the flag is set.
  if (!v) InvalidatePlace();
  FVisible = v;
  PlaceChanged();
  // A hidden control must not go on receiving input, so the input router drops it before the
  // change is announced.
  if (!v) Application->Input().Forget(this);
  Perform(CM_VISIBLECHANGED, v ? 1 : 0, 0);
  if (v) Invalidate();
  if (FParent != nullptr && FAlign != alNone) FParent->Realign();
}

bool TControl::Showing() const {
  if (!FVisible) return false;
  if (FParent != nullptr) return FParent->Showing();
  // A top control that is not a form never counts as showing, and a form does only while it has a
  // window id. FIsForm is what makes the static_cast valid.
  return FIsForm && static_cast<const TCustomForm*>(this)->WindowId() != 0;
}

void TControl::SetEnabled(bool v) {
  if (v == FEnabled) return;
  FEnabled = v;
  Perform(CM_ENABLEDCHANGED, 0, 0);
}

// A disabled parent disables its whole branch without touching the children's own flags, which
// therefore hold again once it is enabled.
bool TControl::IsEnabledInTree() const {
  for (const TControl* c = this; c != nullptr; c = c->FParent) {
    if (!c->FEnabled) return false;
  }
  return true;
}

void TControl::FontOnChange(TObject*) {
  // A change made directly to the font ends following the parent's. The one made by
  // CMParentFontChanged is the exception, marked by FUpdatingParentFont.
  if (!FUpdatingParentFont) FParentFont = false;
  Perform(CM_FONTCHANGED, 0, 0);
}

// Asks for the bounds the control already has, so that ApplyBounds tests them against the new
// limits: a control 50 wide whose minimum becomes 80 grows to 80, and one within the limits stays
// untouched.
void TControl::ConstraintsOnChange(TObject*) { SetBounds(FLeft, FTop, FWidth, FHeight); }

// Turning it on takes the parent's font at once through the message; without a parent only the
// flag is stored.
void TControl::SetParentFont(bool v) {
  FParentFont = v;
  if (v && FParent != nullptr) Perform(CM_PARENTFONTCHANGED, 0, 0);
}

void TControl::SetColor(TColor v) {
  if (v == FColor) return;
  FColor = v;
  // A colour of its own ends following the parent's. An equal colour has returned above and leaves
  // the flag as it was.
  FParentColor = false;
  Perform(CM_COLORCHANGED, 0, 0);
}

void TControl::SetParentColor(bool v) {
  FParentColor = v;
  if (v && FParent != nullptr) Perform(CM_PARENTCOLORCHANGED, 0, 0);
}

void TControl::SetText(const std::string& v) {
  if (v == FText) return;
  FText = v;
  Perform(CM_TEXTCHANGED, 0, 0);
}

void TControl::SetShowHint(bool v) {
  FShowHint = v;
  // A value set explicitly ends following the parent's.
  FParentShowHint = false;
}

void TControl::SetParentShowHint(bool v) {
  FParentShowHint = v;
  if (v && FParent != nullptr) Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
}

void TControl::SetPopupMenu(TComponent* v) {
  // The component is not owned and may be freed first. The free notification lets Notification
  // clear the pointer then, so it must move along with the reference; SetAction works the same
  // way.
  if (FPopupMenu != nullptr) FPopupMenu->RemoveFreeNotification(this);
  FPopupMenu = v;
  if (v != nullptr) v->FreeNotification(this);
}

void TControl::SetAction(TComponent* v) {
  if (FAction != nullptr) FAction->RemoveFreeNotification(this);
  FAction = v;
  if (v != nullptr) v->FreeNotification(this);
}

void TControl::Notification(TComponent* AComponent, TOperation Operation) {
  if (Operation == opRemove) {
    // The two tests are independent because one component may serve as both menu and action.
    if (AComponent == FPopupMenu) FPopupMenu = nullptr;
    if (AComponent == FAction) FAction = nullptr;
  }
  TComponent::Notification(AComponent, Operation);
}

// ---- painting -----------------------------------------------------------------------------

void TControl::Invalidate() {
  // BoundsRect is in the parent's client coordinates, which is what its InvalidateRect takes.
  if (FParent == nullptr || !FVisible || Destroying()) return;
  FParent->InvalidateRect(BoundsRect());
}

void TControl::Update() {
  if (FParent != nullptr) FParent->Update();
}

void TControl::Repaint() {
  Invalidate();
  Update();
}

void TControl::Changed() {
  // The pointer to this control travels in LParam and Perform returns only after the parent has
  // handled it, so the parent can use it during the call.
  if (FParent != nullptr) FParent->Perform(CM_CHANGED, 0, reinterpret_cast<LPARAM>(this));
}

TCustomForm* TControl::ParentForm() const {
  const TControl* c = this;
  while (c->FParent != nullptr) c = c->FParent;
  // The topmost control may be a plain one that was never placed on a form; FIsForm tells them
  // apart without a dynamic_cast.
  return c->FIsForm ? static_cast<TCustomForm*>(const_cast<TControl*>(c)) : nullptr;
}

TPoint TControl::SurfaceOrigin() const {
  std::int64_t x = 0, y = 0;  // as in SurfacePlace: nested positions may add up past 32 bits
  // The loop stops before adding the top control's position, since the surface starts at that
  // control's client area. A button at 10, 20 in a panel at 100, 50 on a form lies at 110, 70,
  // wherever the form is.
  for (const TControl* c = this; c->FParent != nullptr; c = c->FParent) {
    x += c->FLeft;
    y += c->FTop;
  }
  return TPoint{SaturateToInt32(x), SaturateToInt32(y)};
}

TRect TControl::SurfaceBounds() const {
  TPoint o = SurfaceOrigin();
  return Bounds(o.X, o.Y, FWidth, FHeight);
}

TRect TControl::SurfaceClip() const {
  TPoint origin;
  return SurfaceClip(origin);
}

TRect TControl::SurfaceClip(TPoint& Origin) const {
  const TSurfacePlace place = SurfacePlace();
  // The origin is set even when the clip is empty because the control is hidden.
  Origin = place.Origin;
  return place.Clip;
}

// Two loops instead of a recursion: the first sums the origin and finds the top, the second cuts
// the client area by each parent's at the parent's origin. Intersecting is order-free, and an
// empty result is TRect{} whichever step emptied it, so this is SurfaceClip's value exactly.
// The sums are taken in 64 bits: positions read from a form file may be anything 32 bits hold, and
// nested ones can add up past that (a place that far off is off the surface either way).
TControl::TSurfacePlace TControl::SurfacePlace() const {
  TSurfacePlace place;
  place.Visible = FVisible;
  std::int64_t x = 0, y = 0;
  const TControl* top = this;
  for (; top->FParent != nullptr; top = top->FParent) {
    x += top->FLeft;
    y += top->FTop;
    // Starts from the control's own flag and takes in each parent's, so one hidden parent hides
    // everything below it.
    place.Visible = place.Visible && top->FParent->FVisible;
  }
  place.Origin = TPoint{SaturateToInt32(x), SaturateToInt32(y)};
  if (top->FIsForm) place.Form = static_cast<TCustomForm*>(const_cast<TControl*>(top));
  // Returns with the origin and the form filled in and the clip still empty; callers rely on an
  // empty clip for a control that does not show.
  if (!place.Visible) return place;
  place.Clip = OffsetRect(ClientRect(), x, y);
  for (const TControl* c = this; c->FParent != nullptr; c = c->FParent) {
    // Taking off each position again turns the sum into the origin of the next parent: from 110,
    // 70 for a button at 10, 20, the first step gives 100, 50, the panel's origin, and taking off
    // the panel's position gives 0, 0 for the form.
    x -= c->FLeft;
    y -= c->FTop;
    place.Clip = IntersectRects(place.Clip, OffsetRect(c->FParent->ClientRect(), x, y));
  }
  return place;
}

bool TControl::HitTest(TPoint P) const { return ClientRect().Contains(P); }

// ---- z-order ------------------------------------------------------------------------------

void TControl::BringToFront() {
  if (FParent == nullptr) {
    // A form has no sibling list, so its order among the forms is kept by the application.
    if (auto* form = dynamic_cast<TCustomForm*>(this)) Application->BringFormToFront(form);
    return;
  }
  auto& list = FParent->FControls;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  // The end of the list is the top. Erasing and appending keeps the order of the others: A, B, C
  // becomes B, C, A when A is brought forward.
  list.erase(it);
  list.push_back(this);
  Invalidate();
}

void TControl::SendToBack() {
  if (FParent == nullptr) {
    if (auto* form = dynamic_cast<TCustomForm*>(this)) Application->SendFormToBack(form);
    return;
  }
  auto& list = FParent->FControls;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  list.insert(list.begin(), this);
  Invalidate();
}

// ---- messages -----------------------------------------------------------------------------

LRESULT TControl::Perform(std::uint32_t Msg, WPARAM WParam, LPARAM LParam) {
  TMessage m{Msg, WParam, LParam, 0};
  WndProc(m);
  return m.Result;
}

// A message added here needs a virtual handler of its own for heirs to override; other numbers
// fall through to DefaultHandler, which ignores them.
void TControl::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_LBUTTONDOWN: WMLButtonDown(Message); return;
    case WM_LBUTTONUP: WMLButtonUp(Message); return;
    case WM_LBUTTONDBLCLK: WMLButtonDblClk(Message); return;
    case WM_RBUTTONDOWN: WMRButtonDown(Message); return;
    case WM_RBUTTONUP: WMRButtonUp(Message); return;
    case WM_MBUTTONDOWN: WMMButtonDown(Message); return;
    case WM_MBUTTONUP: WMMButtonUp(Message); return;
    case WM_MOUSEMOVE: WMMouseMove(Message); return;
    case WM_MOUSEWHEEL: WMMouseWheel(Message); return;
    case WM_CANCELMODE: WMCancelMode(Message); return;
    case CM_MOUSEENTER: CMMouseEnter(Message); return;
    case CM_MOUSELEAVE: CMMouseLeave(Message); return;
    case CM_ENABLEDCHANGED: CMEnabledChanged(Message); return;
    case CM_VISIBLECHANGED: CMVisibleChanged(Message); return;
    case CM_TEXTCHANGED: CMTextChanged(Message); return;
    case CM_FONTCHANGED: CMFontChanged(Message); return;
    case CM_COLORCHANGED: CMColorChanged(Message); return;
    case CM_PARENTFONTCHANGED: CMParentFontChanged(Message); return;
    case CM_PARENTCOLORCHANGED: CMParentColorChanged(Message); return;
    case CM_PARENTSHOWHINTCHANGED: CMParentShowHintChanged(Message); return;
    case CM_HITTEST: CMHitTest(Message); return;
    default: DefaultHandler(Message); return;
  }
}

void TControl::DefaultHandler(TMessage& Message) { (void)Message; }

void TControl::DoMouseDown(TMessage& Message, TMouseButton Button) {
  // Capture is taken before the event goes out, so the release comes back to this control even
  // when the pointer has left it by then.
  if (FControlStyle.Contains(csCaptureMouse)) Application->Input().SetCapture(this);
  if (Button == mbLeft && FControlStyle.Contains(csClickEvents)) FClicked = true;
  TShiftState shift = KeysToShiftState(Message.WParam);
  if (Message.Msg == WM_LBUTTONDBLCLK) shift += ssDouble;
  MouseDown(Button, shift, LParamX(Message.LParam), LParamY(Message.LParam));
}

void TControl::DoMouseUp(TMessage& Message, TMouseButton Button) {
  // Capture is given up only if this control still holds it, as it may have passed to another one
  // since the press.
  if (FControlStyle.Contains(csCaptureMouse) && Application->Input().Capture() == this) {
    Application->Input().ReleaseCapture();
  }
  TPoint p{LParamX(Message.LParam), LParamY(Message.LParam)};
  if (Button == mbLeft && FClicked) {
    // Cleared before Click runs, so one press gives at most one click even if the handler causes
    // further messages. A release outside the client area uses up the press without a click, and
    // OnClick comes before OnMouseUp.
    FClicked = false;
    if (ClientRect().Contains(p)) Click();
  }
  MouseUp(Button, KeysToShiftState(Message.WParam), p.X, p.Y);
}

void TControl::WMLButtonDown(TMessage& Message) { DoMouseDown(Message, mbLeft); }
void TControl::WMLButtonUp(TMessage& Message) { DoMouseUp(Message, mbLeft); }
void TControl::WMLButtonDblClk(TMessage& Message) {
  if (FControlStyle.Contains(csDoubleClicks)) DblClick();
  // The second press also counts as an ordinary one, with ssDouble added to its shift state, so
  // its release can click again. Without csDoubleClicks only this part happens.
  DoMouseDown(Message, mbLeft);
}
void TControl::WMRButtonDown(TMessage& Message) { DoMouseDown(Message, mbRight); }
void TControl::WMRButtonUp(TMessage& Message) { DoMouseUp(Message, mbRight); }
void TControl::WMMButtonDown(TMessage& Message) { DoMouseDown(Message, mbMiddle); }
void TControl::WMMButtonUp(TMessage& Message) { DoMouseUp(Message, mbMiddle); }
void TControl::WMMouseMove(TMessage& Message) {
  MouseMove(KeysToShiftState(Message.WParam), LParamX(Message.LParam), LParamY(Message.LParam));
}
void TControl::WMMouseWheel(TMessage& Message) { DefaultHandler(Message); }
void TControl::WMCancelMode(TMessage& Message) {
  (void)Message;
  // The press is forgotten, so a release that arrives later does not click.
  FClicked = false;
  if (Application->Input().Capture() == this) Application->Input().ReleaseCapture();
}

void TControl::CMMouseEnter(TMessage&) {
  if (OnMouseEnter) OnMouseEnter(this);
}
void TControl::CMMouseLeave(TMessage&) {
  if (OnMouseLeave) OnMouseLeave(this);
}
void TControl::CMEnabledChanged(TMessage&) { Invalidate(); }
void TControl::CMVisibleChanged(TMessage&) {}
void TControl::CMTextChanged(TMessage&) {}
void TControl::CMFontChanged(TMessage&) { Invalidate(); }
void TControl::CMColorChanged(TMessage&) { Invalidate(); }

void TControl::CMParentFontChanged(TMessage&) {
  if (!FParentFont || FParent == nullptr) return;
  // Assigning the font fires its OnChange, and FontOnChange would clear FParentFont without this
  // flag. That same path sends CM_FONTCHANGED, so it is not sent here.
  FUpdatingParentFont = true;
  FFont.Assign(FParent->Font());
  FUpdatingParentFont = false;
}

void TControl::CMParentColorChanged(TMessage&) {
  if (!FParentColor || FParent == nullptr) return;
  if (FParent->Color() == FColor) return;
  // Stored directly because SetColor would clear FParentColor and the control would stop following
  // its parent.
  FColor = FParent->Color();
  Perform(CM_COLORCHANGED, 0, 0);
}

void TControl::CMParentShowHintChanged(TMessage&) {
  if (FParentShowHint && FParent != nullptr) FShowHint = FParent->ShowHint();
}

void TControl::CMHitTest(TMessage& Message) { Message.Result = HTCLIENT; }

void TControl::Click() {
  if (OnClick) OnClick(this);
}
void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}
void TControl::MouseDown(TMouseButton Button, TShiftState Shift, std::int32_t X, std::int32_t Y) {
  // Calling an empty std::function throws, so each event is tested first. An heir that overrides
  // one of these methods must call the inherited one for the event to fire.
  if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}
void TControl::MouseUp(TMouseButton Button, TShiftState Shift, std::int32_t X, std::int32_t Y) {
  if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}
void TControl::MouseMove(TShiftState Shift, std::int32_t X, std::int32_t Y) {
  if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}
void TControl::Resize() {
  if (OnResize) OnResize(this);
}

}  // namespace lu
