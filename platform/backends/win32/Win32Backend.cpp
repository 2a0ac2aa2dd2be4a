#include "platform/backends/win32/Win32Backend_p.hpp"

#include <algorithm>
#include <cstring>

#include "platform/backends/win32/Win32WindowStyles.hpp"

namespace lu {
namespace {

// The system's sizes are signed 32-bit like ours, but a window needs at least one pixel.
std::int32_t WindowExtent(std::int32_t V) { return std::max(V, 1); }

}  // namespace

std::unique_ptr<TWin32Backend> TWin32Backend::Open(std::string& Error) {
  const HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  // No background brush and no class DC: every pixel of the client area comes from the surface.
  wc.lpfnWndProc = LumiraWindowProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  wc.lpszClassName = TWin32WindowsBackend::KWindowClass;
  if (RegisterClassExA(&wc) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
    Error = "cannot register the window class (error " + std::to_string(GetLastError()) + ")";
    return nullptr;
  }
  return std::make_unique<TWin32WindowsBackend>(instance);
}

TWin32WindowsBackend::TWin32WindowsBackend(HINSTANCE Instance) : FInstance(Instance) {
  // Surfaces are in device pixels: a program the system thinks unaware of DPI would be scaled
  // and its pixels blurred.
  SetProcessDPIAware();
  QueryPerformanceFrequency(&FFrequency);
}

TWin32WindowsBackend::~TWin32WindowsBackend() {
  for (const auto& [id, w] : FWindows) {
    (void)id;
    SetWindowLongPtrA(w->Hwnd, GWLP_USERDATA, 0);
    ::DestroyWindow(w->Hwnd);
  }
}

TWin32Window* TWin32WindowsBackend::Find(TWindowId Id) {
  const auto it = FWindows.find(Id);
  return it == FWindows.end() ? nullptr : it->second.get();
}

const TWin32Window* TWin32WindowsBackend::Find(TWindowId Id) const {
  const auto it = FWindows.find(Id);
  return it == FWindows.end() ? nullptr : it->second.get();
}

void* TWin32WindowsBackend::NativeHandle(TWindowId Window) const {
  const TWin32Window* w = Find(Window);
  return w != nullptr ? w->Hwnd : nullptr;
}

TFrameExtents TWin32WindowsBackend::FrameExtents(TFormBorderStyle Style) const {
  // The icons change the caption's buttons, never the frame's thickness.
  return Win32FrameExtents(Win32StylesFor(Style, TBorderIcons{}));
}

TWindowId TWin32WindowsBackend::CreateWindow(const TWindowDesc& Desc) {
  auto window = std::make_unique<TWin32Window>();
  window->Owner = this;
  window->Id = FNextId;
  window->Bounds = Desc.Bounds;
  window->Style = Desc.BorderStyle;
  const TWin32Styles styles = Win32StylesFor(Desc.BorderStyle, Desc.BorderIcons);
  // The window procedure finds its record from the first message on, creation included.
  const ::HWND hwnd =
      CreateWindowExA(styles.ExStyle, KWindowClass, Desc.Caption.c_str(), styles.Style, Desc.Bounds.Left,
                      Desc.Bounds.Top, WindowExtent(Desc.Bounds.Width()), WindowExtent(Desc.Bounds.Height()),
                      nullptr, nullptr, FInstance, window.get());
  if (hwnd == nullptr) return 0;
  window->Hwnd = hwnd;
  const TWindowId id = FNextId++;
  FWindows[id] = std::move(window);
  return id;
}

void TWin32WindowsBackend::DestroyWindow(TWindowId Window) {
  const auto it = FWindows.find(Window);
  if (it == FWindows.end()) return;
  const ::HWND hwnd = it->second->Hwnd;
  // What the system sends while the window goes finds no record to report to.
  SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
  ::DestroyWindow(hwnd);
  FWindows.erase(it);
  std::erase_if(FQueue, [Window](const TBackendEvent& E) { return E.Window == Window; });
}

void TWin32WindowsBackend::ShowWindow(TWindowId Window, bool Visible) {
  TWin32Window* w = Find(Window);
  if (w == nullptr) return;
  ::ShowWindow(w->Hwnd, Visible ? SW_SHOWNORMAL : SW_HIDE);
  if (Visible) UpdateWindow(w->Hwnd);
}

void TWin32WindowsBackend::SetWindowBounds(TWindowId Window, const TRect& Bounds) {
  TWin32Window* w = Find(Window);
  if (w == nullptr) return;
  w->Bounds = Bounds;
  RECT now{};
  GetWindowRect(w->Hwnd, &now);
  // A form following a move the system made finds its window there already.
  if (now.left == Bounds.Left && now.top == Bounds.Top && now.right - now.left == Bounds.Width() &&
      now.bottom - now.top == Bounds.Height()) {
    return;
  }
  SetWindowPos(w->Hwnd, nullptr, Bounds.Left, Bounds.Top, WindowExtent(Bounds.Width()),
               WindowExtent(Bounds.Height()), SWP_NOZORDER | SWP_NOACTIVATE);
}

void TWin32WindowsBackend::SetWindowCaption(TWindowId Window, const std::string& Caption) {
  if (TWin32Window* w = Find(Window)) SetWindowTextA(w->Hwnd, Caption.c_str());
}

bool TWin32WindowsBackend::SetWindowShape(TWindowId Window, const std::vector<TRect>& Rects, bool Shaped) {
  TWin32Window* w = Find(Window);
  if (w == nullptr) return false;
  if (!Shaped) return ::SetWindowRgn(w->Hwnd, nullptr, TRUE) != 0;
  // One region from all the rectangles at once; they are the banded list the runtime keeps,
  // which is the system's own layout.
  std::vector<std::uint8_t> data(sizeof(RGNDATAHEADER) + Rects.size() * sizeof(RECT));
  auto* header = reinterpret_cast<RGNDATAHEADER*>(data.data());
  header->dwSize = sizeof(RGNDATAHEADER);
  header->iType = RDH_RECTANGLES;
  header->nCount = static_cast<DWORD>(Rects.size());
  header->nRgnSize = static_cast<DWORD>(Rects.size() * sizeof(RECT));
  RECT bound{0, 0, 0, 0};
  for (std::size_t i = 0; i < Rects.size(); ++i) {
    const RECT r{Rects[i].Left, Rects[i].Top, Rects[i].Right, Rects[i].Bottom};
    std::memcpy(data.data() + sizeof(RGNDATAHEADER) + i * sizeof(RECT), &r, sizeof r);
    if (i == 0) {
      bound = r;
    } else {
      bound = RECT{std::min(bound.left, r.left), std::min(bound.top, r.top), std::max(bound.right, r.right),
                   std::max(bound.bottom, r.bottom)};
    }
  }
  header->rcBound = bound;
  HRGN rgn = Rects.empty() ? ::CreateRectRgn(0, 0, 0, 0)
                           : ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()),
                                             reinterpret_cast<const RGNDATA*>(data.data()));
  if (rgn == nullptr) return false;
  // The system owns the region once it is the window's.
  if (::SetWindowRgn(w->Hwnd, rgn, TRUE) == 0) {
    ::DeleteObject(rgn);
    return false;
  }
  return true;
}

