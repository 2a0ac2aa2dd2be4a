/*
 * Holds the settings, bitmaps and timer of a fade and turns each DoFade call into one composed
 * frame. Setters store a changed value and invalidate. The timer also just invalidates, so time
 * passes only through repaints whose handler calls DoFade. DoFade lets fade_sequence::Advance move
 * the shared counter FFadeStep, then has ComposeFadeFrame write the returned step into FFrameBmp.
 */
#include "fade/LuFadeImgBase.hpp"

#include "fade/LuFadeFrame.hpp"
#include "fade/LuFadeSequence.hpp"
#include "platform/streaming/ClassInfo.hpp"
#include "platform/streaming/RuntimeMetadata.hpp"

namespace lu {

TLuFadeImgBase::TLuFadeImgBase(TComponent* AOwner) : TCustomControl(AOwner) {
  SetControlStyle(ControlStyle() + csOpaque);
  FFrameBmp = std::make_unique<TBitmap>();
  FFromBmp = std::make_unique<TBitmap>();
  FToBmp = std::make_unique<TBitmap>();
  SetProperties(*FFrameBmp);
  SetProperties(*FFromBmp);
  SetProperties(*FToBmp);
  // Attached after the SetProperties calls above, so preparing the bitmaps does not run PicChanged
  // during construction.
  FFromBmp->OnChange = [this](TObject* Sender) { PicChanged(Sender); };
  FToBmp->OnChange = [this](TObject* Sender) { PicChanged(Sender); };
  FFadeDirection = edForward;
  FFadeLoop = false;
  FFadeAutoReverse = false;
  FTimerRepaint = false;
  SetFadeStart(false);
  FFadeStep = 1;
  FFadeUpdateInterval = 40;
  FFadeStates = 10;
  FFadeTimer = std::make_unique<TTimer>(nullptr);
  FFadeTimer->SetInterval(static_cast<std::uint32_t>(FFadeUpdateInterval));
  FFadeTimer->OnTimer = [this](TObject* Sender) { TimerHandler(Sender); };
  FFadeTimer->SetEnabled(true);
}

TLuFadeImgBase::~TLuFadeImgBase() {
  FFrameBmp.reset();
  FFromBmp.reset();
  FToBmp.reset();
  FFadeTimer.reset();
}

void TLuFadeImgBase::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  Params.ExStyle |= WS_EX_TRANSPARENT;
}

// A result of 1 tells Windows the background is already erased, which avoids a flash of background
// between frames.
void TLuFadeImgBase::WMEraseBkgnd(TMessage& Message) { Message.Result = 1; }

// Setting true during a running fade does not restart it; switch it off and on again to begin at
// step 1.
void TLuFadeImgBase::SetFadeStart(bool Value) {
  if (FFade == Value) return;
  FFade = Value;
  FFadeStep = 1;
  Invalidate();
}

void TLuFadeImgBase::SetLoop(bool Value) {
  if (FFadeLoop == Value) return;
  FFadeLoop = Value;
  FFadeStep = 1;
  Invalidate();
}

void TLuFadeImgBase::SetAutoReverse(bool Value) {
  if (FFadeAutoReverse == Value) return;
  FFadeAutoReverse = Value;
  Invalidate();
}

// The counter is kept, so a running pass goes on from its current step in the new direction.
void TLuFadeImgBase::SetDirection(TLuDirection Value) {
  if (FFadeDirection == Value) return;
  FFadeDirection = Value;
  Invalidate();
}

void TLuFadeImgBase::SetFadeFx(TLuFadeFx Value) {
  if (FFadeFx == Value) return;
  FFadeFx = Value;
  Invalidate();
}

void TLuFadeImgBase::SetUpdateInterval(std::int32_t Value) {
  if (FFadeUpdateInterval == Value) return;
  FFadeUpdateInterval = Value;
  FFadeTimer->SetInterval(static_cast<std::uint32_t>(Value));
  Invalidate();
}

