#include "platform/gdi/TextOutput.hpp"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "platform/graphics/Bitmap.hpp"
#include "platform/text/CoverageBlend.hpp"
#include "platform/text/FontEngine.hpp"
#include "platform/text/TextLayout.hpp"

namespace lu {

namespace {

std::int32_t Saturate(std::int64_t v) {
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Halves rounded down whatever the sign, so moving a rectangle moves its text by as much.
std::int64_t FloorHalf(std::int64_t v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); }

std::shared_ptr<TFontFace> FaceOf(const TLogFont& font) {
  TFontRequest request;
  request.Family = font.Name;
  request.Height = font.Height;
  request.Bold = font.Style.Contains(fsBold);
  request.Italic = font.Style.Contains(fsItalic);
  request.FixedPitch = font.Pitch == fpFixed;
  return TFontEngine::Instance().Acquire(request);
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
        FKernel(CoverageSpanKernel(target.BytesPerPixel())) {}

  void Fill(const TBox& box, TColorRef color) {
    const TBox r = Intersect(box, FClip);
    if (r.Empty()) return;
    const std::uint8_t b = GetBValue(color), g = GetGValue(color), red = GetRValue(color);
    for (std::int64_t y = r.Top; y < r.Bottom; ++y) {
      std::uint8_t* p = Row(y) + r.Left * FBytesPerPixel;
      for (std::int64_t x = r.Left; x < r.Right; ++x, p += FBytesPerPixel) {
        p[0] = b;
        p[1] = g;
        p[2] = red;
        if (FBytesPerPixel == 4) p[3] = 255;
      }
    }
  }

  void Blend(const TGlyph& glyph, std::int64_t left, std::int64_t top, TBlendColor color) {
    const TBox r = Intersect({left, top, left + glyph.Width, top + glyph.Rows}, FClip);
    if (r.Empty() || FKernel == nullptr) return;
    const auto count = static_cast<std::int32_t>(r.Right - r.Left);
    for (std::int64_t y = r.Top; y < r.Bottom; ++y) {
      const std::uint8_t* coverage =
          glyph.Coverage.data() + (y - top) * glyph.Width + (r.Left - left);
      FKernel(Row(y) + r.Left * FBytesPerPixel, coverage, count, color);
    }
  }

 private:
  std::uint8_t* Row(std::int64_t y) { return FTarget.Bits() + y * FTarget.Stride(); }

  TBitmap& FTarget;
  TBox FClip;
  std::int64_t FBytesPerPixel;
  TCoverageSpanKernel FKernel;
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

// One line of text with its cell's top-left at logical (X, Y), clipped to Clip (surface).
void DrawRun(HDC dc, TFontFace& face, std::int64_t x, std::int64_t y, const TRun& run, const TBox& clip,
             const TRunStyle& style) {
  TBitmap* target = dc->Target();
  if (target == nullptr || clip.Empty()) return;
  const TFontMetrics& m = face.Metrics();
  const std::int64_t left = x + dc->Origin.X;
  const std::int64_t top = y + dc->Origin.Y;
  // Ink can poke a little out of the cell (hinting, slanted glyphs), never by a whole cell.
  if (top - m.Height >= clip.Bottom || top + 2 * std::int64_t{m.Height} <= clip.Top) return;

  std::vector<std::int64_t> pens(run.Text.size() + 1);
  std::int64_t pen = left;
  for (std::size_t i = 0; i < run.Text.size(); ++i) {
    pens[i] = pen;
    pen += run.Advances != nullptr ? run.Advances[i] : face.Advance(static_cast<std::uint8_t>(run.Text[i]));
  }
  pens.back() = pen;
  const std::int64_t right = pen;

  TSurfaceWriter writer(*target, clip);
  if (style.FillCell && dc->BkColor != clNone)
    writer.Fill({left, top, right, top + m.Height}, ColorToRGB(dc->BkColor));
  if (dc->TextColor == clNone) return;
  const TColorRef rgb = ColorToRGB(dc->TextColor);
  const TBlendColor color{GetBValue(rgb), GetGValue(rgb), GetRValue(rgb)};

  if (style.Glyphs) {
    const std::int64_t baseline = top + m.Ascent;
    for (std::size_t i = 0; i < run.Text.size(); ++i) {
      const TGlyph& glyph = face.Glyph(static_cast<std::uint8_t>(run.Text[i]));
      if (!glyph.Coverage.empty()) writer.Blend(glyph, pens[i] + glyph.Left, baseline - glyph.Top, color);
    }
    if (style.Underline)
      writer.Fill({left, top + m.UnderlineTop, right, top + m.UnderlineTop + m.UnderlineThickness}, rgb);
    if (style.StrikeOut)
      writer.Fill({left, top + m.StrikeOutTop, right, top + m.StrikeOutTop + m.StrikeOutThickness}, rgb);
  }
  if (run.Underlined != nullptr) {
    for (std::int32_t index : *run.Underlined) {
      const auto i = static_cast<std::size_t>(index);
      writer.Fill({pens[i], top + m.UnderlineTop, pens[i + 1], top + m.UnderlineTop + m.UnderlineThickness}, rgb);
    }
  }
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

TSize TextExtentOf(const TLogFont& Font, std::string_view Text) {
  std::shared_ptr<TFontFace> face = FaceOf(Font);
  if (!face) return {};
  return {face->Measure(Text), face->Metrics().Height};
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
  std::shared_ptr<TFontFace> face = FaceOf(Dc->Font);
  if (!face) return true;
  TRun run;
  run.Text = text;
  run.Advances = Dx;
  DrawRun(Dc, *face, X, Y, run, clip, FontStyleOf(Dc));
  return true;
}

std::int32_t DrawTextExA(HDC Dc, char* Str, std::int32_t Count, TRect* Rect, unsigned Format, void* Params) {
  if (Dc == nullptr || Rect == nullptr || Str == nullptr) return 0;
  auto* params = static_cast<TDrawTextParams*>(Params);
  if (params != nullptr && params->cbSize != sizeof(TDrawTextParams)) return 0;
  std::shared_ptr<TFontFace> face = FaceOf(Dc->Font);
  if (!face) return 0;
  const TFontMetrics& m = face->Metrics();
  const std::string_view text = TextOf(Str, Count);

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
  const std::vector<TLayoutLine> lines =
      LayoutText(text, options, [&face](std::uint8_t b) { return face->Advance(b); });
  if (params != nullptr) params->uiLengthDrawn = static_cast<std::uint32_t>(text.size());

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
      TRun run;
      run.Text = line.Text;
      run.Advances = line.Advances.data();
      run.Underlined = showPrefix ? &line.Underlined : nullptr;
      DrawRun(Dc, *face, x, top + static_cast<std::int64_t>(i) * lineHeight, run, clip, style);
    }
  }
  return Saturate(placedVertically ? top + total - Rect->Top : total);
}

}  // namespace lu