void TWin32WindowsBackend::Present(TWindowId Window, const TBitmap& Surface, const TRect& Dirty) {
  TWin32Window* w = Find(Window);
  if (w == nullptr || Surface.Empty() || Surface.PixelFormat() != pf24bit) return;
  TRect area = IntersectRects(Dirty, TRect{0, 0, Surface.Width(), Surface.Height()});
  if (w->Width != Surface.Width() || w->Height != Surface.Height()) {
    w->Width = Surface.Width();
    w->Height = Surface.Height();
    w->Stride = Surface.Stride();
    w->Pixels.assign(static_cast<std::size_t>(w->Stride) * static_cast<std::size_t>(w->Height), 0);
    area = TRect{0, 0, w->Width, w->Height};  // a new copy holds nothing yet
  }
  if (area.IsEmpty()) return;
  const auto bytes = static_cast<std::size_t>(area.Width()) * 3;
  for (std::int32_t y = area.Top; y < area.Bottom; ++y) {
    std::memcpy(w->Pixels.data() + static_cast<std::size_t>(y) * w->Stride + static_cast<std::size_t>(area.Left) * 3,
                Surface.ScanLine(y) + static_cast<std::size_t>(area.Left) * 3, bytes);
  }
  // Shown now, not when the loop next waits: the caller may read the screen right after.
  const RECT r{area.Left, area.Top, area.Right, area.Bottom};
  InvalidateRect(w->Hwnd, &r, FALSE);
  UpdateWindow(w->Hwnd);
}

