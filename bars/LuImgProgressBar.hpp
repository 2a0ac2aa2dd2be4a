#pragma once
// TLuImgProgressBar: a progress bar painted from two pictures, a background repeated across the
// whole control and a front repeated across the filled part. The front can be animated column by
// column with five effects, or shown as a marquee block travelling across the bar whatever the
// position; over it go the two-colour caption and one of the border styles, and with
// TrackBarMode the position follows the cursor while the left button is held.
//
// The repeated pictures are kept in client-wide tiles, so a paint is a handful of block copies
// into FCanvasBitmap, which reaches the screen in one copy.
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <utility>

#include "bars/LuBarBorder.hpp"
#include "bars/LuBarCaption.hpp"
#include "bars/LuBarTiles.hpp"
#include "bars/LuBarValue.hpp"
#include "platform/graphics/Bitmap.hpp"
#include "platform/graphics/Color.hpp"
#include "platform/runtime/Controls.hpp"
#include "platform/runtime/Timer.hpp"
#include "types/LuTypes.hpp"

namespace lu {

class TClassInfo;

class TLuImgProgressBar : public TCustomControl {
 public:
  explicit TLuImgProgressBar(TComponent* AOwner);
  ~TLuImgProgressBar() override;
  std::string ClassName() const override { return "TLuImgProgressBar"; }

  // Value model.
  std::int32_t Position() const { return FValue.Position(); }
  void SetPosition(std::int32_t Value) { FValue.SetPosition(Value); }
  bool TrackBarMode() const { return FValue.TrackBarMode(); }
  void SetTrackBarMode(bool Value) { FValue.SetTrackBarMode(Value); }
  std::int32_t Step() const { return FValue.Step(); }
  void SetStepValue(std::int32_t Value) { FValue.SetStepValue(Value); }
  double PercentAt() const { return FValue.PercentAt(); }
  std::int32_t Min() const { return FValue.Min(); }
  void SetMin(std::int32_t Value) { FValue.SetMin(Value); }
  std::int32_t Max() const { return FValue.Max(); }
  void SetMax(std::int32_t Value) { FValue.SetMax(Value); }
  void StepIt() { FValue.StepIt(); }
  void StepBy(std::int32_t Delta) { FValue.StepBy(Delta); }
  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }

  // Caption.
  bool ShowText() const { return FCaption.ShowText(); }
  void SetShowText(bool Value) { FCaption.SetShowText(Value); }
  bool ScrollText() const { return FCaption.ScrollText(); }
  void SetScrollText(bool Value) { FCaption.SetScrollText(Value); }
  std::int32_t ScrollTextInterval() const { return FCaption.ScrollTextInterval(); }
  void SetScrollInterval(std::int32_t Value) { FCaption.SetScrollInterval(Value); }
  TLuTextEllipsis TextEllipse() const { return FCaption.TextEllipse(); }
  void SetTextEllipse(TLuTextEllipsis Value) { FCaption.SetTextEllipse(Value); }
  const std::string& Text() const { return FCaption.Text(); }
  void SetText(const std::string& Value) { FCaption.SetText(Value); }
  TAlignment AlignText() const { return FCaption.AlignText(); }
  void SetTextAlign(TAlignment Value) { FCaption.SetTextAlign(Value); }
  std::int32_t TextY() const { return FCaption.TextY(); }
  void SetTextY(std::int32_t Value) { FCaption.SetTextY(Value); }
  TColor TextForeColor() const { return FCaption.TextForeColor(); }
  void SetTextForeColor(TColor Value) { FCaption.SetTextForeColor(Value); }
  TColor TextBackColor() const { return FCaption.TextBackColor(); }
  void SetTextBackColor(TColor Value) { FCaption.SetTextBackColor(Value); }

  // Border.
  TLuBorders Border() const { return FBorder.Border(); }
  void SetBorderStyle(TLuBorders Value) { FBorder.SetBorderStyle(Value); }
  TColor SingleBorderColor() const { return FBorder.SingleBorderColor(); }
  void SetSingleBorderColor(TColor Value) { FBorder.SetSingleBorderColor(Value); }
  std::int32_t InnerBorderSize() const { return FBorder.InnerBorderSize(); }
  void SetInnerBorderSize(std::int32_t Value) { FBorder.SetInnerBorderSize(Value); }

