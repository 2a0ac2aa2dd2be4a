#pragma once
// TIcon: an icon picture. It shows the best image of its ICO file (see DecodeIco) as a pf32bit
// bitmap with straight alpha and keeps the file's bytes, so saving writes back the file it loaded.
// TBitmap::Assign(icon) draws the icon through its alpha onto white: the resulting bitmap is an
// opaque pf24bit picture with Transparent false, which is how picture properties take icons.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/graphics/Bitmap.hpp"
#include "platform/graphics/Graphic.hpp"

namespace lu {

class TIcon : public TGraphic {
 public:
  TIcon();
  ~TIcon() override;
  std::string ClassName() const override { return "TIcon"; }

  // From another TIcon (image and file bytes); nullptr empties. Anything else: EConvertError.
  void Assign(const TPersistent* Source) override;

  std::int32_t Width() const override { return FImage->Width(); }
  std::int32_t Height() const override { return FImage->Height(); }
  bool Empty() const override { return FImage->Empty(); }
  // Icons are drawn through their mask or alpha: always transparent when not empty, and the flag
  // cannot be switched off.
  bool Transparent() const override { return !Empty(); }
  void SetTransparent(bool) override {}

  // The decoded image, pf32bit with alpha.
  const TBitmap& Image() const { return *FImage; }
  // Makes the icon show Image (pf32bit keeps its alpha, pf24bit is opaque). The icon then has no
  // file of its own: saving writes one 32-bit image with its mask.
  void SetImage(const TBitmap& Image);

  // A malformed file raises EInvalidGraphic and leaves the icon as it was.
  void LoadFromStream(TStream& Stream) override;
  void SaveToStream(TStream& Stream) const override;
  void Draw(TCanvas& Canvas, const TRect& Rect) const override;

 private:
  std::unique_ptr<TBitmap> FImage;
  std::vector<std::uint8_t> FFileBytes;  // the ICO file loaded, empty when the icon was built otherwise
};

}  // namespace lu
