#include "platform/backends/x11/X11Backend_p.hpp"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/backends/x11/X11Errors_p.hpp"
#include "platform/backends/x11/X11ShapeRects.hpp"
#include "platform/backends/x11/X11WindowHints.hpp"
#include "platform/graphics/Bitmap.hpp"

namespace lu {
namespace {

// X sizes are 16-bit and never 0; a form of 0 x 0 (an empty skin) keeps a 1 x 1 window.
constexpr std::int32_t KMaxWindowSize = 32767;

unsigned WindowSize(std::int32_t V) { return static_cast<unsigned>(std::clamp(V, 1, KMaxWindowSize)); }

// Shared memory helps only when the server can map our segment, that is, on this machine.
bool IsLocalDisplay(const char* Name) {
  return Name != nullptr && (Name[0] == ':' || std::strncmp(Name, "unix:", 5) == 0 || Name[0] == '/');
}

struct TPointerQuery {
  bool SameScreen = false;
  int RootX = 0;
  int RootY = 0;
  int WinX = 0;  // relative to the window asked about
  int WinY = 0;
  unsigned Mask = 0;  // buttons and modifiers held
};

TPointerQuery QueryPointer(Display* Dpy, Window Relative) {
  TPointerQuery q;
  Window root = None;
  Window child = None;
  q.SameScreen = XQueryPointer(Dpy, Relative, &root, &child, &q.RootX, &q.RootY, &q.WinX, &q.WinY, &q.Mask) != 0;
  return q;
}

bool FindTrueColorVisual(Display* Dpy, int Screen, TX11VisualInfo& Out, bool& NeedsColormap) {
  Visual* def = DefaultVisual(Dpy, Screen);
  if (def->c_class == TrueColor) {
    Out.TheVisual = def;
    Out.Depth = DefaultDepth(Dpy, Screen);
    NeedsColormap = false;
    return true;
  }
  XVisualInfo info{};
  for (int depth : {24, 32, 16}) {
    if (XMatchVisualInfo(Dpy, Screen, depth, TrueColor, &info)) {
      Out.TheVisual = info.visual;
      Out.Depth = info.depth;
      NeedsColormap = true;
      return true;
    }
  }
  return false;
}

}  // namespace

std::unique_ptr<TX11Backend> TX11Backend::Open(const char* DisplayName, std::string& Error,
                                               const TX11Options& Options) {
  const char* name = (DisplayName != nullptr && *DisplayName != '\0') ? DisplayName : nullptr;
  Display* dpy = XOpenDisplay(name);
  if (dpy == nullptr) {
    const char* shown = XDisplayName(name);
    Error = std::string("cannot open the X display '") + (shown ? shown : "") + "'";
    return nullptr;
  }
  const int screen = DefaultScreen(dpy);
  TX11VisualInfo visual;
  bool needsColormap = false;
  if (!FindTrueColorVisual(dpy, screen, visual, needsColormap)) {
    XCloseDisplay(dpy);
    Error = "the X display offers no TrueColor visual";
    return nullptr;
  }
  const Colormap map = needsColormap ? XCreateColormap(dpy, RootWindow(dpy, screen), visual.TheVisual, AllocNone)
                                     : DefaultColormap(dpy, screen);
  return std::make_unique<TXlibBackend>(dpy, visual, map, needsColormap, Options);
}

TXlibBackend::TXlibBackend(Display* Dpy, const TX11VisualInfo& Visual, Colormap Map, bool OwnColormap,
                           const TX11Options& Options)
    : FDpy(Dpy),
      FScreen(DefaultScreen(Dpy)),
      FRoot(RootWindow(Dpy, FScreen)),
      FVisual(Visual),
      FColormap(Map),
      FOwnColormap(OwnColormap) {
  InstallX11ErrorHandlers(FDpy, &FLost);
  FAtoms.Intern(FDpy);
  int eventBase = 0;
  int errorBase = 0;
  FHasShape = Options.UseShape && XShapeQueryExtension(FDpy, &eventBase, &errorBase) != 0;
  FUseShm = Options.UseSharedMemory && XShmQueryExtension(FDpy) != 0 && IsLocalDisplay(DisplayString(FDpy));
  // Held keys then repeat as presses alone, as the runtime expects, not as release/press pairs.
  XkbSetDetectableAutoRepeat(FDpy, True, nullptr);
  FTextInput = std::make_unique<TX11TextInput>(FDpy);
}

TXlibBackend::~TXlibBackend() {
  // Also after the connection broke: Xlib then sends nothing, but frees what it holds for us.
  FTextInput.reset();  // input contexts belong to windows that are about to go
  FWindows.clear();  // images first: they detach shared memory through the display
  for (const auto& [xid, id] : FByXid) {
    (void)id;
    XDestroyWindow(FDpy, xid);
  }
  if (FGc != nullptr) XFreeGC(FDpy, FGc);
  if (FOwnColormap) XFreeColormap(FDpy, FColormap);
  XCloseDisplay(FDpy);
}

TX11Window* TXlibBackend::Find(TWindowId Id) {
  const auto it = FWindows.find(Id);
  return it == FWindows.end() ? nullptr : it->second.get();
}

const TX11Window* TXlibBackend::Find(TWindowId Id) const {
  const auto it = FWindows.find(Id);
  return it == FWindows.end() ? nullptr : it->second.get();
}

TX11Window* TXlibBackend::FindByXid(Window Xid, TWindowId* Id) {
  const auto it = FByXid.find(Xid);
  if (it == FByXid.end()) return nullptr;
  *Id = it->second;
  return Find(it->second);
}

TWindowId TXlibBackend::CreateWindow(const TWindowDesc& Desc) {
  if (FLost) return 0;
  XSetWindowAttributes attrs{};
  // No background: the server never clears the window, every pixel comes from the surface.
  attrs.background_pixmap = None;
  attrs.border_pixel = 0;
  attrs.colormap = FColormap;
  attrs.bit_gravity = NorthWestGravity;
  attrs.event_mask = ExposureMask | StructureNotifyMask | KeyPressMask | KeyReleaseMask | ButtonPressMask |
                     ButtonReleaseMask | PointerMotionMask | EnterWindowMask | LeaveWindowMask | FocusChangeMask;
  const Window xid =
      XCreateWindow(FDpy, FRoot, Desc.Bounds.Left, Desc.Bounds.Top, WindowSize(Desc.Bounds.Width()),
                    WindowSize(Desc.Bounds.Height()), 0, FVisual.Depth, InputOutput, FVisual.TheVisual,
                    CWBackPixmap | CWBorderPixel | CWColormap | CWBitGravity | CWEventMask, &attrs);
  if (xid == None) return 0;
  if (FGc == nullptr) FGc = XCreateGC(FDpy, xid, 0, nullptr);

  auto window = std::make_unique<TX11Window>();
  window->Xid = xid;
  window->Bounds = Desc.Bounds;
  window->Style = Desc.BorderStyle;
  window->MinSize = Desc.MinSize;

  Atom protocols[] = {FAtoms.WmDeleteWindow};
  XSetWMProtocols(FDpy, xid, protocols, 1);
  XWMHints wmHints{};
  wmHints.flags = InputHint | StateHint;
  wmHints.input = True;
  wmHints.initial_state = NormalState;
  XSetWMHints(FDpy, xid, &wmHints);
  XClassHint classHint{};
  char resName[] = "lumira";
  char resClass[] = "Lumira";
  classHint.res_name = resName;
  classHint.res_class = resClass;
  XSetClassHint(FDpy, xid, &classHint);
  WriteLongProperty(FDpy, xid, FAtoms.NetWmPid, FAtoms.Cardinal, {static_cast<long>(getpid())});
  ApplyMotifHints(xid, Desc.BorderStyle, Desc.BorderIcons);
  ApplySizeHints(*window);
  // A dialog stays with the window it belongs to: the window manager keeps it above its owner.
  if (auto owner = FWindows.find(Desc.Owner); Desc.Owner != 0 && owner != FWindows.end()) {
    XSetTransientForHint(FDpy, xid, owner->second->Xid);
    window->OwnerXid = owner->second->Xid;
  }

  const TWindowId id = FNextId++;
  FByXid[xid] = id;
  FWindows[id] = std::move(window);
  SetWindowCaption(id, Desc.Caption);
  return id;
}

void TXlibBackend::ApplyMotifHints(Window Xid, TFormBorderStyle Style, TBorderIcons Icons) {
  const TMotifWmHints h = MotifHintsFor(Style, Icons);
  WriteLongProperty(FDpy, Xid, FAtoms.MotifWmHints, FAtoms.MotifWmHints,
                    {static_cast<long>(h.Flags), static_cast<long>(h.Functions), static_cast<long>(h.Decorations),
                     static_cast<long>(h.InputMode), static_cast<long>(h.InputStatus)});
}

void TXlibBackend::ApplySizeHints(const TX11Window& W) {
  XSizeHints hints{};
  // Placed where the form says: window managers honour a user-specified position.
  hints.flags = USPosition | PPosition | USSize | PSize | PWinGravity;
  hints.x = W.Bounds.Left;
  hints.y = W.Bounds.Top;
  hints.width = static_cast<int>(WindowSize(W.Bounds.Width()));
  hints.height = static_cast<int>(WindowSize(W.Bounds.Height()));
  hints.win_gravity = NorthWestGravity;
  if (IsFixedSizeStyle(W.Style)) {
    hints.flags |= PMinSize | PMaxSize;
    hints.min_width = hints.max_width = hints.width;
    hints.min_height = hints.max_height = hints.height;
  } else if (W.MinSize.cx > 0 || W.MinSize.cy > 0) {
    // The frame is the window manager's, so the window's own size is the form's outer size.
    hints.flags |= PMinSize;
    hints.min_width = static_cast<int>(WindowSize(W.MinSize.cx));
    hints.min_height = static_cast<int>(WindowSize(W.MinSize.cy));
  }
  XSetWMNormalHints(FDpy, W.Xid, &hints);
}

void TXlibBackend::DestroyWindow(TWindowId Window) {
  const auto it = FWindows.find(Window);
  if (it == FWindows.end()) return;
  const ::Window xid = it->second->Xid;
  FWindows.erase(it);  // releases the image while the window still exists
  FByXid.erase(xid);
  FTextInput->Forget(xid);
  if (FPointerWindow == Window) FPointerWindow = 0;
  std::erase_if(FQueue, [Window](const TBackendEvent& E) { return E.Window == Window; });
  if (!FLost) XDestroyWindow(FDpy, xid);
}

void TXlibBackend::ShowWindow(TWindowId Window, bool Visible) {
  TX11Window* w = Find(Window);
  if (w == nullptr || FLost) return;
  if (Visible) {
    XMapRaised(FDpy, w->Xid);
  } else {
    w->ActivateWhenMapped = false;  // hidden before it showed: shown again, it asks anew
    XUnmapWindow(FDpy, w->Xid);
  }
  XFlush(FDpy);
}

void TXlibBackend::ActivateWindow(TWindowId Window) {
  TX11Window* w = Find(Window);
  if (w == nullptr || FLost) return;
  // Only a viewable window can take the focus. Our map request went out before this query, so
  // without a window manager the window is viewable now; one that a window manager maps later
  // takes the focus at its MapNotify.
  XWindowAttributes attrs{};
  if (XGetWindowAttributes(FDpy, w->Xid, &attrs) != 0 && attrs.map_state == IsViewable) {
    Activate(*w);
  } else {
    w->ActivateWhenMapped = true;
  }
}

void TXlibBackend::Activate(TX11Window& W) {
  W.ActivateWhenMapped = false;
  if (WindowManagerActivates()) {
    // The window manager owns the focus; it is asked, as a pager asks (but as an application).
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = W.Xid;
    e.xclient.message_type = FAtoms.NetActiveWindow;
    e.xclient.format = 32;
    e.xclient.data.l[0] = 1;  // a normal application asks
    e.xclient.data.l[1] = CurrentTime;
    e.xclient.data.l[2] = static_cast<long>(W.OwnerXid);  // our window that has the focus now
    XSendEvent(FDpy, FRoot, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  } else {
    // No one else hands out the focus (a bare server, where it follows the pointer): take it.
    // When the window goes, the focus goes back to following the pointer. A window unmapped in
    // the meantime makes the request fail, which changes nothing.
    TX11ErrorTrap trap(FDpy);
    XSetInputFocus(FDpy, W.Xid, RevertToPointerRoot, CurrentTime);
  }
  XFlush(FDpy);
}

bool TXlibBackend::WindowManagerActivates() const {
  // A running EWMH window manager names its check window on the root and on that window itself.
  TX11ErrorTrap trap(FDpy);  // the named window may be gone (a window manager that crashed)
  const std::vector<long> check = ReadLongProperty(FDpy, FRoot, FAtoms.NetSupportingWmCheck, XA_WINDOW);
  if (check.size() != 1) return false;
  const std::vector<long> self =
      ReadLongProperty(FDpy, static_cast<Window>(check[0]), FAtoms.NetSupportingWmCheck, XA_WINDOW);
  if (self.size() != 1 || self[0] != check[0]) return false;
  const std::vector<long> supported = ReadLongProperty(FDpy, FRoot, FAtoms.NetSupported, XA_ATOM);
  return std::find(supported.begin(), supported.end(), static_cast<long>(FAtoms.NetActiveWindow)) != supported.end();
}

void TXlibBackend::SetWindowBounds(TWindowId Window, const TRect& Bounds) {
  TX11Window* w = Find(Window);
  if (w == nullptr || FLost) return;
  w->Bounds = Bounds;
  ApplySizeHints(*w);
  XMoveResizeWindow(FDpy, w->Xid, Bounds.Left, Bounds.Top, WindowSize(Bounds.Width()), WindowSize(Bounds.Height()));
  // Visible changes go out now, not when the loop next waits: a caller may not wait at all.
  XFlush(FDpy);
}

void TXlibBackend::SetWindowCaption(TWindowId Window, const std::string& Caption) {
  TX11Window* w = Find(Window);
  if (w == nullptr || FLost) return;
  WriteStringProperty(FDpy, w->Xid, FAtoms.NetWmName, FAtoms.Utf8String, CaptionAsUtf8(Caption));
  WriteStringProperty(FDpy, w->Xid, XA_WM_NAME, XA_STRING, CaptionAsLatin1(Caption));
}

bool TXlibBackend::SetWindowShape(TWindowId Window, const std::vector<TRect>& Rects, bool Shaped) {
  TX11Window* w = Find(Window);
  if (!FHasShape) {
    if (Shaped && !FSaidCannotShape) {
      std::fprintf(stderr, "lumira: the X server has no Shape extension; windows keep their rectangular shape\n");
      FSaidCannotShape = true;
    }
    return false;
  }
  if (w == nullptr || FLost) return false;
  if (!Shaped) {
    XShapeCombineMask(FDpy, w->Xid, ShapeBounding, 0, 0, None, ShapeSet);
    XFlush(FDpy);
    return true;
  }
  TShapeRectangles shape = ToShapeRectangles(Rects);
  XShapeCombineRectangles(FDpy, w->Xid, ShapeBounding, 0, 0, shape.Rects.data(), static_cast<int>(shape.Rects.size()),
                          ShapeSet, shape.Ordering);
  XFlush(FDpy);
  return true;
}

void TXlibBackend::Present(TWindowId Window, const TBitmap& Surface, const TRect& Dirty) {
  TX11Window* w = Find(Window);
  if (w == nullptr || FLost || Surface.Empty()) return;
  TRect area = Dirty;
  if (!w->Image.Valid() || w->Image.Width() != Surface.Width() || w->Image.Height() != Surface.Height()) {
    if (!w->Image.Create(FDpy, FVisual, Surface.Width(), Surface.Height(), &FUseShm)) return;
    area = TRect{0, 0, Surface.Width(), Surface.Height()};  // a new image holds nothing yet
  }
  w->Image.Update(Surface, area);
  w->Image.Put(w->Xid, FGc, area);
  XFlush(FDpy);
}

TSize TXlibBackend::ScreenSize() const {
  return TSize{DisplayWidth(FDpy, FScreen), DisplayHeight(FDpy, FScreen)};
}

TRect TXlibBackend::WorkArea() const {
  const TSize screen = ScreenSize();
  if (!FLost) {
    if (const auto area = ReadWorkArea(FDpy, FRoot, FAtoms, screen)) return *area;
  }
  return TRect{0, 0, screen.cx, screen.cy};
}

std::int64_t TXlibBackend::NowMs() const {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

TPoint TXlibBackend::CursorPos() const {
  if (FLost) return TPoint{};
  const TX11Window* w = Find(FPointerWindow);
  const TPointerQuery q = QueryPointer(FDpy, w ? w->Xid : FRoot);
  // On another screen only the root position means anything.
  if (w == nullptr || !q.SameScreen) return TPoint{q.RootX, q.RootY};
  return ScreenPosOf(*w, q.WinX, q.WinY, q.RootX, q.RootY);
}

std::optional<bool> TXlibBackend::ButtonIsDown(TMouseButton Button) const {
  if (FLost) return std::nullopt;
  const unsigned mask = Button == mbLeft ? Button1Mask : Button == mbMiddle ? Button2Mask : Button3Mask;
  return (QueryPointer(FDpy, FRoot).Mask & mask) != 0;
}

void TXlibBackend::SetCursorPos(TPoint Pos) {
  if (FLost) return;
  const TX11Window* w = Find(FPointerWindow);
  if (w != nullptr && w->InFrame) {
    XWarpPointer(FDpy, None, w->Xid, 0, 0, 0, 0, Pos.X - w->Bounds.Left, Pos.Y - w->Bounds.Top);
  } else {
    XWarpPointer(FDpy, None, FRoot, 0, 0, 0, 0, Pos.X, Pos.Y);
  }
  XFlush(FDpy);
}

bool TXlibBackend::CanMoveByWindowManager() const {
  if (FLost) return false;
  const std::vector<long> supported = ReadLongProperty(FDpy, FRoot, FAtoms.NetSupported, XA_ATOM);
  return std::find(supported.begin(), supported.end(), static_cast<long>(FAtoms.NetWmMoveResize)) != supported.end();
}

bool TXlibBackend::BeginMoveByWindowManager(TWindowId Window, TPoint) {
  TX11Window* w = Find(Window);
  if (w == nullptr || FLost || !CanMoveByWindowManager()) return false;
  const TPointerQuery q = QueryPointer(FDpy, FRoot);
  // The press grabbed the pointer for us; the window manager needs it for the move.
  XUngrabPointer(FDpy, CurrentTime);
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w->Xid;
  e.xclient.message_type = FAtoms.NetWmMoveResize;
  e.xclient.format = 32;
  e.xclient.data.l[0] = q.RootX;  // the real root position, not the runtime's frame of reference
  e.xclient.data.l[1] = q.RootY;
  e.xclient.data.l[2] = 8;  // _NET_WM_MOVERESIZE_MOVE
  e.xclient.data.l[3] = Button1;
  e.xclient.data.l[4] = 1;  // a normal application asks
  XSendEvent(FDpy, FRoot, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  XFlush(FDpy);
  return true;
}

}  // namespace lu
