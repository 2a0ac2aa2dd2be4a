#include "platform/text/Shaper.hpp"

#include <algorithm>
#include <limits>

#include "platform/text/FontEngine.hpp"
#include "platform/text/TextCharacters.hpp"
#include "platform/text/Utf8.hpp"

#if LUMIRA_HAVE_SHAPING
#include <fribidi.h>
#include <hb-ft.h>
#include <hb.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#endif

namespace lu {

namespace {

constexpr std::int64_t kNotPlaced = std::numeric_limits<std::int64_t>::min();

struct TCodePoints {
  std::vector<char32_t> Values;
  std::vector<std::uint32_t> Character;  // per code point: its character
};

TCodePoints Decode(std::string_view text, std::vector<TShapedCharacter>& characters) {
  TCodePoints cps;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = CharacterEnd(cpUtf8, text, at);
    const auto index = static_cast<std::uint32_t>(characters.size());
    characters.push_back({static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(end), kNotPlaced, 0});
    while (at < end) {
      const TDecoded d = DecodeUtf8(text, at);
      cps.Values.push_back(d.CodePoint);
      cps.Character.push_back(index);
      at += d.Length;
    }
  }
  return cps;
}

// Each character's face: 0 is the primary, others index Faces. A character the primary lacks
// goes to the first fallback that has its base; one that no face has stays with the primary and
// shows its missing-glyph box.
std::vector<std::uint32_t> ChooseFaces(const TCodePoints& cps, std::size_t characterCount, const TFontRequest& request,
                                       std::vector<std::shared_ptr<TFontFace>>& faces) {
  std::vector<std::uint32_t> faceOf(characterCount, 0);
  TFontFace& primary = *faces.front();
  const std::int32_t em = primary.Metrics().EmPixels;
  for (std::size_t i = 0; i < cps.Values.size(); ++i) {
    if (i > 0 && cps.Character[i] == cps.Character[i - 1]) continue;  // only a character's base
    const char32_t base = cps.Values[i];
    if (base < 0x20 || ExtendsCharacter(base) || primary.HasCharacter(base)) continue;
    std::shared_ptr<TFontFace> fallback = TFontEngine::Instance().AcquireFallback(request, em, base);
    if (!fallback) continue;
    auto found = std::find(faces.begin(), faces.end(), fallback);
    if (found == faces.end()) found = faces.insert(faces.end(), std::move(fallback));
    faceOf[cps.Character[i]] = static_cast<std::uint32_t>(found - faces.begin());
  }
  return faceOf;
}

struct TRun {
  std::size_t Begin = 0;  // code points
  std::size_t End = 0;
  std::uint8_t Level = 0;  // odd: right to left
  std::uint32_t Face = 0;
  std::uint32_t Script = 0;
};

// Rule L2 of the bidirectional algorithm on whole runs: from the highest level down to the lowest
// odd one, every stretch of runs at that level or above is reversed.
void ReorderRuns(std::vector<TRun>& runs) {
  if (runs.empty()) return;
  std::uint8_t highest = 0, lowestOdd = std::numeric_limits<std::uint8_t>::max();
  for (const TRun& r : runs) {
    highest = std::max(highest, r.Level);
    if (r.Level % 2 == 1) lowestOdd = std::min(lowestOdd, r.Level);
  }
  for (int level = highest; level >= lowestOdd && level > 0; --level) {
    for (std::size_t i = 0; i < runs.size();) {
      if (runs[i].Level < level) {
        ++i;
        continue;
      }
      std::size_t j = i;
      while (j < runs.size() && runs[j].Level >= level) ++j;
      std::reverse(runs.begin() + static_cast<std::ptrdiff_t>(i), runs.begin() + static_cast<std::ptrdiff_t>(j));
      i = j;
    }
  }
}

void Place(TShapedLine& line, TFontFace* face, std::uint32_t index, std::int64_t advance, std::int64_t offsetX,
           std::int32_t rise, std::uint32_t character, std::int64_t& pen) {
  line.Glyphs.push_back({face, index, pen + offsetX, rise, character});
  TShapedCharacter& c = line.Characters[character];
  if (c.Left == kNotPlaced || pen < c.Left) c.Left = pen;
  c.Advance += advance;
  pen += advance;
}

#if LUMIRA_HAVE_SHAPING

// Whole pixels from 26.6 fixed point, halves up.
std::int64_t Pixels(std::int64_t v) { return (v + 32) >> 6; }

std::vector<std::uint8_t> Levels(const std::vector<char32_t>& cps, bool rightToLeft) {
  const auto n = static_cast<FriBidiStrIndex>(cps.size());
  std::vector<std::uint8_t> out(cps.size(), rightToLeft ? 1 : 0);
  std::vector<FriBidiChar> text(cps.begin(), cps.end());
  std::vector<FriBidiCharType> types(cps.size());
  std::vector<FriBidiBracketType> brackets(cps.size());
  std::vector<FriBidiLevel> levels(cps.size());
  fribidi_get_bidi_types(text.data(), n, types.data());
  fribidi_get_bracket_types(text.data(), n, types.data(), brackets.data());
  FriBidiParType direction = rightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_ON;
  if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &direction, levels.data()) == 0)
    return out;
  for (std::size_t i = 0; i < cps.size(); ++i) out[i] = static_cast<std::uint8_t>(levels[i]);
  return out;
}

