#pragma once
// The control tree: TControl (anything with bounds on a form), TWinControl (a control with a
// window handle, children, focus and keys), TCustomControl (a windowed control that paints on
// its own canvas) and TGraphicControl (a control without a window that paints on its parent).
//
// Painting: every control of a form draws on the form's one surface (a pf24bit bitmap of the
// client area). A control's canvas is a DC on that surface whose origin is the control's place
// and whose clip is its visible part. Windowed children lie over the graphic children of their
// parent; within each kind the parent's child order is the z-order (later = on top).
//
// Messages: Perform hands a message to WndProc, which switches on the number to the handler
// methods below (WMPaint, CMMouseEnter, ...). Heirs override a handler and call the inherited one;
// anything without a handler ends in DefaultHandler.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EnumInfo.hpp"
#include "platform/core/Object.hpp"
#include "platform/core/Set.hpp"
#include "platform/core/Types.hpp"
#include "platform/graphics/Canvas.hpp"
#include "platform/graphics/Color.hpp"
#include "platform/graphics/Font.hpp"
#include "platform/runtime/Classes.hpp"
#include "platform/runtime/Messages.hpp"
#include "platform/runtime/UiTypes.hpp"

namespace lu {

class TWinControl;
class TCustomForm;
class TControlCanvas;
class TApplication;

enum TAlign : std::uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
const TEnumInfo& EnumInfoOf(TAlign);

enum TAnchorKind : std::uint8_t { akLeft, akTop, akRight, akBottom };
using TAnchors = TSet<TAnchorKind>;
const TEnumInfo& EnumInfoOf(TAnchorKind);

enum TControlStyleItem : std::uint8_t {
  csAcceptsControls, csCaptureMouse, csDesignInteractive, csClickEvents, csFramed, csSetCaption,
  csOpaque, csDoubleClicks, csFixedWidth, csFixedHeight, csNoDesignVisible, csReplicatable,
  csNoStdEvents, csDisplayDragImage, csReflector, csActionClient, csMenuEvents,
  csNeedsBorderPaint, csParentBackground, csPannable,
};
using TControlStyle = TSet<TControlStyleItem>;
const TEnumInfo& EnumInfoOf(TControlStyleItem);

enum TDragKind : std::uint8_t { dkDrag, dkDock };
const TEnumInfo& EnumInfoOf(TDragKind);
enum TDragMode : std::uint8_t { dmManual, dmAutomatic };
const TEnumInfo& EnumInfoOf(TDragMode);
enum TBiDiMode : std::uint8_t { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };
const TEnumInfo& EnumInfoOf(TBiDiMode);

using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift,
                                       std::int32_t X, std::int32_t Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, std::int32_t X, std::int32_t Y)>;
