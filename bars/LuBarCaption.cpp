#include "bars/LuBarCaption.hpp"

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "buttons/LuCaptionText_p.hpp"
#include "platform/core/Rounding.hpp"
#include "platform/graphics/Canvas.hpp"
#include "platform/graphics/CanvasEllipsis.hpp"
#include "platform/text/EndEllipsis.hpp"

namespace lu {

namespace {

constexpr std::array<std::string_view, 3> kAlignmentLiterals = {"taLeftJustify", "taRightJustify", "taCenter"};
constexpr TEnumInfo kAlignmentInfo{"TAlignment", kAlignmentLiterals};

// Captions keep this much of the client width free when they are shortened.
constexpr std::int32_t kEllipsisMargin = 40;
constexpr std::int32_t kLeftJustifyLeft = 2;
constexpr std::int32_t kRightJustifyGap = 3;

std::uint32_t TimerInterval(std::int32_t Ms) { return Ms > 0 ? static_cast<std::uint32_t>(Ms) : 0U; }

}  // namespace

const TEnumInfo& EnumInfoOf(TAlignment) { return kAlignmentInfo; }

std::string FillCaptionTemplate(const std::string& Template, double PercentAt) {
  const std::string number = std::to_string(RoundHalfEven(PercentAt));
  std::string out;
  out.reserve(Template.size());
  std::size_t from = 0;
  for (std::size_t at = Template.find("$p"); at != std::string::npos; at = Template.find("$p", from)) {
    out.append(Template, from, at - from);
    out += number;
    from = at + 2;
  }
  out.append(Template, from, std::string::npos);
  return out;
}

TLuBarCaption::TLuBarCaption(TControl& Bar, TColor TextForeColor, TColor TextBackColor)
    : FBar(Bar), FTextForeColor(TextForeColor), FTextBackColor(TextBackColor) {
  FScrollTimer = std::make_unique<TTimer>(nullptr);
  FScrollTimer->SetEnabled(false);
  FScrollTimer->SetInterval(TimerInterval(FScrollTextInterval));
  FScrollTimer->OnTimer = [this](TObject*) { ScrollTimerHandler(); };
}

TLuBarCaption::~TLuBarCaption() { FScrollTimer.reset(); }

void TLuBarCaption::SetText(const std::string& Value) {
  FText = Value;
  FBar.Repaint();
}

void TLuBarCaption::SetTextAlign(TAlignment Value) {
  FAlignText = Value;
  FBar.Repaint();
}

void TLuBarCaption::SetTextY(std::int32_t Value) {
  if (Value == FTextY) return;
  FTextY = Value;
  FBar.Invalidate();
}

void TLuBarCaption::SetTextEllipse(TLuTextEllipsis Value) {
  if (Value == FTextEllipse) return;
  FTextEllipse = Value;
  FBar.Invalidate();
}

void TLuBarCaption::SetShowText(bool Value) {
  if (Value == FShowText) return;
  FShowText = Value;
  FBar.Repaint();
}

void TLuBarCaption::SetTextForeColor(TColor Value) {
  if (Value == FTextForeColor) return;
  FTextForeColor = Value;
  FBar.Repaint();
}

void TLuBarCaption::SetTextBackColor(TColor Value) {
  if (Value == FTextBackColor) return;
  FTextBackColor = Value;
  FBar.Repaint();
}

void TLuBarCaption::SetScrollText(bool Value) {
  FScrollText = Value;
  FLastCaption.clear();
  FScrollTimer->SetEnabled(Value);
  FBar.Repaint();
}

void TLuBarCaption::SetScrollInterval(std::int32_t Value) {
  if (Value == FScrollTextInterval) return;
  FScrollTextInterval = Value;
  // A negative interval means no ticks rather than a wrapped-around huge one.
  FScrollTimer->SetInterval(TimerInterval(Value));
}

void TLuBarCaption::Shorten(TCanvas& Canvas, std::string& Caption, std::int32_t Limit) const {
  switch (FTextEllipse) {
    case etlNone:
      return;
    case etlEndEllipsis:
      // A bar narrower than the margin has a negative limit; the caption then shrinks to the dots.
      Caption.resize(EndEllipsisKeep(Canvas, Caption, Limit));
      Caption += "...";
      return;
    case etlPathEllipsis: {
      const std::size_t slash = Caption.rfind('\\');
      if (slash == std::string::npos) return;
      // The file part from the last backslash on is kept whole; the folder part loses the
      // characters next to it, which is the end ellipsis of the folder part followed by the file.
      const std::vector<std::int32_t> advances = CharAdvances(Canvas, Caption);
      std::int64_t tailWidth = 0;
      for (std::size_t i = slash; i < advances.size(); ++i) tailWidth += advances[i];
      const std::size_t keep = EndEllipsisKeep(std::span(advances).first(slash), Limit, tailWidth);
      const std::string head = Caption.substr(0, keep);
      const std::string tail = Caption.substr(slash);
      Caption = head + (!head.empty() && head.back() == '\\' ? "..." : "\\...") + tail;
      return;
    }
  }
}

void TLuBarCaption::PaintText(TBitmap& Bitmap, const TFont& Font, const TLuBarCaptionFrame& Frame) {
  if (!FShowText) return;
  TCanvas& canvas = *Bitmap.Canvas();
  canvas.SetFont(&Font);
  std::string caption = FillCaptionTemplate(FText, Frame.PercentAt);
  // TextY may be anything a form file holds; the caption then lies outside the bar.
  // One measurement gives both sizes (a caption is measured on every paint).
  const TSize extent = canvas.TextExtent(caption);
  const std::int32_t y = SaturateToInt32(std::int64_t{Frame.Height} / 2 - extent.cy / 2 - 1 + FTextY);
  FCaptionWidth = extent.cx;
  // The layout follows every paint, so the ellipsis and the alignment always belong to the
  // percentage being shown and the current size, not to the text of an earlier paint.
  const std::int32_t limit = Frame.ClientWidth - kEllipsisMargin;
  if (FCaptionWidth > limit && FTextEllipse != etlNone) {
    Shorten(canvas, caption, limit);
    FCaptionWidth = canvas.TextWidth(caption);
  }
  if (!FScrollText) {
    switch (FAlignText) {
      case taLeftJustify:
        FCaptionLeft = kLeftJustifyLeft;
        break;
      case taCenter:
        FCaptionLeft = SaturateToInt32((std::int64_t{Frame.ClientWidth} - FCaptionWidth) / 2);
        break;
      case taRightJustify:
        FCaptionLeft = SaturateToInt32(std::int64_t{Frame.ClientWidth} - FCaptionWidth - kRightJustifyGap);
        break;
    }
  }
  FLastCaption = FText;
  FDrawnCaption = caption;
  canvas.Brush()->SetStyle(bsClear);
  canvas.Font()->SetColor(FTextForeColor);
  caption_text::DrawClipped(canvas, FCaptionLeft, y, &Frame.FilledRect, caption, FTextForeColor);
  canvas.Font()->SetColor(FTextBackColor);
  caption_text::DrawClipped(canvas, FCaptionLeft, y, &Frame.UnfilledRect, caption, FTextBackColor);
}

void TLuBarCaption::ScrollTimerHandler() {
  FScrollTimer->SetEnabled(false);
  if (FCaptionLeft < -FCaptionWidth) FCaptionLeft = FBar.ClientWidth();
  if (FScrollText && FScrollGate) {
    --FCaptionLeft;
    FBar.Repaint();
  }
  FScrollTimer->SetEnabled(true);
}

}  // namespace lu
