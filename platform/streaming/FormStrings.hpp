#pragma once
// Strings in form files under the application's code page. The file's #nn codes up to 255 are
// bytes of code page 1252, as the default writer has always written them; larger codes are
// Unicode code points, as the component library's later text format writes any character beyond
// its code page. So a file written under either code page reads back as the same characters
// under the other, wherever the reading code page can hold them.
#include <cstdint>
#include <string>
#include <string_view>

namespace lu {

// Appends the character of a #code to Out in the application's code page; false with a message
// when the code is no character, or (code page 1252) one the code page has no byte for.
bool AppendFormCharacterCode(std::string& Out, std::uint32_t Code, std::string& Error);

// The quoted form-file spelling of UTF-8 text: printable ASCII quoted, other characters as
// #code points. What a code could not bring back (malformed bytes, the C1 controls, whose codes
// would read as code page 1252 characters) stays as raw bytes inside the quotes.
std::string QuoteFormStringUtf8(std::string_view Text);

// Where a piece of a long string may end at or before At + MaxBytes without splitting a
// character of the application's code page (at least one byte on).
std::size_t FormStringPieceEnd(std::string_view Text, std::size_t At, std::size_t MaxBytes);

}  // namespace lu
