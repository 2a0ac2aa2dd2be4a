#include "buttons/LuImgBtn.hpp"

#include <utility>

#include "buttons/LuCaptionText_p.hpp"
#include "buttons/LuImgStates_p.hpp"
#include "fade/LuPaintReach.hpp"
#include "platform/gdi/Gdi.hpp"
#include "platform/streaming/ClassInfo.hpp"
#include "platform/streaming/Palette.hpp"
#include "platform/streaming/RuntimeMetadata.hpp"

namespace lu {

using img_states::TakeIfNotEmpty;

namespace {

// An ellipsised caption starts here, whatever MarginWidth says.
constexpr std::int32_t kEllipsisLeft = 6;

}  // namespace

TLuImgBtn::TLuImgBtn(TComponent* AOwner) : TLuFadeImgBase(AOwner) {
  auto changed = [this](TObject* Sender) { PicChanged(Sender); };
  FImageOut = img_states::NewPicture(changed);
  FImageOver = img_states::NewPicture(changed);
  FImageDown = img_states::NewPicture(changed);
  FImageIconIco = std::make_unique<TIcon>();
  FImageIconIco->OnChange = changed;
  FImageIconBmp = img_states::NewPicture(changed);
  FShownBmp = std::make_unique<TBitmap>();
  FMouseState = emUp;
  FStateChanged = true;
  SetTabStop(true);
  SetBounds(Left(), Top(), 75, 25);
}

TLuImgBtn::~TLuImgBtn() {
  FImageOut.reset();
  FImageOver.reset();
  FImageDown.reset();
  FImageIconIco.reset();
  FImageIconBmp.reset();
  FShownBmp.reset();
}

void TLuImgBtn::Invalidate() {
  if (FRebuilding) return;
  TLuFadeImgBase::Invalidate();
}

void TLuImgBtn::Loaded() {
  TLuFadeImgBase::Loaded();
  FMouseState = FFadeUponLoad ? emLeave : emDisabled;
}

// ---- properties -------------------------------------------------------------------------------

void TLuImgBtn::SetClicked(TNotifyEvent Value) {
  // The release of a press in progress keeps the handler the press started with.
  if (FMouseState == emDown) return;
  FOnClick = std::move(Value);
}

void TLuImgBtn::SetCaption(const std::string& Value) {
  if (FCaption == Value) return;
  FCaption = Value;
  Canvas()->SetFont(Font());
  Canvas()->Brush()->SetStyle(bsClear);
  // Icon and caption go onto a copy of the frame (PaintIt), so the frame holds no old caption:
  // it keeps the picture of the state, which the fade source need not hold.
  Invalidate();
}

void TLuImgBtn::SetWordWrap(bool Value) {
  if (FWordWrap == Value) return;
  FWordWrap = Value;
  Invalidate();
}

void TLuImgBtn::SetTransparent(bool Value) {
  FTransparent = Value;
  img_states::SetTransparentOf(
      Value, {FImageOut.get(), FImageOver.get(), FImageDown.get(), FFrameBmp.get(), FToBmp.get(), FFromBmp.get()});
  Invalidate();
}

void TLuImgBtn::SetPicOut(const TBitmap* Value) {
  FImageOut->Assign(Value);
  if (FImageOut->Empty()) {
    Invalidate();
    return;
  }
  SetProperties(*FImageOut);
  FFrameBmp->Assign(FImageOut.get());
  Invalidate();
}

void TLuImgBtn::SetPicOver(const TBitmap* Value) {
  FImageOver->Assign(Value);
  if (!FImageOver->Empty()) {
    if (FMouseState == emEnter && FFadeEnable) {
      FFrameBmp->Assign(FImageOut.get());
      FFromBmp->Assign(FImageOut.get());
      FToBmp->Assign(FImageOver.get());
    } else if (FMouseState == emEnter) {
      FFrameBmp->Assign(FImageOver.get());
      FFromBmp->Assign(FImageOver.get());
      FToBmp->Assign(FImageOut.get());
    }
    SetProperties(*FImageOver);
  }
  Invalidate();
}

void TLuImgBtn::SetPicDown(const TBitmap* Value) {
  FImageDown->Assign(Value);
  if (!FImageDown->Empty()) SetProperties(*FImageDown);
  Invalidate();
}

void TLuImgBtn::SetPicImgIcon(const TIcon* Value) {
  FImageIconIco->Assign(Value);
  if (!FImageIconIco->Empty()) {
    FImageIconIco->SetTransparent(true);
    SetIconCentered();
  }
  Invalidate();
}

void TLuImgBtn::SetPicBmpIcon(const TBitmap* Value) {
  FImageIconBmp->Assign(Value);
  if (!FImageIconBmp->Empty()) {
    FImageIconBmp->SetTransparent(true);
    SetIconCentered();
  }
  Invalidate();
}

TBitmap* TLuImgBtn::GetPicOut() { return img_states::ExposePicture(*FImageOut, FTransparent, *this); }
TBitmap* TLuImgBtn::GetPicOver() { return img_states::ExposePicture(*FImageOver, FTransparent, *this); }
TBitmap* TLuImgBtn::GetPicDown() { return img_states::ExposePicture(*FImageDown, FTransparent, *this); }

TIcon* TLuImgBtn::GetPicImgIcon() {
  FImageIconIco->SetTransparent(true);
  Invalidate();
  return FImageIconIco.get();
}

TBitmap* TLuImgBtn::GetPicBmpIcon() {
  FImageIconBmp->SetTransparent(true);
  Invalidate();
  return FImageIconBmp.get();
}

void TLuImgBtn::PicChanged(TObject*) {
  if (Loading()) return;
  Invalidate();
}

void TLuImgBtn::SetProperties(TBitmap& Bitmap) {
  Bitmap.SetTransparent(FTransparent);
  Bitmap.SetPixelFormat(pf24bit);
  Bitmap.SetHandleType(bmDIB);
  if (FLockSize && !Bitmap.Empty()) {
    SetWidth(Bitmap.Width());
    SetHeight(Bitmap.Height());
  }
}

const TGraphic* TLuImgBtn::CurrentIcon() const {
  if (!FImageIconIco->Empty()) return FImageIconIco.get();
  if (!FImageIconBmp->Empty()) return FImageIconBmp.get();
  return nullptr;
}

void TLuImgBtn::SetIconCentered() {
  const TGraphic* icon = CurrentIcon();
  if (icon == nullptr) return;
  FIconX = ClientWidth() / 2 - icon->Width() / 2;
  FIconY = ClientHeight() / 2 - icon->Height() / 2;
}

// ---- input ------------------------------------------------------------------------------------

void TLuImgBtn::MarkState(TLuMouseStates State) {
  FStateChanged = true;
  FMouseState = State;
}

void TLuImgBtn::CMMouseEnter(TMessage& Message) {
  TLuFadeImgBase::CMMouseEnter(Message);
  if (FImageOut->Empty()) {
    // Without an out picture the hover picture is all there is to fade between.
    FFrameBmp->Assign(FImageOver.get());
    FFromBmp->Assign(FImageOver.get());
    FToBmp->Assign(FImageOver.get());
  }
  MarkState(emEnter);
  Invalidate();
}

void TLuImgBtn::CMMouseLeave(TMessage& Message) {
  TLuFadeImgBase::CMMouseLeave(Message);
  MarkState(emLeave);
  Invalidate();
}

void TLuImgBtn::MouseDown(TMouseButton Button, TShiftState Shift, std::int32_t X, std::int32_t Y) {
  TLuFadeImgBase::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft || FMouseState == emDown) return;
  MarkState(emDown);
  SetFocus();
  Invalidate();
}

