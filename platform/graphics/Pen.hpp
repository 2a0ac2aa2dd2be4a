/*
 * Describes how lines are drawn: colour, style, width and mode. The setters share one template
 * that stores a value and reports it through Changed only if it differs, so repeated settings
 * cause no notice.
 */
#pragma once
#include <cstdint>

#include "platform/graphics/Color.hpp"
#include "platform/graphics/GraphicsObject.hpp"

namespace lu {

enum TPenStyle : std::uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum TPenMode : std::uint8_t { pmCopy, pmNot, pmXor, pmMask, pmMerge };

class TPen : public TGraphicsObject {
 public:
  std::string ClassName() const override { return "TPen"; }
  void Assign(const TPersistent* Source) override;

  TColor Color() const { return FColor; }
  void SetColor(TColor v) { Set(FColor, v); }
  TPenStyle Style() const { return FStyle; }
  void SetStyle(TPenStyle v) { Set(FStyle, v); }
  std::int32_t Width() const { return FWidth; }
  // Clamped before the comparison: width 0 on a pen of width 1 becomes 1 and reports nothing.
  void SetWidth(std::int32_t v) { Set(FWidth, v < 1 ? 1 : v); }
  TPenMode Mode() const { return FMode; }
  void SetMode(TPenMode v) { Set(FMode, v); }

 private:
  template <typename T>
  void Set(T& field, T v) {
    if (field == v) return;
    field = v;
    Changed();
  }
  TColor FColor = clBlack;
  TPenStyle FStyle = psSolid;
  std::int32_t FWidth = 1;
  TPenMode FMode = pmCopy;
};

}  // namespace lu
