#include "FadeFormFile.hpp"

#include <vector>

namespace lu::e2e {
namespace {

void PutLe(std::vector<std::uint8_t>& Out, std::uint32_t V, int Bytes) {
  for (int i = 0; i < Bytes; ++i) Out.push_back(static_cast<std::uint8_t>(V >> (8 * i)));
}

// A bitmap property's bytes: the BMP file's size, then a 24-bit bottom-up BMP of one colour.
std::vector<std::uint8_t> SolidBitmapData(int Size, std::uint32_t Rgb) {
  const auto rowBytes = static_cast<std::uint32_t>((Size * 3 + 3) / 4 * 4);
  const std::uint32_t pixelBytes = rowBytes * static_cast<std::uint32_t>(Size);
  const std::uint32_t fileBytes = 14 + 40 + pixelBytes;
  std::vector<std::uint8_t> out;
  PutLe(out, fileBytes, 4);
  out.push_back('B');
  out.push_back('M');
  PutLe(out, fileBytes, 4);
  PutLe(out, 0, 4);
  PutLe(out, 14 + 40, 4);
  PutLe(out, 40, 4);
  PutLe(out, static_cast<std::uint32_t>(Size), 4);
  PutLe(out, static_cast<std::uint32_t>(Size), 4);
  PutLe(out, 1, 2);
  PutLe(out, 24, 2);
  PutLe(out, 0, 4);  // BI_RGB
  PutLe(out, pixelBytes, 4);
  PutLe(out, 2835, 4);
  PutLe(out, 2835, 4);
  PutLe(out, 0, 4);
  PutLe(out, 0, 4);
  for (int y = 0; y < Size; ++y) {
    for (int x = 0; x < Size; ++x) {
      out.push_back(static_cast<std::uint8_t>(Rgb));
      out.push_back(static_cast<std::uint8_t>(Rgb >> 8));
      out.push_back(static_cast<std::uint8_t>(Rgb >> 16));
    }
    for (std::uint32_t pad = static_cast<std::uint32_t>(Size) * 3; pad < rowBytes; ++pad) out.push_back(0);
  }
  return out;
}

std::string HexBlock(const std::vector<std::uint8_t>& Bytes, const std::string& Indent) {
  static const char* digits = "0123456789ABCDEF";
  std::string out = "{";
  for (std::size_t i = 0; i < Bytes.size(); ++i) {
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

}  // namespace lu::e2e