using TKeyEvent = std::function<void(TObject* Sender, std::uint16_t& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;

// Min/Max limits of a control's size; 0 means no limit.
class TSizeConstraints : public TPersistent {
 public:
  std::string ClassName() const override { return "TSizeConstraints"; }
  void Assign(const TPersistent* Source) override;

  std::int32_t MinWidth() const { return FMinWidth; }
  std::int32_t MinHeight() const { return FMinHeight; }
  std::int32_t MaxWidth() const { return FMaxWidth; }
  std::int32_t MaxHeight() const { return FMaxHeight; }
  void SetMinWidth(std::int32_t v);
  void SetMinHeight(std::int32_t v);
  void SetMaxWidth(std::int32_t v);
  void SetMaxHeight(std::int32_t v);

  // W and H limited to the constraints.
  std::int32_t ConstrainWidth(std::int32_t W) const;
  std::int32_t ConstrainHeight(std::int32_t H) const;

  TNotifyEvent OnChange;

 private:
  void Changed();
  std::int32_t FMinWidth = 0;
  std::int32_t FMinHeight = 0;
  std::int32_t FMaxWidth = 0;
  std::int32_t FMaxHeight = 0;
};

class TControl : public TComponent {
 public:
  explicit TControl(TComponent* AOwner);
  ~TControl() override;
  std::string ClassName() const override { return "TControl"; }

  void SetName(const std::string& NewName) override;

  // --- place -------------------------------------------------------------------------------
  TWinControl* Parent() const { return FParent; }
  virtual void SetParent(TWinControl* AParent);

  std::int32_t Left() const { return FLeft; }
  std::int32_t Top() const { return FTop; }
  std::int32_t Width() const { return FWidth; }
  std::int32_t Height() const { return FHeight; }
  void SetLeft(std::int32_t v);
  void SetTop(std::int32_t v);
  void SetWidth(std::int32_t v);
  void SetHeight(std::int32_t v);
  // Every change of place or size goes through here (constraints applied, WM_MOVE/WM_SIZE sent,
  // the old and new places invalidated).
  virtual void SetBounds(std::int32_t ALeft, std::int32_t ATop, std::int32_t AWidth, std::int32_t AHeight);
  TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
  void SetBoundsRect(const TRect& R) { SetBounds(R.Left, R.Top, R.Width(), R.Height()); }

  // The client area in the control's own coordinates (0, 0 at its top-left).
  virtual TRect ClientRect() const;
  std::int32_t ClientWidth() const { return ClientRect().Width(); }
  std::int32_t ClientHeight() const { return ClientRect().Height(); }
  virtual void SetClientWidth(std::int32_t v);
  virtual void SetClientHeight(std::int32_t v);
  // Screen position of the client area's top-left.
  virtual TPoint ClientOrigin() const;
  TPoint GetClientOrigin() const { return ClientOrigin(); }
  TPoint ClientToScreen(TPoint P) const;
  TPoint ScreenToClient(TPoint P) const;
  // A point of this control's client area in its parent's client coordinates.
  TPoint ClientToParent(TPoint P) const { return TPoint{P.X + FLeft, P.Y + FTop}; }

  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign v);
  TAnchors Anchors() const { return FAnchors; }
  void SetAnchors(TAnchors v);
  bool AutoSize() const { return FAutoSize; }
  virtual void SetAutoSize(bool v);
  TSizeConstraints* Constraints() { return &FConstraints; }
  void SetConstraints(const TSizeConstraints* v) { FConstraints.Assign(v); }

  // --- state -------------------------------------------------------------------------------
  bool Visible() const { return FVisible; }
  void SetVisible(bool v);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible with every parent up to a shown form.
  bool Showing() const;
  bool Enabled() const { return FEnabled; }
  virtual void SetEnabled(bool v);
  // Enabled with every parent.
  bool IsEnabledInTree() const;

  TFont* Font() { return &FFont; }
  const TFont* Font() const { return &FFont; }
  void SetFont(const TFont* v) { FFont.Assign(v); }
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool v);
  TColor Color() const { return FColor; }
  void SetColor(TColor v);
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool v);

  // Caption and Text are one string; setting it sends CM_TEXTCHANGED when it differs.
  std::string GetText() const { return FText; }
  void SetText(const std::string& v);
  const std::string& Caption() const { return FText; }
  void SetCaption(const std::string& v) { SetText(v); }
  const std::string& Text() const { return FText; }

  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& v) { FHint = v; }
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool v);
  bool ParentShowHint() const { return FParentShowHint; }
  void SetParentShowHint(bool v);
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor v) { FCursor = v; }
  TCursor DragCursor() const { return FDragCursor; }
  void SetDragCursor(TCursor v) { FDragCursor = v; }
  TDragKind DragKind() const { return FDragKind; }
  void SetDragKind(TDragKind v) { FDragKind = v; }
  TDragMode DragMode() const { return FDragMode; }
  void SetDragMode(TDragMode v) { FDragMode = v; }
  TBiDiMode BiDiMode() const { return FBiDiMode; }
  void SetBiDiMode(TBiDiMode v) { FBiDiMode = v; }
  bool ParentBiDiMode() const { return FParentBiDiMode; }
  void SetParentBiDiMode(bool v) { FParentBiDiMode = v; }
  // Menus and actions are not part of this library; the references are kept for whoever sets them.
  TComponent* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TComponent* v);
  TComponent* Action() const { return FAction; }
  void SetAction(TComponent* v);

  TControlStyle ControlStyle() const { return FControlStyle; }
  void SetControlStyle(TControlStyle v) { FControlStyle = v; }

  // --- painting ----------------------------------------------------------------------------
  // Marks the control's area dirty; the loop paints it when idle.
  virtual void Invalidate();
  // Paints the control before returning.
  virtual void Repaint();
  void Refresh() { Repaint(); }
  // Paints whatever is pending on the control's window now.
  virtual void Update();
  // Tells the parent (CM_CHANGED, LParam = this) that something it may show changed.
  void Changed();

  // --- z-order -----------------------------------------------------------------------------
  void BringToFront();
  void SendToBack();

  // --- messages ----------------------------------------------------------------------------
  LRESULT Perform(std::uint32_t Msg, WPARAM WParam = 0, LPARAM LParam = 0);
  virtual void WndProc(TMessage& Message);
  virtual void DefaultHandler(TMessage& Message);

  // The form this control sits on (nullptr while it has none).
  TCustomForm* ParentForm() const;
  // Where the control's client (0, 0) lies on its form's surface.
  TPoint SurfaceOrigin() const;
  // The part of the control's client area that shows on the form's surface (surface coordinates,
  // cut by every parent's client area); empty when it does not show.
  TRect SurfaceClip() const;
  // Both at once, in one walk up the parents.
  TRect SurfaceClip(TPoint& Origin) const;
  // All a canvas is aimed with on every hand-out, from one walk up the parents: the form at the
  // top (nullptr when the top is no form), whether every control on the way is visible, and the
  // control's surface origin and clip. The flag goes last: the origin and the clip then sit on
  // 8- and 16-byte boundaries, so copying the place and reading it back hit whole stores.
  struct TSurfacePlace {
    TCustomForm* Form = nullptr;
    TPoint Origin;
    TRect Clip;
    bool Visible = false;
  };
  TSurfacePlace SurfacePlace() const;
  // Moves on at every change SurfacePlace reads (bounds, parent, visibility, a form's frame
  // style), so a canvas may keep its aim while it stays the same.
  static std::uint64_t PlaceGeneration() { return FPlaceGeneration; }

  // --- events ------------------------------------------------------------------------------
  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TMouseMoveEvent OnMouseMove;
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;
  TNotifyEvent OnResize;

  void Notification(TComponent* AComponent, TOperation Operation) override;

 protected:
  virtual void Click();
  virtual void DblClick();
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, std::int32_t X, std::int32_t Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, std::int32_t X, std::int32_t Y);
  virtual void MouseMove(TShiftState Shift, std::int32_t X, std::int32_t Y);
  virtual void Resize();
  // Lets heirs limit a new size (AutoSize, fixed sizes); the default keeps it.
  virtual bool CanResize(std::int32_t& NewWidth, std::int32_t& NewHeight);

  // Message handlers. Each takes the message, may set Result, and heirs call the inherited one.
  virtual void WMLButtonDown(TMessage& Message);
  virtual void WMLButtonUp(TMessage& Message);
  virtual void WMLButtonDblClk(TMessage& Message);
  virtual void WMRButtonDown(TMessage& Message);
  virtual void WMRButtonUp(TMessage& Message);
  virtual void WMMButtonDown(TMessage& Message);
  virtual void WMMButtonUp(TMessage& Message);
  virtual void WMMouseMove(TMessage& Message);
  virtual void WMMouseWheel(TMessage& Message);
  virtual void WMCancelMode(TMessage& Message);
  virtual void CMMouseEnter(TMessage& Message);
  virtual void CMMouseLeave(TMessage& Message);
  virtual void CMEnabledChanged(TMessage& Message);
  virtual void CMVisibleChanged(TMessage& Message);
  virtual void CMTextChanged(TMessage& Message);
  virtual void CMFontChanged(TMessage& Message);
  virtual void CMColorChanged(TMessage& Message);
  virtual void CMParentFontChanged(TMessage& Message);
  virtual void CMParentColorChanged(TMessage& Message);
  virtual void CMParentShowHintChanged(TMessage& Message);
  virtual void CMHitTest(TMessage& Message);

  // Marks the control's place on its parent dirty (the whole form for a form).
  void InvalidatePlace();
  // The surface rectangle the control asks to repaint (its bounds on the surface).
  TRect SurfaceBounds() const;
  // Whether this control takes mouse input at client point P (default: inside ClientRect).
  virtual bool HitTest(TPoint P) const;

  // Bookkeeping that parents and forms share with their children.
  friend class TWinControl;
  friend class TCustomForm;
  friend class TApplication;
  friend class TInputRouter;
  friend class TPainter;

  // Stores new bounds (constraints applied) and invalidates the old and new places; returns
  // whether the place and the size changed.
  void ApplyBounds(std::int32_t ALeft, std::int32_t ATop, std::int32_t AWidth, std::int32_t AHeight,
                   bool& Moved, bool& Sized);
  // Whether ApplyBounds would leave these bounds exactly as they are (same place, and a size its
  // constraints and the extent limit keep; CanResize is asked only about a new size), so a caller
  // may return before any work.
  bool KeepsBounds(std::int32_t ALeft, std::int32_t ATop, std::int32_t AWidth, std::int32_t AHeight) const;

  static void PlaceChanged() { ++FPlaceGeneration; }

  std::int32_t FLeft = 0;
  std::int32_t FTop = 0;
  std::int32_t FWidth = 0;
  std::int32_t FHeight = 0;
  TControlStyle FControlStyle = {csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  // Set while the control is a TWinControl (its constructor to the end of its destructor): the
  // paint pass and the loop tell windowed children apart by it, without a dynamic_cast per child.
  bool FWindowed = false;
  bool FGraphic = false;  // likewise for a TGraphicControl
  bool FIsForm = false;   // likewise for a TCustomForm (ParentForm and Showing ask on every paint)
  // The paint pass that last found something pending in this control's tree (windowed controls),
  // kept beside the bounds so that a pass over many children reads one cache line of each.
  std::uint64_t FPaintMark = 0;

 private:
  void FontOnChange(TObject* Sender);
  void ConstraintsOnChange(TObject* Sender);
  void DoMouseDown(TMessage& Message, TMouseButton Button);
  void DoMouseUp(TMessage& Message, TMouseButton Button);

  static inline std::uint64_t FPlaceGeneration = 0;
  TWinControl* FParent = nullptr;
  TAlign FAlign = alNone;
  TAnchors FAnchors = {akLeft, akTop};
  bool FAutoSize = false;
  // Held in place rather than on the heap, like the font below: a control costs fewer
  // allocations to make and to free, and a form of many is not slowed by the small ones.
  TSizeConstraints FConstraints;
  bool FVisible = true;
  bool FEnabled = true;
  TFont FFont;
  bool FParentFont = true;
  bool FUpdatingParentFont = false;
  TColor FColor = clWindow;
  bool FParentColor = true;
  std::string FText;
  std::string FHint;
  bool FShowHint = false;
  bool FParentShowHint = true;
  TCursor FCursor = crDefault;
  TCursor FDragCursor = crDrag;
  TDragKind FDragKind = dkDrag;
  TDragMode FDragMode = dmManual;
  TBiDiMode FBiDiMode = bdLeftToRight;
  bool FParentBiDiMode = true;
  TComponent* FPopupMenu = nullptr;
  TComponent* FAction = nullptr;
  bool FClicked = false;  // a press began on this control; the matching release may click
};

