#include "fade/LuFadeImg.hpp"

#include <algorithm>

#include "fade/LuFadeFrame.hpp"
#include "fade/LuFadeSequence.hpp"
#include "fade/LuPaintReach.hpp"
#include "platform/core/PlainPaths.hpp"
#include "platform/gdi/Gdi.hpp"
#include "platform/runtime/Forms.hpp"
#include "platform/streaming/ClassInfo.hpp"
#include "platform/streaming/Palette.hpp"
#include "platform/streaming/RuntimeMetadata.hpp"

namespace lu {

namespace {

// LUMIRA_NO_FAST_PATHS=1 (read once) composes every step whole and then draws it.
bool BandedDrawingAllowed() { return !PlainPathsRequested(); }

}  // namespace

TLuFadeImg::TLuFadeImg(TComponent* AOwner) : TCustomControl(AOwner) {
  FFrameBmp = std::make_unique<TBitmap>();
  FFromBmp = std::make_unique<TBitmap>();
  FToBmp = std::make_unique<TBitmap>();
  SetProperties(*FFrameBmp);
  SetProperties(*FFromBmp);
  SetProperties(*FToBmp);
  FFromBmp->OnChange = [this](TObject* Sender) { PicChanged(Sender); };
  FToBmp->OnChange = [this](TObject* Sender) { PicChanged(Sender); };
  FFadeFx = efxfTween;
  FDirection = edForward;
  FLoop = false;
  FTransparent = false;
  FAutoReverse = false;
  FUpdateAuto = false;
  FLockSize = true;
  SetFadeStart(false);
  FFadeStep = 1;
  FUpdateInterval = 40;
  FStates = 10;
  FFadeTimer = std::make_unique<TTimer>(nullptr);
  FFadeTimer->SetInterval(static_cast<std::uint32_t>(FUpdateInterval));
  FFadeTimer->OnTimer = [this](TObject* Sender) { TimerHandler(Sender); };
  FFadeTimer->SetEnabled(true);
}

TLuFadeImg::~TLuFadeImg() {
  FFrameBmp.reset();
  FFromBmp.reset();
  FToBmp.reset();
  FFadeTimer.reset();
}

void TLuFadeImg::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  Params.ExStyle |= WS_EX_TRANSPARENT;
}

void TLuFadeImg::WMEraseBkgnd(TMessage& Message) { Message.Result = 1; }

void TLuFadeImg::SetCenter(bool Value) {
  if (FCenter == Value) return;
  FCenter = Value;
}

void TLuFadeImg::SetFadeStart(bool Value) {
  if (FFade == Value) return;
  FFade = Value;
  FFadeStep = 1;
  Invalidate();
}

void TLuFadeImg::SetLoop(bool Value) {
  if (FLoop == Value) return;
  FLoop = Value;
  FFadeStep = 1;
  Invalidate();
}

void TLuFadeImg::SetAutoReverse(bool Value) {
  if (FAutoReverse == Value) return;
  FAutoReverse = Value;
  Invalidate();
}

void TLuFadeImg::SetDirection(TLuDirection Value) {
  if (FDirection == Value) return;
  FDirection = Value;
  Invalidate();
}

void TLuFadeImg::SetFadeFx(TLuFadeFx Value) {
  if (FFadeFx == Value) return;
  FFadeFx = Value;
  Invalidate();
}

void TLuFadeImg::SetAutoUpdate(bool Value) {
  if (FUpdateAuto == Value) return;
  FUpdateAuto = Value;
  Invalidate();
}

void TLuFadeImg::SetUpdateInterval(std::int32_t Value) {
  if (FUpdateInterval == Value) return;
  FUpdateInterval = Value;
  FFadeTimer->SetInterval(static_cast<std::uint32_t>(Value));
  Invalidate();
}

void TLuFadeImg::SetTransparent(bool Value) {
  FTransparent = Value;
  FFrameBmp->SetTransparent(Value);
  FFromBmp->SetTransparent(Value);
  FToBmp->SetTransparent(Value);
  Invalidate();
}

TBitmap* TLuFadeImg::GetImgFrom() {
  if (FTransparent) FFromBmp->SetTransparent(true);
  return FFromBmp.get();
}

TBitmap* TLuFadeImg::GetImgTo() {
  if (FTransparent) FToBmp->SetTransparent(true);
  return FToBmp.get();
}

