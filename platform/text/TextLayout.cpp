#include "platform/text/TextLayout.hpp"

#include <algorithm>
#include <limits>

namespace lu {

namespace {

struct TChar {
  std::uint8_t Byte;
  bool Underline;
};
using TChars = std::vector<TChar>;

constexpr std::int32_t kEllipsisLength = 3;

std::int32_t Saturate(std::int64_t v) {
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

TChars StripPrefixes(std::string_view text, bool prefix) {
  TChars out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto byte = static_cast<std::uint8_t>(text[i]);
    if (prefix && byte == '&' && i + 1 < text.size()) {
      auto next = static_cast<std::uint8_t>(text[++i]);
      out.push_back({next, next != '&'});
      continue;
    }
    out.push_back({byte, false});
  }
  return out;
}

// CR LF, a lone CR and a lone LF each end a line; a break at the very end opens no new line.
std::vector<TChars> SplitParagraphs(const TChars& chars) {
  std::vector<TChars> paragraphs;
  TChars current;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const std::uint8_t b = chars[i].Byte;
    if (b == '\r' || b == '\n') {
      if (b == '\r' && i + 1 < chars.size() && chars[i + 1].Byte == '\n') ++i;
      paragraphs.push_back(std::move(current));
      current.clear();
      continue;
    }
    current.push_back(chars[i]);
  }
  if (!current.empty()) paragraphs.push_back(std::move(current));
  return paragraphs;
}

class TLayouter {
 public:
  TLayouter(const TLayoutOptions& options, const TAdvanceFunction& advance) : FOptions(options), FAdvance(advance) {}

  bool ExpandsTab(std::uint8_t byte) const { return byte == '\t' && FOptions.ExpandTabs && FOptions.TabWidth > 0; }

  // Pen positions before each character and after the last (size + 1 entries). A tab's step
  // depends on where it starts, so positions are always taken from the line's start.
  std::vector<std::int64_t> Positions(const TChars& line) const {
    std::vector<std::int64_t> pos(line.size() + 1, 0);
    std::int64_t x = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
      pos[i] = x;
      x += Step(line[i].Byte, x);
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
      while (wordStart < paragraph.size() && paragraph[wordStart].Byte == ' ') ++wordStart;
      std::size_t end = wordStart;
      while (end < paragraph.size() && paragraph[end].Byte != ' ') ++end;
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
      if (line[i].Byte == '\\') {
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
      const bool tab = ExpandsTab(line[i].Byte);
      out.Text.push_back(static_cast<char>(tab ? ' ' : line[i].Byte));
      out.Advances.push_back(Saturate(pos[i + 1] - pos[i]));
      if (line[i].Underline) out.Underlined.push_back(static_cast<std::int32_t>(i));
    }
    out.Width = Saturate(pos.back());
    return out;
  }

  const TLayoutOptions& Options() const { return FOptions; }

 private:
  std::int64_t Step(std::uint8_t byte, std::int64_t x) const {
    if (ExpandsTab(byte)) return FOptions.TabWidth - x % FOptions.TabWidth;
    return FAdvance(byte == '\t' && FOptions.ExpandTabs ? ' ' : byte);
  }
  std::int64_t Extend(std::int64_t x, const TChars& chars, std::size_t from, std::size_t to) const {
    for (std::size_t i = from; i < to; ++i) x += Step(chars[i].Byte, x);
    return x;
  }
  std::int64_t DotsWidth() const { return std::int64_t{kEllipsisLength} * FAdvance('.'); }
  static void AppendDots(TChars& chars) {
    for (int i = 0; i < kEllipsisLength; ++i) chars.push_back({'.', false});
  }

  const TLayoutOptions& FOptions;
  const TAdvanceFunction& FAdvance;
};

}  // namespace

std::vector<TLayoutLine> LayoutText(std::string_view Text, const TLayoutOptions& Options,
                                    const TAdvanceFunction& Advance) {
  const TLayouter layouter(Options, Advance);
  const TChars chars = StripPrefixes(Text, Options.Prefix);

  std::vector<TChars> lines;
  if (Options.SingleLine) {
    if (!chars.empty()) lines.push_back(chars);
  } else {
    for (TChars& paragraph : SplitParagraphs(chars)) {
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

}  // namespace lu
