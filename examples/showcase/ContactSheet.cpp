/*
 * Shrinks each frame, sizes a grid to the largest thumbnail and draws title, pictures and numbered
 * captions onto one new bitmap. All thumbnails are made before the sheet, because its size depends
 * on them.
 */
#include "ContactSheet.hpp"

#include <algorithm>

#include "art/Coverage.hpp"
#include "art/Palette.hpp"
#include "platform/graphics/Canvas.hpp"

namespace lu::showcase {

namespace p = examples::palette;

// An odd last row or column is dropped, so 5 pixels become 2 and row 2 * y + 1 always exists. The
// source may have 3 or 4 bytes per pixel; a fourth is ignored.
std::unique_ptr<TBitmap> HalfSize(const TBitmap& Picture) {
  const std::int32_t w = Picture.Width() / 2, h = Picture.Height() / 2;
  auto half = std::make_unique<TBitmap>(w, h, pf24bit);
  const int bpp = Picture.BytesPerPixel();
  for (std::int32_t y = 0; y < h; ++y) {
    const std::uint8_t* r0 = Picture.ScanLine(2 * y);
    const std::uint8_t* r1 = Picture.ScanLine(2 * y + 1);
    std::uint8_t* out = half->ScanLine(y);
    for (std::int32_t x = 0; x < w; ++x)
      for (int k = 0; k < 3; ++k) {
        const int a = 2 * x * bpp + k, b = a + bpp;
        // Adding 2 rounds to nearest: 10, 10, 11 and 11 sum to 42 and give 11.
        out[3 * x + k] = static_cast<std::uint8_t>((r0[a] + r0[b] + r1[a] + r1[b] + 2) / 4);
      }
  }
  half->Modified();
  return half;
}

std::unique_ptr<TBitmap> MakeContactSheet(const std::vector<TSheetFrame>& Frames, int Columns,
                                          const std::string& Title) {
  constexpr std::int32_t kGap = 12, kCaption = 20, kTitle = 34;
  std::vector<std::unique_ptr<TBitmap>> thumbs;
  std::int32_t tw = 0, th = 0;
  for (const TSheetFrame& f : Frames) {
    thumbs.push_back(HalfSize(*f.Picture));
    tw = std::max(tw, thumbs.back()->Width());
    th = std::max(th, thumbs.back()->Height());
  }
  // At least one column, so an empty list cannot divide by zero below; five frames in three
  // columns make (5 + 2) / 3 = 2 rows.
  const int columns = std::max(1, std::min<int>(Columns, static_cast<int>(Frames.size())));
  const int rows = (static_cast<int>(Frames.size()) + columns - 1) / columns;
  // One gap on the left and one after each column: three 200-pixel thumbnails need 12 + 3 * 212 =
  // 648.
  const std::int32_t width = kGap + columns * (tw + kGap);
  const std::int32_t height = kTitle + rows * (th + kCaption + kGap) + kGap;
  auto sheet = std::make_unique<TBitmap>(width, height, pf24bit);
  TCanvas* c = sheet->Canvas();
  c->Brush()->SetColor(p::Color(p::Panel));
  c->FillRect(TRect{0, 0, width, height});
  // Set only after the fill, which needs the solid brush.
  c->Brush()->SetStyle(bsClear);
  c->Font()->SetStyle({fsBold});
  c->Font()->SetHeight(-15);
  c->Font()->SetColor(p::Color(p::Text));
  c->TextOut(kGap, 9, Title);
  c->Font()->SetStyle({});
  c->Font()->SetHeight(-12);
  for (std::size_t i = 0; i < thumbs.size(); ++i) {
    const std::int32_t x = kGap + static_cast<std::int32_t>(i % columns) * (tw + kGap);
    const std::int32_t y = kTitle + static_cast<std::int32_t>(i / columns) * (th + kCaption + kGap);
    c->Draw(x, y, thumbs[i].get());
    c->Font()->SetColor(p::Color(p::Accent));
    const std::string number = std::to_string(i + 1) + ". ";
    // Placed from th, not the picture's own height, so captions in a row line up.
    c->TextOut(x, y + th + 4, number);
    c->Font()->SetColor(p::Color(p::Text));
    c->TextOut(x + c->TextWidth(number), y + th + 4, Frames[i].Caption);
  }
  return sheet;
}

}  // namespace lu::showcase