void TLuFadeImg::AssignPicture(TBitmap& Bitmap, const TPicture* Value) {
  const TGraphic* graphic = Value != nullptr ? Value->Graphic() : nullptr;
  Bitmap.Assign(graphic);
  if (Bitmap.Empty()) return;
  Bitmap.SetSize(Value->Width(), Value->Height());
  SetProperties(Bitmap);
  FFadeStep = 1;
  Invalidate();
}

void TLuFadeImg::SetImgFrom(const TPicture* Value) { AssignPicture(*FFromBmp, Value); }

void TLuFadeImg::SetImgTo(const TPicture* Value) { AssignPicture(*FToBmp, Value); }

void TLuFadeImg::SetProperties(TBitmap& Bitmap) {
  if (FTransparent) Bitmap.SetTransparent(true);
  SetWidth(Bitmap.Width());
  SetHeight(Bitmap.Height());
  FFrameBmp->SetSize(Width(), Height());
  FFrameBmp->SetPixelFormat(pf24bit);
  Bitmap.SetPixelFormat(pf24bit);
  Bitmap.SetHandleType(bmDIB);
}

void TLuFadeImg::CalcDirection() {
  fade_sequence::CalcDirection(FDirection, FFadeStep, FStates, FAutoReverse, FFade);
}

void TLuFadeImg::DoFade() { ComposeStep(nullptr); }

bool TLuFadeImg::ComposeStep(TCanvas* Shown) {
  if (FFromBmp->Empty()) return false;
  if (FToBmp->Empty()) FToBmp->Assign(FFromBmp.get());
  if (!FFade) return false;
  const std::int32_t k = fade_sequence::Advance(FFadeStep, FDirection, FStates, FLoop, FAutoReverse, FFade,
                                                [this] { SetFadeStart(false); });
  if (k == 0) return false;
  TBitmap& frame = *FFrameBmp;
  if (Shown == nullptr) {
    ComposeFadeFrame(frame, *FFromBmp, *FToBmp, FFadeFx, FDirection, k, FStates);
    return false;
  }
  // Bands of about 512 KB: a band just composed is copied on while the cache still holds it, instead
  // of the whole frame being read back from memory for the copy (at 1920x1080 a little faster than
  // bands of 256 KB).
  constexpr std::int32_t kBandBytes = 512 * 1024;
  const std::int32_t band = std::max(1, kBandBytes / std::max(frame.Stride(), 1));
  TCanvas& source = *frame.Canvas();
  for (std::int32_t y = 0; y < frame.Height(); y += band) {
    const std::int32_t rows = std::min(band, frame.Height() - y);
    ComposeFadeFrameRows(frame, *FFromBmp, *FToBmp, FFadeFx, FDirection, k, FStates, y, rows);
    const TRect part = Rect(0, y, frame.Width(), y + rows);
    Shown->CopyRect(part, &source, part);
  }
  return true;
}

void TLuFadeImg::TimerHandler(TObject*) {
  if (FUpdateAuto) Invalidate();
}

void TLuFadeImg::PicChanged(TObject*) { Invalidate(); }

void TLuFadeImg::Paint() {
  if (!Visible()) return;
  if (Designing() && FFromBmp->Empty() && FToBmp->Empty()) {
    Canvas()->Pen()->SetStyle(psDash);
    Canvas()->Brush()->SetStyle(bsClear);
    Canvas()->Rectangle(0, 0, Width(), Height());
    return;
  }
  // Judged on the size the paint was asked for, before LockSize may change it.
  const bool wholeControl = PaintReachesWholeControl(*this);
  if (FFrameBmp->Empty()) FFrameBmp->Assign(FDirection == edForward ? FFromBmp.get() : FToBmp.get());
  if (FLockSize) {
    const TBitmap* lead = !FFromBmp->Empty() ? FFromBmp.get() : (!FToBmp->Empty() ? FToBmp.get() : nullptr);
    if (lead != nullptr) {
      SetWidth(lead->Width());
      SetHeight(lead->Height());
    }
  }
  if (FFromBmp->PixelFormat() != pf24bit) FFromBmp->SetPixelFormat(pf24bit);
  if (FToBmp->PixelFormat() != pf24bit) FToBmp->SetPixelFormat(pf24bit);
  // Drawing the frame is a plain copy of it when it is not keyed and the canvas copies: it can
  // then go on to the canvas band by band as it is composed, the same bytes as drawn whole.
  const bool plainCopy = !FFrameBmp->Transparent() && Canvas()->CopyMode() == SRCCOPY && BandedDrawingAllowed();
  bool drawn = false;
  // A paint that reaches only part of the control composes no step (see PaintReachesWholeControl).
  if (FFade && !wholeControl)
    Invalidate();
  else
    drawn = ComposeStep(plainCopy ? Canvas() : nullptr);
  if (!drawn) Canvas()->Draw(0, 0, FFrameBmp.get());
}

