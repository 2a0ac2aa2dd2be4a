#pragma once
// The shell's folder-browse calls, as the controls make them:
//
//   BROWSEINFOA bi{};             bi.ulFlags = BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT; bi.lpfn = MyCallback;
//   LPITEMIDLIST item = SHBrowseForFolderA(&bi);    // modal; nullptr when cancelled
//   char path[MAX_PATH + 1] = {};
//   if (item != nullptr && SHGetPathFromIDListA(item, path)) { ... }
//   ILFree(item);
//
// The dialog's callback gets BFFM_INITIALIZED (before the dialog is first shown) and BFFM_SELCHANGED
// (lParam: the newly selected item, valid during the call) with the dialog's window, and may send
// that window BFFM_SETSELECTIONA / BFFM_SETSTATUSTEXTA / BFFM_ENABLEOK with SendMessageA. The window
// also answers GetWindowRect and MoveWindow like any other.
//
// Who shows the dialog: a back-end with a system folder dialog of its own reports it through
// TBackend::SystemFolderBrowser (see FolderBrowser.hpp); every other back-end (headless, X11)
// gets the runtime's own dialog, a form built from the runtime's controls.
//
// The names and numbers are the window system's. A translation unit that includes the system's
// own shell header as well (a Win32 back-end) must keep the two apart: the system header defines
// most of these names as macros.
#include <cstdint>

#include "platform/runtime/Messages.hpp"

namespace lu {

constexpr std::size_t MAX_PATH = 260;

// An item of the shell's namespace. Opaque: only the shell that handed it out reads it
// (SHGetPathFromIDListA) and frees it (ILFree).
struct ITEMIDLIST;
using LPITEMIDLIST = ITEMIDLIST*;
using LPCITEMIDLIST = const ITEMIDLIST*;

// The callback's calling convention is the system's standard one for callbacks (stdcall on 32-bit
// Windows, the only target where it differs from the default).
#if defined(_WIN32) && !defined(_WIN64)
#define LU_CALLBACK __stdcall
#else
#define LU_CALLBACK
#endif
using BFFCALLBACK = int(LU_CALLBACK*)(HWND Wnd, std::uint32_t Msg, LPARAM Param, LPARAM Data);

struct BROWSEINFOA {
  HWND hwndOwner = nullptr;        // a runtime window (a form's Handle()); nullptr for none
  LPCITEMIDLIST pidlRoot = nullptr;  // nullptr: the whole namespace
  char* pszDisplayName = nullptr;  // MAX_PATH + 1 bytes, or nullptr: receives the chosen item's name
  const char* lpszTitle = nullptr;  // the instruction above the tree; nullptr for none
  std::uint32_t ulFlags = 0;        // BIF_*
  BFFCALLBACK lpfn = nullptr;
  LPARAM lParam = 0;  // handed to lpfn as Data
  int iImage = 0;     // out: the chosen item's image index (ours: always 0)
};
using LPBROWSEINFOA = BROWSEINFOA*;

// ulFlags.
constexpr std::uint32_t BIF_RETURNONLYFSDIRS = 0x0001;  // OK only for items with a file-system path
constexpr std::uint32_t BIF_DONTGOBELOWDOMAIN = 0x0002;
constexpr std::uint32_t BIF_STATUSTEXT = 0x0004;  // a status line the callback fills
constexpr std::uint32_t BIF_RETURNFSANCESTORS = 0x0008;
constexpr std::uint32_t BIF_EDITBOX = 0x0010;
constexpr std::uint32_t BIF_VALIDATE = 0x0020;
constexpr std::uint32_t BIF_NEWDIALOGSTYLE = 0x0040;  // resizable, with a "Make New Folder" button
constexpr std::uint32_t BIF_USENEWUI = BIF_NEWDIALOGSTYLE | BIF_EDITBOX;
constexpr std::uint32_t BIF_NONEWFOLDERBUTTON = 0x0200;

// Notifications to the callback (Msg).
constexpr std::uint32_t BFFM_INITIALIZED = 1;  // Param 0
constexpr std::uint32_t BFFM_SELCHANGED = 2;   // Param: the selected LPCITEMIDLIST
constexpr std::uint32_t BFFM_VALIDATEFAILEDA = 3;
// Messages to the dialog's window.
constexpr std::uint32_t BFFM_SETSTATUSTEXTA = WM_USER + 100;  // lParam: const char* text
constexpr std::uint32_t BFFM_ENABLEOK = WM_USER + 101;        // lParam: non-zero enables OK
constexpr std::uint32_t BFFM_SETSELECTIONA = WM_USER + 102;   // wParam 1: lParam is a const char*
                                                              // path; 0: an LPCITEMIDLIST

// Runs the folder dialog modally and returns the chosen item (free it with ILFree), or nullptr
// when the user cancelled or Info is nullptr.
LPITEMIDLIST SHBrowseForFolderA(BROWSEINFOA* Info);
// Writes the item's file-system path, zero-terminated, into Path (MAX_PATH + 1 bytes) and returns
// true; for an item without one (a virtual folder), nullptr, or anything that is not a live item,
// writes an empty text (when Path is not nullptr) and returns false.
bool SHGetPathFromIDListA(LPCITEMIDLIST Item, char* Path);
// Frees an item SHBrowseForFolderA returned; nullptr is ignored.
void ILFree(LPITEMIDLIST Item);

}  // namespace lu
