/*
 * Holds a picture as one bitmap plus a flag worked out from its alpha bytes. Loading and assigning
 * each build a separate bitmap first and pass it to Adopt, which recomputes the flag, takes
 * ownership and then reports the change. A decoder that throws therefore leaves the old picture
 * and flag in place. Saving and drawing only read the held bitmap.
 */
#include "platform/graphics/PngImage.hpp"

#include "platform/graphics/codecs/AlphaDraw.hpp"
#include "platform/graphics/codecs/PngCodec.hpp"

namespace lu {
namespace {

bool HasAlphaBelowOpaque(const TBitmap& Image) {
  for (std::int32_t y = 0; y < Image.Height(); ++y) {
    const std::uint8_t* row = Image.ScanLine(y);
    for (std::int32_t x = 0; x < Image.Width(); ++x)
      if (row[x * 4 + 3] != 255) return true;
  }
  return false;
}

}  // namespace

TPngImage::TPngImage() : FImage(std::make_unique<TBitmap>(0, 0, pf32bit)) {}

TPngImage::~TPngImage() = default;

void TPngImage::Adopt(std::unique_ptr<TBitmap> Image) {
  Image->SetTransparent(false);
  // Scanned before the move below, which leaves Image null. The scan steps four bytes per pixel,
  // so the bitmap must be pf32bit.
  FHasAlpha = HasAlphaBelowOpaque(*Image);
  FImage = std::move(Image);
  Changed();
}

void TPngImage::Assign(const TPersistent* Source) {
  if (Source == this) return;
  if (Source == nullptr) {
    Adopt(std::make_unique<TBitmap>(0, 0, pf32bit));
    return;
  }
  const TBitmap* bitmap = dynamic_cast<const TBitmap*>(Source);
  if (auto* png = dynamic_cast<const TPngImage*>(Source)) bitmap = png->FImage.get();
  if (bitmap == nullptr) {
    TGraphic::Assign(Source);
    return;
  }
  auto image = std::make_unique<TBitmap>();
  image->Assign(bitmap);
  image->SetPixelFormat(pf32bit);
  Adopt(std::move(image));
}

void TPngImage::LoadFromStream(TStream& Stream) {
  auto image = std::make_unique<TBitmap>();
  ReadPng(Stream, *image);
  Adopt(std::move(image));
}

void TPngImage::SaveToStream(TStream& Stream) const { WritePng(Stream, *FImage); }

void TPngImage::Draw(TCanvas& Canvas, const TRect& Rect) const { DrawWithAlpha(Canvas, Rect, *FImage); }

}  // namespace lu
