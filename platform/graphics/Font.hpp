#pragma once
// TFont: the description of a text face. Height is in pixels (negative: the character height
// without internal leading, as the window system counts it); Size is in points at 96 pixels per inch.
#include <cstdint>
#include <string>

#include "platform/core/Set.hpp"
#include "platform/graphics/Color.hpp"
#include "platform/graphics/GraphicsObject.hpp"

namespace lu {

enum TFontStyle : std::uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;
enum TFontPitch : std::uint8_t { fpDefault, fpVariable, fpFixed };
using TFontCharset = std::uint8_t;

constexpr TFontCharset ANSI_CHARSET = 0;
constexpr TFontCharset DEFAULT_CHARSET = 1;
constexpr std::int32_t kScreenPixelsPerInch = 96;

class TFont : public TGraphicsObject {
 public:
  std::string ClassName() const override { return "TFont"; }
  void Assign(const TPersistent* Source) override;

  const std::string& Name() const { return FName; }
  void SetName(const std::string& v);
  std::int32_t Height() const { return FHeight; }
  void SetHeight(std::int32_t v);
  std::int32_t Size() const;
  void SetSize(std::int32_t v);
  TColor Color() const { return FColor; }
  void SetColor(TColor v);
  TFontStyles Style() const { return FStyle; }
  void SetStyle(TFontStyles v);
  TFontCharset Charset() const { return FCharset; }
  void SetCharset(TFontCharset v);
  TFontPitch Pitch() const { return FPitch; }
  void SetPitch(TFontPitch v);
  std::int32_t PixelsPerInch() const { return kScreenPixelsPerInch; }

  // True when Name, Height, Style, Charset and Pitch match: the same glyphs, whatever the colour.
  bool SameFace(const TFont& Other) const;

 private:
  std::string FName = "Tahoma";
  std::int32_t FHeight = -11;  // 8 pt at 96 dpi
  TColor FColor = clWindowText;
  TFontStyles FStyle;
  TFontCharset FCharset = DEFAULT_CHARSET;
  TFontPitch FPitch = fpDefault;
};

}  // namespace lu
