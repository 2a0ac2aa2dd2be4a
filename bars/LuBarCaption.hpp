#pragma once
// The one-line caption of the progress bars: a template in which "$p" stands for the percentage
// done, shortened with an ellipsis when it does not fit, aligned or scrolled, and drawn in two
// colours split at the fill's edge (one text position, two clip rectangles). Each progress bar
// owns a TLuBarCaption for its text properties and calls PaintText on its off-screen frame.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/EnumInfo.hpp"
#include "platform/core/Types.hpp"
#include "platform/graphics/Bitmap.hpp"
#include "platform/graphics/Color.hpp"
#include "platform/graphics/Font.hpp"
#include "platform/runtime/Controls.hpp"
#include "platform/runtime/Timer.hpp"
#include "types/LuTypes.hpp"

namespace lu {

// Horizontal placement of a caption.
enum TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };
const TEnumInfo& EnumInfoOf(TAlignment);

// What the bar's paint hands to the caption: the percentage and the two clip rectangles it
// computed, and the control's measures.
struct TLuBarCaptionFrame {
  double PercentAt = 0.0;
  TRect FilledRect{};
  TRect UnfilledRect{};
  std::int32_t ClientWidth = 0;
  std::int32_t Height = 0;
};

class TLuBarCaption {
 public:
  // The bars differ in their initial text colours.
  TLuBarCaption(TControl& Bar, TColor TextForeColor, TColor TextBackColor);
  ~TLuBarCaption();
  TLuBarCaption(const TLuBarCaption&) = delete;
  TLuBarCaption& operator=(const TLuBarCaption&) = delete;

  bool ShowText() const { return FShowText; }
  bool ScrollText() const { return FScrollText; }
  std::int32_t ScrollTextInterval() const { return FScrollTextInterval; }
  TLuTextEllipsis TextEllipse() const { return FTextEllipse; }
  const std::string& Text() const { return FText; }
  TAlignment AlignText() const { return FAlignText; }
  std::int32_t TextY() const { return FTextY; }
  TColor TextForeColor() const { return FTextForeColor; }
  TColor TextBackColor() const { return FTextBackColor; }
  // The switch that lets a scroll tick move the caption.
  bool ScrollGate() const { return FScrollGate; }
  void SetScrollGate(bool Value) { FScrollGate = Value; }

  std::int32_t CaptionLeft() const { return FCaptionLeft; }
  std::int32_t CaptionWidth() const { return FCaptionWidth; }
  const std::string& LastCaption() const { return FLastCaption; }
  // The string the last paint drew (the template filled in and shortened).
  const std::string& DrawnCaption() const { return FDrawnCaption; }
  TTimer& ScrollTimer() { return *FScrollTimer; }
  // A resized frame holds no caption any more: the next paint lays it out again.
  void ForgetLayout() { FLastCaption.clear(); }

  void SetText(const std::string& Value);
  void SetTextAlign(TAlignment Value);
  void SetTextY(std::int32_t Value);
  void SetTextForeColor(TColor Value);
  void SetTextBackColor(TColor Value);
  void SetTextEllipse(TLuTextEllipsis Value);
  void SetShowText(bool Value);
  void SetScrollText(bool Value);
  void SetScrollInterval(std::int32_t Value);

  void PaintText(TBitmap& Bitmap, const TFont& Font, const TLuBarCaptionFrame& Frame);
  void ScrollTimerHandler();

 private:
  void Shorten(TCanvas& Canvas, std::string& Caption, std::int32_t Limit) const;

  TControl& FBar;
  bool FScrollText = false;
  bool FScrollGate = false;
  bool FShowText = true;
  std::int32_t FCaptionLeft = 0;
  std::int32_t FCaptionWidth = 0;
  std::int32_t FTextY = 0;
  std::int32_t FScrollTextInterval = 30;
  std::string FLastCaption;
  std::string FDrawnCaption;
  std::string FText = "$p%";
  TColor FTextForeColor;
  TColor FTextBackColor;
  std::unique_ptr<TTimer> FScrollTimer;
  TAlignment FAlignText = taCenter;
  TLuTextEllipsis FTextEllipse = etlNone;
};

// The template with every "$p" replaced by the percentage rounded to an integer.
std::string FillCaptionTemplate(const std::string& Template, double PercentAt);

}  // namespace lu
