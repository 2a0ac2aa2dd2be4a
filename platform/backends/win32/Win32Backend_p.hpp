#pragma once
// The implementation of TWin32Backend.
//
// Input. The window procedure turns the system's messages into back-end events at the end of a
// queue; WaitEvent dispatches what the thread's message queue holds and hands the events out in
// order. Waiting is MsgWaitForMultipleObjects with the runtime's timeout (its next timer), so an
// idle program sleeps in the system until a message arrives.
//
// Pixels. Each window keeps a copy of what its form presented, as a top-down 24-bit DIB with the
// surface's own row layout; WM_PAINT shows the part the system asks for from that copy, so the
// window also repaints itself while a system loop (a move, a dialog) runs and the runtime waits.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "platform/backends/win32/Win32Api_p.hpp"
#include "platform/backends/win32/Win32Backend.hpp"
#include "platform/backends/win32/Win32FolderBrowser.hpp"

namespace lu {

class TWin32WindowsBackend;

struct TWin32Window {
  TWin32WindowsBackend* Owner = nullptr;
  ::HWND Hwnd = nullptr;
  TWindowId Id = 0;
  TRect Bounds;  // as the runtime last set them, or as last reported to it
  TFormBorderStyle Style = bsSizeable;
  bool Tracking = false;  // a leave notification is asked for
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::int32_t Stride = 0;
  std::vector<std::uint8_t> Pixels;  // what the form presented, top row first
};

// Shift, Ctrl, Alt and the mouse buttons as the system holds them now.
TShiftState Win32ShiftState();
// Whether the system holds Button down now. Buttons are the runtime's (the messages') ones: with
// the buttons swapped for the left hand, the left one is the physical right button.
bool Win32ButtonIsDown(TMouseButton Button);

::LRESULT CALLBACK LumiraWindowProc(::HWND Hwnd, UINT Msg, ::WPARAM WParam, ::LPARAM LParam);

class TWin32WindowsBackend final : public TWin32Backend {
 public:
  explicit TWin32WindowsBackend(HINSTANCE Instance);
  ~TWin32WindowsBackend() override;

  const char* Name() const override { return "win32"; }
  bool CanShape() const override { return true; }
  bool CanMoveByWindowManager() const override { return true; }
  TFrameExtents FrameExtents(TFormBorderStyle Style) const override;

  TWindowId CreateWindow(const TWindowDesc& Desc) override;
  void DestroyWindow(TWindowId Window) override;
  void ShowWindow(TWindowId Window, bool Visible) override;
  void SetWindowBounds(TWindowId Window, const TRect& Bounds) override;
  void SetWindowCaption(TWindowId Window, const std::string& Caption) override;
  bool SetWindowShape(TWindowId Window, const std::vector<TRect>& Rects, bool Shaped) override;
  void Present(TWindowId Window, const TBitmap& Surface, const TRect& Dirty) override;

  TSize ScreenSize() const override;
  TRect WorkArea() const override;

  std::int64_t NowMs() const override;
  TWaitResult WaitEvent(TBackendEvent& Event, std::int32_t TimeoutMs) override;

  TPoint CursorPos() const override;
  bool CursorIsLive() const override { return true; }
  void SetCursorPos(TPoint Pos) override;
  std::optional<bool> ButtonIsDown(TMouseButton Button) const override { return Win32ButtonIsDown(Button); }
  bool BeginMoveByWindowManager(TWindowId Window, TPoint ScreenPos) override;

  void* NativeHandle(TWindowId Window) const override;

  // The system's folder dialog, and the calls its callback makes on the dialog's window.
  TFolderBrowser* SystemFolderBrowser() override { return &FFolderBrowser; }
  bool ForeignSendMessage(lu::HWND Window, std::uint32_t Msg, lu::WPARAM WParam, lu::LPARAM LParam,
                          lu::LRESULT& Result) override;
  bool ForeignWindowRect(lu::HWND Window, TRect& Rect) override;
  bool ForeignMoveWindow(lu::HWND Window, const TRect& Bounds, bool Repaint) override;

  static constexpr const char* KWindowClass = "LumiraForm";

 private:
  friend ::LRESULT CALLBACK LumiraWindowProc(::HWND, UINT, ::WPARAM, ::LPARAM);

  TWin32Window* Find(TWindowId Id);
  const TWin32Window* Find(TWindowId Id) const;
  // Handles Msg for W; false to leave it to the system's default.
  bool Translate(TWin32Window& W, UINT Msg, ::WPARAM WParam, ::LPARAM LParam, ::LRESULT& Result);
  void Paint(TWin32Window& W);
  void QueueMouse(TWin32Window& W, TBackendEventKind Kind, ::WPARAM WParam, ::LPARAM LParam, TMouseButton Button);
  void QueueMoved(TWin32Window& W);
  void QueueCancelMode(TWin32Window& W);
  // Dispatches everything the thread's queue holds, without waiting.
  void DrainMessages();

  HINSTANCE FInstance;
  LARGE_INTEGER FFrequency{};
  TWindowId FNextId = 1;
  std::map<TWindowId, std::unique_ptr<TWin32Window>> FWindows;
  std::deque<TBackendEvent> FQueue;
  TWin32FolderBrowser FFolderBrowser;
};

}  // namespace lu
