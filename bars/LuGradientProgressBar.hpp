#pragma once
// TLuGradientProgressBar: a progress bar painted from two colour gradients, a back one across
// the whole control and a front one across the filled part, each from a first to a last colour
// in horizontal or vertical bands. Over them go the two-colour caption and one of the border
// styles; with TrackBarMode the position follows the cursor while the left button is held.
//
// A frame is composed in FCanvasBitmap and reaches the screen in one block copy; the erase
// message draws nothing, so the bar does not flicker.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "bars/LuBarBorder.hpp"
#include "bars/LuBarCaption.hpp"
#include "bars/LuBarValue.hpp"
#include "platform/graphics/Bitmap.hpp"
#include "platform/graphics/Color.hpp"
#include "platform/runtime/Controls.hpp"
#include "types/LuTypes.hpp"

namespace lu {

class TClassInfo;

class TLuGradientProgressBar : public TCustomControl {
 public:
  explicit TLuGradientProgressBar(TComponent* AOwner);
  ~TLuGradientProgressBar() override;
  std::string ClassName() const override { return "TLuGradientProgressBar"; }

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

  // Fills. With Style efDashed the front is drawn as blocks BlockWidth wide, BlockSpacing apart.
  TLuFillStyles Style() const { return FStyle; }
  void SetFillStyle(TLuFillStyles Value);
  std::int32_t BlockWidth() const { return FBlockWidth; }
  void SetBlockWidth(std::int32_t Value);
  std::int32_t BlockSpacing() const { return FBlockSpacing; }
  void SetBlockSpace(std::int32_t Value);
  TLuGradientStyles GradientTypeFront() const { return FGradientTypeFront; }
  void SetFrontGradientStyle(TLuGradientStyles Value);
  TLuGradientStyles GradientTypeBack() const { return FGradientTypeBack; }
  void SetBackGradientStyle(TLuGradientStyles Value);
  std::int32_t GradientSteps() const { return FGradientSteps; }
  void SetGradientSteps(std::int32_t Value);
  TColor BarForeColorFrom() const { return FBarForeColorFrom; }
  void SetBarForeColorFrom(TColor Value);
  TColor BarForeColorTo() const { return FBarForeColorTo; }
  void SetBarForeColorTo(TColor Value);
  TColor BarBackColorFrom() const { return FBarBackColorFrom; }
  void SetBarBackColorFrom(TColor Value);
  TColor BarBackColorTo() const { return FBarBackColorTo; }
  void SetBarBackColorTo(TColor Value);

  // For tests and tools: the frame as the last paint composed it, and the parts of the model
  // painting reads.
  const TBitmap& CanvasBitmap() const { return *FCanvasBitmap; }
  std::int32_t PixelWidth() const { return FValue.PixelWidth(); }
  const TLuBarCaption& Caption() const { return FCaption; }
  TLuBarCaption& Caption() { return FCaption; }
  const TLuBarValue& Value() const { return FValue; }

 protected:
  void Loaded() override;
  void Paint() override;
  void WMSize(TMessage& Message) override;
  void CMEnabledChanged(TMessage& Message) override;
  void WMEraseBkgnd(TMessage& Message) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, std::int32_t X, std::int32_t Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, std::int32_t X, std::int32_t Y) override;
  void CMMouseEnter(TMessage& Message) override;
  void CMMouseLeave(TMessage& Message) override;
  virtual void Change();

 private:
  void PaintIt();
  void PaintFillBack(TBitmap& Gradient);
  void PaintFillFront(TBitmap& Gradient);
  // Copies Part of a gradient drawn in Orientation onto the same place of the frame.
  void CopyGradient(TBitmap& Gradient, TLuGradientStyles Orientation, const TRect& Part);
  // Where the front goes over the back.
  TRect FrontArea() const;
  // Which is 0 for the front gradient, 1 for the back one.
  void PaintGradient(TBitmap& Gradient, int Which, TColor From, TColor To);
  void SizeToClient(TBitmap& Gradient);

  // What a gradient bitmap's pixels follow from. A paint draws the gradient again only when this
  // differs from what its bitmap last received: redrawing the bands is most of a frame's cost.
  struct TGradientKey {
    TLuGradientStyles Orientation;
    std::int32_t Steps, Width, Height, BitmapWidth, BitmapHeight;
    TColor From, To;
    bool operator==(const TGradientKey&) const = default;
  };
  TGradientKey FDrawn[2]{};  // [Which], meaningful only while FDrawnValid[Which]
  bool FDrawnValid[2]{false, false};

  TLuBarValue FValue;
  TLuBarCaption FCaption;
  TLuBarBorder FBorder;
  std::int32_t FBlockWidth = 12;
  std::int32_t FBlockSpacing = 2;
  std::int32_t FGradientSteps = 200;
  TRect FFilledRect{};
  TRect FUnfilledRect{};
  TColor FBarForeColorFrom = clRed;
  TColor FBarForeColorTo = clMaroon;
  TColor FBarBackColorFrom = clSkyBlue;
  TColor FBarBackColorTo = clNavy;
  std::unique_ptr<TBitmap> FCanvasBitmap;
  std::unique_ptr<TBitmap> FGradientBack;
  std::unique_ptr<TBitmap> FGradientFront;
  TLuFillStyles FStyle = efSolid;
  TLuGradientStyles FGradientTypeFront = egHorizontal;
  TLuGradientStyles FGradientTypeBack = egHorizontal;
  TNotifyEvent FOnChange;
};

extern const TClassInfo TLuGradientProgressBarInfo;

namespace LuGradientProgressBar {
// Places TLuGradientProgressBar on the "LumiraVCL" palette page.
void Register();
}  // namespace LuGradientProgressBar

}  // namespace lu