void TLuImgBtn::MouseUp(TMouseButton Button, TShiftState Shift, std::int32_t X, std::int32_t Y) {
  TLuFadeImgBase::MouseUp(Button, Shift, X, Y);
  // A leave during the press has moved the state on: that release neither changes it nor clicks.
  if (Button != mbLeft || FMouseState != emDown) return;
  MarkState(emUp);
  Invalidate();
  if (FOnClick && img_states::InsideClient(*this, X, Y)) FOnClick(nullptr);
}

void TLuImgBtn::KeyDown(std::uint16_t& Key, TShiftState Shift) {
  if (img_states::IsPlainSpace(Key, Shift)) {
    FMouseState = emDown;
    FFade = false;
    FFrameBmp->Assign(FImageDown.get());
    FStateChanged = true;
    SetFocus();
    Invalidate();
  }
  TLuFadeImgBase::KeyDown(Key, Shift);
}

void TLuImgBtn::KeyUp(std::uint16_t& Key, TShiftState Shift) {
  if (img_states::IsPlainSpace(Key, Shift)) {
    FMouseState = emLeave;
    FFade = false;
    FFrameBmp->Assign(FImageOver.get());
    FStateChanged = true;
    Invalidate();
    if (FOnClick) FOnClick(nullptr);
  }
  TLuFadeImgBase::KeyUp(Key, Shift);
}