// What CreateParams fills in before a window handle is made.
struct TCreateParams {
  std::string Caption;
  std::uint32_t Style = 0;
  std::uint32_t ExStyle = 0;
  std::int32_t X = 0;
  std::int32_t Y = 0;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  HWND WndParent = nullptr;
};

// Window styles the runtime looks at.
constexpr std::uint32_t WS_CHILD = 0x40000000;
constexpr std::uint32_t WS_VISIBLE = 0x10000000;
constexpr std::uint32_t WS_DISABLED = 0x08000000;
constexpr std::uint32_t WS_CLIPSIBLINGS = 0x04000000;
constexpr std::uint32_t WS_CLIPCHILDREN = 0x02000000;
constexpr std::uint32_t WS_TABSTOP = 0x00010000;
constexpr std::uint32_t WS_POPUP = 0x80000000;
constexpr std::uint32_t WS_CAPTION = 0x00C00000;
constexpr std::uint32_t WS_SYSMENU = 0x00080000;
constexpr std::uint32_t WS_THICKFRAME = 0x00040000;
constexpr std::uint32_t WS_EX_TOPMOST = 0x00000008;
constexpr std::uint32_t WS_EX_TRANSPARENT = 0x00000020;
constexpr std::uint32_t WS_EX_TOOLWINDOW = 0x00000080;

