/*
 * Opens a face file, selects a character map, derives the em size from the requested height and
 * computes the cell metrics in whole pixels. Glyphs are rendered when first asked for, by code
 * page byte or by glyph index; both ways end in RenderIndex, which applies the synthesis and
 * copies FreeType's bitmap into a packed coverage buffer. Asking for a byte's advance renders its
 * glyph as well, so measuring fills the same tables that drawing reads. FreeType reuses the face's
 * one glyph slot, so a result has to be copied out before the next load.
 */
#include "platform/text/FontFace.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/core/Rounding.hpp"
#include "platform/text/Cp1252.hpp"
#include "platform/text/FreeTypeLibrary.hpp"
#include "platform/text/Utf8.hpp"

namespace lu {

struct TFontFace::TImpl {
  std::shared_ptr<TFreeTypeLibrary> Library;
  FT_Face Face = nullptr;
  bool Embolden = false;
  bool Oblique = false;
  bool SymbolMap = false;  // the face has no Unicode map, only the symbol one at U+F000..U+F0FF
  // This body runs before the members are destroyed, so the face is closed while Library still
  // keeps FreeType open, even when this is its last holder.
  ~TImpl() {
    if (Face != nullptr) FT_Done_Face(Face);
  }
};

namespace {

// The vertical extent that defines the cell. Fonts made for the window system carry it in the OS/2
// table's win metrics (they decide where the cell clips, so every glyph fits); the horizontal
// header is the fallback.
struct TDesignCell {
  double Ascent;
  double Descent;
  double LineGap;  // external leading, in font units
};

TDesignCell DesignCell(FT_Face face) {
  double hheaAscent = face->ascender;
  double hheaDescent = -static_cast<double>(face->descender);
  double hheaGap = std::max(0.0, static_cast<double>(face->height) - hheaAscent - hheaDescent);
  if (auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA))) hheaGap = hhea->Line_Gap;
  auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  if (os2 != nullptr && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
    double ascent = os2->usWinAscent;
    double descent = os2->usWinDescent;
    // The win cell may already cover part of the header's line gap, so its excess is taken off:
    // header 1900 + 500 with gap 100, against win 1950 + 500, leaves a gap of 50.
    double gap = std::max(0.0, hheaGap - ((ascent + descent) - (hheaAscent + hheaDescent)));
    return {ascent, descent, gap};
  }
  if (hheaAscent + hheaDescent > 0) return {hheaAscent, hheaDescent, hheaGap};
  // With no usable extents in either table, an 80/20 split of the em keeps the cell above zero,
  // which EmPixelsFor needs for its division.
  return {static_cast<double>(face->units_per_EM) * 0.8, static_cast<double>(face->units_per_EM) * 0.2, 0};
}

std::int32_t EmPixelsFor(std::int32_t height, const TDesignCell& cell, double unitsPerEm) {
  if (height == 0) height = TFontFace::kDefaultHeight;
  // A negative height is the em itself; a positive one is converted from cell to em: height 18
  // with 1000 units per em and a 1200-unit cell gives 15. Negating as a double also copes with the
  // smallest 32-bit integer.
  double em = height < 0 ? -static_cast<double>(height)
                         : static_cast<double>(height) * unitsPerEm / (cell.Ascent + cell.Descent);
  // The cap comes before the rounding so that the rounded value fits in 32 bits; the clamp then
  // keeps at least one pixel.
  return std::clamp(RoundHalfEven(std::min(em, 1e9)), 1, TFontFace::kMaxEmPixels);
}

