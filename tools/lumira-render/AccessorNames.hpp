#pragma once
// The C++ getter and setter behind each published property, as the class metadata tables name
// them (generated from the library's sources when the tool is built), for --describe.
#include <string>
#include <string_view>

#include "platform/streaming/ClassInfo.hpp"

namespace lu::render {

struct TAccessorNames {
  std::string_view Getter;  // "GetImgFrom"; empty when the table uses a lambda or a helper
  std::string_view Setter;  // "SetImgFrom"; for an event kept in a field, the field's name
};

// The names for the property as Info (or the nearest ancestor that declares it) has it;
// both empty when unknown.
TAccessorNames AccessorNamesOf(const TClassInfo& Info, std::string_view Property);

}  // namespace lu::render