// Common and inherited characters (spaces, digits, punctuation, marks) take the script around them.
std::vector<std::uint32_t> Scripts(const std::vector<char32_t>& cps) {
  hb_unicode_funcs_t* funcs = hb_unicode_funcs_get_default();
  std::vector<std::uint32_t> out(cps.size(), HB_SCRIPT_COMMON);
  hb_script_t last = HB_SCRIPT_INVALID;
  for (std::size_t i = 0; i < cps.size(); ++i) {
    hb_script_t s = hb_unicode_script(funcs, cps[i]);
    if (s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN) s = last;
    out[i] = s;
    if (s != HB_SCRIPT_INVALID) last = s;
  }
  hb_script_t next = HB_SCRIPT_COMMON;
  for (std::size_t i = cps.size(); i-- > 0;) {
    if (out[i] == HB_SCRIPT_INVALID) out[i] = next;
    next = static_cast<hb_script_t>(out[i]);
  }
  return out;
}

hb_font_t* ShaperFont(TFontFace& face) {
  std::shared_ptr<void>& slot = face.ShaperSlot();
  if (!slot) {
    hb_font_t* font = hb_ft_font_create_referenced(face.Handle());
    // Hinted like the glyphs that are drawn, so the adjustments below are against the same advances.
    hb_ft_font_set_load_flags(font, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP);
    slot = std::shared_ptr<void>(font, [](void* p) { hb_font_destroy(static_cast<hb_font_t*>(p)); });
  }
  return static_cast<hb_font_t*>(slot.get());
}