  // Pictures. Reading one hands out the control's own bitmap and drops its tile, so changes made
  // through it show at the next paint; writing one copies the caller's picture.
  TBitmap* GetProgressPicFront();
  void SetProgressPicFront(const TBitmap* Value);
  TBitmap* GetProgressPicBack();
  void SetProgressPicBack(const TBitmap* Value);
  bool ShowImageFront() const { return FShowImageFront; }
  void SetShowImgFront(bool Value);

  // Animation and marquee.
  bool Animation() const { return FAnimation; }
  void SetAnimation(bool Value);
  std::int32_t AnimationInterval() const { return FAnimationInterval; }
  void SetAnimationInterval(std::int32_t Value);
  bool MarqueeMode() const { return FMarqueeMode; }
  void SetMarqueeMode(bool Value);
  std::int32_t MarqueeInterval() const { return FMarqueeInterval; }
  void SetMarqueeInterval(std::int32_t Value);
  // Animation and caption-scroll ticks take effect only while this is set.
  bool AutoUpdate() const { return FAutoUpdate; }
  void SetAutoUpdate(bool Value);
  TLuDirection AnimateDirection() const { return FAnimateDirection; }
  void SetAnimateDirection(TLuDirection Value);
  TLuAnimateFx AnimateFx() const { return FAnimateFx; }
  void SetAnimateFx(TLuAnimateFx Value);

  // Kept and streamed; the front is drawn whole either way.
  TLuFillStyles Style() const { return FStyle; }
  void SetFillStyle(TLuFillStyles Value);
  std::int32_t BlockWidth() const { return FBlockWidth; }
  void SetBlockWidth(std::int32_t Value);
  std::int32_t BlockSpacing() const { return FBlockSpacing; }
  void SetBlockSpace(std::int32_t Value);

  void AnimationTimerHandler();
  void MarqueeTimerHandler();

  // For tests and tools.
  const TBitmap& CanvasBitmap() const { return *FCanvasBitmap; }
  const TBitmap& TileFront() const { return FPictures.TileFront(); }
  const TBitmap& TileBack() const { return FPictures.TileBack(); }
  std::int32_t PixelWidth() const { return FValue.PixelWidth(); }
  std::int32_t AnimationColumn() const { return FAnimationColumn; }
  std::int32_t MarqueePos() const { return FMarqueePos; }
  TTimer& AnimationTimer() { return *FAnimationTimer; }
  TTimer& MarqueeTimer() { return *FMarqueeTimer; }
  const TLuBarCaption& Caption() const { return FCaption; }
  TLuBarCaption& Caption() { return FCaption; }
  const TLuBarValue& Value() const { return FValue; }

 protected:
  void Loaded() override;
  void Paint() override;
  void CMEnabledChanged(TMessage& Message) override;
  void WMEraseBkgnd(TMessage& Message) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, std::int32_t X, std::int32_t Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, std::int32_t X, std::int32_t Y) override;
  void CMMouseEnter(TMessage& Message) override;
  void CMMouseLeave(TMessage& Message) override;
  virtual void Change();

 private:
  void PaintIt();
  void PaintImageTileFront();
  void PaintAnimation();

  TLuBarValue FValue;
  TLuBarCaption FCaption;
  TLuBarBorder FBorder;
  TLuBarPictures FPictures;
  bool FAnimation = false;
  bool FMarqueeMode = false;
  bool FAutoUpdate = false;
  bool FShowImageFront = false;
  std::int32_t FAnimationColumn = 0;
  std::int32_t FMarqueePos = 0;
  std::int32_t FAnimationInterval = 30;
  std::int32_t FMarqueeInterval = 20;
  std::int32_t FBlockWidth = 30;
  std::int32_t FBlockSpacing = 2;
  TRect FFilledRect{};
  TRect FUnfilledRect{};
  std::unique_ptr<TBitmap> FCanvasBitmap;
  std::unique_ptr<TTimer> FAnimationTimer;
  std::unique_ptr<TTimer> FMarqueeTimer;
  TLuFillStyles FStyle = efSolid;
  TLuDirection FAnimateDirection = edForward;
  TLuAnimateFx FAnimateFx = efxNone;
  TNotifyEvent FOnChange;
  std::minstd_rand FRandom;
};

extern const TClassInfo TLuImgProgressBarInfo;

namespace LuImgProgressBar {
// Places TLuImgProgressBar on the "LumiraVCL" palette page.
void Register();
}  // namespace LuImgProgressBar

}  // namespace lu
