#include "forms/LuUtil.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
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

// Out := the union of two span lists sorted by Left whose spans neither overlap nor touch, in
// the same form.
void UniteSpans(std::span<const TRegionSpan> A, std::span<const TRegionSpan> B, std::vector<TRegionSpan>& Out) {
  Out.clear();
  std::size_t i = 0, j = 0;
  while (i < A.size() || j < B.size()) {
    const bool fromA = j == B.size() || (i < A.size() && A[i].Left <= B[j].Left);
    const TRegionSpan s = fromA ? A[i++] : B[j++];
    if (!Out.empty() && s.Left <= Out.back().Right) {
      Out.back().Right = std::max(Out.back().Right, s.Right);
    } else {
      Out.push_back(s);
    }
  }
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
  // Rather than adding every run to the frame's region (which re-sweeps the frame's tall band for
  // each run), the window's region is built once, top to bottom: the frame's rows above the
  // bitmap, then each bitmap row's runs united with the frame's spans in that row, then the
  // frame's rows below. Regions being canonical, that gives exactly the rectangles of adding the
  // runs one by one.
  const std::uint32_t key = static_cast<std::uint32_t>(Key);
  const std::int32_t width = Bitmap.Width();
  const std::int32_t height = Bitmap.Height();
  const std::int32_t step = Bitmap.BytesPerPixel();
  const TRegion* frame = RegionFromHandle(shape);
  const std::span<const TRegionBand> bands = frame->Bands();
  const std::int32_t firstRow = d.Y, endRow = d.Y + height;
  TRegionBuilder out;
  for (const TRegionBand& band : bands) {
    if (band.Top < firstRow) out.AddRow(band.Top, std::min(band.Bottom, firstRow), frame->SpansOf(band));
  }
  std::int32_t right = 0;
  std::vector<TRegionSpan> row, united;
  // Where the row switches between key and skin, written for every pixel and kept only where it
  // switches: no branch per pixel, so a noisy skin costs no more than a plain one.
  std::vector<std::int32_t> edges(static_cast<std::size_t>(width) + 1);
  // A pixel read as one little-endian word holds blue, green, red in its low three bytes, so the
  // key is compared in that order; each read takes one byte past the pixel, which is still inside
  // the bitmap (the row's padding or the next row) except after the very last pixel.
  const bool keyable = key <= 0xFFFFFFu;
  const std::uint32_t keyWord = ((key & 0xFFu) << 16) | (key & 0xFF00u) | ((key >> 16) & 0xFFu);
  auto matches = [&](const std::uint8_t* p, bool Last) {
    std::uint32_t word;
    if (Last) {
      word = p[0] | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16);
    } else {
      std::memcpy(&word, p, 4);
    }
    return keyable && (word & 0xFFFFFFu) == keyWord;
  };
  std::size_t band = 0;
  for (std::int32_t y = 0; y < height; ++y) {
    const std::uint8_t* p = Bitmap.ScanLine(y);
    std::size_t n = 0;
    bool keyed = true;  // the left edge counts as key, so the first edge starts a run
    const std::int32_t wordsEnd = y + 1 < height ? width : width - 1;
    for (std::int32_t x = 0; x < width; ++x, p += step) {
      const bool match = matches(p, x >= wordsEnd);
      edges[n] = x;
      n += match != keyed ? 1 : 0;
      keyed = match;
    }
    if (!keyed) edges[n++] = width;
    // Runs of a row are apart by at least one key pixel: sorted, and none touches the next.
    row.clear();
    for (std::size_t i = 0; i < n; i += 2) row.push_back(TRegionSpan{d.X + edges[i], d.X + edges[i + 1]});
    if (n > 0) right = std::max(right, edges[n - 1]);
    const std::int32_t top = d.Y + y;
    while (band < bands.size() && bands[band].Bottom <= top) ++band;
    const bool framed = band < bands.size() && bands[band].Top <= top;
    if (!framed) {
      out.AddRow(top, top + 1, row);
    } else {
      UniteSpans(frame->SpansOf(bands[band]), row, united);
      out.AddRow(top, top + 1, united);
    }
  }
  for (const TRegionBand& b : bands) {
    if (b.Bottom > endRow) out.AddRow(std::max(b.Top, endRow), b.Bottom, frame->SpansOf(b));
  }
  // A shape that cannot be made leaves the frame alone, as a failed combination would.
  if (HRGN whole = CreateRgnFromRegion(out.Build())) {
    DeleteObject(shape);
    shape = whole;
  }

  // The window owns the region once it takes it; one that refuses it leaves it with us.
  const bool taken = SetWindowRgn(Form.Handle(), shape, true) != 0;
  if (!taken) DeleteObject(shape);
  // Width and height in one step: the form's surface is sized once, not twice.
  Form.SetBounds(Form.Left(), Form.Top(), right, height);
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
