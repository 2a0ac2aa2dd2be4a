#include "platform/gdi/TextOutput.hpp"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/PlainPaths.hpp"
#include "platform/gdi/Raster_p.hpp"
#include "platform/graphics/Bitmap.hpp"
#include "platform/text/CodePage.hpp"
#include "platform/text/CoverageBlend.hpp"
#include "platform/text/Cp1252.hpp"
#include "platform/text/FontEngine.hpp"
#include "platform/text/Shaper.hpp"
#include "platform/text/TextCharacters.hpp"
#include "platform/text/TextLayout.hpp"
#include "platform/text/Utf8.hpp"

namespace lu {

namespace {

std::int32_t Saturate(std::int64_t v) {
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Halves rounded down whatever the sign, so moving a rectangle moves its text by as much.
std::int64_t FloorHalf(std::int64_t v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); }

TFontRequest RequestOf(const TLogFont& font) {
  return TFontRequest{font.Name, font.Height, font.Style.Contains(fsBold), font.Style.Contains(fsItalic),
                      font.Pitch == fpFixed};
}

std::shared_ptr<TFontFace> FaceOf(const TLogFont& font) { return TFontEngine::Instance().Acquire(RequestOf(font)); }

// The face of the logical font text was last drawn or measured in, with the font engine
// generation it was found at. Text goes out in the same font many times running; asking the
// engine each time builds a request (a string copy) and shares the face (two atomic counts).
// The reference stays good until the next call for another font or generation: callers hold it
// only while they draw or measure, which asks for no other face.
const std::shared_ptr<TFontFace>& KeptFaceOf(const TLogFont& font) {
  struct TKeptFace {
    bool Known = false;
    TLogFont Font;
    std::uint64_t Generation = 0;
    std::shared_ptr<TFontFace> Face;
  };
  static TKeptFace kept;
  TFontEngine& engine = TFontEngine::Instance();
  const bool plain = PlainPathsRequested();
  if (plain || !kept.Known || kept.Generation != engine.Generation() || !(kept.Font == font)) {
    kept.Face = engine.Acquire(RequestOf(font));
    kept.Font = font;
    kept.Generation = engine.Generation();
    kept.Known = !plain;
  }
  return kept.Face;
}

// The single-byte form of a text under the application's code page, or nothing when it needs
// shaping. UTF-8 that code page 1252 can hold (all Latin-1 text, German, French...) takes the
// single-byte path converted, so it draws the same glyphs at the same widths and speed as the
// default code page; only characters beyond it are shaped.
std::optional<std::string_view> SingleByteForm(std::string_view text, std::string& storage) {
  if (!Utf8CodePage() || IsAscii(text)) return text;
  if (Utf8ToCp1252(text, storage)) return std::string_view(storage);
  return std::nullopt;
}

// Per-byte pen steps of UTF-8 text for its single-byte form: a character steps by the sum of its
// bytes' entries.
std::vector<std::int32_t> StepsPerCharacter(std::string_view utf8, const std::int32_t* dx) {
  std::vector<std::int32_t> out;
  for (std::size_t at = 0; at < utf8.size();) {
    const std::size_t length = DecodeUtf8(utf8, at).Length;
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < length; ++i) sum += dx[at + i];
    out.push_back(Saturate(sum));
    at += length;
  }
  return out;
}

// Characters of UTF-8 text and their steps, from one shaping of the whole line.
class TShapedMeasure final : public TCharacterMeasure {
 public:
  TShapedMeasure(const std::shared_ptr<TFontFace>& face, const TFontRequest& request, bool rightToLeft)
      : FFace(face), FRequest(request), FRightToLeft(rightToLeft) {}
  std::size_t CharacterEnd(std::string_view Text, std::size_t At) const override {
    return lu::CharacterEnd(cpUtf8, Text, At);
  }
  void Measure(std::string_view Line, const std::vector<std::size_t>& Starts,
               std::vector<std::int32_t>& Steps) const override {
    const TShapedLine shaped = ShapeLine(FFace, FRequest, Line, FRightToLeft);
    Steps.assign(Starts.size(), 0);
    std::size_t next = 0;
    for (const TShapedCharacter& c : shaped.Characters) {
      while (next < Starts.size() && Starts[next] < c.Begin) ++next;
      if (next < Starts.size() && Starts[next] == c.Begin) Steps[next] = Saturate(c.Advance);
    }
  }

