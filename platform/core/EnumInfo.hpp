#pragma once
// Literal names of enumerations, for streaming and for anything that shows an enumeration by name.
//
// An enumeration E takes part by declaring, next to E and in the same namespace,
//   const TEnumInfo& EnumInfoOf(E);
// whose table lists the literals in ordinal order (ordinals start at 0 without gaps). The
// generic helpers below find it by argument-dependent lookup, so platform enums and package
// enums are handled alike. Reading matches literals without regard to case, as the form reader
// treats identifiers; writing always gives the declared spelling.
#include <concepts>
#include <cstddef>
#include <span>
#include <string_view>
#include <type_traits>

namespace lu {

struct TEnumInfo {
  std::string_view TypeName;
  std::span<const std::string_view> Literals;
};

// ASCII only: identifiers in form files are plain ASCII, and code-page letters above 0x7F must
// not be folded by the current locale.
constexpr bool SameIdentifier(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    char y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// The literal of an ordinal; empty when the ordinal has none.
constexpr std::string_view OrdinalToLiteral(const TEnumInfo& Info, std::size_t Ordinal) {
  return Ordinal < Info.Literals.size() ? Info.Literals[Ordinal] : std::string_view{};
}

// Finds Literal (any case); false, with Ordinal untouched, when the type has no such literal.
constexpr bool LiteralToOrdinal(const TEnumInfo& Info, std::string_view Literal, std::size_t& Ordinal) {
  for (std::size_t i = 0; i < Info.Literals.size(); ++i) {
    if (SameIdentifier(Info.Literals[i], Literal)) {
      Ordinal = i;
      return true;
    }
  }
  return false;
}

template <class E>
concept EnumWithInfo = std::is_enum_v<E> && requires(E e) {
  { EnumInfoOf(e) } -> std::same_as<const TEnumInfo&>;
};

template <EnumWithInfo E>
const TEnumInfo& EnumInfo() {
  return EnumInfoOf(E{});
}

template <EnumWithInfo E>
std::string_view ToLiteral(E Value) {
  return OrdinalToLiteral(EnumInfo<E>(), static_cast<std::size_t>(Value));
}

// Stores the value of Literal (any case) in Value; false, with Value untouched, when E has no
// such literal.
template <EnumWithInfo E>
bool FromLiteral(std::string_view Literal, E& Value) {
  std::size_t ordinal = 0;
  if (!LiteralToOrdinal(EnumInfo<E>(), Literal, ordinal)) return false;
  Value = static_cast<E>(ordinal);
  return true;
}

// The table named TypeName (any case) among Infos, or nullptr.
inline const TEnumInfo* FindEnumInfo(std::span<const TEnumInfo* const> Infos, std::string_view TypeName) {
  for (const TEnumInfo* info : Infos) {
    if (info != nullptr && SameIdentifier(info->TypeName, TypeName)) return info;
  }
  return nullptr;
}

}  // namespace lu
