/*
 * Paints a slider by composing every frame in FCanvasBitmap and copying it to the screen in one
 * blit. Paint runs PaintIt, which asks FValue for the filled width, then lays down the background
 * tile, the front tile and the border in that order. Tiles come from FPictures and are rebuilt
 * during a paint when found empty, while the animation timer shifts the front tile in place and
 * repaints. Mouse input goes to FValue, which reports back through the callback that runs Change.
 * The class table at the end describes the properties for streaming and the palette.
 */
#include "bars/LuImgTrackBar.hpp"

#include "platform/gdi/Gdi.hpp"
#include "platform/gdi/TextOutput.hpp"
#include "platform/graphics/Canvas.hpp"
#include "platform/streaming/ClassInfo.hpp"
#include "platform/streaming/Palette.hpp"
#include "platform/streaming/RuntimeMetadata.hpp"

namespace lu {

namespace {

constexpr std::int32_t kInitialWidth = 100;
constexpr std::int32_t kInitialHeight = 15;

HDC DcOf(TBitmap& Bitmap) { return Bitmap.Canvas()->Handle(); }

}  // namespace

TLuImgTrackBar::TLuImgTrackBar(TComponent* AOwner)
    : TCustomControl(AOwner),
      FValue(*this, TLuBarTraits{true, 0}, [this] { Change(); }),
      FBorder(*this, ebNone, clGray),
      FPictures(*this) {
  // csOpaque promises that the control covers its whole client area, in line with WMEraseBkgnd,
  // which erases nothing.
  SetControlStyle(ControlStyle() + csOpaque);
  FAnimationTimer = NewBarTimer(FAnimationInterval, [this] { AnimationTimerHandler(); });
  FCanvasBitmap = std::make_unique<TBitmap>();
  FCanvasBitmap->SetPixelFormat(pf24bit);
  // Reports every change of the frame bitmap, a resize included, to FPictures, which also works
  // out what part of the background the front will cover.
  FCanvasBitmap->OnChange = [this](TObject*) { FPictures.FrameChanged(); };
  SetBounds(Left(), Top(), kInitialWidth, kInitialHeight);
}

TLuImgTrackBar::~TLuImgTrackBar() {
  // The frame bitmap goes first because its OnChange handler calls into FPictures, whose bitmaps
  // are freed next.
  FCanvasBitmap.reset();
  FPictures.FreeBitmaps();
  FAnimationTimer.reset();
}

void TLuImgTrackBar::Loaded() {
  TCustomControl::Loaded();
  FCanvasBitmap->SetSize(Width(), Height());
}

// ---- properties -------------------------------------------------------------------------------

void TLuImgTrackBar::SetProgressPicFront(const TBitmap* Value) {
  // A successful assignment also switches the front on. Form loading goes through
  // GetProgressPicFront instead, so there ShowImageFront is left to its own streamed value.
  if (FPictures.AssignFront(Value)) FShowImageFront = true;
}

void TLuImgTrackBar::SetShowImgFront(bool Value) {
  FShowImageFront = Value;
  Repaint();
}

void TLuImgTrackBar::SetAnimation(bool Value) {
  FAnimation = Value;
  FAnimationTimer->SetEnabled(Value);
  Repaint();
}

void TLuImgTrackBar::SetAnimationInterval(std::int32_t Value) {
  // The field keeps the value as given, so reading the property returns it unchanged; only the
  // timer receives the result of BarTimerInterval.
  if (Value != FAnimationInterval) FAnimationInterval = Value;
  FAnimationTimer->SetInterval(BarTimerInterval(FAnimationInterval));
}

void TLuImgTrackBar::SetArrangement(TLuArrangement Value) {
  if (Value == FArrangement) return;
  FArrangement = Value;
  // A form file already holds the turned size: reading the arrangement must not turn it back.
  if (!Loading()) {
    // Both sides are read before either is set, since SetWidth would otherwise overwrite the value
    // SetHeight needs: 100 by 15 becomes 15 by 100.
    const std::int32_t oldWidth = Width();
    const std::int32_t oldHeight = Height();
    SetWidth(oldHeight);
    SetHeight(oldWidth);
  }
  // The old tile repeats along the other side, so it is rebuilt here, which also restarts the
  // animation column.
  PaintImageTileFront();
}

// ---- animation --------------------------------------------------------------------------------

void TLuImgTrackBar::AnimationTimerHandler() {
  // Stopped while the step is painted so that ticks cannot overlap. It is started again even when
  // no step was taken, so setting AutoUpdate later works from the next tick without touching the
  // timer.
  FAnimationTimer->SetEnabled(false);
  if (FAnimation && FPictures.Front().Width() > 1 && FAutoUpdate) {
    PaintAnimation();
    Repaint();
  }
  FAnimationTimer->SetEnabled(true);
}

void TLuImgTrackBar::PaintAnimation() {
  const TBitmap& front = FPictures.Front();
  // The reverse step feeds the image from the current column on.
  ShiftAnimationTile(FPictures.TileFrontToAnimate(), front, FAnimationColumn, FAnimateDirection, FAnimationColumn);
  // Advanced only after the shift, which needs the column of the current step.
  FAnimationColumn = NextAnimationColumn(FAnimationColumn, front.Width());
}

void TLuImgTrackBar::PaintImageTileFront() {
  const TBitmap& front = FPictures.Front();
  // Without a picture the existing tile and animation column stay as they are.
  if (front.Empty()) return;
  if (FArrangement == eaVertical) {
    FPictures.BuildTileFront(ClientWidth(), Height(), eaVertical, ClientHeight());
    FAnimationColumn = front.Height();
  } else {
    FPictures.BuildTileFront(ClientWidth(), front.Height(), eaHorizontal, ClientWidth());
    // The column starts at the picture's full length along the repeat: a picture 8 pixels wide
    // starts at 8.
    FAnimationColumn = front.Width();
  }
}

// ---- messages and input -----------------------------------------------------------------------

void TLuImgTrackBar::Change() {
  // The control's own notification precedes the user's handler. FValue's callback makes a virtual
  // call, so an override in a descendant is reached too.
  Changed();
  if (FOnChange) FOnChange(this);
}

void TLuImgTrackBar::CMEnabledChanged(TMessage& Message) {
  TCustomControl::CMEnabledChanged(Message);
  Invalidate();
}

void TLuImgTrackBar::WMEraseBkgnd(TMessage& Message) {
  if (Message.WParam != 0) SetBkMode(reinterpret_cast<HDC>(Message.WParam), TRANSPARENT);
  // A nonzero result tells Windows the background is dealt with, which avoids flicker before the
  // frame is copied.
  Message.Result = 1;
}

void TLuImgTrackBar::MouseDown(TMouseButton Button, TShiftState Shift, std::int32_t X, std::int32_t Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  // Only X matters, because the fill grows along the width in both arrangements.
  FValue.MouseDown(Button, X);
}

void TLuImgTrackBar::MouseUp(TMouseButton Button, TShiftState Shift, std::int32_t X, std::int32_t Y) {
  TCustomControl::MouseUp(Button, Shift, X, Y);
  FValue.MouseUp(Button);
}

void TLuImgTrackBar::CMMouseEnter(TMessage& Message) {
  TCustomControl::CMMouseEnter(Message);
  FValue.MouseEnter();
}

void TLuImgTrackBar::CMMouseLeave(TMessage& Message) {
  TCustomControl::CMMouseLeave(Message);
  FValue.MouseLeave();
}

// ---- painting ---------------------------------------------------------------------------------

void TLuImgTrackBar::Paint() { PaintIt(); }

// The front always grows from the left along the width, whatever the arrangement, and no border
// style insets it.
void TLuImgTrackBar::PaintIt() {
  if (!Visible()) return;
  // Recomputed at each paint, so a new size or range needs no separate update. With a client width
  // of 100 and a pixel width of 50, the filled part spans 0 to 50 and the rest 50 to 100; right
  // edges are exclusive, so they do not overlap.
  FValue.CalculatePercentDone();
  FValue.CalculatePixelWidth(ClientWidth());
  FFilledRect = ClientRect();
  FFilledRect.Right = FValue.PixelWidth();
  FUnfilledRect = ClientRect();
  FUnfilledRect.Left = FValue.PixelWidth();
  // In the designer, one missing picture is enough for the placeholder, drawn straight to the
  // control without touching the frame bitmap.
  if (Designing() && (FPictures.Front().Empty() || FPictures.Back().Empty())) {
    PaintDesignPlaceholder(*Canvas(), Width(), Height(), FUnfilledRect);
    return;
  }
  if (FCanvasBitmap->Height() != ClientHeight() || FCanvasBitmap->Width() != ClientWidth())
    FCanvasBitmap->SetSize(Width(), Height());
  // These references are used again after RetileBack and PaintImageTileFront, so both must refill
  // the same bitmap objects, not replace them.
  TBitmap& tileFront = FPictures.TileFront();
  TBitmap& tileBack = FPictures.TileBack();
  if (tileBack.Empty() && !FPictures.Back().Empty()) FPictures.RetileBack();
  if (!tileBack.Empty()) {
    const bool drawsFront = FShowImageFront && FFilledRect.Right > 0;
    // The background copy leaves out the area the front is sure to hide. An empty rectangle, used
    // when no front is drawn, leaves nothing out.
    const TRect cover = drawsFront ? FPictures.SureFrontCover(Rect(0, 0, FFilledRect.Right, Height())) : TRect{};
    CopyBackAround(*FCanvasBitmap, Rect(0, 0, tileBack.Width(), tileBack.Height()), tileBack,
                   FPictures.TileBackPeriod(), cover);
  }
  if (tileFront.Empty() && FShowImageFront && !FPictures.Front().Empty()) PaintImageTileFront();
  if (!tileFront.Empty() && FShowImageFront && FFilledRect.Right > 0)
    CopyFromTile(*FCanvasBitmap, 0, 0, FFilledRect.Right, Height(), tileFront, 0, 0, FPictures.TileFrontPeriod());
  // Drawn last so that it lies over both pictures.
  if (FBorder.Border() != ebNone) FBorder.PaintBorder(*FCanvasBitmap, ClientWidth(), ClientHeight());
  BitBlt(Canvas()->Handle(), 0, 0, FCanvasBitmap->Width(), FCanvasBitmap->Height(), DcOf(*FCanvasBitmap), 0, 0,
         SRCCOPY);
}

// ---- metadata ---------------------------------------------------------------------------------

using Bar = TLuImgTrackBar;

// Defaults given here must match the initial field values, such as 30 for AnimationInterval,
// because a property equal to its default is not written to the form. PercentAt has no setter and
// is not stored.
const TClassInfo TLuImgTrackBarInfo =
    ClassInfo<Bar>("TLuImgTrackBar", &TCustomControlInfo)
        .Republish("Action")
        .Republish("DragCursor")
        .Republish("DragKind")
        .Republish("DragMode")
        .Republish("ParentShowHint")
        .Republish("Anchors")
        .Republish("PopupMenu")
        .Republish("Visible")
        .Republish("ShowHint")
        .Republish("ParentFont")
        .Republish("Font")
        .Event("OnChange", &Bar::OnChange, &Bar::SetOnChange)
        .Republish("OnClick")
        .Republish("OnMouseDown")
        .Republish("OnMouseUp")
        .Bitmap("ImageFront", &Bar::GetProgressPicFront,
                [](Bar& o, const TGraphic* g) { LoadBarPicture(*o.GetProgressPicFront(), g); })
        .CodeSetter(&Bar::SetProgressPicFront)
        .Bitmap("ImageBack", &Bar::GetProgressPicBack,
                [](Bar& o, const TGraphic* g) { LoadBarPicture(*o.GetProgressPicBack(), g); })
        .CodeSetter(&Bar::SetProgressPicBack)
        .Bool("ShowImageFront", &Bar::ShowImageFront, &Bar::SetShowImgFront, false)
        .Int("Position", &Bar::Position, &Bar::SetPosition)
        .Bool("Animation", &Bar::Animation, &Bar::SetAnimation, false)
        .Int("AnimationInterval", &Bar::AnimationInterval, &Bar::SetAnimationInterval, 30)
        .Enum("AnimateDirection", &Bar::AnimateDirection, &Bar::SetAnimateDirection, edForward)
        .Bool("AutoUpdate", &Bar::AutoUpdate, &Bar::SetAutoUpdate, false)
        .Enum("Arrangement", &Bar::Arrangement, &Bar::SetArrangement, eaHorizontal)
        .Color("SingleBorderColor", &Bar::SingleBorderColor, &Bar::SetSingleBorderColor)
        .Int("InnerBorderSize", &Bar::InnerBorderSize, &Bar::SetInnerBorderSize)
        .Enum("Border", &Bar::Border, &Bar::SetBorderStyle)
        .Int("Step", &Bar::Step, &Bar::SetStepValue, 0)
        .Float("PercentAt", &Bar::PercentAt, nullptr)
        .NotStored()
        .Int("Min", &Bar::Min, &Bar::SetMin, 0)
        .Int("Max", &Bar::Max, &Bar::SetMax, 100)
        .Operation("StepIt", &Bar::StepIt)
        .Operation("StepBy", &Bar::StepBy);

namespace LuImgTrackBar {

void Register() { RegisterComponents("LumiraVCL", {&TLuImgTrackBarInfo}); }

}  // namespace LuImgTrackBar

}  // namespace lu
