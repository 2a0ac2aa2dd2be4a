#pragma once
// TLuLabel: a windowless label that paints two texts on one line, Text1 in Color1 followed at
// once by Text2 in Color2, top-aligned, in the control's font and without background. Font.Color
// is never used. With TextEllipse = etlEndEllipsis a pair wider than the control is shortened
// from its end and "..." appended; otherwise text beyond the bounds is cut. The label never
// resizes itself.
#include <cstdint>
#include <string>

#include "platform/graphics/Color.hpp"
#include "platform/runtime/Controls.hpp"
#include "types/LuTypes.hpp"

namespace lu {

class TClassInfo;

class TLuLabel : public TGraphicControl {
 public:
  explicit TLuLabel(TComponent* AOwner);
  ~TLuLabel() override;
  std::string ClassName() const override { return "TLuLabel"; }

  // Published properties; each setter repaints only when the value changes.
  TLuTextEllipsis TextEllipse() const { return FTextEllipse; }
  void SetTextEllipse(TLuTextEllipsis Value);
  TColor Color1() const { return FColor1; }
  void SetColor1(TColor Value);
  TColor Color2() const { return FColor2; }
  void SetColor2(TColor Value);
  const std::string& Text1() const { return FText1; }
  void SetText1(const std::string& Value);
  const std::string& Text2() const { return FText2; }
  void SetText2(const std::string& Value);

 protected:
  void Paint() override;

 private:
  void PaintIt();
  void DrawText(std::int32_t X);
  void TextCanvasChanged(TObject* Sender);

  TLuTextEllipsis FTextEllipse = etlNone;
  TColor FColor1 = clBlack;
  TColor FColor2 = clRed;
  std::string FText1 = "Lu";
  std::string FText2 = "Label";
};

extern const TClassInfo TLuLabelInfo;

namespace LuLabel {
// Places TLuLabel on the "LumiraVCL" palette page.
void Register();
}  // namespace LuLabel

}  // namespace lu
