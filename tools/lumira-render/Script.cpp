#include "Script.hpp"

namespace lu::render {

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
}  // namespace

std::string_view Trim(std::string_view Text) {
  while (!Text.empty() && IsBlank(Text.front())) Text.remove_prefix(1);
  while (!Text.empty() && IsBlank(Text.back())) Text.remove_suffix(1);
  return Text;
}

std::string_view FirstWord(std::string_view Text, std::string_view& Rest) {
  Text = Trim(Text);
  std::size_t end = 0;
  while (end < Text.size() && !IsBlank(Text[end])) ++end;
  Rest = Trim(Text.substr(end));
  return Text.substr(0, end);
}

std::vector<TScriptCommand> SplitScript(std::string_view Text) {
  std::vector<TScriptCommand> out;
  std::string current;
  std::int32_t line = 1;
  std::int32_t currentLine = 1;
  bool inQuote = false;
  auto flush = [&] {
    std::string_view t = Trim(current);
    if (!t.empty()) out.push_back(TScriptCommand{std::string(t), currentLine});
    current.clear();
  };
  for (std::size_t i = 0; i < Text.size(); ++i) {
    char c = Text[i];
    if (c == '\n') {
      // A string cannot run past its line; the parser reports it as unterminated.
      inQuote = false;
      flush();
      ++line;
      currentLine = line;
      continue;
    }
    if (inQuote) {
      current += c;
      if (c == '\'') inQuote = false;  // '' re-enters at once through the next quote
      continue;
    }
    if (c == '\'') {
      inQuote = true;
      current += c;
      continue;
    }
    if (c == ';') {
      flush();
      currentLine = line;
      continue;
    }
    if (c == '#') {
      // A comment starts a command or follows a blank; #13 or #$0D right after a blank is a
      // character code of a value.
      bool atStart = Trim(current).empty();
      bool afterBlank = !current.empty() && IsBlank(current.back());
      char next = i + 1 < Text.size() ? Text[i + 1] : '\0';
      bool charCode = (next >= '0' && next <= '9') || next == '$';
      if (atStart || (afterBlank && !charCode)) {
        while (i + 1 < Text.size() && Text[i + 1] != '\n') ++i;
        continue;
      }
    }
    if (current.empty()) currentLine = line;
    current += c;
  }
  flush();
  return out;
}

}  // namespace lu::render