// The frame follows the control's size at the next paint.
void TLuImgBtn::WMSize(TMessage&) {}

// The look does not depend on the focus: no focus rectangle.
void TLuImgBtn::WMSetFocus(TMessage&) { Invalidate(); }
void TLuImgBtn::WMKillFocus(TMessage&) { Invalidate(); }

// ---- painting ---------------------------------------------------------------------------------

void TLuImgBtn::Paint() { PaintIt(); }

void TLuImgBtn::PaintIt() {
  if (!Visible()) return;
  // Judged on the size the paint was asked for, before LockSize may change it.
  const bool wholeControl = PaintReachesWholeControl(*this);
  if (FLockSize) {
    if (const TBitmap* lead = img_states::FirstNonEmpty({FImageOut.get(), FImageOver.get(), FImageDown.get()})) {
      if (lead->Width() != Width()) SetWidth(lead->Width());
      if (lead->Height() != Height()) SetHeight(lead->Height());
    }
  }
  if (Designing() && FImageOut->Empty()) {
    TCanvas* canvas = Canvas();
    canvas->Pen()->SetStyle(psSolid);
    canvas->Brush()->SetStyle(bsClear);
    canvas->Rectangle(0, 0, Width(), Height());
    PaintIcon(*canvas);
    if (!FCaption.empty()) PaintCaption(*canvas);
  }
  if (FFrameBmp->Width() != Width()) FFrameBmp->SetWidth(Width());
  if (FFrameBmp->Height() != Height()) FFrameBmp->SetHeight(Height());
  if (FStateChanged) {
    // Filling the fade pictures and turning the direction ask for repaints of their own; this
    // paint already shows what they hold, and a second paint straight after it would advance a
    // fade by a step that no timer tick paced.
    FRebuilding = true;
    RebuildForState();
    FRebuilding = false;
  }

  if (FFadeEnable && FFade) {
    // A paint of part of the button takes no step (see PaintReachesWholeControl).
    if (wholeControl)
      DoFade();
    else
      Invalidate();
    FTimerRepaint = true;
  } else if (FFadeEnable) {
    if (FMouseState == emLeave && !FImageOut->Empty())
      FFrameBmp->Assign(FImageOut.get());
    else if (FMouseState == emEnter && !FImageOver->Empty())
      FFrameBmp->Assign(FImageOver.get());
    FFadeStep = 1;
    FTimerRepaint = false;
  }

  if ((FMouseState == emLeave || FMouseState == emDisabled) && FImageOut->Empty()) {
    PaintIcon(*Canvas());
    if (!FCaption.empty()) PaintCaption(*Canvas());
    return;
  }
  // Icon and caption go over the frame as shown, never onto the frame itself: there every repaint
  // without a state change would blend the anti-aliased glyph edges over themselves again and
  // thicken them. An opaque frame of the button's size, copied plainly, is drawn and then written
  // over on the canvas; any other goes through a copy, so its key colour or copy mode applies to
  // the frame with icon and caption, as drawing them once onto the frame would show.
  TCanvas& canvas = *Canvas();
  if (!FFrameBmp->Transparent() && FFrameBmp->Width() == Width() && FFrameBmp->Height() == Height() &&
      canvas.CopyMode() == SRCCOPY) {
    canvas.Draw(0, 0, FFrameBmp.get());
    PaintIcon(canvas);
    if (!FCaption.empty()) PaintCaption(canvas);
    return;
  }
  FShownBmp->Assign(FFrameBmp.get());
  PaintIcon(*FShownBmp->Canvas());
  if (!FCaption.empty()) PaintCaption(*FShownBmp->Canvas());
  canvas.Draw(0, 0, FShownBmp.get());
}

