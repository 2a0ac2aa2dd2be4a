#pragma once
// TLuFadeImgBase: the base of the controls that fade between their state pictures. It owns the
// frame, the source and the target of a fade and a timer, publishes the settings of a fade and
// runs its sequence in DoFade; it decides nothing about which pictures fade or when, and draws
// nothing. Heirs fill FFromBmp and FToBmp, switch the fade on, call DoFade from their own Paint
// while FFade is set and the paint reaches the whole control (fade/LuPaintReach.hpp; setting
// FTimerRepaint so the timer keeps repainting), put the final picture into FFrameBmp when FFade
// has gone false, and draw FFrameBmp at (0, 0).
#include <cstdint>
#include <memory>

#include "platform/graphics/Bitmap.hpp"
#include "platform/runtime/Controls.hpp"
#include "platform/runtime/Timer.hpp"
#include "types/LuTypes.hpp"

namespace lu {

class TClassInfo;

class TLuFadeImgBase : public TCustomControl {
 public:
  explicit TLuFadeImgBase(TComponent* AOwner);
  ~TLuFadeImgBase() override;
  std::string ClassName() const override { return "TLuFadeImgBase"; }

  // Published properties.
  bool Fade() const { return FFade; }
  void SetFadeStart(bool Value);
  TLuFadeFx FadeFx() const { return FFadeFx; }
  void SetFadeFx(TLuFadeFx Value);
  std::int32_t FadeUpdateInterval() const { return FFadeUpdateInterval; }
  void SetUpdateInterval(std::int32_t Value);
  bool FadeLoop() const { return FFadeLoop; }
  void SetLoop(bool Value);
  bool FadeAutoReverse() const { return FFadeAutoReverse; }
  void SetAutoReverse(bool Value);
  TLuDirection FadeDirection() const { return FFadeDirection; }
  void SetDirection(TLuDirection Value);
  std::int32_t FadeStates() const { return FFadeStates; }
  // Stores only: no check, no repaint.
  void SetFadeStates(std::int32_t Value) { FFadeStates = Value; }

  // Advances the fade by one step and composes the frame for it. Does nothing while either
  // picture is empty or the fade is off.
  void DoFade();
  // The auto-reverse rule on the current counter.
  void CalcDirection();

 protected:
  void CreateParams(TCreateParams& Params) override;
  void Paint() override;
  void WMEraseBkgnd(TMessage& Message) override;

  void TimerHandler(TObject* Sender);
  void PicChanged(TObject* Sender);
  // Sizes the control to Bitmap and the frame to the control, and makes both 24-bit (Bitmap
  // also device-independent).
  void SetProperties(TBitmap& Bitmap);

  std::unique_ptr<TBitmap> FFrameBmp;
  std::unique_ptr<TBitmap> FFromBmp;
  std::unique_ptr<TBitmap> FToBmp;
  bool FTimerRepaint = false;
  std::int32_t FFadeStep = 1;
  bool FFade = false;
  bool FFadeLoop = false;
  bool FFadeAutoReverse = false;
  std::int32_t FFadeStates = 10;
  std::int32_t FFadeUpdateInterval = 40;
  std::unique_ptr<TTimer> FFadeTimer;
  TLuDirection FFadeDirection = edForward;
  TLuFadeFx FFadeFx = efxfTween;
};

// The published-property table of TLuFadeImgBase, the parent of its heirs' tables. The class is
// abstract for streaming purposes: it is never registered, so no form creates one.
extern const TClassInfo TLuFadeImgBaseInfo;

}  // namespace lu
