#include "platform/text/TextLayout.hpp"

#include <algorithm>
#include <limits>

#include "platform/text/Utf8.hpp"

namespace lu {

namespace {

// A character of the prefix-stripped text: its bytes there, whether a prefix marks it, and its
// step as measured with the rest of its paragraph (a tab's step is worked out where it lands).
struct TChar {
  std::uint32_t Begin;
  std::uint32_t Length;
  bool Underline;
  std::int32_t Step;
};
using TChars = std::vector<TChar>;

constexpr std::int32_t kEllipsisLength = 3;

std::int32_t Saturate(std::int64_t v) {
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

struct TStripped {
  std::string Bytes;
  std::vector<std::uint8_t> Marked;  // per byte: 1 when a prefix stood before it
};

TStripped StripPrefixes(std::string_view text, bool prefix) {
  TStripped out;
  out.Bytes.reserve(text.size());
  out.Marked.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char byte = text[i];
    if (prefix && byte == '&' && i + 1 < text.size()) {
      const char next = text[++i];
      out.Bytes.push_back(next);
      out.Marked.push_back(next != '&' ? 1 : 0);
      continue;
    }
    out.Bytes.push_back(byte);
    out.Marked.push_back(0);
  }
  return out;
}

class TLayouter {
 public:
  TLayouter(const TLayoutOptions& options, const TCharacterMeasure& measure, const TStripped& text)
      : FOptions(options), FMeasure(measure), FByteAdvance(measure.ByteAdvance()), FText(text) {}

  bool IsByte(const TChar& c, char byte) const { return c.Length == 1 && FText.Bytes[c.Begin] == byte; }
  bool BreaksAround(const TChar& c) const {
    if (c.Length == 1) return false;
    const char32_t cp = DecodeUtf8(FText.Bytes, c.Begin).CodePoint;
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFF60) || (cp >= 0x20000 && cp <= 0x3FFFF);
  }
  bool ExpandsTab(const TChar& c) const { return FOptions.ExpandTabs && FOptions.TabWidth > 0 && IsByte(c, '\t'); }

  // The characters of the whole text, unmeasured.
  TChars Characters() const {
    TChars chars;
    const std::string_view bytes = FText.Bytes;
    chars.reserve(bytes.size());
    if (FByteAdvance != nullptr) {
      for (std::size_t at = 0; at < bytes.size(); ++at)
        chars.push_back({static_cast<std::uint32_t>(at), 1, FText.Marked[at] != 0, 0});
      return chars;
    }
    for (std::size_t at = 0; at < bytes.size();) {
      const std::size_t end = std::max(at + 1, std::min(bytes.size(), FMeasure.CharacterEnd(bytes, at)));
      bool marked = false;
      for (std::size_t i = at; i < end; ++i) marked = marked || FText.Marked[i] != 0;
      chars.push_back({static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(end - at), marked, 0});
      at = end;
    }
    return chars;
  }

  // CR LF, a lone CR and a lone LF each end a line; a break at the very end opens no new line.
  std::vector<TChars> SplitParagraphs(const TChars& chars) const {
    std::vector<TChars> paragraphs;
    TChars current;
    for (std::size_t i = 0; i < chars.size(); ++i) {
      const TChar& c = chars[i];
      const bool crlf = c.Length == 2 && FText.Bytes.compare(c.Begin, 2, "\r\n") == 0;
      if (IsByte(c, '\r') || IsByte(c, '\n') || crlf) {
        if (IsByte(c, '\r') && i + 1 < chars.size() && IsByte(chars[i + 1], '\n')) ++i;
        paragraphs.push_back(std::move(current));
        current.clear();
        continue;
      }
      current.push_back(c);
    }
    if (!current.empty()) paragraphs.push_back(std::move(current));
    return paragraphs;
  }

  // Measures a run of characters together (a paragraph, or the whole text on one line). Tabs
  // that do not expand step like a space when ExpandTabs is set, as themselves otherwise.
  void Measure(TChars& chars) const {
    if (FByteAdvance != nullptr) {
      for (TChar& c : chars) {
        const auto byte = static_cast<std::uint8_t>(FText.Bytes[c.Begin]);
        c.Step = (*FByteAdvance)(FOptions.ExpandTabs && byte == '\t' ? ' ' : byte);
      }
      return;
    }
    std::string line;
    std::vector<std::size_t> starts;
    starts.reserve(chars.size());
    for (const TChar& c : chars) {
      starts.push_back(line.size());
      if (FOptions.ExpandTabs && IsByte(c, '\t'))
        line.push_back(' ');
      else
        line.append(FText.Bytes, c.Begin, c.Length);
    }
    std::vector<std::int32_t> steps;
    FMeasure.Measure(line, starts, steps);
    for (std::size_t i = 0; i < chars.size(); ++i) chars[i].Step = i < steps.size() ? steps[i] : 0;
  }

