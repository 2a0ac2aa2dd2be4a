#include "forms/LuUtil.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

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
  // Each row's runs go into a region of the bitmap's own as one band below the rows before it,
  // the way a region appends without rebuilding anything. The frame joins it in one
  // combination at the end, which gives the same pixels (and, regions being canonical, the same
  // rectangles) as adding every run to the frame's region, without re-sweeping the frame's tall
  // band for each run.
  const std::uint32_t key = static_cast<std::uint32_t>(Key);
  const std::int32_t width = Bitmap.Width();
  const std::int32_t height = Bitmap.Height();
  const std::int32_t step = Bitmap.BytesPerPixel();
  std::int32_t right = 0;
  TRegionBuilder runs;
  std::vector<TRegionSpan> row;
  // Where the row switches between key and skin, written for every pixel and kept only where it
  // switches: no branch per pixel, so a noisy skin costs no more than a plain one.
  std::vector<std::int32_t> edges(static_cast<std::size_t>(width) + 1);
  for (std::int32_t y = 0; y < height; ++y) {
    const std::uint8_t* p = Bitmap.ScanLine(y);
    std::size_t n = 0;
    bool keyed = true;  // the left edge counts as key, so the first edge starts a run
    for (std::int32_t x = 0; x < width; ++x, p += step) {
      const std::uint32_t pixel = p[2] | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[0]} << 16);
      const bool match = pixel == key;
      edges[n] = x;
      n += match != keyed ? 1 : 0;
      keyed = match;
    }
    if (!keyed) edges[n++] = width;
    if (n == 0) continue;
    // Runs of a row are apart by at least one key pixel: sorted, and none touches the next.
    row.clear();
    for (std::size_t i = 0; i < n; i += 2) row.push_back(TRegionSpan{d.X + edges[i], d.X + edges[i + 1]});
    right = std::max(right, edges[n - 1]);
    runs.AddRow(d.Y + y, d.Y + y + 1, row);
  }
  // A shape that cannot be made leaves the frame alone, as a failed combination would.
  if (HRGN bitmapShape = CreateRgnFromRegion(runs.Build())) {
    CombineRgn(shape, shape, bitmapShape, RGN_OR);
    DeleteObject(bitmapShape);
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