 private:
  const std::shared_ptr<TFontFace>& FFace;
  const TFontRequest& FRequest;
  bool FRightToLeft;
};

// What TFontFace::MeasureUtf8 does in one pass, the plain way: converted to code page 1252 first,
// then measured as text of that code page.
bool MeasureConverted(TFontFace& face, std::string_view utf8, std::int32_t& width) {
  std::string storage;
  const auto bytes = SingleByteForm(utf8, storage);
  if (bytes) width = face.Measure(*bytes);
  return bytes.has_value();
}

std::string_view TextOf(const char* str, std::int32_t count) {
  if (str == nullptr) return {};
  if (count < 0) return std::string_view(str, std::strlen(str));
  return std::string_view(str, static_cast<std::size_t>(count));
}

// Surface rectangles in 64 bits: logical coordinates plus the origin may pass the 32-bit range.
struct TBox {
  std::int64_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool Empty() const { return Right <= Left || Bottom <= Top; }
};

TBox Intersect(const TBox& a, const TBox& b) {
  return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
}

TBox DeviceBox(const TRect& logical, TPoint origin) {
  return {std::int64_t{logical.Left} + origin.X, std::int64_t{logical.Top} + origin.Y,
          std::int64_t{logical.Right} + origin.X, std::int64_t{logical.Bottom} + origin.Y};
}

TBox DeviceClipBox(HDC dc) {
  const TRect r = dc->DeviceClip();
  return {r.Left, r.Top, r.Right, r.Bottom};
}

// Writes into the DC's surface, never outside Clip (which lies inside the surface).
class TSurfaceWriter {
 public:
  TSurfaceWriter(TBitmap& target, const TBox& clip)
      : FTarget(target), FClip(clip), FBytesPerPixel(target.BytesPerPixel()),
        FKernel(CoverageBlockKernel(target.BytesPerPixel())) {}

  // Backgrounds and decoration lines are solid rectangles like any other fill.
  void Fill(const TBox& box, TColorRef color) {
    raster::TSurface surface;
    surface.Bits = FTarget.Bits();
    surface.Stride = FTarget.Stride();
    surface.BytesPerPixel = static_cast<std::int32_t>(FBytesPerPixel);
    surface.Clip = {FClip.Left, FClip.Top, FClip.Right, FClip.Bottom};
    const raster::TInk ink{GetBValue(color), GetGValue(color), GetRValue(color), pmCopy};
    raster::MixRect(surface, {box.Left, box.Top, box.Right, box.Bottom}, ink);
  }

  void Blend(const TGlyph& glyph, std::int64_t left, std::int64_t top, TBlendColor color) {
    if (FKernel == nullptr) return;
    TCoverageBlock block;
    block.Stride = glyph.Width;
    if (left >= FClip.Left && top >= FClip.Top && left + glyph.Width <= FClip.Right &&
        top + glyph.Rows <= FClip.Bottom) {
      // Most glyphs of a line lie wholly inside the clip: the whole block, nothing to cut.
      block.Coverage = glyph.Coverage.data();
      block.Width = glyph.Width;
      block.Rows = glyph.Rows;
      FKernel(Row(top) + left * FBytesPerPixel, FStride, block, color);
      return;
    }
    const TBox r = Intersect({left, top, left + glyph.Width, top + glyph.Rows}, FClip);
    if (r.Empty()) return;
    block.Coverage = glyph.Coverage.data() + (r.Top - top) * glyph.Width + (r.Left - left);
    block.Width = static_cast<std::int32_t>(r.Right - r.Left);
    block.Rows = static_cast<std::int32_t>(r.Bottom - r.Top);
    FKernel(Row(r.Top) + r.Left * FBytesPerPixel, FStride, block, color);
  }

