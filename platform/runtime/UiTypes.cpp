/*
 * Gives the enumerators of four UI enums their names as text, with one EnumInfoOf overload per
 * enum. The unnamed argument serves only to pick the overload by its type, and each overload
 * returns a reference to a static built on its first call.
 */
#include "platform/runtime/UiTypes.hpp"

#include <string_view>

namespace lu {

namespace {
// Each table follows its enum's declaration order, so position equals value: ssCtrl is 2 and
// kShiftState[2] is "ssCtrl".
constexpr std::string_view kMouseButtons[] = {"mbLeft", "mbRight", "mbMiddle"};
constexpr std::string_view kShiftState[] = {"ssShift", "ssAlt", "ssCtrl", "ssLeft", "ssRight", "ssMiddle", "ssDouble"};
constexpr std::string_view kBorderStyles[] = {"bsNone",   "bsSingle",     "bsSizeable",
                                              "bsDialog", "bsToolWindow", "bsSizeToolWin"};
constexpr std::string_view kBorderIcons[] = {"biSystemMenu", "biMinimize", "biMaximize", "biHelp"};
}  // namespace

const TEnumInfo& EnumInfoOf(TMouseButton) {
  static const TEnumInfo info{"TMouseButton", kMouseButtons};
  return info;
}
const TEnumInfo& EnumInfoOf(TShiftStateItem) {
  static const TEnumInfo info{"TShiftStateItem", kShiftState};
  return info;
}
const TEnumInfo& EnumInfoOf(TFormBorderStyle) {
  static const TEnumInfo info{"TFormBorderStyle", kBorderStyles};
  return info;
}
const TEnumInfo& EnumInfoOf(TBorderIcon) {
  static const TEnumInfo info{"TBorderIcon", kBorderIcons};
  return info;
}

}  // namespace lu