TFontMetrics ComputeMetrics(FT_Face face, std::int32_t height, std::int32_t em) {
  const double unitsPerEm = face->units_per_EM;
  const double scale = em / unitsPerEm;
  const TDesignCell cell = DesignCell(face);
  TFontMetrics m;
  m.EmPixels = em;
  m.Ascent = std::max(1, RoundHalfEven(cell.Ascent * scale));
  m.Descent = std::max(0, RoundHalfEven(cell.Descent * scale));
  // A cell height asked for is the cell height given, whatever the rounding of the two halves.
  if (height > 0 && em < TFontFace::kMaxEmPixels && height - m.Ascent >= 0) m.Descent = height - m.Ascent;
  m.Height = m.Ascent + m.Descent;
  m.InternalLeading = std::max(0, m.Height - em);
  m.ExternalLeading = RoundHalfEven(cell.LineGap * scale);
  m.MaxCharWidth = std::max(1, RoundHalfEven(face->max_advance_width * scale));

  // The average stays 0 when the table does not give one; Open then fills it with the advance of
  // 'x', which needs a constructed and sized face.
  auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  if (os2 != nullptr && os2->version != 0xFFFF && os2->xAvgCharWidth > 0)
    m.AveCharWidth = std::max(1, RoundHalfEven(os2->xAvgCharWidth * scale));

  // Underline: FreeType gives the centre of the line, below the baseline when negative.
  m.UnderlineThickness = std::max(1, RoundHalfEven(face->underline_thickness * scale));
  // Flipping the sign turns the position into rows below the baseline, at least one: -100 at 20
  // pixels and 1000 units per em gives 2.
  std::int32_t below = std::max(1, RoundHalfEven(-face->underline_position * scale));
  m.UnderlineTop = m.Ascent + below - m.UnderlineThickness / 2;
  // Keep it inside the cell so that clipping to the cell never loses it.
  m.UnderlineTop = std::clamp(m.UnderlineTop, m.Ascent, std::max(m.Ascent, m.Height - m.UnderlineThickness));

  // The position is kept in pixels but the size in font units, so just the size is scaled further
  // down. The default position is a quarter of the em above the baseline, 4 rows at 16 pixels.
  double strikePos = em * 0.25;
  double strikeSize = face->underline_thickness;
  if (os2 != nullptr && os2->version != 0xFFFF && os2->yStrikeoutSize > 0) {
    strikePos = os2->yStrikeoutPosition * scale;
    strikeSize = os2->yStrikeoutSize;
  }
  m.StrikeOutThickness = std::max(1, RoundHalfEven(strikeSize * scale));
  m.StrikeOutTop = std::clamp(m.Ascent - RoundHalfEven(strikePos) - m.StrikeOutThickness / 2, 0,
                              std::max(0, m.Ascent - m.StrikeOutThickness));
  return m;
}

std::int32_t SaturatedWidth(std::int64_t width) {
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(width, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

std::unique_ptr<TFontFace> TFontFace::Open(std::shared_ptr<TFreeTypeLibrary> Library, const TFaceFile& File,
                                           std::int32_t Height) {
  if (!Library || File.Path.empty()) return nullptr;
  auto impl = std::make_unique<TImpl>();
  impl->Library = std::move(Library);
  impl->Embolden = File.Embolden;
  impl->Oblique = File.Oblique;
  if (FT_New_Face(impl->Library->Handle(), File.Path.c_str(), File.Index, &impl->Face) != 0) {
    // Keeps TImpl's destructor from closing a face that was not opened.
    impl->Face = nullptr;
    return nullptr;
  }
  FT_Face face = impl->Face;
  if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) return nullptr;
  // The map selected here is the one later character lookups go through, so SymbolMap has to
  // record which it is: with the symbol map, codes must be shifted to U+F000 first.
  if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
    if (FT_Select_Charmap(face, FT_ENCODING_MS_SYMBOL) != 0) return nullptr;
    impl->SymbolMap = true;
  }
  const std::int32_t em = EmPixelsFor(Height, DesignCell(face), face->units_per_EM);
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(em)) != 0) return nullptr;

  // The local face pointer stays valid after the move: ownership of TImpl passes on, but the
  // object itself stays where it is.
  std::unique_ptr<TFontFace> font(new TFontFace(std::move(impl)));
  font->FMetrics = ComputeMetrics(face, Height, em);
  if (font->FMetrics.AveCharWidth == 0) font->FMetrics.AveCharWidth = std::max(1, font->Advance('x'));
  return font;
}

TFontFace::TFontFace(std::unique_ptr<TImpl> Impl) : FImpl(std::move(Impl)) { FAdvances.fill(kUnknownAdvance); }
TFontFace::~TFontFace() = default;

const TGlyph& TFontFace::RenderAndKeep(std::uint8_t Byte) {
  auto& slot = FGlyphs[Byte];
  // A glyph that failed to render is kept as well, so the attempt is not repeated.
  if (!slot) slot = std::make_unique<TGlyph>(Render(Byte));
  FAdvances[Byte] = slot->Advance;
  return *slot;
}

std::int32_t TFontFace::Measure(std::string_view Text) {
  std::int64_t width = 0;
  for (char c : Text) width += Advance(static_cast<std::uint8_t>(c));
  return SaturatedWidth(width);
}

std::uint32_t TFontFace::GlyphIndexOf(char32_t CodePoint) const {
  // A symbol face keeps its characters at U+F000..U+F0FF; the bytes of the code page reach them.
  if (FImpl->SymbolMap) return CodePoint <= 0xFF ? FT_Get_Char_Index(FImpl->Face, 0xF000u + CodePoint) : 0;
  return FT_Get_Char_Index(FImpl->Face, static_cast<FT_ULong>(CodePoint));
}

const TGlyph& TFontFace::GlyphAtIndex(std::uint32_t Index) {
  auto& slot = FIndexedGlyphs[Index];
  if (!slot) slot = std::make_unique<TGlyph>(RenderIndex(Index));
  return *slot;
}

bool TFontFace::Emboldened() const { return FImpl->Embolden; }
FT_FaceRec_* TFontFace::Handle() const { return FImpl->Face; }