// FFadeStep is not changed, so while the conditions hold each call turns the direction again: with
// FadeStates lowered to 4 at step 6, two calls cancel out.
void TLuFadeImgBase::CalcDirection() {
  fade_sequence::CalcDirection(FFadeDirection, FFadeStep, FFadeStates, FFadeAutoReverse, FFade);
}

void TLuFadeImgBase::DoFade() {
  if (FFromBmp->Empty()) return;
  if (FToBmp->Empty()) return;
  if (!FFade) return;
  // With 10 states, nine calls give k = 2 to 10; the tenth reaches 11 and returns 0. Stopping
  // through SetFadeStart resets the counter and requests the repaint in which an heir can see
  // FFade false.
  const std::int32_t k = fade_sequence::Advance(FFadeStep, FFadeDirection, FFadeStates, FFadeLoop,
                                                FFadeAutoReverse, FFade, [this] { SetFadeStart(false); });
  for (TBitmap* b : {FFrameBmp.get(), FFromBmp.get(), FToBmp.get()})
    if (b->PixelFormat() != pf24bit) b->SetPixelFormat(pf24bit);
  // At 0 the frame keeps the last composed step.
  if (k != 0) ComposeFadeFrame(*FFrameBmp, *FFromBmp, *FToBmp, FFadeFx, FFadeDirection, k, FFadeStates);
}

void TLuFadeImgBase::TimerHandler(TObject*) {
  if (FTimerRepaint) Invalidate();
}

void TLuFadeImgBase::PicChanged(TObject*) { Invalidate(); }

// FFrameBmp must exist before this runs, whichever bitmap is passed, because it is resized too.
void TLuFadeImgBase::SetProperties(TBitmap& Bitmap) {
  SetWidth(Bitmap.Width());
  SetHeight(Bitmap.Height());
  FFrameBmp->SetSize(Width(), Height());
  FFrameBmp->SetPixelFormat(pf24bit);
  Bitmap.SetPixelFormat(pf24bit);
  Bitmap.SetHandleType(bmDIB);
}

// An empty frame starts with the picture the fade leaves: From when forward, To when reverse.
void TLuFadeImgBase::Paint() {
  if (Visible() && FFrameBmp->Empty())
    FFrameBmp->Assign(FFadeDirection == edForward ? FFromBmp.get() : FToBmp.get());
  if (FFromBmp->PixelFormat() != pf24bit) FFromBmp->SetPixelFormat(pf24bit);
  if (FToBmp->PixelFormat() != pf24bit) FToBmp->SetPixelFormat(pf24bit);
}

// The last argument of each property repeats the constructor's starting value; change both
// together.
const TClassInfo TLuFadeImgBaseInfo =
    ClassInfo<TLuFadeImgBase>("TLuFadeImgBase", &TCustomControlInfo)
        .Bool("Fade", &TLuFadeImgBase::Fade, &TLuFadeImgBase::SetFadeStart, false)
        .Enum("FadeFx", &TLuFadeImgBase::FadeFx, &TLuFadeImgBase::SetFadeFx, efxfTween)
        .Int("FadeUpdateInterval", &TLuFadeImgBase::FadeUpdateInterval, &TLuFadeImgBase::SetUpdateInterval, 40)
        .Bool("FadeLoop", &TLuFadeImgBase::FadeLoop, &TLuFadeImgBase::SetLoop, false)
        .Bool("FadeAutoReverse", &TLuFadeImgBase::FadeAutoReverse, &TLuFadeImgBase::SetAutoReverse, false)
        .Enum("FadeDirection", &TLuFadeImgBase::FadeDirection, &TLuFadeImgBase::SetDirection, edForward)
        .Int("FadeStates", &TLuFadeImgBase::FadeStates, &TLuFadeImgBase::SetFadeStates, 10)
        .Operation("DoFade", &TLuFadeImgBase::DoFade);

}  // namespace lu
