/*
 * Keeps an icon as a decoded bitmap together with the file bytes it came from. Drawing uses the
 * bitmap, while saving prefers the bytes, so a change to the image has to replace or clear both.
 * FImage is never null; an empty icon holds a 0 by 0 bitmap.
 */
#include "platform/graphics/Icon.hpp"

#include "platform/graphics/codecs/AlphaDraw.hpp"
#include "platform/graphics/codecs/IcoCodec.hpp"

namespace lu {

TIcon::TIcon() : FImage(std::make_unique<TBitmap>(0, 0, pf32bit)) {}

TIcon::~TIcon() = default;

void TIcon::Assign(const TPersistent* Source) {
  if (Source == nullptr) {
    FImage = std::make_unique<TBitmap>(0, 0, pf32bit);
    FFileBytes.clear();
    Changed();
    return;
  }
  if (auto* icon = dynamic_cast<const TIcon*>(Source)) {
    if (icon == this) return;
    FImage->Assign(icon->FImage.get());
    FFileBytes = icon->FFileBytes;
    Changed();
    return;
  }
  TGraphic::Assign(Source);
}

void TIcon::SetImage(const TBitmap& Image) {
  auto image = std::make_unique<TBitmap>();
  // The copy is finished before FImage is replaced, so Image may be this icon's own bitmap.
  image->Assign(&Image);
  image->SetPixelFormat(pf32bit);  // pf24bit pixels become opaque
  image->SetTransparent(false);
  FImage = std::move(image);
  FFileBytes.clear();
  Changed();
}

void TIcon::LoadFromStream(TStream& Stream) {
  std::vector<std::uint8_t> bytes = ReadIcoBytes(Stream);
  auto image = std::make_unique<TBitmap>();
  // Decodes into a new bitmap, so an exception leaves both members unchanged.
  DecodeIco(bytes, *image);
  FImage = std::move(image);
  FFileBytes = std::move(bytes);
  Changed();
}

void TIcon::SaveToStream(TStream& Stream) const {
  const std::vector<std::uint8_t> bytes =
      !FFileBytes.empty() ? FFileBytes : (Empty() ? EncodeEmptyIco() : EncodeIco(*FImage));
  Stream.WriteBuffer(bytes.data(), bytes.size());
}

void TIcon::Draw(TCanvas& Canvas, const TRect& Rect) const { DrawWithAlpha(Canvas, Rect, *FImage); }

}  // namespace lu