void TWin32WindowsBackend::Paint(TWin32Window& W) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(W.Hwnd, &ps);
  if (dc == nullptr) return;
  const TRect area = IntersectRects(TRect{ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right, ps.rcPaint.bottom},
                                    TRect{0, 0, W.Width, W.Height});
  if (!area.IsEmpty() && !W.Pixels.empty()) {
    // The rows of the area as a DIB of their own, top-down: no source row offset to get wrong.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = W.Width;
    info.bmiHeader.biHeight = -area.Height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    const std::uint8_t* rows = W.Pixels.data() + static_cast<std::size_t>(area.Top) * W.Stride;
    SetDIBitsToDevice(dc, area.Left, area.Top, static_cast<DWORD>(area.Width()), static_cast<DWORD>(area.Height()),
                      area.Left, 0, 0, static_cast<UINT>(area.Height()), rows, &info, DIB_RGB_COLORS);
  }
  EndPaint(W.Hwnd, &ps);
}

TSize TWin32WindowsBackend::ScreenSize() const {
  return TSize{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

TRect TWin32WindowsBackend::WorkArea() const {
  RECT r{};
  if (SystemParametersInfoA(SPI_GETWORKAREA, 0, &r, 0)) return TRect{r.left, r.top, r.right, r.bottom};
  const TSize screen = ScreenSize();
  return TRect{0, 0, screen.cx, screen.cy};
}

std::int64_t TWin32WindowsBackend::NowMs() const {
  LARGE_INTEGER now{};
  QueryPerformanceCounter(&now);
  if (FFrequency.QuadPart <= 0) return static_cast<std::int64_t>(GetTickCount64());
  // Whole seconds and the rest apart, so the product cannot overflow however long the machine runs.
  const std::int64_t f = FFrequency.QuadPart;
  return now.QuadPart / f * 1000 + now.QuadPart % f * 1000 / f;
}

TPoint TWin32WindowsBackend::CursorPos() const {
  POINT p{};
  ::GetCursorPos(&p);
  return TPoint{p.x, p.y};
}

void TWin32WindowsBackend::SetCursorPos(TPoint Pos) { ::SetCursorPos(Pos.X, Pos.Y); }

namespace {

// A handle the runtime does not know is a system window only if it is one of this process's (the
// folder dialog): messages to other programs' windows are not the runtime's to send.
::HWND OwnSystemWindow(lu::HWND Window) {
  const auto hwnd = reinterpret_cast<::HWND>(Window);
  DWORD pid = 0;
  if (!IsWindow(hwnd) || GetWindowThreadProcessId(hwnd, &pid) == 0 || pid != GetCurrentProcessId()) return nullptr;
  return hwnd;
}

}  // namespace

bool TWin32WindowsBackend::ForeignSendMessage(lu::HWND Window, std::uint32_t Msg, lu::WPARAM WParam, lu::LPARAM LParam,
                                              lu::LRESULT& Result) {
  const ::HWND hwnd = OwnSystemWindow(Window);
  if (hwnd == nullptr) return false;
  Result = static_cast<lu::LRESULT>(SendMessageA(hwnd, Msg, static_cast<::WPARAM>(WParam), static_cast<::LPARAM>(LParam)));
  return true;
}

bool TWin32WindowsBackend::ForeignWindowRect(lu::HWND Window, TRect& Rect) {
  const ::HWND hwnd = OwnSystemWindow(Window);
  RECT r{};
  if (hwnd == nullptr || !GetWindowRect(hwnd, &r)) return false;
  Rect = TRect{r.left, r.top, r.right, r.bottom};
  return true;
}

bool TWin32WindowsBackend::ForeignMoveWindow(lu::HWND Window, const TRect& Bounds, bool Repaint) {
  const ::HWND hwnd = OwnSystemWindow(Window);
  return hwnd != nullptr && MoveWindow(hwnd, Bounds.Left, Bounds.Top, Bounds.Width(), Bounds.Height(), Repaint) != 0;
}

bool TWin32WindowsBackend::BeginMoveByWindowManager(TWindowId Window, TPoint ScreenPos) {
  TWin32Window* w = Find(Window);
  if (w == nullptr || !Win32ButtonIsDown(mbLeft)) return false;
  // The system's move follows the held button from a press on the caption; the press captured
  // the mouse for us, and the system's loop needs it.
  ReleaseCapture();
  SendMessageA(w->Hwnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, MAKELPARAM(ScreenPos.X, ScreenPos.Y));
  // The release ended the system's loop and never reached us: the runtime still thinks the
  // button held and a control captured until it hears of it.
  if (Find(Window) != nullptr && !Win32ButtonIsDown(mbLeft)) {
    TBackendEvent up;
    up.Kind = bekButtonUp;
    up.Window = Window;
    up.Button = mbLeft;
    up.ScreenPos = CursorPos();
    up.Shift = Win32ShiftState();
    FQueue.push_back(up);
  }
  return true;
}

}  // namespace lu
