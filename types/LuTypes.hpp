#pragma once
// The enumerations the package's controls share. Their literal names and ordinals are written
// into form files, so neither the order nor the spelling of a literal may change.
#include <cstdint>
#include <span>

#include "platform/core/EnumInfo.hpp"

namespace lu {

enum TLuCheckStates : std::uint8_t { ecCheckOver, ecCheck, ecUnCheckOver, ecUnCheck, ecDown };
enum TLuMouseStates : std::uint8_t { emUp, emDown, emEnter, emLeave, emDisabled };
enum TLuBorders : std::uint8_t { ebNone, ebRound, ebSingle, ebSunken, ebDeepSunken, ebRaised, ebFatRaised };
enum TLuFillStyles : std::uint8_t { efDashed, efSolid };
enum TLuGradientStyles : std::uint8_t { egHorizontal, egVertical };
enum TLuDirection : std::uint8_t { edForward, edReverse };
enum TLuAnimateFx : std::uint8_t { efxNone, efx1, efx2, efx3, efx4, efx5 };
enum TLuArrangement : std::uint8_t { eaHorizontal, eaVertical };
enum TLuTextEllipsis : std::uint8_t { etlNone, etlEndEllipsis, etlPathEllipsis };
enum TLuFadeFx : std::uint8_t {
  efxfTween,
  efxfTweenFade,
  efxfFade1,
  efxfFade2,
  efxfInvert,
  efxfGreyscale,
  efxfMess,
  efxfFlash,
  efxfBuild,
  efxfColour1,
  efxfColour2
};

const TEnumInfo& EnumInfoOf(TLuCheckStates);
const TEnumInfo& EnumInfoOf(TLuMouseStates);
const TEnumInfo& EnumInfoOf(TLuBorders);
const TEnumInfo& EnumInfoOf(TLuFillStyles);
const TEnumInfo& EnumInfoOf(TLuGradientStyles);
const TEnumInfo& EnumInfoOf(TLuDirection);
const TEnumInfo& EnumInfoOf(TLuAnimateFx);
const TEnumInfo& EnumInfoOf(TLuArrangement);
const TEnumInfo& EnumInfoOf(TLuTextEllipsis);
const TEnumInfo& EnumInfoOf(TLuFadeFx);

// The ten tables in declaration order, for readers that know a property's type only by name.
std::span<const TEnumInfo* const> LuTypesEnumInfos();

}  // namespace lu
