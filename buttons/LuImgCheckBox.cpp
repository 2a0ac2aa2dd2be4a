/*
 * Draws a check box from five pictures, a plain and a hovered one for each value and one for a
 * press, with an optional caption beside them. Input handlers and property setters record the new
 * state or value and ask for a repaint. Paint then measures the pictures, lets RebuildForState
 * fill the frame and, for a transition, the two fade bitmaps, and draws caption and frame.
 * FCheckState picks the picture, while FMouseState decides whether a hovered state fades in and
 * which colour the caption gets. Painting also resizes the control to fit picture and caption, so
 * the size depends on the last paint.
 */
#include "buttons/LuImgCheckBox.hpp"

#include <algorithm>
#include <utility>

#include "buttons/LuCaptionText_p.hpp"
#include "buttons/LuImgStates_p.hpp"
#include "fade/LuPaintReach.hpp"
#include "platform/gdi/TextOutput.hpp"
#include "platform/streaming/ClassInfo.hpp"
#include "platform/streaming/Palette.hpp"
#include "platform/streaming/RuntimeMetadata.hpp"

namespace lu {

using img_states::TakeIfNotEmpty;

TLuImgCheckBox::TLuImgCheckBox(TComponent* AOwner) : TLuFadeImgBase(AOwner) {
  // No csCaptureMouse: a release outside the box is not seen at all.
  SetControlStyle(TControlStyle{csClickEvents, csSetCaption, csOpaque, csDoubleClicks});
  // Taken once, from the control or its owner. MouseDown reads it so that a click on a form being
  // designed does not move the focus.
  FDesigning = Designing() || (AOwner != nullptr && AOwner->Designing());
  FCheckState = ecCheckOver;
  FMouseState = emLeave;
  FStateChanged = true;
  SetTabStop(true);
  auto changed = [this](TObject* Sender) { PicChanged(Sender); };
  // All five pictures report through the same callback, so a change made directly on a picture
  // also reaches Invalidate.
  FImgCheck = img_states::NewPicture(changed);
  FImgCheckOver = img_states::NewPicture(changed);
  FImgUnCheck = img_states::NewPicture(changed);
  FImgUnCheckOver = img_states::NewPicture(changed);
  FImgDown = img_states::NewPicture(changed);
  for (TBitmap* b : {FImgCheck.get(), FImgCheckOver.get(), FImgUnCheck.get(), FImgUnCheckOver.get(), FImgDown.get()})
    SetProperties(*b);
  SetBounds(Left(), Top(), 90, 17);
}

// The pictures call back into this object, so they are released while it is still whole.
TLuImgCheckBox::~TLuImgCheckBox() {
  FImgCheck.reset();
  FImgCheckOver.reset();
  FImgUnCheck.reset();
  FImgUnCheckOver.reset();
  FImgDown.reset();
}

// RebuildForState changes bitmaps in the middle of a paint; while FRebuilding is set, the requests
// this causes end here.
void TLuImgCheckBox::Invalidate() {
  if (FRebuilding) return;
  TLuFadeImgBase::Invalidate();
}

void TLuImgCheckBox::Loaded() {
  TLuFadeImgBase::Loaded();
  // emDisabled makes the first rebuild show the plain picture of the value at once. emLeave lets
  // that rebuild start a fade instead, provided FadeEnable is set and both pictures of the
  // transition exist.
  FMouseState = FFadeUponLoad ? emLeave : emDisabled;
}

// ---- properties -------------------------------------------------------------------------------

void TLuImgCheckBox::SetClicked(TNotifyEvent Value) {
  // During a press the assignment is dropped, so the handler that was set when the press began is
  // the one its release calls.
  if (FCheckState == ecDown) return;
  FOnClick = std::move(Value);
}

void TLuImgCheckBox::SetTransparent(bool Value) {
  FTransparent = Value;
  // The frame and the two fade bitmaps hold copies of the pictures, so they need the flag as well.
  // A picture assigned later gets it from SetProperties.
  img_states::SetTransparentOf(Value, {FImgCheck.get(), FImgCheckOver.get(), FImgUnCheck.get(), FImgUnCheckOver.get(),
                                       FImgDown.get(), FFrameBmp.get(), FToBmp.get(), FFromBmp.get()});
  Invalidate();
}

void TLuImgCheckBox::SetChecked(bool Value) {
  FChecked = Value;
  // Empties the frame first, because ShowRestingPicture leaves it alone when the new value has no
  // picture, and the old value would stay visible.
  FFrameBmp->Assign(nullptr);
  // The picture follows the value, in its plain or hovered form as the box shows it now; a press
  // in progress keeps ecDown, and its release flips from the new value.
  if (FCheckState == ecCheck || FCheckState == ecUnCheck)
    FCheckState = PlainState();
  else if (FCheckState != ecDown)
    FCheckState = HoveredState();
  // Marks the value, not the state: Paint then copies the resting picture without starting a fade.
  // If a state change is pending too, its rebuild takes precedence.
  FValueChanged = true;
  Invalidate();
}

void TLuImgCheckBox::SetCaption(const std::string& Value) {
  if (FCaption == Value) return;
  FCaption = Value;
  Canvas()->SetFont(Font());
  Canvas()->Brush()->SetStyle(bsClear);
  // From here on the caption is the stored one, and Paint no longer takes it over from the
  // control's text.
  FCaptionFromText = false;
  // Without a caption the control shrinks to the picture width of the last measurement. With none
  // measured it becomes nearly square: a height of 17 gives a width of 16.
  if (FCaption.empty()) SetWidth(FImgWidth != 0 ? FImgWidth : Height() - 1);
  Invalidate();
}

void TLuImgCheckBox::SetTextSpacing(std::int32_t Value) {
  if (FTextSpacing == Value) return;
  FTextSpacing = Value;
  Invalidate();
}

void TLuImgCheckBox::SetTextOverColor(TColor Value) {
  if (FTextOverColor == Value) return;
  FTextOverColor = Value;
  Invalidate();
}

// Shows only together with a caption; without one Paint draws the frame at the top edge.
void TLuImgCheckBox::SetYImage(std::int32_t Value) {
  if (FImgY == Value) return;
  FImgY = Value;
  Invalidate();
}

void TLuImgCheckBox::SetPicChk(const TBitmap* Value) {
  FImgCheck->Assign(Value);
  // SetProperties fits the control to the picture. Clearing the picture skips it.
  if (!FImgCheck->Empty()) SetProperties(*FImgCheck);
  Invalidate();
}

// The other pictures' own change notification requests the repaint.
void TLuImgCheckBox::SetPicChkOver(const TBitmap* Value) {
  FImgCheckOver->Assign(Value);
  if (!FImgCheckOver->Empty()) SetProperties(*FImgCheckOver);
}

void TLuImgCheckBox::SetPicUnChk(const TBitmap* Value) {
  FImgUnCheck->Assign(Value);
  if (!FImgUnCheck->Empty()) SetProperties(*FImgUnCheck);
}

void TLuImgCheckBox::SetPicUnChkOver(const TBitmap* Value) {
  FImgUnCheckOver->Assign(Value);
  if (!FImgUnCheckOver->Empty()) SetProperties(*FImgUnCheckOver);
}

void TLuImgCheckBox::SetPicDown(const TBitmap* Value) {
  FImgDown->Assign(Value);
  if (!FImgDown->Empty()) SetProperties(*FImgDown);
}

TBitmap* TLuImgCheckBox::GetPicChk() { return img_states::ExposePicture(*FImgCheck, FTransparent, *this); }
TBitmap* TLuImgCheckBox::GetPicChkOver() { return img_states::ExposePicture(*FImgCheckOver, FTransparent, *this); }
TBitmap* TLuImgCheckBox::GetPicUnChk() { return img_states::ExposePicture(*FImgUnCheck, FTransparent, *this); }
TBitmap* TLuImgCheckBox::GetPicUnChkOver() {
  return img_states::ExposePicture(*FImgUnCheckOver, FTransparent, *this);
}
TBitmap* TLuImgCheckBox::GetPicDown() { return img_states::ExposePicture(*FImgDown, FTransparent, *this); }

void TLuImgCheckBox::PicChanged(TObject*) { Invalidate(); }

void TLuImgCheckBox::SetProperties(TBitmap& Bitmap) {
  Bitmap.SetTransparent(FTransparent);
  // Room for picture, gap and caption: a picture 16 wide, TextSpacing 6 and a text 40 wide give
  // 62. FTextWidth comes from the last DrawText, so it can lag behind a new caption until the next
  // paint. The sum is made in 64 bits because TextSpacing may be any 32-bit value.
  if (Bitmap.Width() > 0)
    SetWidth(SaturateToInt32(std::int64_t{Bitmap.Width()} + (FCaption.empty() ? 0 : std::int64_t{FTextSpacing} + FTextWidth)));
  if (Bitmap.Height() > 0) SetHeight(Bitmap.Height());
  Bitmap.SetPixelFormat(pf24bit);
  Bitmap.SetHandleType(bmDIB);
}

// ---- messages and input -----------------------------------------------------------------------

void TLuImgCheckBox::WMSize(TMessage& Message) {
  TLuFadeImgBase::WMSize(Message);
  Invalidate();
}

// The look does not depend on Enabled or on the focus.
void TLuImgCheckBox::CMEnabledChanged(TMessage& Message) {
  Invalidate();
  TLuFadeImgBase::CMEnabledChanged(Message);
}

void TLuImgCheckBox::WMSetFocus(TMessage& Message) {
  Invalidate();
  TLuFadeImgBase::WMSetFocus(Message);
}

void TLuImgCheckBox::WMKillFocus(TMessage& Message) {
  Invalidate();
  TLuFadeImgBase::WMKillFocus(Message);
}

void TLuImgCheckBox::CMMouseEnter(TMessage& Message) {
  TLuFadeImgBase::CMMouseEnter(Message);
  // One hovered picture is enough to go on, as RestingPicture falls back to the plain one for the
  // other. With neither, FMouseState stays too, and the caption keeps its normal colour.
  if (FImgCheckOver->Empty() && FImgUnCheckOver->Empty()) return;
  FCheckState = HoveredState();
  MarkState();
  FMouseState = emEnter;
  Invalidate();
}

void TLuImgCheckBox::CMMouseLeave(TMessage& Message) {
  if (!(FImgCheck->Empty() && FImgUnCheck->Empty())) {
    // This also ends a press in progress: FCheckState is no longer ecDown, so a later MouseUp
    // returns without flipping the value.
    FCheckState = PlainState();
    MarkState();
    FMouseState = emLeave;
    Invalidate();
  }
  TLuFadeImgBase::CMMouseLeave(Message);
}

void TLuImgCheckBox::MouseDown(TMouseButton Button, TShiftState Shift, std::int32_t X, std::int32_t Y) {
  // ImgDown is required for a mouse press. Without it FCheckState does not become ecDown here, and
  // MouseUp flips the value only from ecDown.
  if (Button == mbLeft && !FImgDown->Empty() && FCheckState != ecDown) {
    FMouseState = emDown;
    FCheckState = ecDown;
    MarkState();
    if (!FDesigning && !Focused()) SetFocus();
    Invalidate();
  }
  TLuFadeImgBase::MouseDown(Button, Shift, X, Y);
}

void TLuImgCheckBox::MouseUp(TMouseButton Button, TShiftState Shift, std::int32_t X, std::int32_t Y) {
  TLuFadeImgBase::MouseUp(Button, Shift, X, Y);
  if (Button != mbLeft || FCheckState != ecDown) return;
  FChecked = !FChecked;
  // emUp tells RebuildForState to show the hovered picture at once; emEnter would fade it in.
  FMouseState = emUp;
  FCheckState = HoveredState();
  MarkState();
  Invalidate();
  // Called last, so the handler already reads the new Checked. It gets a nil sender, like the
  // button's handler.
  if (FOnClick && img_states::InsideClient(*this, X, Y)) FOnClick(nullptr);
}

void TLuImgCheckBox::KeyDown(std::uint16_t& Key, TShiftState Shift) {
  if (img_states::IsPlainSpace(Key, Shift)) {
    // Does not ask for ImgDown, unlike the mouse: without that picture RebuildForState keeps what
    // the frame shows until the key is released.
    FCheckState = ecDown;
    MarkState();
    SetFocus();
  }
  Invalidate();
  TLuFadeImgBase::KeyDown(Key, Shift);
}

// The keyboard flips the value without OnClick and leaves FMouseState, and with it the caption
// colour, alone.
void TLuImgCheckBox::KeyUp(std::uint16_t& Key, TShiftState Shift) {
  if (img_states::IsPlainSpace(Key, Shift)) {
    FChecked = !FChecked;
    // Plain even with the mouse over the box. With FadeEnable the rebuild therefore fades from the
    // new value's hovered picture to its plain one, unless FMouseState is still emDisabled.
    FCheckState = PlainState();
    MarkState();
    Invalidate();
  }
  TLuFadeImgBase::KeyUp(Key, Shift);
}

// ---- painting ---------------------------------------------------------------------------------

void TLuImgCheckBox::MeasurePictures() {
  const TBitmap* pictures[] = {FImgCheck.get(), FImgCheckOver.get(), FImgUnCheck.get(), FImgUnCheckOver.get(),
                               FImgDown.get()};
  // Width and height are each taken from the first picture that has one, in the order of the
  // array. If ImgCheck is empty and ImgCheckOver is 16 wide, FImgWidth is 16. Both stay 0 when all
  // pictures are empty.
  FImgWidth = 0;
  FImgHeight = 0;
  for (const TBitmap* p : pictures)
    if (p->Width() > 0) {
      FImgWidth = p->Width();
      break;
    }
  for (const TBitmap* p : pictures)
    if (p->Height() > 0) {
      FImgHeight = p->Height();
      break;
    }
}

void TLuImgCheckBox::Paint() {
  if (!Visible()) return;
  // Judged on the size the paint was asked for, before the pictures may change it.
  const bool wholeControl = PaintReachesWholeControl(*this);
  // No background mode is set here: every drawing call below realises the canvas into its
  // context, which sets the mode from the brush (clear for a caption), and the caption is drawn
  // transparent whatever the brush.
  if (FCaptionFromText && !GetText().empty()) SetCaption(GetText());
  // Measured at every paint, since pictures can change between paints. It must come before the
  // frame is sized and before DrawText, which places the caption by FImgWidth.
  MeasurePictures();

  if (Designing() && ((FCheckState == ecCheck && FImgCheck->Empty()) ||
                      (FCheckState == ecUnCheck && FImgUnCheck->Empty()))) {
    if (!FCaption.empty()) {
      Canvas()->Rectangle(0, 0, Height() - 1, Height());
      // The caption goes right of the outline that stands for the missing picture. With height 17,
      // TextSpacing 6 and no pictures at all, the offset is 21, and DrawText adds 2, so the text
      // starts at 23.
      DrawText(SaturateToInt32(std::int64_t{Height()} - 2 + FTextSpacing));
    } else {
      Canvas()->Rectangle(0, 0, Width(), Height());
    }
    // Leaves FStateChanged and FValueChanged as they are, so the rebuild still happens once the
    // picture is there.
    return;
  }

  // With a caption, DrawText does the sizing instead.
  if (FCaption.empty()) {
    if (FImgWidth != 0) SetWidth(FImgWidth);
    if (FImgHeight != 0) SetHeight(FImgHeight);
  }
  FFrameBmp->SetSize(FImgWidth, FImgHeight);

  if (FStateChanged) {
    // As in the button: the repaints that filling the fade pictures asks for would come straight
    // after this paint and advance a fade by a step no timer tick paced.
    FRebuilding = true;
    RebuildForState();
    FRebuilding = false;
  } else if (FValueChanged) {
    ShowRestingPicture();
  }
  FValueChanged = false;

  if (FFadeEnable && FFade) {
    // A paint of part of the box takes no step (see PaintReachesWholeControl).
    if (wholeControl)
      DoFade();
    else
      Invalidate();
    FTimerRepaint = true;
  } else if (FFadeEnable) {
    // No fade is running, so the frame takes the exact picture of the state and the step count
    // returns to its start. During a press there is no resting picture, and the frame keeps the
    // pressed one.
    ShowRestingPicture();
    FFadeStep = 1;
    FTimerRepaint = false;
  }

  std::int32_t top = 0;
  if (!FCaption.empty()) {
    // DrawText has to run before the frame is drawn, as it also resizes the control and returns
    // the text height. A taller text centres the picture: text 20, picture 16 and ImgY 0 put the
    // frame at 10 - 8 = 2.
    const std::int32_t th = DrawText(0);
    top = th > FImgHeight ? SaturateToInt32(std::int64_t{th} / 2 - FImgHeight / 2 + FImgY) : FImgY;
  }
  Canvas()->Draw(0, top, FFrameBmp.get());
}

const TBitmap* TLuImgCheckBox::RestingPicture() const {
  // Chosen by the value, not by FCheckState, and used where the hovered picture is missing. It can
  // be empty itself, so callers must cope with an empty result.
  const TBitmap* plain = FChecked ? FImgCheck.get() : FImgUnCheck.get();
  switch (FCheckState) {
    case ecCheck: return FImgCheck.get();
    case ecUnCheck: return FImgUnCheck.get();
    case ecCheckOver: return FImgCheckOver->Empty() ? plain : FImgCheckOver.get();
    case ecUnCheckOver: return FImgUnCheckOver->Empty() ? plain : FImgUnCheckOver.get();
    // A press has no resting picture; ShowRestingPicture takes null as a sign to leave the frame
    // alone.
    case ecDown: return nullptr;
  }
  return nullptr;
}

void TLuImgCheckBox::ShowRestingPicture() {
  if (const TBitmap* picture = RestingPicture()) TakeIfNotEmpty(*FFrameBmp, *picture);
}

void TLuImgCheckBox::RebuildForState() {
  // A new state abandons a fade still in progress; the next one starts again from its own first
  // picture at step 1.
  FFade = false;
  if (FFadeEnable) FFadeStep = 1;
  if (FMouseState == emDisabled) {
    // The rest state after loading: the plain picture of the value, whatever a Space press said.
    FCheckState = PlainState();
    TakeIfNotEmpty(*FFrameBmp, FChecked ? *FImgCheck : *FImgUnCheck);
  } else if (FCheckState == ecDown && !FImgDown->Empty()) {
    // The pressed picture appears at once, whatever FadeEnable says.
    FFrameBmp->Assign(FImgDown.get());
  } else if (FCheckState != ecDown) {  // a press without ImgDown keeps what the frame shows
    const bool hovered = FCheckState == ecCheckOver || FCheckState == ecUnCheckOver;
    // Going back to plain may always fade, but a hovered state fades only when it does not come
    // from a press or release. Entering a checked box fades from ImgCheck to ImgCheckOver;
    // releasing the button over it shows the hovered picture directly.
    const bool withFade = FFadeEnable && (!hovered || (FMouseState != emUp && FMouseState != emDown));
    // From and To of the transition the state calls for; plain states fade from the hovered
    // picture to the plain one, hovered states the other way.
    const bool checkedState = FCheckState == ecCheck || FCheckState == ecCheckOver;
    const TBitmap& plain = checkedState ? *FImgCheck : *FImgUnCheck;
    const TBitmap& hover = checkedState ? *FImgCheckOver : *FImgUnCheckOver;
    const TBitmap& from = hovered ? plain : hover;
    const TBitmap& to = hovered ? hover : plain;
    if (withFade && !from.Empty() && !to.Empty()) {
      // The frame begins as the starting picture, so the first paint of the transition has
      // something to show before the fade has advanced.
      FFrameBmp->Assign(&from);
      FFromBmp->Assign(&from);
      FToBmp->Assign(&to);
      SetDirection(edForward);
      FFade = true;
    } else {
      // Without both pictures there is nothing to fade between: the state's picture shows at
      // once, the plain one of the value where a hovered one is missing, never the press.
      const TBitmap* shown = RestingPicture();
      FFrameBmp->Assign(shown);
      FFromBmp->Assign(shown);
    }
  }
  FStateChanged = false;
  // Brings the pictures back to the common flag and format and refits the control. Paint still has
  // FRebuilding set at this point, so repaint requests are dropped.
  for (TBitmap* b : {FImgCheck.get(), FImgCheckOver.get(), FImgUnCheck.get(), FImgUnCheckOver.get(), FImgDown.get()})
    SetProperties(*b);
}

// Measures the caption, fits the control to it, draws it and returns its height. With a picture 16
// wide, TextSpacing 6, Offset 0 and a text 40 wide, the text runs from 22 to 62 and the control
// becomes 62 wide. Without a picture it starts at 2 and the width is 43.
std::int32_t TLuImgCheckBox::DrawText(std::int32_t Offset) {
  TCanvas* canvas = Canvas();
  canvas->SetFont(Font());
  const TSize extent = canvas->TextExtent(FCaption);
  FTextWidth = extent.cx;
  const std::int32_t th = extent.cy;
  TRect rect;
  // TextSpacing is whatever a form file holds; a far one puts the caption off the control.
  rect.Left = SaturateToInt32(std::int64_t{Offset} + (FImgWidth != 0 ? std::int64_t{FImgWidth} + FTextSpacing : 2));
  // Centred on the height the control has before SetHeight below.
  rect.Top = Height() / 2 - th / 2;
  rect.Right = SaturateToInt32(std::int64_t{rect.Left} + FTextWidth);
  rect.Bottom = rect.Top + th;
  SetWidth(FImgWidth != 0 ? rect.Right : SaturateToInt32(std::int64_t{FTextWidth} + Offset + 3));
  SetHeight(FImgHeight == 0 ? th : std::max(th, FImgHeight));
  // Decided by FMouseState alone, so entering, pressing and releasing with the mouse all give
  // TextOverColor, while Space does not change the colour.
  const TColor color = (FMouseState == emLeave || FMouseState == emDisabled) ? Font()->Color() : FTextOverColor;
  canvas->Font()->SetColor(color);
  caption_text::DrawClipped(*canvas, rect.Left, rect.Top, &rect, FCaption, color);
  return th;
}

// ---- metadata ---------------------------------------------------------------------------------

const TClassInfo TLuImgCheckBoxInfo =
    ClassInfo<TLuImgCheckBox>("TLuImgCheckBox", &TLuFadeImgBaseInfo)
        .Event("OnClick", &TLuImgCheckBox::OnClick, &TLuImgCheckBox::SetClicked)
        .Bool("FadeEnable", &TLuImgCheckBox::FadeEnable, &TLuImgCheckBox::SetFadeEnable, false)
        .Bool("FadeUponLoad", &TLuImgCheckBox::FadeUponLoad, &TLuImgCheckBox::SetFadeUponLoad, false)
        .Bool("Transparent", &TLuImgCheckBox::Transparent, &TLuImgCheckBox::SetTransparent, false)
        .Bool("Checked", &TLuImgCheckBox::Checked, &TLuImgCheckBox::SetChecked, true)
        .String("Caption", &TLuImgCheckBox::Caption, &TLuImgCheckBox::SetCaption, "")
        .Int("TextSpacing", &TLuImgCheckBox::TextSpacing, &TLuImgCheckBox::SetTextSpacing, 6)
        .Color("TextOverColor", &TLuImgCheckBox::TextOverColor, &TLuImgCheckBox::SetTextOverColor, clRed)
        .Bitmap("ImgCheck", &TLuImgCheckBox::GetPicChk, &TLuImgCheckBox::SetPicChk)
        .Bitmap("ImgCheckOver", &TLuImgCheckBox::GetPicChkOver, &TLuImgCheckBox::SetPicChkOver)
        .Bitmap("ImgUnCheck", &TLuImgCheckBox::GetPicUnChk, &TLuImgCheckBox::SetPicUnChk)
        .Bitmap("ImgUnCheckOver", &TLuImgCheckBox::GetPicUnChkOver, &TLuImgCheckBox::SetPicUnChkOver)
        .Bitmap("ImgDown", &TLuImgCheckBox::GetPicDown, &TLuImgCheckBox::SetPicDown)
        .Int("ImgY", &TLuImgCheckBox::ImgY, &TLuImgCheckBox::SetYImage, 0)
        .Republish("TabOrder")
        .Republish("TabStop")
        .Default(true)
        .Republish("Tag")
        .Republish("Action")
        .Republish("Align")
        .Republish("DragCursor")
        .Republish("DragKind")
        .Republish("DragMode")
        .Republish("Constraints")
        .Republish("Anchors")
        .Republish("BiDiMode")
        .Republish("Visible")
        .Republish("ShowHint")
        .Republish("ParentFont")
        .Republish("PopupMenu")
        .Republish("Font")
        .Republish("OnKeyDown")
        .Republish("OnKeyPress")
        .Republish("OnKeyUp")
        .Republish("OnMouseDown")
        .Republish("OnMouseUp");

namespace LuImgCheckBox {

// Uses the same palette page as TLuImgBtn.
void Register() { RegisterComponents("LumiraVCL", {&TLuImgCheckBoxInfo}); }

}  // namespace LuImgCheckBox

}  // namespace lu
