#pragma once
// What a caller asks the font engine for. Kept free of the graphics layer so that the engine sits
// at the bottom of the tree; the device context translates its logical font into one of these.
#include <cstdint>
#include <string>

namespace lu {

struct TFontRequest {
  std::string Family = "Tahoma";
  // < 0: the em (character) height in pixels; > 0: the cell height (ascent + descent); 0: the
  // default, 8 pt at 96 dpi.
  std::int32_t Height = -11;
  bool Bold = false;
  bool Italic = false;
  bool FixedPitch = false;
  friend bool operator==(const TFontRequest&, const TFontRequest&) = default;
};

// The face file a family and style resolve to. Embolden/Oblique ask for synthesis when the
// family has no real bold or italic face.
struct TFaceFile {
  std::string Path;
  std::int32_t Index = 0;
  bool Embolden = false;
  bool Oblique = false;
  friend bool operator==(const TFaceFile&, const TFaceFile&) = default;
};

}  // namespace lu
