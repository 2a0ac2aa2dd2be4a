#pragma once
// One line of UTF-8 text turned into positioned glyphs: characters found whole, each given a face
// that has it (the requested one, else a fallback face), runs of one direction, script and face
// ordered by the bidirectional algorithm at paragraph level, and each run shaped (HarfBuzz) so
// that Arabic joins, marks sit on their letters and right-to-left runs read right to left.
// Positions are whole pixels; a glyph's advance is the face's own rendered advance plus whatever
// the shaping adjusts, so a line shaped twice measures the same and Latin text measures as the
// single-byte path does.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/text/FontFace.hpp"
#include "platform/text/FontRequest.hpp"

namespace lu {

struct TShapedGlyph {
  TFontFace* Face = nullptr;  // kept alive by the line's Faces
  std::uint32_t Index = 0;    // glyph index in Face (0: the face's missing-glyph box)
  std::int64_t X = 0;         // pen position of the glyph's origin from the line's left
  std::int32_t Rise = 0;      // pixels above the baseline (marks stacked by the shaping)
  std::uint32_t Character = 0;  // index into the line's Characters
};

struct TShapedCharacter {
  std::uint32_t Begin = 0;  // bytes of the text
  std::uint32_t End = 0;
  std::int64_t Left = 0;     // leftmost pen position of its glyphs
  std::int64_t Advance = 0;  // the sum of its glyphs' advances
};

struct TShapedLine {
  std::vector<TShapedGlyph> Glyphs;          // left to right as drawn
  std::vector<TShapedCharacter> Characters;  // in the text's order
  std::vector<std::shared_ptr<TFontFace>> Faces;
  std::int64_t Width = 0;
};

// Shapes Text (UTF-8, malformed bytes as U+FFFD) in Primary, falling back through the engine for
// characters Primary lacks. The paragraph direction is that of the first strong character unless
// RightToLeft forces right to left.
TShapedLine ShapeLine(const std::shared_ptr<TFontFace>& Primary, const TFontRequest& Request, std::string_view Text,
                      bool RightToLeft = false);

// Whether shaping and the bidirectional algorithm were built in (without them glyphs are the
// faces' nominal ones and runs stay in logical order).
bool ShapingAvailable();

}  // namespace lu