 private:
  std::uint8_t* Row(std::int64_t y) { return FBits + y * FStride; }

  TBitmap& FTarget;
  // The target's pixels, read once: a line's glyphs all go into the same buffer.
  std::uint8_t* FBits = FTarget.Bits();
  std::int64_t FStride = FTarget.Stride();
  TBox FClip;
  std::int64_t FBytesPerPixel;
  TCoverageBlockKernel FKernel;
};

struct TRunStyle {
  bool FillCell = false;    // the text cell gets the background colour first
  bool Glyphs = true;       // false draws only the prefix underlines
  bool Underline = false;   // the font's underline
  bool StrikeOut = false;
};

struct TRun {
  std::string_view Text;
  const std::int32_t* Advances = nullptr;  // nullptr: the glyphs' own
  const std::vector<std::int32_t>* Underlined = nullptr;
};

// What every line shares, whichever way its glyphs were found: the cell's background, the glyphs
// (PaintGlyphs(writer, baseline, colour)), the font's underline and strike-out, and the prefix
// underlines (UnderlineSpan(index) gives a marked character's [left, right)). Left and Top are
// surface coordinates, Right the pen after the last glyph.
template <class GlyphPainter, class SpanOf>
void PaintLine(HDC dc, const TFontMetrics& m, std::int64_t left, std::int64_t top, std::int64_t right,
               const TBox& clip, const TRunStyle& style, const std::vector<std::int32_t>* underlined,
               GlyphPainter&& PaintGlyphs, SpanOf&& UnderlineSpan) {
  TSurfaceWriter writer(*dc->Target(), clip);
  if (style.FillCell && dc->BkColor != clNone)
    writer.Fill({left, top, right, top + m.Height}, ColorToRGB(dc->BkColor));
  if (dc->TextColor == clNone) return;
  const TColorRef rgb = ColorToRGB(dc->TextColor);
  const TBlendColor color{GetBValue(rgb), GetGValue(rgb), GetRValue(rgb)};

  if (style.Glyphs) {
    PaintGlyphs(writer, top + m.Ascent, color);
    if (style.Underline)
      writer.Fill({left, top + m.UnderlineTop, right, top + m.UnderlineTop + m.UnderlineThickness}, rgb);
    if (style.StrikeOut)
      writer.Fill({left, top + m.StrikeOutTop, right, top + m.StrikeOutTop + m.StrikeOutThickness}, rgb);
  }
  if (underlined != nullptr) {
    for (std::int32_t index : *underlined) {
      const auto [from, to] = UnderlineSpan(static_cast<std::size_t>(index));
      writer.Fill({from, top + m.UnderlineTop, to, top + m.UnderlineTop + m.UnderlineThickness}, rgb);
    }
  }
}

// Ink can poke a little out of the cell (hinting, slanted glyphs), never by a whole cell.
bool LineMissesClip(const TFontMetrics& m, std::int64_t top, const TBox& clip) {
  return clip.Empty() || top - m.Height >= clip.Bottom || top + 2 * std::int64_t{m.Height} <= clip.Top;
}

// One line of single-byte text with its cell's top-left at logical (X, Y), clipped to Clip (surface).
void DrawRun(HDC dc, TFontFace& face, std::int64_t x, std::int64_t y, const TRun& run, const TBox& clip,
             const TRunStyle& style) {
  if (dc->Target() == nullptr) return;
  const TFontMetrics& m = face.Metrics();
  const std::int64_t left = x + dc->Origin.X;
  const std::int64_t top = y + dc->Origin.Y;
  if (LineMissesClip(m, top, clip)) return;

  const auto step = [&](std::size_t i) -> std::int64_t {
    return run.Advances != nullptr ? run.Advances[i] : face.Advance(static_cast<std::uint8_t>(run.Text[i]));
  };
  // The line's right end bounds only the cell and the font's lines: transparent plain text, what
  // captions draw, needs no pass to find it.
  std::int64_t right = left;
  if (style.FillCell || style.Underline || style.StrikeOut)
    for (std::size_t i = 0; i < run.Text.size(); ++i) right += step(i);
  // The pens are kept only for the prefix underlines; most lines have none and need no buffer.
  std::vector<std::int64_t> pens;
  if (run.Underlined != nullptr && !run.Underlined->empty()) {
    pens.resize(run.Text.size() + 1);
    pens[0] = left;
    for (std::size_t i = 0; i < run.Text.size(); ++i) pens[i + 1] = pens[i] + step(i);
  }

  PaintLine(
      dc, m, left, top, right, clip, style, run.Underlined,
      [&](TSurfaceWriter& writer, std::int64_t baseline, TBlendColor color) {
        std::int64_t pen = left;
        for (std::size_t i = 0; i < run.Text.size(); ++i) {
          const TGlyph& glyph = face.Glyph(static_cast<std::uint8_t>(run.Text[i]));
          if (!glyph.Coverage.empty()) writer.Blend(glyph, pen + glyph.Left, baseline - glyph.Top, color);
          pen += run.Advances != nullptr ? run.Advances[i] : glyph.Advance;
        }
      },
      [&](std::size_t i) { return std::pair{pens[i], pens[i + 1]}; });
}

// One shaped line of UTF-8 text, placed like DrawRun's; Underlined holds first bytes of characters.
void DrawShaped(HDC dc, const TFontFace& face, std::int64_t x, std::int64_t y, const TShapedLine& line,
                const std::vector<std::int32_t>* underlined, const TBox& clip, const TRunStyle& style) {
  if (dc->Target() == nullptr) return;
  const TFontMetrics& m = face.Metrics();
  const std::int64_t left = x + dc->Origin.X;
  const std::int64_t top = y + dc->Origin.Y;
  if (LineMissesClip(m, top, clip)) return;
  PaintLine(
      dc, m, left, top, left + line.Width, clip, style, underlined,
      [&](TSurfaceWriter& writer, std::int64_t baseline, TBlendColor color) {
        for (const TShapedGlyph& g : line.Glyphs) {
          const TGlyph& glyph = g.Face->GlyphAtIndex(g.Index);
          if (!glyph.Coverage.empty())
            writer.Blend(glyph, left + g.X + glyph.Left, baseline - g.Rise - glyph.Top, color);
        }
      },
      [&](std::size_t byte) {
        for (const TShapedCharacter& c : line.Characters)
          if (byte >= c.Begin && byte < c.End) return std::pair{left + c.Left, left + c.Left + c.Advance};
        return std::pair{left, left};
      });
}

TRunStyle FontStyleOf(HDC dc) {
  TRunStyle style;
  style.FillCell = dc->BkMode == OPAQUE;
  style.Underline = dc->Font.Style.Contains(fsUnderline);
  style.StrikeOut = dc->Font.Style.Contains(fsStrikeOut);
  return style;
}

TTextMetric ToTextMetric(const TFontMetrics& m) {
  TTextMetric t;
  t.tmHeight = m.Height;
  t.tmAscent = m.Ascent;
  t.tmDescent = m.Descent;
  t.tmInternalLeading = m.InternalLeading;
  t.tmExternalLeading = m.ExternalLeading;
  t.tmAveCharWidth = m.AveCharWidth;
  t.tmMaxCharWidth = m.MaxCharWidth;
  return t;
}

}  // namespace

