// Placeholder until block transfers land.
#include "platform/gdi/Gdi.hpp"

namespace lu {

bool BitBlt(HDC, std::int32_t, std::int32_t, std::int32_t, std::int32_t, HDC, std::int32_t, std::int32_t,
            std::uint32_t) {
  return false;
}
bool StretchBlt(HDC, std::int32_t, std::int32_t, std::int32_t, std::int32_t, HDC, std::int32_t, std::int32_t,
                std::int32_t, std::int32_t, std::uint32_t) {
  return false;
}
bool TransparentBlt(HDC, std::int32_t, std::int32_t, std::int32_t, std::int32_t, HDC, std::int32_t,
                    std::int32_t, std::int32_t, std::int32_t, TColorRef) {
  return false;
}
bool PatBlt(HDC, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::uint32_t) { return false; }

}  // namespace lu