  // Pen positions before each character and after the last (size + 1 entries). A tab's step
  // depends on where it starts, so positions are always taken from the line's start.
  std::vector<std::int64_t> Positions(const TChars& line) const {
    std::vector<std::int64_t> pos(line.size() + 1, 0);
    std::int64_t x = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
      pos[i] = x;
      x += Step(line[i], x);
    }
    pos[line.size()] = x;
    return pos;
  }

  std::int64_t Width(const TChars& line) const { return Positions(line).back(); }

  std::vector<TChars> Wrap(const TChars& paragraph) const {
    // Tokens are a run of spaces followed by a run of other characters; a line breaks only
    // before a token, and the spaces at the break are dropped. Widths grow token by token: a
    // character's step depends only on what precedes it on its line.
    std::vector<TChars> lines;
    TChars line;
    std::int64_t lineWidth = 0;
    bool lineHasWord = false;
    std::size_t i = 0;
    while (i < paragraph.size()) {
      std::size_t wordStart = i;
      while (wordStart < paragraph.size() && IsByte(paragraph[wordStart], ' ')) ++wordStart;
      std::size_t end = wordStart;
      while (end < paragraph.size() && !IsByte(paragraph[end], ' ')) {
        // Ideographic text has no spaces: a line may break before and after each such character.
        const bool wide = BreaksAround(paragraph[end]);
        if (wide && end > wordStart) break;
        ++end;
        if (wide) break;
      }
      const bool hasWord = wordStart < end;
      if (lineHasWord && hasWord && Extend(lineWidth, paragraph, i, end) > FOptions.Width) {
        lines.push_back(std::move(line));
        line.clear();
        lineWidth = 0;
        i = wordStart;
      }
      lineWidth = Extend(lineWidth, paragraph, i, end);
      line.insert(line.end(), paragraph.begin() + static_cast<std::ptrdiff_t>(i),
                  paragraph.begin() + static_cast<std::ptrdiff_t>(end));
      lineHasWord = lineHasWord || hasWord;
      i = end;
    }
    lines.push_back(std::move(line));
    return lines;
  }

  // The longest head that leaves room for "..." after it (possibly none).
  TChars EndEllipsis(const TChars& line) const {
    const std::vector<std::int64_t> pos = Positions(line);
    const std::int64_t dots = DotsWidth();
    std::size_t keep = line.size();
    while (keep > 0 && pos[keep] + dots > FOptions.Width) --keep;
    TChars out(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(keep));
    AppendDots(out);
    return out;
  }

  // Keeps everything from the last '\' on and as much before it as fits, joined by "...".
  TChars PathEllipsis(const TChars& line) const {
    std::size_t slash = line.size();
    for (std::size_t i = line.size(); i-- > 0;) {
      if (IsByte(line[i], '\\')) {
        slash = i;
        break;
      }
    }
    if (slash == line.size()) return EndEllipsis(line);
    const TChars tail(line.begin() + static_cast<std::ptrdiff_t>(slash), line.end());
    const std::vector<std::int64_t> pos = Positions(line);
    const std::int64_t rest = DotsWidth() + Width(tail);
    std::size_t keep = slash;
    while (keep > 0 && pos[keep] + rest > FOptions.Width) --keep;
    TChars out(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(keep));
    AppendDots(out);
    out.insert(out.end(), tail.begin(), tail.end());
    if (FOptions.EndEllipsis && Width(out) > FOptions.Width) return EndEllipsis(out);
    return out;
  }

  TLayoutLine Finish(const TChars& line) const {
    TLayoutLine out;
    out.Text.reserve(line.size());
    out.Advances.reserve(line.size());
    const std::vector<std::int64_t> pos = Positions(line);
    for (std::size_t i = 0; i < line.size(); ++i) {
      const TChar& c = line[i];
      if (c.Underline) out.Underlined.push_back(static_cast<std::int32_t>(out.Text.size()));
      if (ExpandsTab(c))
        out.Text.push_back(' ');
      else
        AppendBytes(out.Text, c);
      out.Advances.push_back(Saturate(pos[i + 1] - pos[i]));
      if (c.Length > 1) out.Advances.resize(out.Text.size(), 0);
    }
    out.Width = Saturate(pos.back());
    return out;
  }

