/*
 * Converts graphics to and from the bytes of a form file's binary properties, with the property
 * kind choosing the layout. Encoding and decoding mirror each other and must change together; the
 * bitmap layout is also nested inside the picture layout. Lengths stored in the data are checked
 * against the bytes present before a graphic's own loader sees them.
 */
#include "platform/streaming/GraphicData.hpp"

#include <string>

#include "platform/graphics/Bitmap.hpp"
#include "platform/graphics/Icon.hpp"
#include "platform/graphics/Picture.hpp"

namespace lu {

namespace {

std::vector<std::uint8_t> SaveGraphic(const TGraphic& g) {
  TMemoryStream s;
  g.SaveToStream(s);
  return std::move(s.Data());
}

// A BMP of 70 bytes is stored as 46 00 00 00 followed by those 70 bytes.
std::vector<std::uint8_t> BitmapForm(const TGraphic& g) {
  std::vector<std::uint8_t> bmp = SaveGraphic(g);
  // A larger size would be cut short by the 32-bit cast below and the stored count would no longer
  // match.
  if (bmp.size() > 0xFFFFFFFFu) throw EWriteError("The bitmap is too large for a form file");
  std::vector<std::uint8_t> out(4);
  std::uint32_t n = static_cast<std::uint32_t>(bmp.size());
  for (int i = 0; i < 4; ++i) out[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(n >> (8 * i));
  out.insert(out.end(), bmp.begin(), bmp.end());
  return out;
}

// The caller must have four bytes at p. Each byte is widened to unsigned first, since shifting a
// promoted int by 24 could reach its sign bit.
std::uint32_t ReadLE32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}

// Decodes Size bytes at Data as a graphic's own file format, requiring the decoder to use them all
// or at least not to need more.
void LoadExactly(TGraphic& g, const std::uint8_t* Data, std::size_t Size) {
  TMemoryStream s(std::vector<std::uint8_t>(Data, Data + Size));
  g.LoadFromStream(s);
}

std::unique_ptr<TGraphic> DecodeBitmapForm(const std::uint8_t* Data, std::size_t Size) {
  // Must precede the subtraction below, which would wrap for a smaller Size.
  if (Size < 4) throw EInvalidGraphic("Bitmap data is shorter than its 4-byte length");
  std::uint32_t n = ReadLE32(Data);
  if (n != Size - 4)
    throw EInvalidGraphic("Bitmap data says " + std::to_string(n) + " bytes follow, but " +
                          std::to_string(Size - 4) + " do");
  auto bitmap = std::make_unique<TBitmap>();
  // A count of zero stands for an empty bitmap, returned without calling the loader.
  if (n > 0) LoadExactly(*bitmap, Data + 4, n);
  return bitmap;
}

// Tells a bare bitmap from a picture that starts with a class name. The name form of a TBitmap
// begins 07 'T' 'B' 'i', which as a count is 0x69425407 and would have to equal the size less 4 to
// match.
bool LooksLikeBitmapForm(const std::vector<std::uint8_t>& b) {
  return b.size() >= 6 && ReadLE32(b.data()) == b.size() - 4 && b[4] == 'B' && b[5] == 'M';
}

}  // namespace

std::vector<std::uint8_t> EncodeGraphicData(TPropKind Kind, const TGraphic& Graphic) {
  switch (Kind) {
    case pkBitmap: return BitmapForm(Graphic);
    case pkIcon: return SaveGraphic(Graphic);
    case pkPicture: {
      std::string name = Graphic.ClassName();
      std::vector<std::uint8_t> out;
      out.push_back(static_cast<std::uint8_t>(name.size()));
      out.insert(out.end(), name.begin(), name.end());
      // A TBitmap keeps its own byte count after the name; the decoder makes the same type test to
      // know whether to expect one.
      std::vector<std::uint8_t> data =
          dynamic_cast<const TBitmap*>(&Graphic) != nullptr ? BitmapForm(Graphic) : SaveGraphic(Graphic);
      out.insert(out.end(), data.begin(), data.end());
      return out;
    }
    default: break;
  }
  throw EWriteError("Not a graphic property");
}

std::unique_ptr<TGraphic> DecodeGraphicData(TPropKind Kind, const std::vector<std::uint8_t>& Bytes) {
  switch (Kind) {
    case pkBitmap: return DecodeBitmapForm(Bytes.data(), Bytes.size());
    case pkIcon: {
      auto icon = std::make_unique<TIcon>();
      LoadExactly(*icon, Bytes.data(), Bytes.size());
      return icon;
    }
    case pkPicture: {
      if (LooksLikeBitmapForm(Bytes)) return DecodeBitmapForm(Bytes.data(), Bytes.size());
      if (Bytes.empty()) throw EInvalidGraphic("Picture data is empty");
      std::size_t len = Bytes[0];
      // Keeps the name inside the data: a length of 5 needs at least 6 bytes. Nothing may follow
      // the name, in which case restSize is 0.
      if (len == 0 || 1 + len > Bytes.size()) throw EInvalidGraphic("Picture data has no graphic class name");
      std::string name(Bytes.begin() + 1, Bytes.begin() + 1 + static_cast<std::ptrdiff_t>(len));
      std::unique_ptr<TGraphic> g = CreateGraphicByClassName(name);
      const std::uint8_t* rest = Bytes.data() + 1 + len;
      std::size_t restSize = Bytes.size() - 1 - len;
      // Here g only reveals the type; DecodeBitmapForm builds the bitmap that is returned.
      if (dynamic_cast<TBitmap*>(g.get()) != nullptr) return DecodeBitmapForm(rest, restSize);
      LoadExactly(*g, rest, restSize);
      return g;
    }
    default: break;
  }
  throw EInvalidGraphic("Not a graphic property");
}

}  // namespace lu