using TTabOrder = std::int32_t;

class TWinControl : public TControl {
 public:
  explicit TWinControl(TComponent* AOwner);
  ~TWinControl() override;
  std::string ClassName() const override { return "TWinControl"; }

  // --- children ----------------------------------------------------------------------------
  std::int32_t ControlCount() const { return static_cast<std::int32_t>(FControls.size()); }
  // Child Index in z-order (0 = bottom); EListError outside 0..ControlCount-1.
  TControl* Controls(std::int32_t Index) const;
  void InsertControl(TControl* AControl);
  void RemoveControl(TControl* AControl);
  bool ContainsControl(const TControl* AControl) const;
  // The top-most visible child whose bounds hold client point P, or nullptr. Disabled children
  // are found only when AllowDisabled.
  TControl* ControlAtPos(TPoint P, bool AllowDisabled, bool AllowWinControls = true) const;
  // Lays the aligned children out in the client area.
  void Realign();
  void DisableAlign() { ++FAlignLevel; }
  void EnableAlign();

  // --- window handle -----------------------------------------------------------------------
  bool HandleAllocated() const { return FHandle != nullptr; }
  // The handle, made on first use (with CreateParams).
  HWND Handle();
  void HandleNeeded() { (void)Handle(); }
  // The params the handle was made with (empty before).
  const TCreateParams& WindowParams() const { return FParams; }

