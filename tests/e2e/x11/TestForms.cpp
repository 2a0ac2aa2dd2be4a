/*
 * Builds the text of two forms whose pictures are embedded as hex, so a test can write the result
 * straight to a file. A picture starts as a function from coordinates to colour, becomes the bytes
 * of a bitmap in memory, then hex digits between braces, and is spliced into the form text.
 * Nothing is kept between calls, so equal arguments give equal text.
 */
#include "TestForms.hpp"

#include <vector>

namespace lu::e2e {
namespace {

// Lowest byte first: 54 in four bytes gives 36 00 00 00 in hex. Bytes must not exceed 4, because
// shifting a 32-bit value by 32 or more is undefined.
void PutLe(std::vector<std::uint8_t>& Out, std::uint32_t V, int Bytes) {
  for (int i = 0; i < Bytes; ++i) Out.push_back(static_cast<std::uint8_t>(V >> (8 * i)));
}

// A bitmap property's bytes: the BMP file's size, then a 24-bit bottom-up BMP.
std::vector<std::uint8_t> BitmapData(int Width, int Height, const TPixelFunction& Pixel) {
  // BMP rows are padded to a multiple of four bytes: a width of 5 needs 15 and takes 16, while 40
  // needs exactly 120.
  const auto rowBytes = static_cast<std::uint32_t>((Width * 3 + 3) / 4 * 4);
  const std::uint32_t pixelBytes = rowBytes * static_cast<std::uint32_t>(Height);
  const std::uint32_t fileBytes = 14 + 40 + pixelBytes;
  std::vector<std::uint8_t> out;
  // This leading size does not count its own four bytes, so the result is fileBytes + 4 long.
  PutLe(out, fileBytes, 4);
  out.push_back('B');
  out.push_back('M');
  PutLe(out, fileBytes, 4);
  PutLe(out, 0, 4);
  PutLe(out, 14 + 40, 4);
  PutLe(out, 40, 4);
  PutLe(out, static_cast<std::uint32_t>(Width), 4);
  // A positive height is what declares the rows bottom-up, so it must agree with the loop below.
  PutLe(out, static_cast<std::uint32_t>(Height), 4);
  PutLe(out, 1, 2);
  PutLe(out, 24, 2);
  PutLe(out, 0, 4);  // BI_RGB
  PutLe(out, pixelBytes, 4);
  PutLe(out, 2835, 4);
  PutLe(out, 2835, 4);
  PutLe(out, 0, 4);
  PutLe(out, 0, 4);
  for (int y = Height - 1; y >= 0; --y) {  // bottom row first
    for (int x = 0; x < Width; ++x) {
      const std::uint32_t rgb = Pixel(x, y);
      // Blue goes first, then green and red: 0xFF0000 is stored as 00 00 FF.
      out.push_back(static_cast<std::uint8_t>(rgb));
      out.push_back(static_cast<std::uint8_t>(rgb >> 8));
      out.push_back(static_cast<std::uint8_t>(rgb >> 16));
    }
    for (std::uint32_t pad = static_cast<std::uint32_t>(Width) * 3; pad < rowBytes; ++pad) out.push_back(0);
  }
  return out;
}

std::vector<std::uint8_t> SolidBitmapData(int Size, std::uint32_t Rgb) {
  return BitmapData(Size, Size, [Rgb](int, int) { return Rgb; });
}

std::string HexBlock(const std::vector<std::uint8_t>& Bytes, const std::string& Indent) {
  static const char* digits = "0123456789ABCDEF";
  std::string out = "{";
  for (std::size_t i = 0; i < Bytes.size(); ++i) {
    // Breaks the line before every 32nd byte, the first included; empty input gives just "{}".
    if (i % 32 == 0) out += "\n" + Indent;
    out += digits[Bytes[i] >> 4];
    out += digits[Bytes[i] & 15];
  }
  return out + "}";
}

}  // namespace

std::string FadeFormText(const TFadeForm& F) {
  const std::string size = std::to_string(F.Size);
  return "object FadeForm: TForm\n"
         "  Left = 0\n"
         "  Top = 0\n"
         "  BorderStyle = bsNone\n"
         "  ClientHeight = " + size + "\n"
         "  ClientWidth = " + size + "\n"
         "  object Fade1: TLuFadeImg\n"
         "    Left = 0\n"
         "    Top = 0\n"
         "    Width = " + size + "\n"
         "    Height = " + size + "\n"
         "    Fade = True\n"
         "    UpdateInterval = " + std::to_string(F.IntervalMs) + "\n"
         "    States = " + std::to_string(F.States) + "\n"
         "    UpdateAuto = True\n"
         "    ImgFrom.Data = " + HexBlock(SolidBitmapData(F.Size, F.FromRgb), "      ") + "\n"
         "    ImgTo.Data = " + HexBlock(SolidBitmapData(F.Size, F.ToRgb), "      ") + "\n"
         "  end\n"
         "end\n";
}

std::string SkinFormText(int Width, int Height, const TPixelFunction& Pixel) {
  return "object SkinForm: TForm\n"
         "  Left = 0\n"
         "  Top = 0\n"
         "  ClientHeight = " + std::to_string(Height) + "\n"
         "  ClientWidth = " + std::to_string(Width) + "\n"
         "  object LuImgForm1: TLuImgForm\n"
         "    Left = 0\n"
         "    Top = 0\n"
         "    Width = " + std::to_string(Width) + "\n"
         "    Height = " + std::to_string(Height) + "\n"
         "    Picture.Data = " + HexBlock(BitmapData(Width, Height, Pixel), "      ") + "\n"
         "  end\n"
         "end\n";
}

}  // namespace lu::e2e
