#pragma once
// TBitmap: a device-independent raster of 24 or 32 bits per pixel.
//
// Memory layout (the contract every pixel routine relies on):
//   row 0 is the top row; row y starts at Bits() + y * Stride();
//   pf24bit: 3 bytes per pixel, B,G,R;   pf32bit: 4 bytes per pixel, B,G,R,A;
//   Stride() is the row length rounded up to a multiple of 4 bytes; the padding bytes belong to
//   the bitmap and are kept zero by it.
//
// Every change through the bitmap's own interface (size, format, transparency, loading, each
// drawing call of its Canvas) fires OnChange; raw GDI calls on Canvas()->Handle() do not.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/graphics/Color.hpp"
#include "platform/graphics/Graphic.hpp"
#include "platform/graphics/PixelStore.hpp"

namespace lu {

enum TPixelFormat : std::uint8_t { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };
enum TBitmapHandleType : std::uint8_t { bmDIB, bmDDB };
enum TTransparentMode : std::uint8_t { tmAuto, tmFixed };

class TCanvas;

class TBitmap : public TGraphic {
 public:
  TBitmap();
  TBitmap(std::int32_t Width, std::int32_t Height, TPixelFormat Format = pf24bit);
  ~TBitmap() override;
  std::string ClassName() const override { return "TBitmap"; }

  // Copies pixels, size, format, handle type and the transparency settings. A TIcon or any other
  // graphic is converted: drawn onto a bitmap of its size. nullptr empties the bitmap.
  void Assign(const TPersistent* Source) override;

  std::int32_t Width() const override { return FWidth; }
  std::int32_t Height() const override { return FHeight; }
  bool Empty() const override { return FWidth == 0 || FHeight == 0; }
  void SetWidth(std::int32_t v) { SetSize(v, FHeight); }
  void SetHeight(std::int32_t v) { SetSize(FWidth, v); }
  // Keeps the pixels that remain inside the new size; new pixels are white. Negative sizes are
  // taken as 0; a size whose buffer would pass 1 GiB raises EOutOfResources.
  void SetSize(std::int32_t Width, std::int32_t Height);

  TPixelFormat PixelFormat() const { return FPixelFormat; }
  // Only pf24bit and pf32bit are kept; anything else is stored as pf24bit. Pixels are converted
  // (alpha becomes 255 going to 32 bits and is dropped going to 24).
  void SetPixelFormat(TPixelFormat v);
  TBitmapHandleType HandleType() const { return FHandleType; }
  void SetHandleType(TBitmapHandleType v);

  // Transparency: when Transparent is set, Draw keys out TransparentColor. In tmAuto mode the
  // colour is that of the bottom-left pixel (clDefault when the bitmap is empty).
  TColor TransparentColor() const;
  void SetTransparentColor(TColor v);  // switches to tmFixed
  TTransparentMode TransparentMode() const { return FTransparentMode; }
  void SetTransparentMode(TTransparentMode v);

  // Row y; throws EInvalidGraphic("Scan line index out of range") for y outside 0..Height-1.
  std::uint8_t* ScanLine(std::int32_t y);
  const std::uint8_t* ScanLine(std::int32_t y) const;
  std::uint8_t* Bits() { return FPixels.data(); }
  const std::uint8_t* Bits() const { return FPixels.data(); }
  std::int32_t Stride() const { return FStride; }
  std::int32_t BytesPerPixel() const { return FPixelFormat == pf32bit ? 4 : 3; }

  // The pixel at (x, y) as 0x00BBGGRR; outside the bitmap CLR_INVALID.
  TColorRef GetPixel(std::int32_t x, std::int32_t y) const;
  void SetPixel(std::int32_t x, std::int32_t y, TColorRef c);

  TCanvas* Canvas();

  void LoadFromStream(TStream& Stream) override;
  void SaveToStream(TStream& Stream) const override;
  void Draw(TCanvas& Canvas, const TRect& Rect) const override;

  // Notifies OnChange; pixel writers that go around the bitmap's interface call it when done.
  void Modified() { Changed(); }

 private:
  void Reallocate(std::int32_t Width, std::int32_t Height, TPixelFormat Format, bool KeepPixels);

  std::int32_t FWidth = 0;
  std::int32_t FHeight = 0;
  std::int32_t FStride = 0;
  TPixelFormat FPixelFormat = pf24bit;
  TBitmapHandleType FHandleType = bmDIB;
  TTransparentMode FTransparentMode = tmAuto;
  TColor FTransparentColor = clDefault;
  std::vector<std::uint8_t, TPixelAllocator<std::uint8_t>> FPixels;
  std::unique_ptr<TCanvas> FCanvas;
};

constexpr TColorRef CLR_INVALID = 0xFFFFFFFFu;

}  // namespace lu