 private:
  std::int64_t Step(const TChar& c, std::int64_t x) const {
    if (ExpandsTab(c)) return FOptions.TabWidth - x % FOptions.TabWidth;
    return c.Step;
  }
  std::int64_t Extend(std::int64_t x, const TChars& chars, std::size_t from, std::size_t to) const {
    for (std::size_t i = from; i < to; ++i) x += Step(chars[i], x);
    return x;
  }
  std::int64_t DotWidth() const {
    if (FByteAdvance != nullptr) return (*FByteAdvance)('.');
    std::vector<std::int32_t> steps;
    FMeasure.Measure(".", {0}, steps);
    return steps.empty() ? 0 : steps[0];
  }
  std::int64_t DotsWidth() const { return std::int64_t{kEllipsisLength} * FDot; }
  void AppendDots(TChars& chars) const {
    for (int i = 0; i < kEllipsisLength; ++i) chars.push_back({kDotMarker, 1, false, static_cast<std::int32_t>(FDot)});
  }
  void AppendBytes(std::string& out, const TChar& c) const {
    if (c.Begin == kDotMarker)
      out.push_back('.');
    else
      out.append(FText.Bytes, c.Begin, c.Length);
  }

  // The ellipsis's dots are no bytes of the text; they carry this in place of a position.
  static constexpr std::uint32_t kDotMarker = std::numeric_limits<std::uint32_t>::max();

  const TLayoutOptions& FOptions;
  const TCharacterMeasure& FMeasure;
  const TAdvanceFunction* FByteAdvance;
  const TStripped& FText;
  const std::int64_t FDot = DotWidth();
};

class TByteMeasure final : public TCharacterMeasure {
 public:
  explicit TByteMeasure(const TAdvanceFunction& advance) : FAdvance(advance) {}
  const TAdvanceFunction* ByteAdvance() const override { return &FAdvance; }
  std::size_t CharacterEnd(std::string_view, std::size_t At) const override { return At + 1; }
  void Measure(std::string_view Line, const std::vector<std::size_t>& Starts,
               std::vector<std::int32_t>& Steps) const override {
    Steps.resize(Starts.size());
    for (std::size_t i = 0; i < Starts.size(); ++i) Steps[i] = FAdvance(static_cast<std::uint8_t>(Line[Starts[i]]));
  }

 private:
  const TAdvanceFunction& FAdvance;
};

}  // namespace

std::vector<TLayoutLine> LayoutText(std::string_view Text, const TLayoutOptions& Options,
                                    const TCharacterMeasure& Measure) {
  const TStripped stripped = StripPrefixes(Text, Options.Prefix);
  const TLayouter layouter(Options, Measure, stripped);
  const TChars chars = layouter.Characters();

  std::vector<TChars> lines;
  if (Options.SingleLine) {
    if (!chars.empty()) {
      lines.push_back(chars);
      layouter.Measure(lines.back());
    }
  } else {
    for (TChars& paragraph : layouter.SplitParagraphs(chars)) {
      layouter.Measure(paragraph);
      if (!Options.WordBreak) {
        lines.push_back(std::move(paragraph));
        continue;
      }
      for (TChars& line : layouter.Wrap(paragraph)) lines.push_back(std::move(line));
    }
  }

  std::vector<TLayoutLine> out;
  out.reserve(lines.size());
  for (const TChars& line : lines) {
    const bool tooWide = (Options.EndEllipsis || Options.PathEllipsis) && layouter.Width(line) > Options.Width;
    if (!tooWide) {
      out.push_back(layouter.Finish(line));
    } else if (Options.PathEllipsis) {
      out.push_back(layouter.Finish(layouter.PathEllipsis(line)));
    } else {
      out.push_back(layouter.Finish(layouter.EndEllipsis(line)));
    }
  }
  return out;
}

std::vector<TLayoutLine> LayoutText(std::string_view Text, const TLayoutOptions& Options,
                                    const TAdvanceFunction& Advance) {
  return LayoutText(Text, Options, TByteMeasure(Advance));
}

}  // namespace lu
