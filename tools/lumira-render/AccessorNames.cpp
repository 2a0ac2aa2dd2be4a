#include "AccessorNames.hpp"

namespace lu::render {

namespace {

struct TEntry {
  std::string_view Class;
  std::string_view Property;
  std::string_view Getter;
  std::string_view Setter;
};

constexpr TEntry kEntries[] = {
#include "AccessorNames.inc"
};

}  // namespace

TAccessorNames AccessorNamesOf(const TClassInfo& Info, std::string_view Property) {
  // A republished property keeps the accessors of the class that declared it.
  for (const TClassInfo* c = &Info; c != nullptr; c = c->Parent())
    for (const TEntry& e : kEntries)
      if (e.Class == c->Name() && e.Property == Property) return {e.Getter, e.Setter};
  return {};
}

}  // namespace lu::render
