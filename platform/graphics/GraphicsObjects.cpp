/*
 * Holds the property changes of pens, brushes and fonts. The setters here store a value and call
 * Changed only when something really differs, whereas a successful Assign copies all the
 * properties and calls Changed once, even if they were equal. OnChange itself is not copied, so
 * each object keeps its own listener.
 */
#include <cstdlib>
#include <typeinfo>

#include "platform/graphics/Brush.hpp"
#include "platform/graphics/Font.hpp"
#include "platform/graphics/Pen.hpp"

namespace lu {
namespace {

// a * b / c rounded half away from zero, in 64 bits.
std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c) {
  std::int64_t p = std::int64_t(a) * b;
  // Adding half the divisor before dividing does the rounding, doubled to stay in whole numbers;
  // the sign is put back afterwards.
  std::int64_t q = (std::llabs(p) * 2 + std::llabs(c)) / (std::int64_t(std::llabs(c)) * 2);
  return static_cast<std::int32_t>(((p < 0) != (c < 0)) ? -q : q);
}

}  // namespace

void TPen::Assign(const TPersistent* Source) {
  if (auto* p = dynamic_cast<const TPen*>(Source)) {
    FColor = p->FColor;
    FStyle = p->FStyle;
    FWidth = p->FWidth;
    FMode = p->FMode;
    Changed();
    return;
  }
  // Any other source, nullptr included, is left to the base class.
  TGraphicsObject::Assign(Source);
}

void TBrush::Assign(const TPersistent* Source) {
  if (auto* b = dynamic_cast<const TBrush*>(Source)) {
    FColor = b->FColor;
    FStyle = b->FStyle;
    Changed();
    return;
  }
  TGraphicsObject::Assign(Source);
}

void TBrush::SetColor(TColor v) {
  // Setting a colour on a clear brush also makes it solid, so the same colour is still a change
  // there.
  if (FColor == v && FStyle != bsClear) return;
  FColor = v;
  if (FStyle == bsClear) FStyle = bsSolid;
  Changed();
}

void TBrush::SetStyle(TBrushStyle v) {
  if (FStyle == v) return;
  FStyle = v;
  Changed();
}

void TFont::Assign(const TPersistent* Source) {
  // Mostly a plain TFont (a control's font handed to its canvas on every paint): that is told by
  // the type alone, without the cast's walk over the class hierarchy.
  const TFont* f = Source != nullptr && typeid(*Source) == typeid(TFont) ? static_cast<const TFont*>(Source)
                                                                          : dynamic_cast<const TFont*>(Source);
  if (f != nullptr) {
    FName = f->FName;
    FHeight = f->FHeight;
    FColor = f->FColor;
    FStyle = f->FStyle;
    FCharset = f->FCharset;
    FPitch = f->FPitch;
    Changed();
    return;
  }
  TGraphicsObject::Assign(Source);
}

void TFont::SetName(const std::string& v) {
  // An empty name is ignored and the old face stays.
  if (v.empty() || FName == v) return;
  FName = v;
  Changed();
}

void TFont::SetHeight(std::int32_t v) {
  if (FHeight == v) return;
  FHeight = v;
  Changed();
}

// Height -11 gives 8.25, hence size 8; a positive height gives a negative size.
std::int32_t TFont::Size() const { return -MulDiv(FHeight, 72, kScreenPixelsPerInch); }

// Size 8 gives 8 * 96 / 72 = 10.67, hence height -11.
void TFont::SetSize(std::int32_t v) { SetHeight(-MulDiv(v, kScreenPixelsPerInch, 72)); }

void TFont::SetColor(TColor v) {
  if (FColor == v) return;
  FColor = v;
  Changed();
}

void TFont::SetStyle(TFontStyles v) {
  if (FStyle == v) return;
  FStyle = v;
  Changed();
}

void TFont::SetCharset(TFontCharset v) {
  if (FCharset == v) return;
  FCharset = v;
  Changed();
}

void TFont::SetPitch(TFontPitch v) {
  if (FPitch == v) return;
  FPitch = v;
  Changed();
}

bool TFont::SameFace(const TFont& o) const {
  return FName == o.FName && FHeight == o.FHeight && FStyle == o.FStyle && FCharset == o.FCharset &&
         FPitch == o.FPitch;
}

}  // namespace lu
