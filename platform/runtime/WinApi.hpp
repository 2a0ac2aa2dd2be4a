#pragma once
// Window-system calls the controls make, on the runtime's own windows: cursor and capture,
// sending and posting messages, window rectangles and regions, system metrics and key states.
#include <cstdint>

#include "platform/core/Types.hpp"
#include "platform/gdi/Region.hpp"
#include "platform/runtime/Messages.hpp"

namespace lu {

// The cursor the loop uses, in screen coordinates. Always succeeds.
bool GetCursorPos(TPoint* Point);
bool SetCursorPos(std::int32_t X, std::int32_t Y);

// Capture by window handle; returns the window that held it before (nullptr when none).
HWND SetCapture(HWND Window);
bool ReleaseCapture();
HWND GetCapture();

// Delivers straight to the window procedure; 0 for a handle that is not a live window. These and
// GetWindowRect / MoveWindow also reach a window the back-end's system shows itself (its folder
// dialog), through TBackend's Foreign* calls.
LRESULT SendMessageA(HWND Window, std::uint32_t Msg, WPARAM WParam, LPARAM LParam);
// Queues for the loop; false for a handle that is not a live window.
bool PostMessageA(HWND Window, std::uint32_t Msg, WPARAM WParam, LPARAM LParam);
bool IsWindow(HWND Window);

// Screen rectangle of a window (frame included for a form).
bool GetWindowRect(HWND Window, TRect* Rect);
bool GetClientRect(HWND Window, TRect* Rect);
// Places a window: a form in screen coordinates, a child in its parent's client coordinates.
bool MoveWindow(HWND Window, std::int32_t X, std::int32_t Y, std::int32_t Width, std::int32_t Height, bool Repaint);
bool InvalidateRect(HWND Window, const TRect* Rect, bool Erase);
bool UpdateWindow(HWND Window);

// Shapes a form's window with Region (window coordinates). On success the window owns the region
// (it is deleted when replaced or when the window goes) and the call returns non-zero; nullptr
// gives the plain rectangle back. Only top-level windows are shaped: for others, and for handles
// that are no window, the call returns 0 and the caller keeps the region.
int SetWindowRgn(HWND Window, HRGN Region, bool Redraw);
// Copies the window's region into Region; returns its kind, or ERROR when the window has none.
int GetWindowRgn(HWND Window, HRGN Region);

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXBORDER = 5;
constexpr int SM_CYBORDER = 6;
constexpr int SM_CXDLGFRAME = 7;
constexpr int SM_CYDLGFRAME = 8;
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;
constexpr int SM_CXCURSOR = 13;
constexpr int SM_CYCURSOR = 14;
constexpr int SM_CYMENU = 15;
constexpr int SM_CXFULLSCREEN = 16;
constexpr int SM_CYFULLSCREEN = 17;
constexpr int SM_CYVSCROLL = 20;
constexpr int SM_CXHSCROLL = 21;
constexpr int SM_CXFRAME = 32;
constexpr int SM_CYFRAME = 33;
constexpr int SM_CXDOUBLECLK = 36;
constexpr int SM_CYDOUBLECLK = 37;
constexpr int SM_CXSMICON = 49;
constexpr int SM_CYSMICON = 50;

// Fixed metrics of a classic scheme at 96 dpi (screen sizes come from the back-end); 0 for an
// index it does not know.
std::int32_t GetSystemMetrics(int Index);

// High bit set (negative result) while the key or button is down.
std::int16_t GetKeyState(int VirtualKey);
std::int16_t GetAsyncKeyState(int VirtualKey);

}  // namespace lu
