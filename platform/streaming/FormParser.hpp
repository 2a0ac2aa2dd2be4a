#pragma once
// Parsing the text form format into a TFormObject tree. Every malformed input, whatever its bytes,
// raises EReadError "SOURCE:LINE:COLUMN: what was expected, what was found"; nesting (objects,
// lists and collections together) deeper than kMaxFormNesting is refused the same way rather than
// risking the stack.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Exceptions.hpp"
#include "platform/streaming/FormTree.hpp"

namespace lu {

constexpr int kMaxFormNesting = 64;

class TFormInput;

// SourceName is what error messages call the text (a file name, or "<memory>").
TFormObject ParseFormText(std::string_view Text, const std::string& SourceName);
// The same from an input that may be read a chunk at a time (a stream): the same tree and the
// same errors, whatever the chunks.
TFormObject ParseFormText(TFormInput& Input, const std::string& SourceName);

// Values in form-file syntax on their own (a script's "set A.B = VALUE", an operation's arguments):
// every value in Text, in order.
std::vector<TFormValue> ParseFormValues(std::string_view Text, const std::string& SourceName);

// Raises EReadError with the position prefix every form error carries.
[[noreturn]] void ThrowFormError(const std::string& SourceName, TTextPos Pos, const std::string& Message);

// A byte as it appears inside an error message: printable bytes as themselves, the rest as #nn.
std::string DescribeChar(unsigned char c);

}  // namespace lu