std::int32_t SetBkMode(HDC Dc, std::int32_t Mode) {
  if (Dc == nullptr || (Mode != TRANSPARENT && Mode != OPAQUE)) return 0;
  return std::exchange(Dc->BkMode, Mode);
}
std::int32_t GetBkMode(HDC Dc) { return Dc ? Dc->BkMode : 0; }
TColor SetTextColor(HDC Dc, TColor Color) { return Dc ? std::exchange(Dc->TextColor, Color) : 0; }
TColor GetTextColor(HDC Dc) { return Dc ? Dc->TextColor : 0; }
TColor SetBkColor(HDC Dc, TColor Color) { return Dc ? std::exchange(Dc->BkColor, Color) : 0; }
TColor GetBkColor(HDC Dc) { return Dc ? Dc->BkColor : 0; }

TTextMetric TextMetricsOf(const TLogFont& Font) {
  std::shared_ptr<TFontFace> face = FaceOf(Font);
  return face ? ToTextMetric(face->Metrics()) : TTextMetric{};
}

namespace {

TSize MeasureExtent(const TLogFont& Font, std::string_view Text) {
  const std::shared_ptr<TFontFace>& face = KeptFaceOf(Font);
  if (!face) return {};
  const std::int32_t height = face->Metrics().Height;
  if (!Utf8CodePage()) return {face->Measure(Text), height};
  std::int32_t width = 0;
  if (PlainPathsRequested() ? MeasureConverted(*face, Text, width) : face->MeasureUtf8(Text, width)) return {width, height};
  const std::shared_ptr<TFontFace> shaping = face;  // shaping may look up fallback faces
  return {Saturate(ShapeLine(shaping, RequestOf(Font), Text).Width), shaping->Metrics().Height};
}

// The last few extents measured, each with everything it was worked out from: the font, the
// text, the code page and the font engine's generation (what requests resolve to). Captions are
// measured on every paint, mostly the same few texts in the same font as the time before (a label
// of two colours measures both parts); a hit is then a few comparisons instead of a face look-up
// and a pass over the advances.
struct TKeptExtent {
  bool Known = false;
  TLogFont Font;
  std::string Text;
  bool Utf8 = false;
  std::uint64_t Generation = 0;
  TSize Size;
};

struct TKeptExtents {
  static constexpr std::size_t kCount = 4;
  TKeptExtent Slots[kCount];
  std::size_t Next = 0;  // the slot the next new measure takes, oldest first
};

}  // namespace

