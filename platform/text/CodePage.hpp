#pragma once
// The application's code page: what the bytes of every std::string the library is handed mean.
// 1252 (the default) is one byte per character; 65001 is UTF-8, as a Windows application that
// opts into UTF-8 as its ANSI code page sees its `A` calls. The application chooses once, before
// it creates forms; text already measured or laid out is not redone when it changes.
#include <cstdint>

namespace lu {

enum TCodePage : std::uint16_t { cpWindows1252 = 1252, cpUtf8 = 65001 };

namespace code_page_detail {
extern TCodePage GCodePage;  // read on every text call: kept inline
}

void SetApplicationCodePage(TCodePage CodePage);
inline TCodePage ApplicationCodePage() { return code_page_detail::GCodePage; }
inline bool Utf8CodePage() { return ApplicationCodePage() == cpUtf8; }

// The code page for text given as a command-line word ("1252", "65001", "utf8", "utf-8"); false
// when the word names neither.
bool ParseCodePage(const char* Word, TCodePage& CodePage);

}  // namespace lu
