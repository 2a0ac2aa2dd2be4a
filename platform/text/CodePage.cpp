/*
 * Holds the process-wide code page and turns a command-line word into one of its two values.
 */
#include "platform/text/CodePage.hpp"

#include <string_view>

namespace lu {

namespace code_page_detail {
TCodePage GCodePage = cpWindows1252;
}

void SetApplicationCodePage(TCodePage CodePage) {
  // Anything other than cpUtf8 becomes 1252, so no third value is ever stored.
  code_page_detail::GCodePage = CodePage == cpUtf8 ? cpUtf8 : cpWindows1252;
}

// CodePage is written only on success. Matching is exact: "Utf8" is refused.
bool ParseCodePage(const char* Word, TCodePage& CodePage) {
  if (Word == nullptr) return false;
  const std::string_view w(Word);
  if (w == "1252") {
    CodePage = cpWindows1252;
    return true;
  }
  if (w == "65001" || w == "utf8" || w == "utf-8" || w == "UTF-8" || w == "UTF8") {
    CodePage = cpUtf8;
    return true;
  }
  return false;
}

}  // namespace lu
