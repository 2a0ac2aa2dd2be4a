#pragma once
// TPngImage: a PNG picture held as a pf32bit bitmap with straight alpha, drawn alpha-blended.
// TBitmap::Assign(png) draws it onto white: the resulting bitmap is an opaque pf24bit picture
// with Transparent false.
#include <cstdint>
#include <memory>

#include "platform/graphics/Bitmap.hpp"
#include "platform/graphics/Graphic.hpp"

namespace lu {

class TPngImage : public TGraphic {
 public:
  TPngImage();
  ~TPngImage() override;
  std::string ClassName() const override { return "TPngImage"; }

  // From another TPngImage, or from a TBitmap (pf24bit becomes opaque, pf32bit keeps its alpha);
  // nullptr empties. Anything else: EConvertError.
  void Assign(const TPersistent* Source) override;

  std::int32_t Width() const override { return FImage->Width(); }
  std::int32_t Height() const override { return FImage->Height(); }
  bool Empty() const override { return FImage->Empty(); }
  // True when some pixel has alpha below 255; it follows the pixels and cannot be set.
  bool Transparent() const override { return FHasAlpha; }
  void SetTransparent(bool) override {}

  const TBitmap& Image() const { return *FImage; }

  // A malformed file raises EInvalidGraphic and leaves the image as it was; the stream is left
  // just after the PNG's IEND chunk. Saving an empty image raises EInvalidGraphicOperation.
  void LoadFromStream(TStream& Stream) override;
  void SaveToStream(TStream& Stream) const override;
  void Draw(TCanvas& Canvas, const TRect& Rect) const override;

 private:
  void Adopt(std::unique_ptr<TBitmap> Image);

  std::unique_ptr<TBitmap> FImage;
  bool FHasAlpha = false;
};

}  // namespace lu
