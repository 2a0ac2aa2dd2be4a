#pragma once
// TLuImgTrackBar: a slider painted from two pictures, a background repeated across the control
// and a front repeated across the part up to the position, which follows the cursor while the
// left button is held. The front can be animated column by column and tiled along either side
// (Arrangement); one of the border styles goes over it.
//
// The repeated pictures are kept in tiles, so a paint is a few block copies into FCanvasBitmap,
// which reaches the screen in one copy.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "bars/LuBarBorder.hpp"
#include "bars/LuBarTiles.hpp"
#include "bars/LuBarValue.hpp"
#include "platform/graphics/Bitmap.hpp"
#include "platform/graphics/Color.hpp"
#include "platform/runtime/Controls.hpp"
#include "platform/runtime/Timer.hpp"
#include "types/LuTypes.hpp"

namespace lu {

class TClassInfo;

class TLuImgTrackBar : public TCustomControl {
 public:
  explicit TLuImgTrackBar(TComponent* AOwner);
  ~TLuImgTrackBar() override;
  std::string ClassName() const override { return "TLuImgTrackBar"; }

  // Value model; dragging is always on.
  std::int32_t Position() const { return FValue.Position(); }
  void SetPosition(std::int32_t Value) { FValue.SetPosition(Value); }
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

  // Border.
  TLuBorders Border() const { return FBorder.Border(); }
  void SetBorderStyle(TLuBorders Value) { FBorder.SetBorderStyle(Value); }
  TColor SingleBorderColor() const { return FBorder.SingleBorderColor(); }
  void SetSingleBorderColor(TColor Value) { FBorder.SetSingleBorderColor(Value); }
  std::int32_t InnerBorderSize() const { return FBorder.InnerBorderSize(); }
  void SetInnerBorderSize(std::int32_t Value) { FBorder.SetInnerBorderSize(Value); }

  // Pictures, as on the image progress bar.
  TBitmap* GetProgressPicFront() { return FPictures.ReadFront(); }
  void SetProgressPicFront(const TBitmap* Value);
  TBitmap* GetProgressPicBack() { return FPictures.ReadBack(); }
  void SetProgressPicBack(const TBitmap* Value) { FPictures.AssignBack(Value); }
  bool ShowImageFront() const { return FShowImageFront; }
  void SetShowImgFront(bool Value);

  // Animation.
  bool Animation() const { return FAnimation; }
  void SetAnimation(bool Value);
  std::int32_t AnimationInterval() const { return FAnimationInterval; }
  void SetAnimationInterval(std::int32_t Value);
  bool AutoUpdate() const { return FAutoUpdate; }
  void SetAutoUpdate(bool Value) { FAutoUpdate = Value; }
  TLuDirection AnimateDirection() const { return FAnimateDirection; }
  void SetAnimateDirection(TLuDirection Value) { FAnimateDirection = Value; }

  // Which way the front picture repeats; changing it turns the control on its side.
  TLuArrangement Arrangement() const { return FArrangement; }
  void SetArrangement(TLuArrangement Value);

  void AnimationTimerHandler();

  // For tests and tools.
  const TBitmap& CanvasBitmap() const { return *FCanvasBitmap; }
  const TBitmap& TileFront() const { return FPictures.TileFront(); }
  std::int32_t PixelWidth() const { return FValue.PixelWidth(); }
  std::int32_t AnimationColumn() const { return FAnimationColumn; }
  TTimer& AnimationTimer() { return *FAnimationTimer; }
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
  TLuBarBorder FBorder;
  TLuBarPictures FPictures;
  bool FAnimation = false;
  bool FAutoUpdate = false;
  bool FShowImageFront = false;
  std::int32_t FAnimationColumn = 0;
  std::int32_t FAnimationInterval = 30;
  TRect FFilledRect{};
  TRect FUnfilledRect{};
  std::unique_ptr<TBitmap> FCanvasBitmap;
  std::unique_ptr<TTimer> FAnimationTimer;
  TLuArrangement FArrangement = eaHorizontal;
  TLuDirection FAnimateDirection = edForward;
  TNotifyEvent FOnChange;
};

extern const TClassInfo TLuImgTrackBarInfo;

namespace LuImgTrackBar {
// Places TLuImgTrackBar on the "LumiraVCL" palette page.
void Register();
}  // namespace LuImgTrackBar

}  // namespace lu
