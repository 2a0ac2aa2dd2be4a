#include "platform/graphics/Bitmap.hpp"

#include <algorithm>
#include <cstring>

#include "platform/gdi/Gdi.hpp"
#include "platform/graphics/Canvas.hpp"
#include "platform/graphics/codecs/BmpCodec.hpp"

namespace lu {
namespace {

constexpr std::int64_t kMaxPixelBytes = std::int64_t{1} << 30;

std::int32_t StrideFor(std::int32_t width, TPixelFormat format) {
  std::int64_t bytes = std::int64_t(width) * (format == pf32bit ? 4 : 3);
  return static_cast<std::int32_t>((bytes + 3) & ~std::int64_t{3});
}

// A bitmap's canvas draws on the bitmap itself through a DC it owns.
class TBitmapCanvas : public TCanvas {
 public:
  explicit TBitmapCanvas(TBitmap* Owner) : FDc(Owner) {}
  std::string ClassName() const override { return "TBitmapCanvas"; }

 protected:
  void CreateHandle() override { SetHandle(&FDc); }

 private:
  TDeviceContext FDc;
};

}  // namespace

TBitmap::TBitmap() = default;

TBitmap::TBitmap(std::int32_t Width, std::int32_t Height, TPixelFormat Format) {
  FPixelFormat = (Format == pf32bit) ? pf32bit : pf24bit;
  Reallocate(Width, Height, FPixelFormat, false);
}

TBitmap::~TBitmap() = default;

void TBitmap::Reallocate(std::int32_t Width, std::int32_t Height, TPixelFormat Format, bool KeepPixels) {
  Width = std::max(Width, 0);
  Height = std::max(Height, 0);
  std::int32_t stride = 0;
  if (Width > 0 && Height > 0) {
    std::int64_t rowBytes = (std::int64_t(Width) * (Format == pf32bit ? 4 : 3) + 3) & ~std::int64_t{3};
    // Divided rather than multiplied: rows of 8 GB times two billion rows would overflow 64 bits.
    if (rowBytes > kMaxPixelBytes / Height)
      throw EOutOfResources("Bitmap of " + std::to_string(Width) + " x " + std::to_string(Height) +
                            " pixels is too large");
    stride = StrideFor(Width, Format);
  }
  // Not cleared: the rows below write every byte, padding included.
  decltype(FPixels) pixels(static_cast<std::size_t>(std::int64_t(stride) * Height));
  const std::int32_t newBpp = Format == pf32bit ? 4 : 3;
  const std::int32_t oldBpp = BytesPerPixel();
  const bool keep = KeepPixels && !FPixels.empty() && stride > 0;
  const std::int32_t keptWidth = keep ? std::min(Width, FWidth) : 0, keptRows = keep ? std::min(Height, FHeight) : 0;
  // Each row once: the kept pixels copied, the new ones white (alpha opaque), as a freshly sized
  // bitmap shows; the padding is zero. An empty bitmap has no rows (and no buffer).
  const std::int64_t rowBytes = std::int64_t(Width) * newBpp;
  for (std::int32_t y = 0; stride > 0 && y < Height; ++y) {
    std::uint8_t* dst = pixels.data() + std::int64_t(y) * stride;
    std::int32_t from = 0;
    if (y < keptRows) {
      const std::uint8_t* src = FPixels.data() + std::int64_t(y) * FStride;
      if (oldBpp == newBpp) {
        std::memcpy(dst, src, static_cast<std::size_t>(keptWidth) * newBpp);
      } else {
        for (std::int32_t x = 0; x < keptWidth; ++x) {
          dst[x * newBpp + 0] = src[x * oldBpp + 0];
          dst[x * newBpp + 1] = src[x * oldBpp + 1];
          dst[x * newBpp + 2] = src[x * oldBpp + 2];
          if (newBpp == 4) dst[x * 4 + 3] = 0xFF;
        }
      }
      from = keptWidth;
    }
    std::memset(dst + std::int64_t(from) * newBpp, 0xFF, static_cast<std::size_t>(Width - from) * newBpp);
    std::memset(dst + rowBytes, 0, static_cast<std::size_t>(stride - rowBytes));
  }
  FPixels = std::move(pixels);
  FWidth = Width;
  FHeight = Height;
  FStride = stride;
  FPixelFormat = Format;
}

void TBitmap::SetSize(std::int32_t Width, std::int32_t Height) {
  Width = std::max(Width, 0);
  Height = std::max(Height, 0);
  if (Width == FWidth && Height == FHeight) return;
  Reallocate(Width, Height, FPixelFormat, true);
  Changed();
}

void TBitmap::SetPixelFormat(TPixelFormat v) {
  TPixelFormat stored = (v == pf32bit) ? pf32bit : pf24bit;
  if (stored == FPixelFormat) return;
  Reallocate(FWidth, FHeight, stored, true);
  Changed();
}

void TBitmap::SetHandleType(TBitmapHandleType v) {
  if (FHandleType == v) return;
  FHandleType = v;
  Changed();
}

TColor TBitmap::TransparentColor() const {
  if (FTransparentMode == tmFixed) return FTransparentColor;
  if (Empty()) return clDefault;
  return static_cast<TColor>(GetPixel(0, FHeight - 1));
}

void TBitmap::SetTransparentColor(TColor v) {
  if (FTransparentColor == v && FTransparentMode == tmFixed) return;
  FTransparentColor = v;
  FTransparentMode = tmFixed;
  Changed();
}

void TBitmap::SetTransparentMode(TTransparentMode v) {
  if (FTransparentMode == v) return;
  FTransparentMode = v;
  if (v == tmAuto) FTransparentColor = clDefault;
  Changed();
}

std::uint8_t* TBitmap::ScanLine(std::int32_t y) {
  if (y < 0 || y >= FHeight) throw EInvalidGraphic("Scan line index out of range");
  return FPixels.data() + std::int64_t(y) * FStride;
}

const std::uint8_t* TBitmap::ScanLine(std::int32_t y) const {
  if (y < 0 || y >= FHeight) throw EInvalidGraphic("Scan line index out of range");
  return FPixels.data() + std::int64_t(y) * FStride;
}

TColorRef TBitmap::GetPixel(std::int32_t x, std::int32_t y) const {
  if (x < 0 || y < 0 || x >= FWidth || y >= FHeight) return CLR_INVALID;
  const std::uint8_t* p = FPixels.data() + std::int64_t(y) * FStride + std::int64_t(x) * BytesPerPixel();
  return RGB(p[2], p[1], p[0]);
}

void TBitmap::SetPixel(std::int32_t x, std::int32_t y, TColorRef c) {
  if (x < 0 || y < 0 || x >= FWidth || y >= FHeight) return;
  std::uint8_t* p = FPixels.data() + std::int64_t(y) * FStride + std::int64_t(x) * BytesPerPixel();
  p[0] = GetBValue(c);
  p[1] = GetGValue(c);
  p[2] = GetRValue(c);
  if (BytesPerPixel() == 4) p[3] = 0xFF;
}

TCanvas* TBitmap::Canvas() {
  if (!FCanvas) {
    FCanvas = std::make_unique<TBitmapCanvas>(this);
    FCanvas->OnChange = [this](TObject*) { Changed(); };
  }
  return FCanvas.get();
}

void TBitmap::Assign(const TPersistent* Source) {
  if (Source == nullptr) {
    Reallocate(0, 0, FPixelFormat, false);
    Changed();
    return;
  }
  if (auto* b = dynamic_cast<const TBitmap*>(Source)) {
    if (b == this) return;
    FPixels = b->FPixels;
    FWidth = b->FWidth;
    FHeight = b->FHeight;
    FStride = b->FStride;
    FPixelFormat = b->FPixelFormat;
    FHandleType = b->FHandleType;
    FTransparent = b->FTransparent;
    FTransparentMode = b->FTransparentMode;
    FTransparentColor = b->FTransparentColor;
    Changed();
    return;
  }
  if (auto* g = dynamic_cast<const TGraphic*>(Source)) {
    // Any other graphic is converted by drawing it on white at its own size. An icon or a PNG
    // image is thereby composited on white through its mask or alpha, so the copy is an opaque
    // picture: it is not marked transparent, whatever the source said.
    Reallocate(g->Width(), g->Height(), pf24bit, false);
    if (!Empty()) {
      g->Draw(*Canvas(), TRect{0, 0, FWidth, FHeight});
    }
    FTransparent = false;
    Changed();
    return;
  }
  TGraphic::Assign(Source);
}

void TBitmap::LoadFromStream(TStream& Stream) {
  // Decode into a fresh bitmap first, so a malformed file leaves this one as it was.
  TBitmap decoded;
  ReadBmp(Stream, decoded);
  FPixels = std::move(decoded.FPixels);
  FWidth = decoded.FWidth;
  FHeight = decoded.FHeight;
  FStride = decoded.FStride;
  FPixelFormat = decoded.FPixelFormat;
  Changed();
}

void TBitmap::SaveToStream(TStream& Stream) const { WriteBmp(Stream, *this); }

void TBitmap::Draw(TCanvas& Canvas, const TRect& Rect) const {
  if (Empty() || Rect.IsEmpty()) return;
  HDC dst = Canvas.Handle();
  if (dst == nullptr) return;
  TDeviceContext src(const_cast<TBitmap*>(this));  // read only: the source of a blit
  if (FTransparent) {
    TransparentBlt(dst, Rect.Left, Rect.Top, Rect.Width(), Rect.Height(), &src, 0, 0, FWidth, FHeight,
                   ColorToRGB(TransparentColor()) & 0x00FFFFFFu);
  } else {
    StretchBlt(dst, Rect.Left, Rect.Top, Rect.Width(), Rect.Height(), &src, 0, 0, FWidth, FHeight,
               Canvas.CopyMode());
  }
}

}  // namespace lu
