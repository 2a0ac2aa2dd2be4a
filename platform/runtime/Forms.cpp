/*
 * Runs the life of a top-level form: creation, placing, showing, focus, closing and destruction,
 * with each step mirrored to a back-end window. The form keeps its own handle from TWinControl
 * beside the back-end window in FWindow, which stays 0 until CreateWnd, so most steps test it
 * first. Painting lands in FSurface, sized to the client area; AddPresentRect gathers what changed
 * and Present sends it to the window. Close requests arrive through WndProc, and deletion through
 * CM_RELEASE.
 */
#include "platform/runtime/Forms.hpp"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace lu {

namespace {
constexpr std::string_view kPositions[] = {"poDesigned",       "poDefault",        "poDefaultPosOnly",
                                           "poDefaultSizeOnly", "poScreenCenter",   "poDesktopCenter",
                                           "poMainFormCenter",  "poOwnerFormCenter"};

// An empty rectangle adds nothing. Without these tests, joining {0,0,0,0} with {50,50,60,60} would
// give {0,0,60,60} and grow the area to the origin.
TRect UnionRects(const TRect& a, const TRect& b) {
  if (a.IsEmpty()) return b;
  if (b.IsEmpty()) return a;
  return TRect{std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
               std::max(a.Bottom, b.Bottom)};
}

TScreen gScreen(nullptr);
}  // namespace

TScreen* Screen = &gScreen;

const TEnumInfo& EnumInfoOf(TPosition) {
  static const TEnumInfo info{"TPosition", kPositions};
  return info;
}

std::int32_t TScreen::Width() const { return Application->Backend().ScreenSize().cx; }
std::int32_t TScreen::Height() const { return Application->Backend().ScreenSize().cy; }
TRect TScreen::WorkAreaRect() const { return Application->Backend().WorkArea(); }

// FIsForm is set before the setters run, so they already act on a form. The form starts hidden,
// with its own colour and font instead of its parent's, and has no back-end window yet.
TCustomForm::TCustomForm(TComponent* AOwner) : TCustomControl(AOwner) {
  FIsForm = true;
  PlaceChanged();
  FControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  SetVisible(false);
  SetParentColor(false);
  SetColor(clBtnFace);
  SetParentFont(false);
  SetBounds(0, 0, 320, 240);
  Application->RegisterForm(this);
}

// OnDestroy runs first, while the children still exist for its handler to use. The loop relies on
// RemoveControl to shrink FControls, and the window goes only after the form is unregistered.
TCustomForm::~TCustomForm() {
  MarkDestroying();
  if (OnDestroy) OnDestroy(this);
  // Children and owned components go while the form is still a form, so their destructors can
  // still ask it things.
  while (!FControls.empty()) {
    TControl* child = FControls.back();
    RemoveControl(child);
    delete child;
  }
  DestroyComponents();
  Application->UnregisterForm(this);
  DestroyHandle();
  if (FRegion != nullptr) DeleteObject(FRegion);
  FIsForm = false;
  PlaceChanged();
}

// The window system makes the frame and its buttons: a new style or new icons need a new window.
void TCustomForm::RecreateWindow() {
  // Without a window there is nothing to replace: CreateWnd will read the current style and icons.
  // Only the back-end window is swapped here; the form's handle and FSurface stay.
  if (FWindow == 0) return;
  Application->Backend().DestroyWindow(FWindow);
  TWindowDesc desc{BoundsRect(), Text(), FBorderStyle, FBorderIcons, OwnerWindowId(),
                   TSize{Constraints()->MinWidth(), Constraints()->MinHeight()}};
  FWindow = Application->Backend().CreateWindow(desc);
  // The new window knows nothing of the old one's shape or visibility, so both are applied again.
  if (FHasShape) Application->Backend().SetWindowShape(FWindow, FShape, true);
  if (Visible()) Application->Backend().ShowWindow(FWindow, true);
  Invalidate();
}

// The outer bounds stay the same while the frame changes, so the client area changes size: the
// surface and the aligned children must follow.
void TCustomForm::SetBorderStyle(TFormBorderStyle v) {
  if (v == FBorderStyle) return;
  FBorderStyle = v;
  PlaceChanged();
  RecreateWindow();
  ResizeSurface();
  Realign();
  Invalidate();
}

