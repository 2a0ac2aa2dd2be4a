#pragma once
// Private to the GDI primitives: Ellipse and RoundRect on a chosen path, so tests can hold the
// fast grouping of rows against the row-by-row drawing.
#include <cstdint>
#include <optional>

#include "platform/gdi/Raster_p.hpp"
#include "platform/core/Visibility.hpp"

LUMIRA_INTERNAL_BEGIN
namespace lu::raster {

// The rounded shape in the box (X1, Y1)-(X2, Y2) with a corner ellipse of EW x EH (nullopt: the
// whole box, an ellipse), outlined with the DC's pen and filled with its brush.
bool DrawRoundedWith(blit::TBlitPath Path, HDC Dc, std::int32_t X1, std::int32_t Y1, std::int32_t X2,
                     std::int32_t Y2, std::optional<std::int64_t> EW, std::optional<std::int64_t> EH);

}  // namespace lu::raster

LUMIRA_INTERNAL_END
