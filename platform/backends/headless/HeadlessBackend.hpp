#pragma once
// The headless back-end: every window is an off-screen copy of what its form presented, time is a
// virtual clock that only moves when told, and input is whatever was queued. Deterministic: the
// same calls give the same pixels.
//
// The screen is 1024 x 768 with a work area of (0, 0, 1024, 738); bordered windows get a frame of
// 8 px on the left, right and bottom and 31 px on top (caption included), bsNone none.
#include <cstdint>
#include <functional>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/Stream.hpp"
#include "platform/graphics/Bitmap.hpp"
#include "platform/runtime/Backend.hpp"

namespace lu {

class THeadlessBackend : public TBackend {
 public:
  THeadlessBackend();
  ~THeadlessBackend() override;

  const char* Name() const override { return "headless"; }
  bool CanShape() const override { return true; }
  TFrameExtents FrameExtents(TFormBorderStyle Style) const override;

  TWindowId CreateWindow(const TWindowDesc& Desc) override;
  void DestroyWindow(TWindowId Window) override;
  void ShowWindow(TWindowId Window, bool Visible) override;
  // Keys go to the runtime's active form whatever is asked here; the request is only recorded.
  void ActivateWindow(TWindowId Window) override { FActivated = Window; }
  void SetWindowBounds(TWindowId Window, const TRect& Bounds) override;
  void SetWindowCaption(TWindowId Window, const std::string& Caption) override;
  bool SetWindowShape(TWindowId Window, const std::vector<TRect>& Rects, bool Shaped) override;
  void Present(TWindowId Window, const TBitmap& Surface, const TRect& Dirty) override;

  TSize ScreenSize() const override { return TSize{1024, 768}; }
  TRect WorkArea() const override { return TRect{0, 0, 1024, 738}; }

  std::int64_t NowMs() const override { return FNow; }
  // Returns queued events in order; never waits, and reports wrNoInput once the queue is empty.
  TWaitResult WaitEvent(TBackendEvent& Event, std::int32_t TimeoutMs) override;

  TPoint CursorPos() const override { return FCursor; }
  void SetCursorPos(TPoint Pos) override { FCursor = Pos; }

  // --- what tests and tools drive ----------------------------------------------------------
  // Moves the virtual clock to Ms (never backwards).
  void SetNow(std::int64_t Ms);
  // Appends an input event; a mouse event also moves the back-end's cursor.
  void Queue(const TBackendEvent& Event);
  bool HasQueuedInput() const { return !FQueue.empty(); }
  // Called when a loop asks for input and none is queued, before it is told there is none: a
  // driver holding more input for later (a script) may queue some. A modal loop, such as a form
  // being moved, then goes on with it instead of ending.
  std::function<void()> OnInputStarved;

  struct TWindowInfo {
    TWindowDesc Desc;
    bool Visible = false;
    std::vector<TRect> Shape;
    bool Shaped = false;
    TBitmap Shown;  // what was presented, client area
    std::int32_t PresentCount = 0;
  };
  // nullptr for an unknown window.
  const TWindowInfo* Window(TWindowId Window) const;
  std::size_t WindowCount() const { return FWindows.size(); }
  // The window last asked to take the keyboard focus; 0 for none.
  TWindowId ActivatedWindow() const { return FActivated; }

  // A copy of what the window shows (client area); empty for an unknown window.
  std::unique_ptr<TBitmap> Capture(TWindowId Window) const;
  // The client area as a 24-bit BMP, or as an RGBA PNG whose alpha is 0 outside the window's
  // shape and 255 inside.
  void WriteBmp(TStream& Stream, TWindowId Window) const;
  void WritePng(TStream& Stream, TWindowId Window) const;
  // One byte per client pixel, row-major: 255 inside the window's shape, 0 outside.
  std::vector<std::uint8_t> ShapeMask(TWindowId Window) const;

 private:
  TWindowInfo* Find(TWindowId Window);

  std::map<TWindowId, std::unique_ptr<TWindowInfo>> FWindows;
  TWindowId FNextWindow = 1;
  std::int64_t FNow = 0;
  TPoint FCursor;
  TWindowId FActivated = 0;
  std::deque<TBackendEvent> FQueue;
};

}  // namespace lu
