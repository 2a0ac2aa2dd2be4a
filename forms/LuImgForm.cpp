#include "forms/LuImgForm.hpp"

#include <utility>

#include "forms/LuUtil.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/gdi/TextOutput.hpp"
#include "platform/runtime/Forms.hpp"
#include "platform/runtime/WinApi.hpp"
#include "platform/streaming/ClassInfo.hpp"
#include "platform/streaming/Palette.hpp"
#include "platform/streaming/RuntimeMetadata.hpp"

namespace lu {

namespace {

// Move by the caption: SC_MOVE with the low bits saying the press came from the caption.
constexpr WPARAM kMoveByCaption = 0xF012;
constexpr LPARAM kMoveByCaptionHit = 8;
constexpr std::int32_t kPlaceholderSize = 25;
// Where an ellipsised caption starts, whatever CaptionX and the icon say.
constexpr std::int32_t kEllipsisLeft = 6;

// Checked before the base is built, so a refused owner never gets the control in its list.
TComponent* RequireFormOwner(TComponent* AOwner) {
  if (dynamic_cast<TCustomForm*>(AOwner) == nullptr) {
    const std::string what = AOwner == nullptr ? std::string("no owner") : "an owner of class " + AOwner->ClassName();
    throw EInvalidCast("Invalid type cast: TLuImgForm needs a form as its owner, not " + what);
  }
  return AOwner;
}

std::int32_t LengthOf(const std::string& Text) {
  return Text.size() > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<std::int32_t>(Text.size());
}

}  // namespace

TLuImgForm::TLuImgForm(TComponent* AOwner) : TGraphicControl(RequireFormOwner(AOwner)) {
  SetControlStyle(ControlStyle() + csOpaque);
  FTransParentColor = clFuchsia;
  FBuffer = std::make_unique<TBitmap>();
  FFrame = std::make_unique<TBitmap>();
  FPicture = std::make_unique<TBitmap>();
  FIcon = std::make_unique<TIcon>();
  FPicture->OnChange = [this](TObject* Sender) { PicChanged(Sender); };
  FWordWrap = true;
  FIconSize = 16;
  FCaptionX = 7;
  FCaptionY = 4;
  SetBounds(Left(), Top(), 271, 188);
  FDesignTimeApply = false;
  FForm = static_cast<TCustomForm*>(AOwner);
  FForm->SetBorderIcons(TBorderIcons{});
  FForm->SetBorderStyle(bsNone);
  FForm->SetAutoSize(false);
  FForm->SetAutoScroll(false);
  FForm->SetPosition(poDesktopCenter);
  FForm->SetScreenSnap(true);
  SendToBack();
}

TLuImgForm::~TLuImgForm() {
  FBuffer.reset();
  FFrame.reset();
  FPicture.reset();
  FIcon.reset();
}

void TLuImgForm::Loaded() {
  TGraphicControl::Loaded();
  FMouseState = emDisabled;
  ShapeForm(*FForm, *FPicture, FTransParentColor);
  DrawToBuffer();
}

void TLuImgForm::DrawToBuffer() { FBuffer->Assign(FPicture.get()); }

// ---- properties -------------------------------------------------------------------------------

void TLuImgForm::SetClicked(TNotifyEvent Value) {
  // A press on the skin is in progress: its release keeps the handler it started with.
  if (FMouseState == emDown) return;
  FOnClick = std::move(Value);
}

void TLuImgForm::SetCoverForm(bool Value) {
  if (FDesignTimeApply == Value) return;
  FDesignTimeApply = Value;
  Invalidate();
}

void TLuImgForm::SetWordWrap(bool Value) {
  if (FWordWrap == Value) return;
  FWordWrap = Value;
  DrawToBuffer();
  Invalidate();
}

void TLuImgForm::SetCaption(const std::string& Value) {
  if (FCaption == Value) return;
  FCaption = Value;
  DrawToBuffer();
  Invalidate();
}

void TLuImgForm::SetCaptionX(std::int32_t Value) {
  if (FCaptionX == Value) return;
  FCaptionX = Value;
  DrawToBuffer();
  Invalidate();
}

void TLuImgForm::SetCaptionY(std::int32_t Value) {
  if (FCaptionY == Value) return;
  FCaptionY = Value;
  DrawToBuffer();
  Invalidate();
}

void TLuImgForm::SetIconSize(std::int32_t Value) {
  if (FIconSize == Value) return;
  FIconSize = Value;
  DrawToBuffer();
  Invalidate();
}

TIcon* TLuImgForm::GetPicIcon() {
  FIcon->SetTransparent(true);
  Invalidate();
  return FIcon.get();
}

void TLuImgForm::SetPicIcon(const TIcon* Value) {
  FIcon->Assign(Value);
  if (!FIcon->Empty()) {
    FIcon->SetTransparent(true);
    FIconSize = FIcon->Width();
  }
  DrawToBuffer();
  Invalidate();
}

TBitmap* TLuImgForm::GetPic() {
  Invalidate();
  return FPicture.get();
}

void TLuImgForm::SetPic(const TBitmap* Value) {
  FPicture->Assign(Value);
  DrawToBuffer();
  SendToBack();
  if (FPicture->Empty()) {
    Invalidate();
    return;
  }
  SetLeft(0);
  SetTop(0);
  FForm->SetWidth(FPicture->Width());
  FForm->SetHeight(FPicture->Height());
  SetProperties(*FPicture);
  Invalidate();
}

void TLuImgForm::SetFTransParentColor(TColor Value) {
  if (FTransParentColor == Value) return;
  FTransParentColor = Value;
  ShapeForm(*FForm, *FPicture, Value);
  Invalidate();
}

void TLuImgForm::PicChanged(TObject*) {
  if (Loading()) return;
  SetProperties(*FPicture);
  Invalidate();
}

void TLuImgForm::SetProperties(TBitmap& Bitmap) {
  if (Bitmap.Empty()) return;
  Bitmap.SetPixelFormat(pf24bit);
  Bitmap.SetHandleType(bmDIB);
  if (Bitmap.Width() > 0 && Bitmap.Width() != Width()) SetWidth(Bitmap.Width());
  if (Bitmap.Height() > 0 && Bitmap.Height() != Height()) SetHeight(Bitmap.Height());
}

void TLuImgForm::LoadNewImage(const std::string& FileName) {
  auto skin = std::make_unique<TBitmap>();
  skin->LoadFromFile(FileName);
  // The form is resized and reshaped in separate steps; buffering keeps the half-done state
  // from showing.
  FForm->SetDoubleBuffered(true);
  SetPic(skin.get());
  ShapeForm(*FForm, *FPicture, FTransParentColor);
  FForm->SetDoubleBuffered(false);
}

// ---- painting ---------------------------------------------------------------------------------

void TLuImgForm::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_ERASEBKGND: WMEraseBkgnd(Message); return;
    case WM_SIZE: WMSize(Message); return;
    default: TGraphicControl::WndProc(Message); return;
  }
}

