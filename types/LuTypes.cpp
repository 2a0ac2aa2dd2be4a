/*
 * Gives the enumerations their literal names at run time, for code that has to turn values into
 * text and back. Each name table is wrapped in a TEnumInfo with its type name, and is reached
 * either by overload on the enum type or through one list of them all. A new enumeration needs a
 * table, a size assertion, an info object, a list entry and an EnumInfoOf overload.
 */
#include "types/LuTypes.hpp"

#include <array>
#include <string_view>

namespace lu {

namespace {

using namespace std::string_view_literals;

// In these tables a name's index stands for the enumerator's ordinal, so the order must follow the
// enum declaration. The assertions below compare counts only; two swapped names would still
// compile.
constexpr std::array kCheckStates{"ecCheckOver"sv, "ecCheck"sv, "ecUnCheckOver"sv, "ecUnCheck"sv, "ecDown"sv};
constexpr std::array kMouseStates{"emUp"sv, "emDown"sv, "emEnter"sv, "emLeave"sv, "emDisabled"sv};
constexpr std::array kBorders{"ebNone"sv,   "ebRound"sv,  "ebSingle"sv,   "ebSunken"sv,
                              "ebDeepSunken"sv, "ebRaised"sv, "ebFatRaised"sv};
constexpr std::array kFillStyles{"efDashed"sv, "efSolid"sv};
constexpr std::array kGradientStyles{"egHorizontal"sv, "egVertical"sv};
constexpr std::array kDirection{"edForward"sv, "edReverse"sv};
constexpr std::array kAnimateFx{"efxNone"sv, "efx1"sv, "efx2"sv, "efx3"sv, "efx4"sv, "efx5"sv};
constexpr std::array kArrangement{"eaHorizontal"sv, "eaVertical"sv};
constexpr std::array kTextEllipsis{"etlNone"sv, "etlEndEllipsis"sv, "etlPathEllipsis"sv};
constexpr std::array kFadeFx{"efxfTween"sv,  "efxfTweenFade"sv, "efxfFade1"sv,   "efxfFade2"sv,
                             "efxfInvert"sv, "efxfGreyscale"sv, "efxfMess"sv,    "efxfFlash"sv,
                             "efxfBuild"sv,  "efxfColour1"sv,   "efxfColour2"sv};

// A table must name every literal of its type: the last enumerator's ordinal plus one.
static_assert(kCheckStates.size() == ecDown + 1);
static_assert(kMouseStates.size() == emDisabled + 1);
// For example, ebFatRaised has ordinal 6, so seven names are required. When a literal is added at
// the end of an enum, its assertion has to name the new last one, or it goes on checking the old
// count.
static_assert(kBorders.size() == ebFatRaised + 1);
static_assert(kFillStyles.size() == efSolid + 1);
static_assert(kGradientStyles.size() == egVertical + 1);
static_assert(kDirection.size() == edReverse + 1);
static_assert(kAnimateFx.size() == efx5 + 1);
static_assert(kArrangement.size() == eaVertical + 1);
static_assert(kTextEllipsis.size() == etlPathEllipsis + 1);
static_assert(kFadeFx.size() == efxfColour2 + 1);

const TEnumInfo kCheckStatesInfo{"TLuCheckStates", kCheckStates};
const TEnumInfo kMouseStatesInfo{"TLuMouseStates", kMouseStates};
const TEnumInfo kBordersInfo{"TLuBorders", kBorders};
const TEnumInfo kFillStylesInfo{"TLuFillStyles", kFillStyles};
const TEnumInfo kGradientStylesInfo{"TLuGradientStyles", kGradientStyles};
const TEnumInfo kDirectionInfo{"TLuDirection", kDirection};
const TEnumInfo kAnimateFxInfo{"TLuAnimateFx", kAnimateFx};
const TEnumInfo kArrangementInfo{"TLuArrangement", kArrangement};
const TEnumInfo kTextEllipsisInfo{"TLuTextEllipsis", kTextEllipsis};
const TEnumInfo kFadeFxInfo{"TLuFadeFx", kFadeFx};

// The size is written out: an extra entry does not compile, but a missing one would leave a null
// pointer at the end, so change the 10 together with the list.
const std::array<const TEnumInfo*, 10> kAllInfos{
    &kCheckStatesInfo, &kMouseStatesInfo, &kBordersInfo,     &kFillStylesInfo,   &kGradientStylesInfo,
    &kDirectionInfo,   &kAnimateFxInfo,   &kArrangementInfo, &kTextEllipsisInfo, &kFadeFxInfo};

}  // namespace

// Only the argument's type matters, as it selects the overload; its value is ignored, so any value
// of the enum will do.
const TEnumInfo& EnumInfoOf(TLuCheckStates) { return kCheckStatesInfo; }
const TEnumInfo& EnumInfoOf(TLuMouseStates) { return kMouseStatesInfo; }
const TEnumInfo& EnumInfoOf(TLuBorders) { return kBordersInfo; }
const TEnumInfo& EnumInfoOf(TLuFillStyles) { return kFillStylesInfo; }
const TEnumInfo& EnumInfoOf(TLuGradientStyles) { return kGradientStylesInfo; }
const TEnumInfo& EnumInfoOf(TLuDirection) { return kDirectionInfo; }
const TEnumInfo& EnumInfoOf(TLuAnimateFx) { return kAnimateFxInfo; }
const TEnumInfo& EnumInfoOf(TLuArrangement) { return kArrangementInfo; }
const TEnumInfo& EnumInfoOf(TLuTextEllipsis) { return kTextEllipsisInfo; }
const TEnumInfo& EnumInfoOf(TLuFadeFx) { return kFadeFxInfo; }

// The span views an array with static storage, so it stays valid for the whole run and the caller
// frees nothing.
std::span<const TEnumInfo* const> LuTypesEnumInfos() { return kAllInfos; }

}  // namespace lu
