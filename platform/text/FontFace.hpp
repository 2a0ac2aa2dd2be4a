#pragma once
// One face file at one pixel size: its cell metrics, the rendered glyphs of the 256 bytes of code
// page 1252, and for UTF-8 text any glyph by its index in the face. Glyphs are hinted (FreeType's light hinting) with advances rounded to whole
// pixels, so a string's measured width is exactly the sum of the advances it is drawn with.
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/text/CoverageBlend.hpp"
#include "platform/text/FontRequest.hpp"

struct FT_FaceRec_;

namespace lu {

class TFreeTypeLibrary;

struct TFontMetrics {
  std::int32_t EmPixels = 0;         // the size the glyphs are rendered at
  std::int32_t Ascent = 0;           // rows above the baseline
  std::int32_t Descent = 0;          // rows from the baseline down
  std::int32_t Height = 0;           // Ascent + Descent: the text cell
  std::int32_t InternalLeading = 0;  // Height - EmPixels (never negative)
  std::int32_t ExternalLeading = 0;  // extra gap the face asks for between lines
  std::int32_t AveCharWidth = 0;
  std::int32_t MaxCharWidth = 0;
  // Decoration lines, in rows relative to the cell top.
  std::int32_t UnderlineTop = 0;
  std::int32_t UnderlineThickness = 1;
  std::int32_t StrikeOutTop = 0;
  std::int32_t StrikeOutThickness = 1;
};

// A rendered glyph: Width x Rows coverage bytes (0 = none, 255 = full), row-major, placed with its
// top-left at (pen + Left, baseline - Top). A glyph with ink has kCoverageSlack zero bytes after
// its rows, so blending kernels may read whole vectors from any row; one without has none.
struct TGlyph {
  std::int32_t Advance = 0;
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Width = 0;
  std::int32_t Rows = 0;
  std::vector<std::uint8_t> Coverage;
};

class TFontFace {
 public:
  // The em size is limited to 1..kMaxEmPixels: a form file may carry any height, and one glyph of
  // that size is already a megabyte of coverage.
  static constexpr std::int32_t kMaxEmPixels = 1024;
  static constexpr std::int32_t kDefaultHeight = -11;

  // Opens File and sizes it for Height (see TFontRequest). Returns nullptr when the file cannot be
  // opened as a scalable face.
  static std::unique_ptr<TFontFace> Open(std::shared_ptr<TFreeTypeLibrary> Library, const TFaceFile& File,
                                         std::int32_t Height);
  ~TFontFace();
  TFontFace(const TFontFace&) = delete;
  TFontFace& operator=(const TFontFace&) = delete;

  const TFontMetrics& Metrics() const { return FMetrics; }
  // The glyph of a cp1252 byte, rendered on first use and kept.
  const TGlyph& Glyph(std::uint8_t Byte) {
    if (const TGlyph* kept = FGlyphs[Byte].get()) return *kept;
    return RenderAndKeep(Byte);
  }
  std::int32_t Advance(std::uint8_t Byte) {
    const std::int64_t kept = FAdvances[Byte];
    return kept != kUnknownAdvance ? static_cast<std::int32_t>(kept) : RenderAndKeep(Byte).Advance;
  }
  // The sum of the advances, saturated to the 32-bit range.
  std::int32_t Measure(std::string_view Text);
  // The same for UTF-8 text whose characters all have a cp1252 byte, decoded and summed in one
  // pass; false when one has none. Gives what converting the text with Utf8ToCp1252 and measuring
  // the result gives. (A flag and an out value rather than an optional: the optional went through
  // memory as two stores and one wider load, which stalled every call.)
  bool MeasureUtf8(std::string_view Text, std::int32_t& Width);

  // The face's glyph for a code point, 0 (the face's "missing" glyph) when it has none.
  std::uint32_t GlyphIndexOf(char32_t CodePoint) const;
  bool HasCharacter(char32_t CodePoint) const { return GlyphIndexOf(CodePoint) != 0; }
  // A glyph by its index, rendered on first use and kept; an index past the face's glyphs gives
  // an empty glyph.
  const TGlyph& GlyphAtIndex(std::uint32_t Index);
  // Whether glyphs are emboldened by synthesis (their advances grow by what it adds).
  bool Emboldened() const;

  // For the shaper: the FreeType face (sized), and a slot where it keeps its own font object for
  // this face. The slot is released before the face.
  FT_FaceRec_* Handle() const;
  std::shared_ptr<void>& ShaperSlot() { return FShaperSlot; }

 private:
  struct TImpl;
  explicit TFontFace(std::unique_ptr<TImpl> Impl);
  const TGlyph& RenderAndKeep(std::uint8_t Byte);
  TGlyph Render(std::uint8_t Byte);
  TGlyph RenderIndex(std::uint32_t Index);

  std::unique_ptr<TImpl> FImpl;
  TFontMetrics FMetrics;
  std::array<std::unique_ptr<TGlyph>, 256> FGlyphs;
  // The advances of FGlyphs side by side, so that measuring reads one table rather than following
  // a pointer a character. 64 bits wide so that no real advance can equal the mark of a glyph not
  // rendered yet.
  static constexpr std::int64_t kUnknownAdvance = std::numeric_limits<std::int64_t>::min();
  std::array<std::int64_t, 256> FAdvances;
  std::unordered_map<std::uint32_t, std::unique_ptr<TGlyph>> FIndexedGlyphs;
  std::shared_ptr<void> FShaperSlot;  // after FImpl: destroyed first
};

}  // namespace lu
