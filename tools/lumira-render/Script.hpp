#pragma once
// A render script: commands one per line or separated by ';', '#' starting a comment. Values are
// in form-file syntax, so a ';' or '#' inside a quoted string, and #nn character codes, belong to
// the value.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Exceptions.hpp"

namespace lu::render {

struct TScriptCommand {
  std::string Text;      // trimmed, without comment
  std::int32_t Line = 0; // 1-based line of the script it came from
};

// A command that cannot run: the tool reports "SOURCE:LINE: message" and exits 2.
class EScriptError : public Exception {
 public:
  EScriptError(std::int32_t line, const std::string& message) : Exception(message), Line(line) {}
  std::int32_t Line;
};

std::vector<TScriptCommand> SplitScript(std::string_view Text);

// The first blank-separated word of Text, and the rest with surrounding blanks removed.
std::string_view FirstWord(std::string_view Text, std::string_view& Rest);
std::string_view Trim(std::string_view Text);

}  // namespace lu::render