  // --- focus -------------------------------------------------------------------------------
  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool v);
  TTabOrder TabOrder() const;
  void SetTabOrder(TTabOrder v);
  virtual bool CanFocus() const;
  bool Focused() const;
  virtual void SetFocus();
  // The windowed children with a tab stop in tab order, descending into containers.
  void GetTabOrderList(std::vector<TWinControl*>& List) const;
  // The next (or previous) focusable control after Current in this control's tab order; Current
  // nullptr starts at the ends. Wraps around.
  TWinControl* FindNextControl(TWinControl* Current, bool GoForward, bool CheckTabStop) const;
  void SelectNext(TWinControl* Current, bool GoForward, bool CheckTabStop);

  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TKeyPressEvent OnKeyPress;
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;

  void Invalidate() override;
  void Update() override;
  void Repaint() override;
  void SetBounds(std::int32_t ALeft, std::int32_t ATop, std::int32_t AWidth, std::int32_t AHeight) override;

  // The part of the client area waiting to be painted (client coordinates; empty when clean).
  const TRect& UpdateRect() const { return FUpdateRect; }
  // Adds R (client coordinates) to what waits to be painted; for a window made with
  // WS_EX_TRANSPARENT, the same area of its parent too.
  void InvalidateRect(const TRect& R);
  bool IsTransparentWindow() const { return HandleAllocated() && (FParams.ExStyle & WS_EX_TRANSPARENT) != 0; }
  // Whether the next paint draws every pixel of the client area opaquely, whatever lies there,
  // for any area it is asked to paint. A transparent window that says so hides what its parent
  // would paint beneath it, and the parent's paint of that area may be left out.
  virtual bool PaintCoversClient() { return false; }

 protected:
  virtual void CreateParams(TCreateParams& Params);
  // Makes and drops the window record; forms also make a back-end window.
  virtual void CreateHandle();
  virtual void DestroyHandle();
  virtual void CreateWnd();

  virtual void KeyDown(std::uint16_t& Key, TShiftState Shift);
  virtual void KeyUp(std::uint16_t& Key, TShiftState Shift);
  virtual void KeyPress(char& Key);
  virtual void DoEnter();
  virtual void DoExit();
  // Aligns the children in Rect (the client area); heirs may change the rectangle first.
  virtual void AlignControls(TControl* AControl, TRect& Rect);
  // Paints the control itself: erase, then its own drawing. Children are painted by the caller.
  virtual void PaintWindow(HDC DC);

  void WndProc(TMessage& Message) override;

  virtual void WMPaint(TMessage& Message);
  virtual void WMEraseBkgnd(TMessage& Message);
  virtual void WMSize(TMessage& Message);
  virtual void WMMove(TMessage& Message);
  virtual void WMSetFocus(TMessage& Message);
  virtual void WMKillFocus(TMessage& Message);
  virtual void WMKeyDown(TMessage& Message);
  // The form that sees this control's keys first (KeyPreview), or nullptr.
  TWinControl* KeyPreviewer();
  virtual void WMKeyUp(TMessage& Message);
  virtual void WMChar(TMessage& Message);
  virtual void WMNCHitTest(TMessage& Message);
  void CMEnabledChanged(TMessage& Message) override;
  void CMVisibleChanged(TMessage& Message) override;
  void CMFontChanged(TMessage& Message) override;
  void CMColorChanged(TMessage& Message) override;
  virtual void CMChanged(TMessage& Message);

  // Passes a mouse message that arrived here by Perform/SendMessage on to the child under the
  // point (or the captured child); true when a child took it.
  bool ForwardMouseMessage(TMessage& Message);

  friend class TControl;
  friend class TCustomForm;
  friend class TApplication;
  friend class TInputRouter;
  friend class TPainter;

  // Called after new bounds are stored and before WM_MOVE / WM_SIZE go out.
  virtual void BoundsApplied() {}

  // What the paint pass walked for when it gave this window Dc to paint in: its place and the
  // place generation then. Painting in that DC may start from it instead of walking again.
  struct TPaintPass {
    HDC Dc = nullptr;
    TSurfacePlace Place;
    std::uint64_t Generation = 0;
  };
  // The pass that handed out DC, or nullptr (a DC from anywhere else, or no pass under way).
  const TPaintPass* PaintPassFor(HDC DC) const {
    return FPaintPass != nullptr && FPaintPass->Dc == DC ? FPaintPass : nullptr;
  }

  std::vector<TControl*> FControls;
  std::vector<TWinControl*> FTabList;
  HWND FHandle = nullptr;
  TCreateParams FParams;
  TRect FUpdateRect;
  // The application whose pending-paint set holds this window (while FUpdateRect is not empty).
  TApplication* FPendingIn = nullptr;
  std::size_t FPendingSlot = 0;  // its place in that set
  // Counts insertions and removals of children, so a walk can tell whether its list went stale.
  std::uint64_t FChildChanges = 0;
  // Whether a visible sibling overlaps this window, as found at PlaceGeneration() FSiblingsSeenAt
  // (any move, resize, show, hide, insertion or removal moves the generation on): a form full of
  // repainting children asks once per layout, not once per child and paint.
  std::uint64_t FSiblingsSeenAt = ~std::uint64_t{0};
  bool FSiblingOverlaps = false;
  // The innermost paint pass of this window under way (paints may nest), or nullptr.
  const TPaintPass* FPaintPass = nullptr;

 private:
  void NotifyChildren(std::uint32_t Msg);
  void AnchorChildren(std::int32_t OldClientWidth, std::int32_t OldClientHeight);

  bool FTabStop = false;
  std::int32_t FAlignLevel = 0;
  bool FAligning = false;
};