void TLuImgBtn::RebuildForState() {
  SetProperties(*FImageOut);
  SetProperties(*FImageOver);
  SetProperties(*FImageDown);
  FFade = false;
  if (FFadeEnable) FFadeStep = 1;
  switch (FMouseState) {
    case emDisabled:
      FFrameBmp->Assign(FImageOut.get());
      FFromBmp->Assign(FImageOut.get());
      break;
    case emDown:
      FFrameBmp->Assign(FImageDown.get());
      break;
    case emUp:
      FFrameBmp->Assign(FImageOver.get());
      break;
    case emEnter:
      if (FFadeEnable) {
        if (!FImageOut->Empty()) {
          FFrameBmp->Assign(FImageOut.get());
          FFromBmp->Assign(FImageOut.get());
        }
        TakeIfNotEmpty(*FToBmp, *FImageOver);
        SetDirection(edForward);
        FFade = true;
      } else {
        FFrameBmp->Assign(FImageOver.get());
        FFromBmp->Assign(FImageOver.get());
      }
      break;
    case emLeave:
      if (FFadeEnable) {
        FFrameBmp->Assign(FImageOver.get());
        FFromBmp->Assign(FImageOut.get());
        FToBmp->Assign(FImageOver.get());
        SetDirection(edReverse);
        FFade = true;
      } else if (!FImageOut->Empty()) {
        FFrameBmp->Assign(FImageOut.get());
      } else {
        FFrameBmp->Assign(FImageOut.get());
        FFromBmp->Assign(FImageOut.get());
      }
      break;
  }
  FStateChanged = false;
}

void TLuImgBtn::PaintIcon(TCanvas& Canvas) {
  const TGraphic* icon = CurrentIcon();
  if (icon == nullptr) return;
  SetIconCentered();
  std::int32_t dx = 0;
  std::int32_t dy = 0;
  if (FMouseState == emDown) {
    dx = FIconDownXPos;
    dy = FIconDownYPos;
  } else if (FMouseState == emEnter) {
    dx = FIconOverXPos;
    dy = FIconOverYPos;
  }
  // The offsets are whatever a form file holds: far ones put the icon off the button.
  Canvas.Draw(SaturateToInt32(std::int64_t{FIconX} + dx), SaturateToInt32(std::int64_t{FIconY} + dy), icon);
}