void TLuImgForm::WMEraseBkgnd(TMessage& Message) { Message.Result = 1; }

void TLuImgForm::WMSize(TMessage&) { DoResize(); }

void TLuImgForm::DoResize() {}

void TLuImgForm::Paint() { DoPaint(); }

void TLuImgForm::PaintOutline() {
  TCanvas* canvas = Canvas();
  canvas->Pen()->SetStyle(psSolid);
  canvas->Brush()->SetStyle(bsClear);
  canvas->Rectangle(0, 0, Width(), Height());
}

void TLuImgForm::DoPaint() {
  if (!Visible()) return;
  if (Designing() && !FDesignTimeApply) {
    SetBounds(Left(), Top(), kPlaceholderSize, kPlaceholderSize);
    PaintOutline();
    return;
  }
  if (!FPicture->Empty()) {
    if (Width() != FPicture->Width()) SetWidth(FPicture->Width());
    if (Height() != FPicture->Height()) SetHeight(FPicture->Height());
  }
  if (Designing() && FPicture->Empty()) {
    PaintOutline();
    if (!FCaption.empty()) PaintCaption(*Canvas());
  }
  if (FBuffer->Width() < Width()) DoResize();
  // Caption and icon go onto a fresh copy of the buffer at every paint: drawn over themselves,
  // the blended edges of glyphs and icons would darken a little with each repaint.
  FFrame->Assign(FBuffer.get());
  PaintCaption(*FFrame->Canvas());
  PaintIcon(*FFrame->Canvas());
  Canvas()->Draw(0, 0, FFrame.get());
}