// Sums in 64 bits and saturates once at the end. Width is written on success alone, so after false
// the caller still has its old value.
bool TFontFace::MeasureUtf8(std::string_view Text, std::int32_t& Width) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(Text.data());
  const std::size_t size = Text.size();
  std::int64_t width = 0;
  for (std::size_t at = 0; at < size;) {
    // ASCII eight bytes at a time, and up to the next other byte one at a time: each step is a
    // known size, so the next loads need not wait for the bytes (counting the ASCII bytes of a
    // word instead was slower).
    if (size - at >= 8) {
      std::uint64_t word;
      std::memcpy(&word, bytes + at, 8);
      // The mask tests the top bit of all eight bytes at once: 0x41 leaves it clear, while 0xC3,
      // the lead byte of a two-byte character, sets it.
      if ((word & 0x8080808080808080ull) == 0) {
        for (std::size_t i = 0; i < 8; ++i) width += Advance(bytes[at + i]);
        at += 8;
        continue;
      }
    } else if (size >= 8) {
      // Fewer than eight bytes left: the text's last word tells whether they are all ASCII.
      std::uint64_t last;
      // This load overlaps bytes already measured: with size 11 and at 8 it reads bytes 3 to 10,
      // but the loop adds just 8 to 10. A non-ASCII byte among 3 to 7 merely sends the tail to the
      // slower loop below.
      std::memcpy(&last, bytes + size - 8, 8);
      if ((last & 0x8080808080808080ull) == 0) {
        for (; at < size; ++at) width += Advance(bytes[at]);
        break;
      }
    }
    while (at < size && bytes[at] < 0x80) {
      width += Advance(bytes[at]);
      ++at;
    }
    if (at == size) break;
    const TCp1252Character c = Cp1252CharacterAt(Text, at);
    if (c.Length == 0) return false;
    width += Advance(c.Byte);
    at += c.Length;
  }
  Width = SaturatedWidth(width);
  return true;
}

TGlyph TFontFace::Render(std::uint8_t Byte) {
  // In a symbol face byte 0x41 is looked up at U+F041, without going through code page 1252.
  const FT_ULong code = FImpl->SymbolMap ? 0xF000u + Byte : static_cast<FT_ULong>(Cp1252ToUnicode(Byte));
  return RenderIndex(FT_Get_Char_Index(FImpl->Face, code));
}

TGlyph TFontFace::RenderIndex(std::uint32_t index) {
  FT_Face face = FImpl->Face;
  TGlyph glyph;
  if (index >= static_cast<std::uint32_t>(face->num_glyphs)) return glyph;
  // Embedded bitmaps are passed over so that the slot holds an outline, which the slanting below
  // needs.
  if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) return glyph;
  FT_GlyphSlot slot = face->glyph;
  if (FImpl->Oblique) FT_GlyphSlot_Oblique(slot);
  if (FImpl->Embolden) FT_GlyphSlot_Embolden(slot);
  // Taken after the synthesis, so that the width emboldening adds is counted, and before
  // rendering, so that a failed render still moves the pen. The advance is in 64ths of a pixel and
  // 32 rounds it: 480 (7.5 pixels) becomes 8.
  glyph.Advance = static_cast<std::int32_t>((slot->advance.x + 32) >> 6);
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return glyph;

  const FT_Bitmap& bitmap = slot->bitmap;
  glyph.Left = slot->bitmap_left;
  glyph.Top = slot->bitmap_top;
  glyph.Width = static_cast<std::int32_t>(bitmap.width);
  glyph.Rows = static_cast<std::int32_t>(bitmap.rows);
  const std::size_t bytes = static_cast<std::size_t>(glyph.Width) * static_cast<std::size_t>(glyph.Rows);
  glyph.Coverage.assign(bytes == 0 ? 0 : bytes + kCoverageSlack, 0);
  // FreeType's rows may be padded, so the source steps by pitch while the output steps by Width.
  const int pitch = std::abs(bitmap.pitch);
  for (std::int32_t y = 0; y < glyph.Rows; ++y) {
    // A negative pitch stores the rows bottom-up.
    const unsigned char* row = bitmap.pitch >= 0 ? bitmap.buffer + y * pitch
                                                 : bitmap.buffer + (glyph.Rows - 1 - y) * pitch;
    std::uint8_t* out = glyph.Coverage.data() + static_cast<std::size_t>(y) * glyph.Width;
    for (std::int32_t x = 0; x < glyph.Width; ++x) {
      if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
        // The leftmost pixel is the highest bit: x = 10 reads byte 1 with mask 0x20.
        out[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
      } else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
        const unsigned levels = bitmap.num_grays > 1 ? bitmap.num_grays - 1u : 255u;
        // Fewer gray levels are stretched to 0..255 with rounding: with 5 grays, levels is 4 and a
        // value of 2 gives (510 + 2) / 4 = 128.
        out[x] = static_cast<std::uint8_t>(levels == 255 ? row[x] : (row[x] * 255u + levels / 2) / levels);
      }
    }
  }
  return glyph;
}

}  // namespace lu
