#pragma once
// Pictures for the image bar tests: bitmaps whose columns repeat a list of colours, so every tile
// column can be predicted from its x alone.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/graphics/Bitmap.hpp"
#include "platform/graphics/Color.hpp"

namespace lu::test {

// Width Columns.size(), Height rows; column x is Columns[x] in every row.
inline std::unique_ptr<TBitmap> ColumnImage(const std::vector<TColor>& Columns, std::int32_t Height) {
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetPixelFormat(pf24bit);
  bitmap->SetSize(static_cast<std::int32_t>(Columns.size()), Height);
  for (std::int32_t y = 0; y < Height; ++y) {
    std::uint8_t* row = bitmap->ScanLine(y);
    for (std::size_t x = 0; x < Columns.size(); ++x) {
      row[3 * x + 0] = static_cast<std::uint8_t>((Columns[x] >> 16) & 0xFF);
      row[3 * x + 1] = static_cast<std::uint8_t>((Columns[x] >> 8) & 0xFF);
      row[3 * x + 2] = static_cast<std::uint8_t>(Columns[x] & 0xFF);
    }
  }
  return bitmap;
}

// The colours of row Y, columns From ... To - 1.
inline std::vector<TColor> RowColours(std::int32_t From, std::int32_t To, const std::vector<TColor>& Pattern,
                                      std::int32_t Offset = 0) {
  std::vector<TColor> out;
  const auto n = static_cast<std::int32_t>(Pattern.size());
  for (std::int32_t x = From; x < To; ++x) out.push_back(Pattern[static_cast<std::size_t>(((x + Offset) % n + n) % n)]);
  return out;
}

}  // namespace lu::test