void TLuImgForm::PaintCaption(TCanvas& Canvas) {
  Canvas.Brush()->SetStyle(bsClear);
  Canvas.SetFont(Font());
  // Measuring also puts the font, its colour and the clear background into the DC that the raw
  // calls below draw with.
  const std::int32_t w = Canvas.TextWidth(FCaption);
  const std::int32_t x = FIcon->Empty() ? FCaptionX : SaturateToInt32(std::int64_t{FCaptionX} + FIconSize + 2);
  const std::int32_t y = FCaptionY;
  HDC dc = Canvas.Handle();
  if (FWordWrap && w > ClientWidth()) {
    std::string text = FCaption;
    TRect bounds{kEllipsisLeft, y, Width(), Height()};
    DrawTextExA(dc, text.data(), LengthOf(text), &bounds, DT_END_ELLIPSIS, nullptr);
  } else {
    ExtTextOutA(dc, x, y, ETO_CLIPPED, nullptr, FCaption.data(), LengthOf(FCaption), nullptr);
  }
}

void TLuImgForm::PaintIcon(TCanvas& Canvas) {
  if (!FIcon->Empty()) Canvas.Draw(FCaptionX, FCaptionY, FIcon.get());
}

// ---- mouse ------------------------------------------------------------------------------------

void TLuImgForm::MouseDown(TMouseButton Button, TShiftState Shift, std::int32_t X, std::int32_t Y) {
  TGraphicControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft || FMouseState == emDown) return;
  FMouseState = emDown;
  ReleaseCapture();
  // The form sees the press end and a move by its caption begin; the runtime then moves it with
  // the mouse until the button is released. The release goes to whatever control lies at the
  // form's (0, 0), which is this one whenever it sits there on top.
  FForm->Perform(WM_LBUTTONUP, 0, 0);
  FForm->Perform(WM_SYSCOMMAND, kMoveByCaption, kMoveByCaptionHit);
  // The move ends when the button comes up and keeps that release to itself. Unless the release
  // above already reached this control, it would stay pressed, ignore the next press (no move)
  // and refuse a new OnClick; a press the move has ended is over.
  if (FMouseState == emDown && GetKeyState(VK_LBUTTON) >= 0) FMouseState = emUp;
}

void TLuImgForm::MouseUp(TMouseButton Button, TShiftState Shift, std::int32_t X, std::int32_t Y) {
  TGraphicControl::MouseUp(Button, Shift, X, Y);
  if (Button != mbLeft || FMouseState != emDown) return;
  FMouseState = emUp;
  if (FOnClick && X >= 0 && X < ClientWidth() && Y >= 0 && Y < ClientHeight()) FOnClick(nullptr);
}

// ---- metadata ---------------------------------------------------------------------------------

const TClassInfo TLuImgFormInfo =
    ClassInfo<TLuImgForm>("TLuImgForm", &TGraphicControlInfo)
        .Republish("Constraints")
        .Republish("Align")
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
        .Republish("OnMouseUp")
        .Event("OnClick", &TLuImgForm::OnClick, &TLuImgForm::SetClicked)
        .Bool("DesignTimeApply", &TLuImgForm::DesignTimeApply, &TLuImgForm::SetCoverForm, false)
        .Bool("WordWrap", &TLuImgForm::WordWrap, &TLuImgForm::SetWordWrap, true)
        .String("Caption", &TLuImgForm::Caption, &TLuImgForm::SetCaption, "")
        .Int("CaptionX", &TLuImgForm::CaptionX, &TLuImgForm::SetCaptionX, 7)
        .Int("CaptionY", &TLuImgForm::CaptionY, &TLuImgForm::SetCaptionY, 4)
        .Icon("Icon", &TLuImgForm::GetPicIcon, &TLuImgForm::SetPicIcon)
        .Int("IconSize", &TLuImgForm::IconSize, &TLuImgForm::SetIconSize, 16)
        .Bitmap("Picture", &TLuImgForm::GetPic, &TLuImgForm::SetPic)
        .Color("TransParentColor", &TLuImgForm::TransParentColor, &TLuImgForm::SetFTransParentColor, clFuchsia)
        .Operation("LoadNewImage", &TLuImgForm::LoadNewImage);

namespace LuImgForm {

void Register() { RegisterComponents("LumiraVCL", {&TLuImgFormInfo}); }

}  // namespace LuImgForm

}  // namespace lu