void ShapeRun(TShapedLine& line, const TCodePoints& cps, const TRun& run, std::int64_t& pen) {
  TFontFace& face = *line.Faces[run.Face];
  hb_font_t* font = ShaperFont(face);
  hb_buffer_t* buffer = hb_buffer_create();
  // The whole line is the context, so a run's first and last letters join what is next to them.
  hb_buffer_add_codepoints(buffer, reinterpret_cast<const hb_codepoint_t*>(cps.Values.data()),
                           static_cast<int>(cps.Values.size()), static_cast<unsigned>(run.Begin),
                           static_cast<int>(run.End - run.Begin));
  hb_buffer_set_direction(buffer, run.Level % 2 == 1 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  hb_buffer_set_script(buffer, static_cast<hb_script_t>(run.Script));
  hb_buffer_set_language(buffer, hb_language_get_default());
  hb_buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_CHARACTERS);
  // No pair kerning: the single-byte path does not kern either (nor does the window system's
  // plain text output), so Latin letters keep their spacing whichever path draws them. Joining,
  // ligatures and mark placement stay on.
  static const hb_feature_t kNoKerning = {HB_TAG('k', 'e', 'r', 'n'), 0, HB_FEATURE_GLOBAL_START,
                                          HB_FEATURE_GLOBAL_END};
  hb_shape(font, buffer, &kNoKerning, 1);
  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
  for (unsigned i = 0; i < count; ++i) {
    const std::uint32_t index = infos[i].codepoint;
    const hb_position_t shaped = positions[i].x_advance;
    std::int64_t advance = 0;
    if (shaped != 0) {
      const hb_position_t nominal = hb_font_get_glyph_h_advance(font, index);
      advance = face.GlyphAtIndex(index).Advance + Pixels(std::int64_t{shaped} - nominal);
    }
    const std::size_t cp = std::min<std::size_t>(infos[i].cluster, cps.Values.size() - 1);
    Place(line, &face, index, advance, Pixels(positions[i].x_offset), static_cast<std::int32_t>(Pixels(positions[i].y_offset)),
          cps.Character[cp], pen);
  }
  hb_buffer_destroy(buffer);
}

#else

std::vector<std::uint8_t> Levels(const std::vector<char32_t>& cps, bool) { return std::vector<std::uint8_t>(cps.size(), 0); }
std::vector<std::uint32_t> Scripts(const std::vector<char32_t>& cps) { return std::vector<std::uint32_t>(cps.size(), 0); }

void ShapeRun(TShapedLine& line, const TCodePoints& cps, const TRun& run, std::int64_t& pen) {
  TFontFace& face = *line.Faces[run.Face];
  for (std::size_t i = run.Begin; i < run.End; ++i) {
    const std::uint32_t index = face.GlyphIndexOf(cps.Values[i]);
    const std::int64_t advance = ExtendsCharacter(cps.Values[i]) ? 0 : face.GlyphAtIndex(index).Advance;
    Place(line, &face, index, advance, 0, 0, cps.Character[i], pen);
  }
}

#endif

}  // namespace

bool ShapingAvailable() { return LUMIRA_HAVE_SHAPING != 0; }

TShapedLine ShapeLine(const std::shared_ptr<TFontFace>& Primary, const TFontRequest& Request, std::string_view Text,
                      bool RightToLeft) {
  TShapedLine line;
  if (!Primary || Text.empty()) return line;
  const TCodePoints cps = Decode(Text, line.Characters);
  line.Faces.push_back(Primary);
  const std::vector<std::uint32_t> faceOf = ChooseFaces(cps, line.Characters.size(), Request, line.Faces);
  const std::vector<std::uint8_t> levels = Levels(cps.Values, RightToLeft);
  const std::vector<std::uint32_t> scripts = Scripts(cps.Values);

  std::vector<TRun> runs;
  for (std::size_t i = 0; i < cps.Values.size(); ++i) {
    const std::uint32_t face = faceOf[cps.Character[i]];
    if (runs.empty() || runs.back().Level != levels[i] || runs.back().Face != face || runs.back().Script != scripts[i])
      runs.push_back({i, i, levels[i], face, scripts[i]});
    runs.back().End = i + 1;
  }
  ReorderRuns(runs);
  std::int64_t pen = 0;
  for (const TRun& run : runs) ShapeRun(line, cps, run, pen);
  line.Width = pen;
  // A character merged into the glyph of the one before it (a ligature's second letter) sits
  // where that glyph is, taking no room of its own.
  std::int64_t previous = 0;
  for (TShapedCharacter& c : line.Characters) {
    if (c.Left == kNotPlaced) c.Left = previous;
    previous = c.Left;
  }
  return line;
}

}  // namespace lu
