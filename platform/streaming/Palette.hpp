#pragma once
// The component palette: pages of classes in registration order, as a form designer offers them.
// Registering a class on the palette also registers it with the class registry, so a form file
// can name it.
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/streaming/ClassInfo.hpp"

namespace lu {

struct TPalettePage {
  std::string Name;
  std::vector<const TClassInfo*> Classes;
};

// Adds each class to Page (created at the end of the list the first time it is named). A class
// already on that page stays where it is, so registering twice changes nothing.
void RegisterComponents(const std::string& Page, std::initializer_list<const TClassInfo*> Classes);
// Pages in the order they were first named.
const std::vector<TPalettePage>& PalettePages();

}  // namespace lu
