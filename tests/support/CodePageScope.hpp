#pragma once
// Runs a test under a code page and puts the previous one back, so a failing test leaves the
// rest of the program in the default code page.
#include "platform/text/CodePage.hpp"

namespace lu::test {

class TCodePageScope {
 public:
  explicit TCodePageScope(TCodePage CodePage) : FPrevious(ApplicationCodePage()) { SetApplicationCodePage(CodePage); }
  ~TCodePageScope() { SetApplicationCodePage(FPrevious); }
  TCodePageScope(const TCodePageScope&) = delete;
  TCodePageScope& operator=(const TCodePageScope&) = delete;

 private:
  TCodePage FPrevious;
};

}  // namespace lu::test
