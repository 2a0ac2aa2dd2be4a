/*
 * Paints the sample bitmaps on 24-bit canvases from a style of two gradient colours and an accent.
 * DrawSkin blends one colour per row and then lays the shapes and the caption over the finished
 * gradient. DrawRoundSkin takes such a picture and copies it through a white mask onto a ground of
 * the key colour. No state is kept between calls, and the caller owns each bitmap returned.
 */
#include "Skins.hpp"

#include "platform/graphics/Canvas.hpp"

namespace lu::examples {

TSkinStyle DawnStyle() { return {RGB(255, 183, 77), RGB(230, 74, 25), RGB(255, 255, 255)}; }
TSkinStyle NightStyle() { return {RGB(13, 71, 161), RGB(0, 10, 40), RGB(255, 235, 59)}; }

namespace {

// Row i of n between a and b, reaching both ends exactly: for 255 to 230 over 100 rows, row 0
// gives 255, row 50 gives 23995 / 99 = 242 and row 99 gives 230. The divisor is held at 1 when n
// is 1.
std::uint8_t Mix(std::uint8_t a, std::uint8_t b, std::int32_t i, std::int32_t n) {
  return static_cast<std::uint8_t>((a * (n - 1 - i) + b * i) / (n > 1 ? n - 1 : 1));
}

}  // namespace

std::unique_ptr<TBitmap> DrawSkin(std::int32_t Width, std::int32_t Height, const TSkinStyle& Style,
                                  const std::string& Caption) {
  auto bmp = std::make_unique<TBitmap>(Width, Height, pf24bit);
  TCanvas* c = bmp->Canvas();
  for (std::int32_t y = 0; y < Height; ++y) {
    const TColorRef row = RGB(Mix(GetRValue(Style.Top), GetRValue(Style.Bottom), y, Height),
                              Mix(GetGValue(Style.Top), GetGValue(Style.Bottom), y, Height),
                              Mix(GetBValue(Style.Top), GetBValue(Style.Bottom), y, Height));
    c->Pen()->SetColor(static_cast<TColor>(row));
    c->MoveTo(0, y);
    c->LineTo(Width, y);
  }
  c->Pen()->SetColor(static_cast<TColor>(Style.Accent));
  c->Pen()->SetWidth(2);
  c->Brush()->SetStyle(bsClear);
  c->Ellipse(Width / 12, Height / 8, Width / 12 + Height / 2, Height / 8 + Height / 2);
  c->RoundRect(2, 2, Width - 2, Height - 2, 14, 14);
  c->Font()->SetName("Tahoma");
  c->Font()->SetHeight(-11);
  c->Font()->SetStyle({fsBold});
  c->Font()->SetColor(static_cast<TColor>(Style.Accent));
  const std::int32_t tw = c->TextWidth(Caption);
  c->TextOut((Width - tw) / 2, Height - c->TextHeight(Caption) - 8, Caption);
  return bmp;
}

std::unique_ptr<TBitmap> DrawRoundSkin(std::int32_t Width, std::int32_t Height, const TSkinStyle& Style,
                                       TColor Key) {
  auto gradient = DrawSkin(Width, Height, Style, "");
  auto bmp = std::make_unique<TBitmap>(Width, Height, pf24bit);
  TCanvas* c = bmp->Canvas();
  c->Brush()->SetColor(Key);
  c->FillRect(Rect(0, 0, Width, Height));
  // The rounded shape in white, then the gradient copied wherever the shape is.
  c->Pen()->SetColor(clWhite);
  c->Brush()->SetColor(clWhite);
  c->RoundRect(0, 0, Width, Height, 40, 40);
  // White serves as the mask, so Key must be another colour, or the outside would be filled too.
  // Each pixel is tested before it is overwritten, so white in the gradient does no harm.
  for (std::int32_t y = 0; y < Height; ++y)
    for (std::int32_t x = 0; x < Width; ++x)
      if (bmp->GetPixel(x, y) == 0xFFFFFFu) bmp->SetPixel(x, y, gradient->GetPixel(x, y));
  return bmp;
}

}  // namespace lu::examples