// Paint draws the frame at (0, 0), composing a step into it first or not; a step keeps the
// frame's size and flags. The frame covers the control when it is exactly the control's size, is
// drawn as a plain copy and LockSize will not resize the control to another picture on the way.
bool TLuFadeImg::PaintCoversClient() {
  if (!Visible() || Designing() || FTransparent) return false;
  const TBitmap& frame = *FFrameBmp;
  if (frame.Empty() || frame.Transparent() || frame.Width() != Width() || frame.Height() != Height()) return false;
  if (FLockSize) {
    const TBitmap& lead = !FFromBmp->Empty() ? *FFromBmp : *FToBmp;
    if (!lead.Empty() && (lead.Width() != Width() || lead.Height() != Height())) return false;
  }
  return Canvas()->CopyMode() == SRCCOPY;
}

namespace {

// Form files hold ImgFrom and ImgTo in the bitmap's own data format, and reading one loads the
// control's bitmap in place (as reading through the property's object does), keeping its
// transparency flag and its 24-bit, device-independent form: a form restores the picture it saved
// without the resizing that SetImgFrom does, since the stored Width and Height already say the size.
void LoadPictureInPlace(TBitmap& Bitmap, const TGraphic* Graphic) {
  const bool transparent = Bitmap.Transparent();
  Bitmap.Assign(Graphic);
  Bitmap.SetTransparent(transparent);
  Bitmap.SetPixelFormat(pf24bit);
  Bitmap.SetHandleType(bmDIB);
}

}  // namespace

const TClassInfo TLuFadeImgInfo =
    ClassInfo<TLuFadeImg>("TLuFadeImg", &TCustomControlInfo)
        .Republish("OnMouseEnter")
        .Republish("OnMouseLeave")
        .Republish("OnMouseDown")
        .Republish("OnMouseUp")
        .Republish("Visible")
        .Republish("Align")
        .Republish("Anchors")
        .Republish("AutoSize")
        .Bool("Center", &TLuFadeImg::Center, &TLuFadeImg::SetCenter, false)
        .Bool("LockSize", &TLuFadeImg::LockSize, &TLuFadeImg::SetLockSize, true)
        .Bool("Fade", &TLuFadeImg::Fade, &TLuFadeImg::SetFadeStart, false)
        .Enum("FadeFx", &TLuFadeImg::FadeFx, &TLuFadeImg::SetFadeFx, efxfTween)
        .Int("UpdateInterval", &TLuFadeImg::UpdateInterval, &TLuFadeImg::SetUpdateInterval, 40)
        .Bool("Loop", &TLuFadeImg::Loop, &TLuFadeImg::SetLoop, false)
        .Bool("AutoReverse", &TLuFadeImg::AutoReverse, &TLuFadeImg::SetAutoReverse, false)
        .Enum("Direction", &TLuFadeImg::Direction, &TLuFadeImg::SetDirection, edForward)
        .Bool("Transparent", &TLuFadeImg::Transparent, &TLuFadeImg::SetTransparent, false)
        .Int("States", &TLuFadeImg::States, &TLuFadeImg::SetStates, 10)
        .Bool("UpdateAuto", &TLuFadeImg::UpdateAuto, &TLuFadeImg::SetAutoUpdate, false)
        .Bitmap("ImgFrom", &TLuFadeImg::GetImgFrom,
                [](TLuFadeImg& o, const TGraphic* g) { LoadPictureInPlace(*o.GetImgFrom(), g); })
        .CodeSetter(&TLuFadeImg::SetImgFrom)
        .Bitmap("ImgTo", &TLuFadeImg::GetImgTo,
                [](TLuFadeImg& o, const TGraphic* g) { LoadPictureInPlace(*o.GetImgTo(), g); })
        .CodeSetter(&TLuFadeImg::SetImgTo)
        .Operation("DoFade", &TLuFadeImg::DoFade);

namespace LuFadeImg {

void Register() { RegisterComponents("LumiraVCL", {&TLuFadeImgInfo}); }

}  // namespace LuFadeImg

}  // namespace lu
