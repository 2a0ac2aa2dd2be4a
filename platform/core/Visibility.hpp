#pragma once
// Built as a shared object, the library exports what lies in namespace lu (the export list in
// cmake/lumira.map) and nothing else. A header that shares details between the files of one
// unit (a *_p.hpp) wraps its declarations in LUMIRA_INTERNAL_BEGIN / LUMIRA_INTERNAL_END: they
// get hidden visibility, so they stay out of the export list whatever namespace they are in,
// and the library can change them without breaking programs linked against it.
#if defined(__GNUC__) && !defined(_WIN32)
#define LUMIRA_INTERNAL_BEGIN _Pragma("GCC visibility push(hidden)")
#define LUMIRA_INTERNAL_END _Pragma("GCC visibility pop")
#else
#define LUMIRA_INTERNAL_BEGIN
#define LUMIRA_INTERNAL_END
#endif
