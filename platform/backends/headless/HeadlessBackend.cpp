/*
 * Keeps windows, input and time in memory instead of on a screen. Each window is a record found by
 * id: Present copies surface pixels into its Shown bitmap, and Capture, ShapeMask and the two
 * writers read them back. Input put in by Queue comes out of WaitEvent in the same order, and the
 * clock moves only through SetNow. A window has no pixels to capture until its first Present.
 */
#include "platform/backends/headless/HeadlessBackend.hpp"

#include <algorithm>
#include <cstring>

#include "platform/gdi/Region.hpp"
#include "platform/graphics/codecs/PngCodec.hpp"

namespace lu {

std::unique_ptr<TBackend> CreateDefaultBackend() { return std::make_unique<THeadlessBackend>(); }

THeadlessBackend::THeadlessBackend() = default;
THeadlessBackend::~THeadlessBackend() = default;

TFrameExtents THeadlessBackend::FrameExtents(TFormBorderStyle Style) const {
  if (Style == bsNone) return TFrameExtents{};
  return TFrameExtents{8, 31, 8, 8};
}

// Gives nullptr for an unknown id, which the setters and Present treat as nothing to do, so calls
// arriving after DestroyWindow are harmless no-ops.
THeadlessBackend::TWindowInfo* THeadlessBackend::Find(TWindowId Window) {
  auto it = FWindows.find(Window);
  return it == FWindows.end() ? nullptr : it->second.get();
}

const THeadlessBackend::TWindowInfo* THeadlessBackend::Window(TWindowId Window) const {
  auto it = FWindows.find(Window);
  return it == FWindows.end() ? nullptr : it->second.get();
}

TWindowId THeadlessBackend::CreateWindow(const TWindowDesc& Desc) {
  auto info = std::make_unique<TWindowInfo>();
  info->Desc = Desc;
  // Ids count upwards and are not handed out again, so an id kept after DestroyWindow cannot reach
  // a newer window.
  const TWindowId id = FNextWindow++;
  FWindows[id] = std::move(info);
  return id;
}

void THeadlessBackend::DestroyWindow(TWindowId Window) { FWindows.erase(Window); }

void THeadlessBackend::ShowWindow(TWindowId Window, bool Visible) {
  if (TWindowInfo* w = Find(Window)) w->Visible = Visible;
}

void THeadlessBackend::SetWindowBounds(TWindowId Window, const TRect& Bounds) {
  if (TWindowInfo* w = Find(Window)) w->Desc.Bounds = Bounds;
}

void THeadlessBackend::SetWindowCaption(TWindowId Window, const std::string& Caption) {
  if (TWindowInfo* w = Find(Window)) w->Desc.Caption = Caption;
}

bool THeadlessBackend::SetWindowShape(TWindowId Window, const std::vector<TRect>& Rects, bool Shaped) {
  TWindowInfo* w = Find(Window);
  if (w == nullptr) return false;
  w->Shaped = Shaped;
  // Shaped with no rectangles differs from unshaped: the first hides every pixel in ShapeMask, the
  // second shows them all.
  w->Shape = Shaped ? Rects : std::vector<TRect>{};
  return true;
}

void THeadlessBackend::Present(TWindowId Window, const TBitmap& Surface, const TRect& Dirty) {
  TWindowInfo* w = Find(Window);
  if (w == nullptr) return;
  // Shown follows the surface's size, not Desc.Bounds. Only Dirty is copied below, so after a size
  // change the caller has to present the whole surface to fill it.
  if (w->Shown.Width() != Surface.Width() || w->Shown.Height() != Surface.Height() ||
      w->Shown.PixelFormat() != pf24bit) {
    w->Shown.SetPixelFormat(pf24bit);
    w->Shown.SetSize(Surface.Width(), Surface.Height());
  }
  // Clipping keeps the raw copies inside both buffers: a Dirty from -5 to 10 across becomes 0 to
  // 10.
  const TRect r = IntersectRects(Dirty, TRect{0, 0, Surface.Width(), Surface.Height()});
  if (!r.IsEmpty() && Surface.PixelFormat() == pf24bit) {
    // Both are pf24bit of one size, so they have one stride; full-width rows lie back to back,
    // padding included, and go across in one copy.
    const auto stride = static_cast<std::size_t>(Surface.Stride());
    // With a stride of 16, a rectangle at Left 2, Top 3 starts at byte 3 * 16 + 2 * 3 = 54.
    const std::size_t offset = std::size_t(r.Top) * stride + std::size_t(r.Left) * 3;
    std::uint8_t* to = w->Shown.Bits() + offset;
    const std::uint8_t* from = Surface.Bits() + offset;
    const auto rows = static_cast<std::size_t>(r.Height());
    if (r.Width() == Surface.Width()) {
      std::memcpy(to, from, rows * stride);
    } else {
      const auto bytes = static_cast<std::size_t>(r.Width()) * 3;
      for (std::size_t y = 0; y < rows; ++y) std::memcpy(to + y * stride, from + y * stride, bytes);
    }
  }
  // Counts calls, including those whose clipped rectangle was empty.
  ++w->PresentCount;
}

TWaitResult THeadlessBackend::WaitEvent(TBackendEvent& Event, std::int32_t TimeoutMs) {
  (void)TimeoutMs;
  // Never blocks. The callback gets one chance to queue input; if the queue is still empty after
  // it, the caller is told there is none.
  if (FQueue.empty() && OnInputStarved) OnInputStarved();
  if (FQueue.empty()) return wrNoInput;
  Event = FQueue.front();
  FQueue.pop_front();
  return wrEvent;
}

// Time cannot run backwards: SetNow(50) after SetNow(100) leaves 100.
void THeadlessBackend::SetNow(std::int64_t Ms) { FNow = std::max(FNow, Ms); }

void THeadlessBackend::Queue(const TBackendEvent& Event) {
  switch (Event.Kind) {
    case bekMouseMove:
    case bekButtonDown:
    case bekButtonUp:
    case bekWheel:
      // The cursor moves when the event is queued, not when WaitEvent delivers it, so it can be
      // ahead of the event being handled.
      FCursor = Event.ScreenPos;
      break;
    default:
      break;
  }
  FQueue.push_back(Event);
}

std::unique_ptr<TBitmap> THeadlessBackend::Capture(TWindowId Window) const {
  auto copy = std::make_unique<TBitmap>();
  // An unknown id yields an empty bitmap rather than nullptr.
  if (const TWindowInfo* w = this->Window(Window)) copy->Assign(&w->Shown);
  return copy;
}

std::vector<std::uint8_t> THeadlessBackend::ShapeMask(TWindowId Window) const {
  const TWindowInfo* w = this->Window(Window);
  if (w == nullptr) return {};
  const std::int32_t width = w->Shown.Width();
  const std::int32_t height = w->Shown.Height();
  // One byte per pixel, rows without padding: 255 is shown, 0 is cut away.
  std::vector<std::uint8_t> mask(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                                 w->Shaped ? 0 : 255);
  if (!w->Shaped) return mask;
  // Shapes are in window coordinates; the surface starts at the client origin inside the frame.
  const TFrameExtents f = FrameExtents(w->Desc.BorderStyle);
  for (const TRect& r : w->Shape) {
    // With the frame's 8 and 31, a rectangle (8, 31, 108, 41) lands on (0, 0, 100, 10); parts over
    // the frame are clipped off.
    const TRect c = IntersectRects(OffsetRect(r, -f.Left, -f.Top), TRect{0, 0, width, height});
    for (std::int32_t y = c.Top; y < c.Bottom; ++y) {
      std::fill_n(mask.begin() + static_cast<std::ptrdiff_t>(y) * width + c.Left, c.Width(), std::uint8_t{255});
    }
  }
  return mask;
}

namespace {

// A BMP file of an empty bitmap is no file at all (that is how an empty picture streams); a shot
// of a window without pixels is refused in either format rather than written as nothing.
const TBitmap& NonEmptyShot(const std::unique_ptr<TBitmap>& Shot, const char* Format) {
  if (!Shot || Shot->Empty())
    throw EInvalidGraphicOperation(std::string("Cannot write an empty image as ") + Format);
  return *Shot;
}

}  // namespace

void THeadlessBackend::WriteBmp(TStream& Stream, TWindowId Window) const {
  // The captured temporary lives to the end of this statement, so the reference stays valid while
  // saving. The shape is not applied here, unlike in WritePng.
  NonEmptyShot(Capture(Window), "BMP").SaveToStream(Stream);
}

void THeadlessBackend::WritePng(TStream& Stream, TWindowId Window) const {
  const std::unique_ptr<TBitmap> shot = Capture(Window);
  NonEmptyShot(shot, "PNG");
  const std::vector<std::uint8_t> mask = ShapeMask(Window);
  lu::WritePng(Stream, *shot, mask.empty() ? nullptr : mask.data());
}

}  // namespace lu
