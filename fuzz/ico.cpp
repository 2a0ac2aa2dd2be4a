// Fuzzes the ICO reader and the icon's drawing. A loaded icon must save back the bytes it read.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/graphics/Bitmap.hpp"
#include "platform/graphics/Icon.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  lu::TMemoryStream in(std::vector<std::uint8_t>(Data, Data + Size));
  lu::TIcon icon;
  try {
    icon.LoadFromStream(in);
  } catch (const lu::Exception&) {
    return 0;
  }
  lu::TMemoryStream out;
  icon.SaveToStream(out);
  const auto& read = in.Data();
  if (out.Data().size() != static_cast<std::size_t>(in.Position()) ||
      !std::equal(out.Data().begin(), out.Data().end(), read.begin()))
    __builtin_trap();
  if (!icon.Empty() && static_cast<std::int64_t>(icon.Width()) * icon.Height() <= 1 << 16) {
    lu::TBitmap composed;
    composed.Assign(&icon);
  }
  return 0;
}