void TCustomForm::SetBorderIcons(TBorderIcons v) {
  if (v == FBorderIcons) return;
  FBorderIcons = v;
  // Frame() depends on the border style alone, so new icons leave the client area as it was and
  // need no resizing.
  RecreateWindow();
}

TFrameExtents TCustomForm::Frame() const {
  if (FBorderStyle == bsNone) return TFrameExtents{};
  return Application->Backend().FrameExtents(FBorderStyle);
}

// The client area starts at 0,0 in its own coordinates. The clamp matters for small forms: a width
// of 5 with borders of 4 and 4 gives 0, not -3.
TRect TCustomForm::ClientRect() const {
  const TFrameExtents f = Frame();
  return TRect{0, 0, std::max(Width() - f.Left - f.Right, 0), std::max(Height() - f.Top - f.Bottom, 0)};
}

// Turns a client width into an outer one: 300 with borders of 4 and 4 sets Width to 308. While
// loading, the wanted value is also kept, because a border style read later would change the frame
// and so the sum.
void TCustomForm::SetClientWidth(std::int32_t v) {
  if (Loading()) FLoadedClientWidth = v;
  const TFrameExtents f = Frame();
  SetWidth(SaturateToInt32(std::int64_t{v} + f.Left + f.Right));
}

void TCustomForm::SetClientHeight(std::int32_t v) {
  if (Loading()) FLoadedClientHeight = v;
  const TFrameExtents f = Frame();
  SetHeight(SaturateToInt32(std::int64_t{v} + f.Top + f.Bottom));
}

// Applies the recorded client sizes once more, now that the border style is final. -1 means that
// none was recorded.
void TCustomForm::PropertiesRead() {
  TCustomControl::PropertiesRead();
  // Applying it while still loading records it again: forget it only afterwards.
  if (FLoadedClientWidth >= 0) SetClientWidth(FLoadedClientWidth);
  if (FLoadedClientHeight >= 0) SetClientHeight(FLoadedClientHeight);
  FLoadedClientWidth = FLoadedClientHeight = -1;
}

TPoint TCustomForm::ClientOrigin() const {
  const TFrameExtents f = Frame();
  return TPoint{SaturateToInt32(std::int64_t{Left()} + f.Left), SaturateToInt32(std::int64_t{Top()} + f.Top)};
}

// A form is a popup, not a child, and starts without a parent window. OwnerWindowId later looks at
// FParams.WndParent to find an owner form.
void TCustomForm::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  Params.Style &= ~WS_CHILD;
  Params.Style |= WS_POPUP | WS_CLIPCHILDREN;
  if (FBorderStyle != bsNone) Params.Style |= WS_CAPTION;
  if (FBorderIcons.Contains(biSystemMenu)) Params.Style |= WS_SYSMENU;
  if (FBorderStyle == bsSizeable || FBorderStyle == bsSizeToolWin) Params.Style |= WS_THICKFRAME;
  if (FBorderStyle == bsToolWindow || FBorderStyle == bsSizeToolWin) Params.ExStyle |= WS_EX_TOOLWINDOW;
  Params.WndParent = nullptr;
}

void TCustomForm::CreateWnd() {
  TWinControl::CreateWnd();
  TWindowDesc desc{BoundsRect(), Text(), FBorderStyle, FBorderIcons, OwnerWindowId(),
                   TSize{Constraints()->MinWidth(), Constraints()->MinHeight()}};
  FWindow = Application->Backend().CreateWindow(desc);
  // The region may have been set before there was a window, so its shape is applied now.
  // ResizeSurface must come after FWindow is set, since it does nothing without one.
  if (FHasShape) Application->Backend().SetWindowShape(FWindow, FShape, true);
  ResizeSurface();
}

// Returns 0, for no owner, when the parent handle belongs to no form or to this form itself.
TWindowId TCustomForm::OwnerWindowId() const {
  auto* owner = dynamic_cast<TCustomForm*>(Application->FindControl(FParams.WndParent));
  return owner != nullptr && owner != this ? owner->WindowId() : 0;
}

