#include "forms/LuUtil.hpp"

#include <algorithm>
#include <cstdint>

#include "platform/runtime/Forms.hpp"
#include "platform/runtime/WinApi.hpp"

namespace lu {

namespace {

// Where the client area starts inside the window: the frame's left width and the caption plus
// top frame height.
TPoint ClientOffset(const TCustomForm& Form) {
  const TPoint origin = Form.GetClientOrigin();
  return TPoint{origin.X - Form.Left(), origin.Y - Form.Top()};
}

// Adds one rectangle to Rgn. A rectangle that cannot be made or merged is left out: the shape
// then lacks that run, which is all a failed combination can cost.
void AddRect(HRGN Rgn, std::int32_t Left, std::int32_t Top, std::int32_t Right, std::int32_t Bottom) {
  HRGN rect = CreateRectRgn(Left, Top, Right, Bottom);
  if (rect == nullptr) return;
  CombineRgn(Rgn, Rgn, rect, RGN_OR);
  DeleteObject(rect);
}

}  // namespace

HRGN NonClientRgn(TCustomForm& Form) {
  const TPoint d = ClientOffset(Form);
  HRGN window = CreateRectRgn(0, 0, Form.Width(), Form.Height());
  if (window == nullptr) return nullptr;
  HRGN client = CreateRectRgn(d.X, d.Y, d.X + Form.ClientWidth(), d.Y + Form.ClientHeight());
  if (client == nullptr) {
    DeleteObject(window);
    return nullptr;
  }
  CombineRgn(window, window, client, RGN_XOR);
  DeleteObject(client);
  return window;
}

bool ShapeForm(TCustomForm& Form, const TBitmap& Bitmap, TColor Key) {
  const TPoint d = ClientOffset(Form);
  HRGN shape = NonClientRgn(Form);
  if (shape == nullptr) return false;

  // The 24 bits of a pixel read as 0x00BBGGRR; a key with any bit above them matches none.
  const std::uint32_t key = static_cast<std::uint32_t>(Key);
  const std::int32_t width = Bitmap.Width();
  const std::int32_t height = Bitmap.Height();
  const std::int32_t step = Bitmap.BytesPerPixel();
  std::int32_t right = 0;
  for (std::int32_t y = 0; y < height; ++y) {
    const std::uint8_t* p = Bitmap.ScanLine(y);
    std::int32_t start = -1;
    for (std::int32_t x = 0; x < width; ++x, p += step) {
      const std::uint32_t pixel = p[2] | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[0]} << 16);
      if (pixel != key) {
        right = std::max(right, x + 1);
        if (start < 0) start = x;
      } else if (start >= 0) {
        // Each run goes in as it ends, top to bottom and left to right: the order in which the
        // region appends without rebuilding its bands.
        AddRect(shape, d.X + start, d.Y + y, d.X + x, d.Y + y + 1);
        start = -1;
      }
    }
    if (start >= 0) AddRect(shape, d.X + start, d.Y + y, d.X + width, d.Y + y + 1);
  }

  // The window owns the region once it takes it; one that refuses it leaves it with us.
  const bool taken = SetWindowRgn(Form.Handle(), shape, true) != 0;
  if (!taken) DeleteObject(shape);
  Form.SetWidth(right);
  Form.SetHeight(height);
  return taken;
}

std::unique_ptr<TBitmap> ConvertToBlackNWhite(const TBitmap& Bitmap) {
  auto grey = std::make_unique<TBitmap>(Bitmap.Width(), Bitmap.Height(), pf24bit);
  const std::int32_t step = Bitmap.BytesPerPixel();
  for (std::int32_t y = 0; y < Bitmap.Height(); ++y) {
    const std::uint8_t* src = Bitmap.ScanLine(y);
    std::uint8_t* dst = grey->ScanLine(y);
    for (std::int32_t x = 0; x < Bitmap.Width(); ++x, src += step, dst += 3) {
      // The weights sum to 9, so the quotient never passes 255.
      const unsigned value = (3u * src[2] + 2u * src[1] + 4u * src[0]) / 9u;
      dst[0] = dst[1] = dst[2] = static_cast<std::uint8_t>(value);
    }
  }
  return grey;
}

}  // namespace lu