TSize TextExtentOf(const TLogFont& Font, std::string_view Text) {
  if (PlainPathsRequested()) return MeasureExtent(Font, Text);
  static TKeptExtents kept;
  const bool utf8 = Utf8CodePage();
  const std::uint64_t generation = TFontEngine::Instance().Generation();
  for (const TKeptExtent& k : kept.Slots) {
    // The cheap fields first: the same caption kept from the other code page must not cost a
    // comparison of the whole text and font before it is passed over.
    if (k.Known && k.Utf8 == utf8 && k.Generation == generation && k.Text == Text && k.Font == Font) return k.Size;
  }
  TKeptExtent& slot = kept.Slots[kept.Next];
  kept.Next = (kept.Next + 1) % TKeptExtents::kCount;
  slot.Size = MeasureExtent(Font, Text);
  slot.Font = Font;
  slot.Text.assign(Text);
  slot.Utf8 = utf8;
  slot.Generation = generation;
  slot.Known = true;
  return slot.Size;
}

std::vector<std::int32_t> TextStepsOf(const TLogFont& Font, std::string_view Text) {
  std::vector<std::int32_t> steps(Text.size(), 0);
  const TFontRequest request = RequestOf(Font);
  std::shared_ptr<TFontFace> face = TFontEngine::Instance().Acquire(request);
  if (!face) return steps;
  std::string storage;
  if (const auto bytes = SingleByteForm(Text, storage)) {
    // Each single-byte character stands for the UTF-8 sequence at the same place in Text.
    std::size_t at = 0;
    for (char c : *bytes) {
      steps[at] = face->Advance(static_cast<std::uint8_t>(c));
      at += bytes->data() == Text.data() ? 1 : DecodeUtf8(Text, at).Length;
    }
    return steps;
  }
  for (const TShapedCharacter& c : ShapeLine(face, request, Text).Characters) steps[c.Begin] = Saturate(c.Advance);
  return steps;
}

bool GetTextStepsA(HDC Dc, const char* Str, std::int32_t Count, std::vector<std::int32_t>* Steps) {
  if (Dc == nullptr || Steps == nullptr || (Str == nullptr && Count != 0)) return false;
  *Steps = TextStepsOf(Dc->Font, TextOf(Str, Count));
  return true;
}

