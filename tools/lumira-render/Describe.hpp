#pragma once
// The tool's --palette and --describe listings.
#include <ostream>
#include <string>

namespace lu::render {

// "Page: Class", one per line, pages and classes in registration order.
void PrintPalette(std::ostream& Out);
// The class's published properties in published order, one per line:
//   NAME KIND[ TYPE] default VALUE|always stored[, stored conditionally][, read-only][, not stored]
// each followed, where the metadata tables name them, by "    C++ getter NAME(), setter NAME()"
// (or "    C++ field NAME" for an event kept in a field); then its operations as "operation NAME(ARG, ...)". EClassNotFound for an unknown class.
void DescribeClass(std::ostream& Out, const std::string& ClassName);

}  // namespace lu::render