// A windowed control with a canvas of its own and a Paint to draw on it.
class TCustomControl : public TWinControl {
 public:
  explicit TCustomControl(TComponent* AOwner);
  ~TCustomControl() override;
  std::string ClassName() const override { return "TCustomControl"; }

  // A canvas on the form's surface at the control's place, clipped to its visible part (and,
  // while Paint runs, to the area being painted).
  TCanvas* Canvas();
  // Where that canvas is aimed from (SurfacePlace's answer); within a paint it is the walk the
  // canvas already made, while nothing it depends on changed.
  const TSurfacePlace& CanvasPlace();

 protected:
  virtual void Paint() {}
  void PaintWindow(HDC DC) override;

 private:
  std::unique_ptr<TControlCanvas> FCanvas;
};

// A control without a window: it paints on its parent's surface inside its bounds, under its
// parent's windowed children, whenever the parent paints that area.
class TGraphicControl : public TControl {
 public:
  explicit TGraphicControl(TComponent* AOwner);
  ~TGraphicControl() override;
  std::string ClassName() const override { return "TGraphicControl"; }

  TCanvas* Canvas();

  // Paints the control onto its parent's surface now (the parent calls it during its paint).
  void PaintControl(const TRect& SurfaceArea);

 protected:
  virtual void Paint() {}

 private:
  std::unique_ptr<TControlCanvas> FCanvas;
};

}  // namespace lu
