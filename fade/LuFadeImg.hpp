#pragma once
// TLuFadeImg: a picture control that shows a transition between ImgFrom and ImgTo, composed
// step by step with one of the eleven effects. Every paint of the whole control advances the fade
// by one step while Fade is on and then copies the frame to the canvas; the timer only repaints
// (while UpdateAuto is on), so it sets the pace and any other repaint advances the fade as well.
#include <cstdint>
#include <memory>

#include "platform/graphics/Bitmap.hpp"
#include "platform/graphics/Picture.hpp"
#include "platform/runtime/Controls.hpp"
#include "platform/runtime/Timer.hpp"
#include "types/LuTypes.hpp"

namespace lu {

class TClassInfo;

class TLuFadeImg : public TCustomControl {
 public:
  explicit TLuFadeImg(TComponent* AOwner);
  ~TLuFadeImg() override;
  std::string ClassName() const override { return "TLuFadeImg"; }

  // Published properties.
  bool Center() const { return FCenter; }
  // Stored and streamed only: Center changes neither painting nor layout.
  void SetCenter(bool Value);
  bool LockSize() const { return FLockSize; }
  void SetLockSize(bool Value) { FLockSize = Value; }
  bool Fade() const { return FFade; }
  void SetFadeStart(bool Value);
  TLuFadeFx FadeFx() const { return FFadeFx; }
  void SetFadeFx(TLuFadeFx Value);
  std::int32_t UpdateInterval() const { return FUpdateInterval; }
  void SetUpdateInterval(std::int32_t Value);
  bool Loop() const { return FLoop; }
  void SetLoop(bool Value);
  bool AutoReverse() const { return FAutoReverse; }
  void SetAutoReverse(bool Value);
  TLuDirection Direction() const { return FDirection; }
  void SetDirection(TLuDirection Value);
  bool Transparent() const { return FTransparent; }
  // Stores without comparing, flags the three bitmaps and repaints.
  void SetTransparent(bool Value);
  std::int32_t States() const { return FStates; }
  // Stores only: no check, no repaint.
  void SetStates(std::int32_t Value) { FStates = Value; }
  bool UpdateAuto() const { return FUpdateAuto; }
  void SetAutoUpdate(bool Value);
  // The pictures read back as the control's own bitmaps, so changes made through them show at
  // the next paint. Setting one copies the picture's graphic (converted to a bitmap).
  TBitmap* GetImgFrom();
  void SetImgFrom(const TPicture* Value);
  TBitmap* GetImgTo();
  void SetImgTo(const TPicture* Value);

  // Advances the fade by one step and composes the frame for it.
  void DoFade();
  // The auto-reverse rule on the current counter.
  void CalcDirection();

 protected:
  void CreateParams(TCreateParams& Params) override;
  void Paint() override;
  void WMEraseBkgnd(TMessage& Message) override;
  bool PaintCoversClient() override;

 private:
  void TimerHandler(TObject* Sender);
  void PicChanged(TObject* Sender);
  void SetProperties(TBitmap& Bitmap);
  void AssignPicture(TBitmap& Bitmap, const TPicture* Value);
  // DoFade; with Shown, the frame also goes onto Shown at (0, 0) as a plain copy while it is
  // composed. True when it went there (a step was composed).
  bool ComposeStep(TCanvas* Shown);

  std::unique_ptr<TBitmap> FFrameBmp;
  std::unique_ptr<TBitmap> FFromBmp;
  std::unique_ptr<TBitmap> FToBmp;
  bool FFade = false;
  bool FUpdateAuto = false;
  bool FTransparent = false;
  bool FLockSize = true;
  bool FLoop = false;
  bool FAutoReverse = false;
  bool FCenter = false;
  std::int32_t FStates = 10;
  std::int32_t FUpdateInterval = 40;
  std::int32_t FFadeStep = 1;
  std::unique_ptr<TTimer> FFadeTimer;
  TLuDirection FDirection = edForward;
  TLuFadeFx FFadeFx = efxfTween;
};

extern const TClassInfo TLuFadeImgInfo;

namespace LuFadeImg {
// Places TLuFadeImg on the "LumiraVCL" palette page.
void Register();
}  // namespace LuFadeImg

}  // namespace lu