void TCustomForm::DestroyHandle() {
  if (FWindow != 0) {
    Application->Backend().DestroyWindow(FWindow);
    FWindow = 0;
  }
  // The surface goes with the window; ResizeSurface makes a new one when the window is created
  // again.
  FSurface.reset();
  TWinControl::DestroyHandle();
}

void TCustomForm::ResizeSurface() {
  if (FWindow == 0) return;
  const TRect c = ClientRect();
  if (!FSurface) {
    FSurface = std::make_unique<TBitmap>(c.Width(), c.Height(), pf24bit);
  } else if (FSurface->Width() != c.Width() || FSurface->Height() != c.Height()) {
    FSurface->SetSize(c.Width(), c.Height());
  }
}

void TCustomForm::SyncWindowBounds() {
  if (FWindow != 0) Application->Backend().SetWindowBounds(FWindow, BoundsRect());
}

void TCustomForm::BoundsApplied() {
  ResizeSurface();
  SyncWindowBounds();
}

void TCustomForm::PlaceByPosition() {
  auto centreOn = [this](const TRect& r) {
    // Half the spare space goes on each side: a 320 by 240 form on a 1920 by 1080 screen lands at
    // 800, 420. A form larger than the rectangle sticks out on both sides.
    SetBounds(r.Left + (r.Width() - Width()) / 2, r.Top + (r.Height() - Height()) / 2, Width(), Height());
  };
  const TSize screen = Application->Backend().ScreenSize();
  const TRect screenRect{0, 0, screen.cx, screen.cy};
  TCustomForm* mainForm = Application->MainForm();
  switch (FPosition) {
    case poScreenCenter:
      centreOn(screenRect);
      break;
    case poDesktopCenter:
      // The desktop is what the window manager leaves free of panels and docks.
      centreOn(Application->Backend().WorkArea());
      break;
    case poMainFormCenter:
      centreOn(mainForm != nullptr && mainForm != this ? mainForm->BoundsRect() : screenRect);
      break;
    case poOwnerFormCenter: {
      auto* ownerForm = dynamic_cast<TCustomForm*>(Owner());
      // Without an owning form the main form stands in, and for the main form itself the screen
      // does.
      if (ownerForm == nullptr && mainForm != this) ownerForm = mainForm;
      centreOn(ownerForm != nullptr ? ownerForm->BoundsRect() : screenRect);
      break;
    }
    default:
      break;  // designed and default places keep Left/Top: the same run gives the same place
  }
}

void TCustomForm::Show() {
  // Position counts only for the first Show; a form hidden and shown again stays where it was
  // left.
  if (!FPlaced) {
    FPlaced = true;
    PlaceByPosition();
  }
  HandleNeeded();
  SetVisible(true);
  Application->BringFormToFront(this);
  Application->SetActiveForm(this);
  if (FActiveControl == nullptr) {
    if (TWinControl* first = FindNextControl(nullptr, true, true)) FocusControl(first);
  }
  Update();
}

void TCustomForm::Hide() { SetVisible(false); }

// Showing creates the window if needed before using FWindow. Hiding a form that never had a window
// does nothing more, so OnHide is not called.
void TCustomForm::CMVisibleChanged(TMessage& Message) {
  TCustomControl::CMVisibleChanged(Message);
  if (Visible()) {
    HandleNeeded();
    Application->Backend().ShowWindow(FWindow, true);
    Invalidate();
    if (OnShow) OnShow(this);
  } else if (FWindow != 0) {
    Application->Backend().ShowWindow(FWindow, false);
    if (Application->ActiveForm() == this) Application->SetActiveForm(nullptr);
    if (OnHide) OnHide(this);
  }
}

void TCustomForm::CMTextChanged(TMessage& Message) {
  TCustomControl::CMTextChanged(Message);
  if (FWindow != 0) Application->Backend().SetWindowCaption(FWindow, Text());
}

// OnCloseQuery can refuse, and then OnClose picks the action, which starts as caHide. caNone also
// stops the close, so the main form ends the application only past that point.
void TCustomForm::Close() {
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  if (!canClose) return;
  TCloseAction action = caHide;
  if (OnClose) OnClose(this, action);
  if (action == caNone) return;
  if (Application->MainForm() == this) Application->Terminate();
  if (action == caFree) {
    Release();
  } else {
    Hide();
  }
}