void TLuImgBtn::PaintCaption(TCanvas& Canvas) {
  Canvas.Brush()->SetStyle(bsClear);
  Canvas.SetFont(Font());
  Canvas.Font()->SetColor(Font()->Color());
  const TSize extent = Canvas.TextExtent(FCaption);
  const std::int32_t tw = extent.cx;
  const std::int32_t th = extent.cy;
  const std::int32_t x = ClientWidth() / 2 - tw / 2;
  const std::int32_t y = ClientHeight() / 2 - th / 2;
  if (FWordWrap && tw > ClientWidth()) {
    const TRect bounds{kEllipsisLeft, y, SaturateToInt32(std::int64_t{Width()} - FMarginWidth),
                       SaturateToInt32(std::int64_t{Height()} - FMarginHeight)};
    caption_text::DrawEndEllipsis(Canvas, bounds, FCaption, Font()->Color());
  } else {
    caption_text::DrawClipped(Canvas, x, y, nullptr, FCaption, Font()->Color());
  }
}

// ---- metadata ---------------------------------------------------------------------------------

const TClassInfo TLuImgBtnInfo =
    ClassInfo<TLuImgBtn>("TLuImgBtn", &TLuFadeImgBaseInfo)
        .Bool("LockSize", &TLuImgBtn::LockSize, &TLuImgBtn::SetLockSize, true)
        .Event("OnClick", &TLuImgBtn::OnClick, &TLuImgBtn::SetClicked)
        .Int("MarginWidth", &TLuImgBtn::MarginWidth, &TLuImgBtn::SetMarginWidth, 3)
        .Int("MarginHeight", &TLuImgBtn::MarginHeight, &TLuImgBtn::SetMarginHeight, 3)
        .Bool("WordWrap", &TLuImgBtn::WordWrap, &TLuImgBtn::SetWordWrap, true)
        .String("Caption", &TLuImgBtn::Caption, &TLuImgBtn::SetCaption, "")
        .Bool("Transparent", &TLuImgBtn::Transparent, &TLuImgBtn::SetTransparent, false)
        .Bool("FadeEnable", &TLuImgBtn::FadeEnable, &TLuImgBtn::SetFadeEnable, false)
        .Bool("FadeUponLoad", &TLuImgBtn::FadeUponLoad, &TLuImgBtn::SetFadeUponLoad, false)
        .Icon("ImageIconIco", &TLuImgBtn::GetPicImgIcon, &TLuImgBtn::SetPicImgIcon)
        .Bitmap("ImageIconBmp", &TLuImgBtn::GetPicBmpIcon, &TLuImgBtn::SetPicBmpIcon)
        .Int("IconDownXPos", &TLuImgBtn::IconDownXPos, &TLuImgBtn::SetIconDownXPos, 0)
        .Int("IconDownYPos", &TLuImgBtn::IconDownYPos, &TLuImgBtn::SetIconDownYPos, 1)
        .Int("IconOverXPos", &TLuImgBtn::IconOverXPos, &TLuImgBtn::SetIconOverXPos, 0)
        .Int("IconOverYPos", &TLuImgBtn::IconOverYPos, &TLuImgBtn::SetIconOverYPos, 0)
        .Bitmap("ImageOut", &TLuImgBtn::GetPicOut, &TLuImgBtn::SetPicOut)
        .Bitmap("ImageOver", &TLuImgBtn::GetPicOver, &TLuImgBtn::SetPicOver)
        .Bitmap("ImageDown", &TLuImgBtn::GetPicDown, &TLuImgBtn::SetPicDown)
        .Republish("Constraints")
        .Republish("Align")
        .Republish("TabOrder")
        .Republish("TabStop")
        .Republish("Tag")
        .Republish("Action")
        .Republish("DragCursor")
        .Republish("DragKind")
        .Republish("DragMode")
        .Republish("Anchors")
        .Republish("BiDiMode")
        .Republish("Visible")
        .Republish("ShowHint")
        .Republish("ParentFont")
        .Republish("PopupMenu")
        .Republish("Font")
        .Republish("OnMouseEnter")
        .Republish("OnMouseLeave")
        .Republish("OnMouseDown")
        .Republish("OnMouseUp");

namespace LuImgBtn {

void Register() { RegisterComponents("LumiraVCL", {&TLuImgBtnInfo}); }

}  // namespace LuImgBtn

}  // namespace lu
