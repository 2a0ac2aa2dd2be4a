#pragma once
// The Xlib implementation of TX11Backend.
//
// Screen coordinates. While our window sits directly on the root (no window manager), its real
// place is the one the runtime gave it, and positions are the pointer's root coordinates: exact
// even while the runtime's own move loop is moving the window under the pointer. Once a window
// manager has taken the window into a frame, the frame shifts it and the manager may move it
// without the runtime being told; positions are then reported relative to where the runtime last
// placed the window (its Bounds plus the pointer's place inside the window), so the client
// coordinates the runtime derives stay right.
//
// Frames. Our X window is the whole form: the window manager draws any frame outside it, so the
// back-end reports no frame extents and a form's bounds are its client area.
#include <X11/Xlib.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <unordered_map>

#include "platform/backends/x11/X11Backend.hpp"
#include "platform/backends/x11/X11Properties_p.hpp"
#include "platform/backends/x11/X11SurfaceImage_p.hpp"
#include "platform/backends/x11/X11TextInput.hpp"
#include "platform/core/Visibility.hpp"

LUMIRA_INTERNAL_BEGIN
namespace lu {

struct TX11Window {
  Window Xid = None;
  TRect Bounds;  // as the runtime last set them
  TFormBorderStyle Style = bsSizeable;
  TSize MinSize;  // 0: no limit
  bool InFrame = false;  // a window manager reparented it
  Window OwnerXid = None;  // the window it is transient for
  bool ActivateWhenMapped = false;  // asked for the focus before it was on the screen
  TX11SurfaceImage Image;
};

class TXlibBackend final : public TX11Backend {
 public:
  TXlibBackend(Display* Dpy, const TX11VisualInfo& Visual, Colormap Map, bool OwnColormap,
               const TX11Options& Options);
  ~TXlibBackend() override;

  const char* Name() const override { return "x11"; }
  bool CanShape() const override { return FHasShape; }
  bool CanMoveByWindowManager() const override;
  TFrameExtents FrameExtents(TFormBorderStyle) const override { return TFrameExtents{}; }

  TWindowId CreateWindow(const TWindowDesc& Desc) override;
  void DestroyWindow(TWindowId Window) override;
  void ShowWindow(TWindowId Window, bool Visible) override;
  void ActivateWindow(TWindowId Window) override;
  void SetWindowBounds(TWindowId Window, const TRect& Bounds) override;
  void SetWindowCaption(TWindowId Window, const std::string& Caption) override;
  bool SetWindowShape(TWindowId Window, const std::vector<TRect>& Rects, bool Shaped) override;
  void Present(TWindowId Window, const TBitmap& Surface, const TRect& Dirty) override;

  TSize ScreenSize() const override;
  TRect WorkArea() const override;

  std::int64_t NowMs() const override;
  TWaitResult WaitEvent(TBackendEvent& Event, std::int32_t TimeoutMs) override;

  TPoint CursorPos() const override;
  bool CursorIsLive() const override { return !FLost; }
  void SetCursorPos(TPoint Pos) override;
  std::optional<bool> ButtonIsDown(TMouseButton Button) const override;
  bool BeginMoveByWindowManager(TWindowId Window, TPoint ScreenPos) override;

  bool ConnectionLost() const override { return FLost; }

 private:
  TX11Window* Find(TWindowId Id);
  const TX11Window* Find(TWindowId Id) const;
  // The window an X event is for, with its id; nullptr for windows that are not ours.
  TX11Window* FindByXid(Window Xid, TWindowId* Id);
  void ApplySizeHints(const TX11Window& W);
  // Where the runtime sees a pointer position that X gives relative to W and to the root.
  static TPoint ScreenPosOf(const TX11Window& W, int X, int Y, int RootX, int RootY);
  void ApplyMotifHints(Window Xid, TFormBorderStyle Style, TBorderIcons Icons);
  // Focuses a viewable W: through the window manager when one runs that activates windows on
  // request, else directly.
  void Activate(TX11Window& W);
  bool WindowManagerActivates() const;

  // Turns one X event into zero or more back-end events at the end of FQueue.
  void Translate(XEvent& Event);
  void TranslateKey(XKeyEvent& Key, TWindowId Id);
  void TranslateButton(const XButtonEvent& Button, TX11Window& W, TWindowId Id);
  void PushCancelMode(TWindowId Id);
  // Reads everything the server has sent, without blocking.
  void DrainServer();
  // After the connection broke: one close request per window, then nothing more.
  void ReportLostConnection();

  Display* FDpy;
  int FScreen;
  Window FRoot;
  TX11VisualInfo FVisual;
  Colormap FColormap;
  bool FOwnColormap;
  GC FGc = nullptr;
  TX11Atoms FAtoms;
  bool FHasShape = false;
  bool FUseShm = false;
  bool FLost = false;
  bool FLostReported = false;
  bool FSaidCannotShape = false;

  TWindowId FNextId = 1;
  std::map<TWindowId, std::unique_ptr<TX11Window>> FWindows;
  std::unordered_map<Window, TWindowId> FByXid;
  TWindowId FPointerWindow = 0;  // the window the pointer was last reported in
  std::deque<TBackendEvent> FQueue;
  std::unique_ptr<TX11TextInput> FTextInput;  // the UTF-8 code page's typed text
};

}  // namespace lu

LUMIRA_INTERNAL_END
