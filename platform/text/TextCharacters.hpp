#pragma once
// Where the characters of a string start in a code page: every byte in 1252; in UTF-8 every
// user-perceived character, so that cutting, measuring and underlining never split a sequence or
// take an accent from its letter: a code point with the combining marks that follow it, an
// emoji joined by U+200D with what it joins, a pair of regional indicators (a flag), CR LF.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/text/CodePage.hpp"

namespace lu {

// Whether a code point extends the character before it (combining marks, variation selectors,
// emoji modifiers, the zero-width joiner itself).
bool ExtendsCharacter(char32_t CodePoint);

// The end of the character that starts at At (At < Text.size()).
std::size_t CharacterEnd(TCodePage CodePage, std::string_view Text, std::size_t At);
inline std::size_t CharacterEnd(std::string_view Text, std::size_t At) {
  return CharacterEnd(ApplicationCodePage(), Text, At);
}

// The start of the last character that ends at or before At (0 when At is 0).
std::size_t CharacterStartBefore(TCodePage CodePage, std::string_view Text, std::size_t At);
inline std::size_t CharacterStartBefore(std::string_view Text, std::size_t At) {
  return CharacterStartBefore(ApplicationCodePage(), Text, At);
}

// Removes the last whole character (nothing when Text is empty).
void DropLastCharacter(std::string& Text);

}  // namespace lu