// Posted, not deleted at once, so that a handler of this form that is still running can return
// first.
void TCustomForm::Release() { Application->PostMessage(Handle(), CM_RELEASE, 0, 0); }

void TCustomForm::SetActiveControl(TWinControl* Control) { FocusControl(Control); }

// The form itself counts as no control, and a control outside this form is ignored. FActiveControl
// changes before the messages go out, so handlers already see the new state.
void TCustomForm::FocusControl(TWinControl* Control) {
  if (Control == this) Control = nullptr;
  if (Control == FActiveControl) return;
  if (Control != nullptr && !ContainsControl(Control)) return;
  TWinControl* old = FActiveControl;
  FActiveControl = Control;
  if (old != nullptr) {
    old->Perform(WM_KILLFOCUS, reinterpret_cast<WPARAM>(Control != nullptr ? Control->FHandle : FHandle), 0);
  }
  // The kill-focus handler may have moved the focus elsewhere already.
  if (Control != nullptr && FActiveControl == Control) {
    Control->Perform(WM_SETFOCUS, reinterpret_cast<WPARAM>(old != nullptr ? old->FHandle : FHandle), 0);
  }
}

// The form owns the region from here on: the previous one is deleted unless the same handle is
// passed again. The rectangles are kept in FShape so that a new window can be shaped too.
void TCustomForm::SetWindowRegion(HRGN Rgn, bool Redraw) {
  if (Rgn != FRegion && FRegion != nullptr) DeleteObject(FRegion);
  FRegion = Rgn;
  FHasShape = RegionFromHandle(Rgn) != nullptr;
  FShape = FHasShape ? GetRegionRects(Rgn) : std::vector<TRect>{};
  if (FWindow != 0) {
    TBackend& backend = Application->Backend();
    if (!backend.SetWindowShape(FWindow, FShape, FHasShape) && FHasShape) {
      static bool told = false;
      if (!told) {
        told = true;
        std::fprintf(stderr, "lumira: the %s back-end cannot shape windows; shapes only limit the mouse\n",
                     backend.Name());
      }
    }
  }
  if (Redraw) Invalidate();
}

bool TCustomForm::ContainsScreenPoint(TPoint P) const {
  if (!BoundsRect().Contains(P)) return false;
  if (!FHasShape) return true;
  const TRegion* region = RegionFromHandle(FRegion);
  // The region is relative to the form's corner: with the form at 100, 50, the screen point 110,
  // 70 is tested as 10, 20.
  return region != nullptr && region->Contains(TPoint{P.X - Left(), P.Y - Top()});
}

void TCustomForm::AddPresentRect(const TRect& R) { FPresentRect = UnionRects(FPresentRect, R); }

void TCustomForm::Present() {
  if (FWindow == 0 || !FSurface || FPresentRect.IsEmpty()) return;
  // The surface may have shrunk since the area was recorded, so the area is cut to its present
  // size. It is cleared before the back-end call, and later additions start afresh.
  const TRect dirty = IntersectRects(FPresentRect, TRect{0, 0, FSurface->Width(), FSurface->Height()});
  FPresentRect = TRect{};
  if (!dirty.IsEmpty()) Application->Backend().Present(FWindow, *FSurface, dirty);
}

void TCustomForm::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_SYSCOMMAND: WMSysCommand(Message); return;
    case WM_CLOSE: WMClose(Message); return;
    // The object is gone after this, so nothing may touch a member before returning.
    case CM_RELEASE: delete this; return;
    default: TCustomControl::WndProc(Message); return;
  }
}

void TCustomForm::WMSysCommand(TMessage& Message) {
  // The low four bits of a system command are for the system's own use: 0xF012 becomes 0xF010,
  // which is SC_MOVE.
  switch (Message.WParam & 0xFFF0) {
    case SC_MOVE: RunMoveLoop(); return;
    case SC_CLOSE: Close(); return;
    default: DefaultHandler(Message); return;
  }
}

void TCustomForm::WMClose(TMessage&) { Close(); }

}  // namespace lu
