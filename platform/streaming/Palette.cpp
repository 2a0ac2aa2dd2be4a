/*
 * Keeps one process-wide list of palette pages, which registration calls fill and the designer
 * side reads by reference.
 */
#include "platform/streaming/Palette.hpp"

#include <algorithm>

namespace lu {

namespace {
std::vector<TPalettePage>& Pages() {
  static std::vector<TPalettePage> pages;
  return pages;
}
}  // namespace

void RegisterComponents(const std::string& Page, std::initializer_list<const TClassInfo*> Classes) {
  auto& pages = Pages();
  auto page = std::find_if(pages.begin(), pages.end(), [&](const TPalettePage& p) { return p.Name == Page; });
  if (page == pages.end()) {
    pages.push_back(TPalettePage{Page, {}});
    // push_back may have moved the pages, so the iterator is taken again from the new end.
    page = pages.end() - 1;
  }
  for (const TClassInfo* info : Classes) {
    RegisterClass(*info);
    if (std::find(page->Classes.begin(), page->Classes.end(), info) == page->Classes.end())
      page->Classes.push_back(info);
  }
}

const std::vector<TPalettePage>& PalettePages() { return Pages(); }

}  // namespace lu
