#pragma once
// The one interface between the runtime and a window system. A back-end knows top-level windows,
// their surfaces, input, a clock and the screen; it knows nothing of controls. Everything a form
// needs above that (child windows, painting, focus, capture, timers) the runtime does itself.
//
// Coordinates: window bounds, cursor positions and mouse events are in screen pixels; a window's
// bounds are its outer rectangle, frame included. Shapes are in window coordinates (0, 0 = the
// outer top-left), as window regions are. Surfaces are the client area only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Types.hpp"
#include "platform/runtime/Messages.hpp"
#include "platform/runtime/UiTypes.hpp"

namespace lu {

class TBitmap;
class TFolderBrowser;  // platform/shell/FolderBrowser.hpp

// 0 is "no window".
using TWindowId = std::uint32_t;

struct TWindowDesc {
  TRect Bounds;  // outer, screen coordinates
  std::string Caption;
  TFormBorderStyle BorderStyle = bsSizeable;
  TBorderIcons BorderIcons = {biSystemMenu, biMinimize, biMaximize};
  // The window this one belongs to (a dialog's owner): kept above it and, on a desktop, shown as
  // its transient. 0 for none.
  TWindowId Owner = 0;
  // The least outer size a sizeable window may be given (the form's constraints); 0 for no limit.
  TSize MinSize;
};

// Thickness of a window's frame on each side (caption included in Top).
struct TFrameExtents {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;
  friend bool operator==(const TFrameExtents&, const TFrameExtents&) = default;
};

enum TBackendEventKind : std::uint8_t {
  bekMouseMove,     // ScreenPos
  bekButtonDown,    // ScreenPos, Button, Shift
  bekButtonUp,      // ScreenPos, Button, Shift
  bekWheel,         // ScreenPos, WheelDelta (120 per notch, positive away from the user), Shift
  bekKeyDown,       // Key (virtual-key code), Shift
  bekKeyUp,         // Key, Shift
  bekChar,          // Char
  bekEnter,         // Window: the cursor entered it
  bekLeave,         // Window: the cursor left it
  bekFocusIn,       // Window
  bekFocusOut,      // Window
  bekExpose,        // Window, Rect (client coordinates): show the surface again
  bekCloseRequest,  // Window: the user asked to close it
  bekMoved,         // Window, Rect (outer, screen coordinates): the window system moved or sized it
                    // (the system's own move, a frame drag); the form takes the new bounds
  bekCancelMode,    // Window: the window system took the pointer grab or the keyboard focus away
                    // from it; tracking that follows a held button (the form move) ends
};

struct TBackendEvent {
  TBackendEventKind Kind = bekMouseMove;
  TWindowId Window = 0;  // 0 when the back-end cannot tell (the runtime then hit-tests)
  TPoint ScreenPos;
  TMouseButton Button = mbLeft;
  TShiftState Shift;
  std::int32_t WheelDelta = 0;
  std::uint16_t Key = 0;
  char Char = 0;
  TRect Rect;
};

enum TWaitResult : std::uint8_t {
  wrEvent,    // Event was filled
  wrTimeout,  // nothing arrived within the timeout
  wrNoInput,  // nothing is queued and nothing ever arrives on its own (the headless back-end):
              // loops that wait for a user stop waiting
};

class TBackend {
 public:
  TBackend() = default;
  TBackend(const TBackend&) = delete;
  TBackend& operator=(const TBackend&) = delete;
  virtual ~TBackend() = default;

  virtual const char* Name() const = 0;

  // Capabilities. A back-end that cannot shape ignores shapes (SetWindowShape returns false);
  // one that can move by the window manager takes over the form move loop.
  virtual bool CanShape() const = 0;
  virtual bool CanMoveByWindowManager() const { return false; }

  // The frame a top-level window of this style gets around its client area.
  virtual TFrameExtents FrameExtents(TFormBorderStyle Style) const = 0;

  virtual TWindowId CreateWindow(const TWindowDesc& Desc) = 0;
  virtual void DestroyWindow(TWindowId Window) = 0;
  virtual void ShowWindow(TWindowId Window, bool Visible) = 0;
  // Gives Window the window system's keyboard focus, as a click on it would: a modal dialog takes
  // the keys when it shows and hands them back to its owner when it closes. A window not on the
  // screen yet takes the focus once it is. Back-ends whose keys always go to the runtime's active
  // form (the headless one) have nothing to do.
  virtual void ActivateWindow(TWindowId Window) { (void)Window; }
  virtual void SetWindowBounds(TWindowId Window, const TRect& Bounds) = 0;
  virtual void SetWindowCaption(TWindowId Window, const std::string& Caption) = 0;
  // Rects (window coordinates) make the window's visible shape; Shaped false gives the plain
  // rectangle back. Returns false when the back-end cannot shape.
  virtual bool SetWindowShape(TWindowId Window, const std::vector<TRect>& Rects, bool Shaped) = 0;
  // Shows Dirty (client coordinates) of Surface, the window's client area (pf24bit).
  virtual void Present(TWindowId Window, const TBitmap& Surface, const TRect& Dirty) = 0;

  virtual TSize ScreenSize() const = 0;
  virtual TRect WorkArea() const = 0;

  // Milliseconds on a monotonic clock.
  virtual std::int64_t NowMs() const = 0;
  // Waits up to TimeoutMs (0: just look; negative: until something arrives) for the next input event.
  virtual TWaitResult WaitEvent(TBackendEvent& Event, std::int32_t TimeoutMs) = 0;

  virtual TPoint CursorPos() const = 0;
  // True when CursorPos asks the window system where the pointer is now; GetCursorPos then reads
  // it, as on a real desktop. False when the back-end's cursor only follows the injected events
  // (the loop's own cursor is then the one to read).
  virtual bool CursorIsLive() const { return false; }
  virtual void SetCursorPos(TPoint Pos) = 0;
  // Whether the window system holds Button down now, for back-ends that can ask it; none where
  // the button state is only what the events say (the headless back-end).
  virtual std::optional<bool> ButtonIsDown(TMouseButton Button) const {
    (void)Button;
    return std::nullopt;
  }

  // Hands an interactive move of Window to the window manager, the button being held at
  // ScreenPos. Only called when CanMoveByWindowManager; returns false when it did not start.
  virtual bool BeginMoveByWindowManager(TWindowId Window, TPoint ScreenPos) {
    (void)Window;
    (void)ScreenPos;
    return false;
  }

  // The system's own folder dialog, or nullptr when the back-end has none (the runtime then shows
  // its own). The back-end keeps ownership.
  virtual TFolderBrowser* SystemFolderBrowser() { return nullptr; }

  // Windows the system shows for itself (its folder dialog) are no runtime windows. SendMessageA,
  // GetWindowRect and MoveWindow on a handle the runtime does not know come here; false: the
  // back-end does not know it either (the call then fails as for any dead handle).
  virtual bool ForeignSendMessage(HWND Window, std::uint32_t Msg, WPARAM WParam, LPARAM LParam, LRESULT& Result) {
    (void)Window, (void)Msg, (void)WParam, (void)LParam, (void)Result;
    return false;
  }
  virtual bool ForeignWindowRect(HWND Window, TRect& Rect) {
    (void)Window, (void)Rect;
    return false;
  }
  virtual bool ForeignMoveWindow(HWND Window, const TRect& Bounds, bool Repaint) {
    (void)Window, (void)Bounds, (void)Repaint;
    return false;
  }
};

// The back-end a new application starts with: the headless one.
std::unique_ptr<TBackend> CreateDefaultBackend();

}  // namespace lu
