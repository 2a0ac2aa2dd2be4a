#include "buttons/LuLabel.hpp"

#include <algorithm>
#include <limits>
#include <utility>

#include "buttons/LuCaptionText_p.hpp"
#include "platform/gdi/TextOutput.hpp"
#include "platform/graphics/CanvasEllipsis.hpp"
#include "platform/streaming/ClassInfo.hpp"
#include "platform/streaming/Palette.hpp"
#include "platform/streaming/RuntimeMetadata.hpp"

namespace lu {

namespace {

constexpr const char* kEllipsis = "...";

}  // namespace

TLuLabel::TLuLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
  // The label paints only its glyphs, yet claims its whole area: nothing is cleared under it.
  SetControlStyle(ControlStyle() + csOpaque);
  // The control canvas already uses its change notification to bring drawing done outside a
  // paint to the screen; the label keeps that and repaints itself after it.
  TCanvas* canvas = Canvas();
  canvas->OnChange = [this, present = std::move(canvas->OnChange)](TObject* Sender) {
    if (present) present(Sender);
    TextCanvasChanged(Sender);
  };
  FTextEllipse = etlNone;
  FColor1 = clBlack;
  FColor2 = clRed;
  FText1 = "Lu";
  FText2 = "Label";
  SetBounds(Left(), Top(), 40, 13);
}

TLuLabel::~TLuLabel() = default;

void TLuLabel::SetTextEllipse(TLuTextEllipsis Value) {
  if (FTextEllipse == Value) return;
  FTextEllipse = Value;
  Invalidate();
}

void TLuLabel::SetColor1(TColor Value) {
  if (FColor1 == Value) return;
  FColor1 = Value;
  Invalidate();
}

void TLuLabel::SetColor2(TColor Value) {
  if (FColor2 == Value) return;
  FColor2 = Value;
  Invalidate();
}

void TLuLabel::SetText1(const std::string& Value) {
  if (FText1 == Value) return;
  FText1 = Value;
  Invalidate();
}

void TLuLabel::SetText2(const std::string& Value) {
  if (FText2 == Value) return;
  FText2 = Value;
  Invalidate();
}

void TLuLabel::TextCanvasChanged(TObject*) { Invalidate(); }

void TLuLabel::Paint() { PaintIt(); }

void TLuLabel::PaintIt() {
  if (Visible()) DrawText(0);
}

void TLuLabel::DrawText(std::int32_t X) {
  TCanvas* canvas = Canvas();
  SetBkMode(canvas->Handle(), TRANSPARENT);
  canvas->SetFont(Font());
  canvas->Font()->SetColor(FColor1);
  std::string s1 = FText1;
  std::string s2 = FText2;
  std::int32_t w1 = canvas->TextWidth(FText1);
  bool s1Shortened = false;
  if (FTextEllipse == etlEndEllipsis && canvas->TextWidth(s1 + s2) > Width()) {
    // A label far to the negative side would wrap the room around; no text fits there anyway.
    const auto room = static_cast<std::int32_t>(std::max<std::int64_t>(
        std::int64_t{Width()} - canvas->TextWidth(kEllipsis), std::numeric_limits<std::int32_t>::min()));
    // Characters go from the end of the pair, the second text first. Once both texts are gone
    // there is nothing left to take: a label narrower than the ellipsis shows the ellipsis alone,
    // cut by its bounds.
    const std::size_t keep = EndEllipsisKeep(*canvas, s1 + s2, room);
    if (keep < s1.size()) {
      s1.resize(keep);
      s2.clear();
      s1Shortened = true;
      s1 += kEllipsis;
    } else {
      s2.resize(keep - s1.size());
      s2 += kEllipsis;
    }
    w1 = canvas->TextWidth(s1);
  }
  const TRect clip1{X, 0, X + w1, Height()};
  caption_text::DrawClipped(*canvas, X, 0, &clip1, s1, FColor1);
  if (s1Shortened) return;
  canvas->Font()->SetColor(FColor2);
  const std::int32_t x2 = X + w1;
  const TRect clip2{x2, 0, x2 + canvas->TextWidth(s2), Height()};
  caption_text::DrawClipped(*canvas, x2, 0, &clip2, s2, FColor2);
}

const TClassInfo TLuLabelInfo =
    ClassInfo<TLuLabel>("TLuLabel", &TGraphicControlInfo)
        .Enum("TextEllipse", &TLuLabel::TextEllipse, &TLuLabel::SetTextEllipse, etlNone)
        .Color("Color1", &TLuLabel::Color1, &TLuLabel::SetColor1, clBlack)
        .Color("Color2", &TLuLabel::Color2, &TLuLabel::SetColor2, clRed)
        .String("Text1", &TLuLabel::Text1, &TLuLabel::SetText1)
        .String("Text2", &TLuLabel::Text2, &TLuLabel::SetText2)
        .Republish("Action")
        .Republish("DragCursor")
        .Republish("DragKind")
        .Republish("DragMode")
        .Republish("ParentShowHint")
        .Republish("Anchors")
        .Republish("PopupMenu")
        .Republish("Visible")
        .Republish("ShowHint")
        .Republish("ParentFont")
        .Republish("Font");

namespace LuLabel {

void Register() { RegisterComponents("LumiraVCL", {&TLuLabelInfo}); }

}  // namespace LuLabel

}  // namespace lu