bool GetTextMetricsA(HDC Dc, TTextMetric* Metric) {
  if (Dc == nullptr || Metric == nullptr) return false;
  *Metric = TextMetricsOf(Dc->Font);
  return true;
}

bool GetTextExtentPoint32A(HDC Dc, const char* Str, std::int32_t Count, TSize* Size) {
  if (Dc == nullptr || Size == nullptr || (Str == nullptr && Count != 0)) return false;
  *Size = TextExtentOf(Dc->Font, TextOf(Str, Count));
  return true;
}

bool ExtTextOutA(HDC Dc, std::int32_t X, std::int32_t Y, unsigned Options, const TRect* Rect, const char* Str,
                 std::int32_t Count, const std::int32_t* Dx) {
  if (Dc == nullptr || (Str == nullptr && Count > 0)) return false;
  if (Dc->Target() == nullptr) return true;
  TBox clip = DeviceClipBox(Dc);
  if (Rect != nullptr && (Options & ETO_OPAQUE) != 0 && Dc->BkColor != clNone)
    TSurfaceWriter(*Dc->Target(), clip).Fill(DeviceBox(*Rect, Dc->Origin), ColorToRGB(Dc->BkColor));
  if (Rect != nullptr && (Options & ETO_CLIPPED) != 0) clip = Intersect(clip, DeviceBox(*Rect, Dc->Origin));

  const std::string_view text = TextOf(Str, Count);
  if (text.empty()) return true;
  const std::shared_ptr<TFontFace>& kept = KeptFaceOf(Dc->Font);
  if (!kept) return true;
  std::string storage;
  if (const auto bytes = SingleByteForm(text, storage)) {
    std::vector<std::int32_t> steps;
    if (Dx != nullptr && bytes->data() != text.data()) steps = StepsPerCharacter(text, Dx);
    TRun run;
    run.Text = *bytes;
    run.Advances = steps.empty() ? Dx : steps.data();
    DrawRun(Dc, *kept, X, Y, run, clip, FontStyleOf(Dc));
    return true;
  }
  // Shaped text places its glyphs itself: Dx cannot say where a joined or reordered glyph goes.
  const std::shared_ptr<TFontFace> face = kept;  // shaping may look up fallback faces
  const bool rightToLeft = (Options & ETO_RTLREADING) != 0;
  DrawShaped(Dc, *face, X, Y, ShapeLine(face, RequestOf(Dc->Font), text, rightToLeft), nullptr, clip,
             FontStyleOf(Dc));
  return true;
}

std::int32_t DrawTextExA(HDC Dc, char* Str, std::int32_t Count, TRect* Rect, unsigned Format, void* Params) {
  if (Dc == nullptr || Rect == nullptr || Str == nullptr) return 0;
  auto* params = static_cast<TDrawTextParams*>(Params);
  if (params != nullptr && params->cbSize != sizeof(TDrawTextParams)) return 0;
  const TFontRequest request = RequestOf(Dc->Font);
  std::shared_ptr<TFontFace> face = TFontEngine::Instance().Acquire(request);
  if (!face) return 0;
  const TFontMetrics& m = face->Metrics();
  const std::string_view given = TextOf(Str, Count);
  std::string storage;
  const std::optional<std::string_view> singleByte = SingleByteForm(given, storage);
  const bool shaped = !singleByte.has_value();
  const std::string_view text = shaped ? given : *singleByte;
  const bool rightToLeft = (Format & DT_RTLREADING) != 0;

  // With DT_TABSTOP the second byte of the format is the tab length, not flags.
  std::int32_t tabChars = params != nullptr ? params->iTabLength : 8;
  if ((Format & DT_TABSTOP) != 0) {
    tabChars = static_cast<std::int32_t>((Format >> 8) & 0xFFu);
    Format &= ~0xFF00u;
  }
  const std::int64_t leftMargin = params != nullptr ? params->iLeftMargin : 0;
  const std::int64_t rightMargin = params != nullptr ? params->iRightMargin : 0;
  const std::int64_t lineHeight = m.Height + ((Format & DT_EXTERNALLEADING) != 0 ? m.ExternalLeading : 0);
  const bool singleLine = (Format & DT_SINGLELINE) != 0;

  TLayoutOptions options;
  options.Width = Saturate(std::int64_t{Rect->Right} - Rect->Left - leftMargin - rightMargin);
  options.SingleLine = singleLine;
  options.WordBreak = (Format & DT_WORDBREAK) != 0;
  options.ExpandTabs = (Format & DT_EXPANDTABS) != 0;
  options.TabWidth = Saturate(std::int64_t{tabChars} * m.AveCharWidth);
  options.Prefix = (Format & DT_NOPREFIX) == 0;
  options.EndEllipsis = (Format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS)) != 0;
  options.PathEllipsis = (Format & DT_PATH_ELLIPSIS) != 0;
  std::vector<TLayoutLine> lines;
  std::vector<TShapedLine> shapes;  // shaped text: each laid-out line shaped again as it is drawn
  if (shaped) {
    lines = LayoutText(text, options, TShapedMeasure(face, request, rightToLeft));
    for (TLayoutLine& line : lines) {
      shapes.push_back(ShapeLine(face, request, line.Text, rightToLeft));
      line.Width = Saturate(shapes.back().Width);
    }
  } else {
    lines = LayoutText(text, options, [&face](std::uint8_t b) { return face->Advance(b); });
  }
  if (params != nullptr) params->uiLengthDrawn = static_cast<std::uint32_t>(given.size());

  const std::int64_t total = static_cast<std::int64_t>(lines.size()) * lineHeight;
  if ((Format & DT_CALCRECT) != 0) {
    std::int64_t widest = 0;
    for (const TLayoutLine& line : lines) widest = std::max<std::int64_t>(widest, line.Width);
    Rect->Right = Saturate(Rect->Left + leftMargin + widest + rightMargin);
    Rect->Bottom = Saturate(Rect->Top + total);
    return Saturate(total);
  }

  std::int64_t top = Rect->Top;
  const bool placedVertically = singleLine && (Format & (DT_VCENTER | DT_BOTTOM)) != 0;
  if (singleLine && (Format & DT_VCENTER) != 0)
    top += FloorHalf(std::int64_t{Rect->Bottom} - Rect->Top - lineHeight);
  else if (singleLine && (Format & DT_BOTTOM) != 0)
    top = Rect->Bottom - lineHeight;

  if (Dc->Target() != nullptr) {
    TBox clip = DeviceClipBox(Dc);
    if ((Format & DT_NOCLIP) == 0) clip = Intersect(clip, DeviceBox(*Rect, Dc->Origin));
    TRunStyle style = FontStyleOf(Dc);
    style.Glyphs = (Format & DT_PREFIXONLY) == 0;
    if (!style.Glyphs) style.FillCell = false;
    const bool showPrefix = (Format & DT_HIDEPREFIX) == 0;
    const std::int64_t left = Rect->Left + leftMargin;
    const std::int64_t room = std::int64_t{Rect->Right} - rightMargin - left;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const TLayoutLine& line = lines[i];
      std::int64_t x = left;
      if ((Format & DT_CENTER) != 0)
        x += FloorHalf(room - line.Width);
      else if ((Format & DT_RIGHT) != 0)
        x = left + room - line.Width;
      const std::int64_t y = top + static_cast<std::int64_t>(i) * lineHeight;
      const std::vector<std::int32_t>* underlined = showPrefix ? &line.Underlined : nullptr;
      if (shaped) {
        DrawShaped(Dc, *face, x, y, shapes[i], underlined, clip, style);
        continue;
      }
      TRun run;
      run.Text = line.Text;
      run.Advances = line.Advances.data();
      run.Underlined = underlined;
      DrawRun(Dc, *face, x, y, run, clip, style);
    }
  }
  return Saturate(placedVertically ? top + total - Rect->Top : total);
}

}  // namespace lu
