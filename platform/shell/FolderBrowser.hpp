#pragma once
// The hook by which a back-end supplies the system's own folder dialog instead of the runtime's.
// A back-end that has one returns it from TBackend::SystemFolderBrowser(); SHBrowseForFolderA,
// SHGetPathFromIDListA and ILFree then go to it for every item it hands out.
//
// What a system browser must do (the runtime's own dialog does the same):
// - Browse runs the dialog modally on the calling thread and returns the chosen item or nullptr;
//   Info.hwndOwner is a runtime handle, which the back-end maps to its own window;
// - it calls Info.lpfn (when set) with BFFM_INITIALIZED before the dialog is first shown and with
//   BFFM_SELCHANGED on every change of selection, passing its dialog's window handle as Wnd;
// - SendMessageA, GetWindowRect and MoveWindow on that handle must reach the dialog: when the
//   handle is not a runtime window, the runtime hands those calls to the back-end's
//   ForeignSendMessage / ForeignWindowRect / ForeignMoveWindow (Backend.hpp);
// - Info.pszDisplayName, when set, receives the chosen item's name (at most MAX_PATH characters
//   and a zero).
#include "platform/shell/ShellApi.hpp"

namespace lu {

class TFolderBrowser {
 public:
  TFolderBrowser() = default;
  TFolderBrowser(const TFolderBrowser&) = delete;
  TFolderBrowser& operator=(const TFolderBrowser&) = delete;
  virtual ~TFolderBrowser() = default;

  virtual LPITEMIDLIST Browse(BROWSEINFOA& Info) = 0;
  // True when Item is one this browser handed out and has not freed.
  virtual bool OwnsItem(LPCITEMIDLIST Item) const = 0;
  // As SHGetPathFromIDListA: Path has MAX_PATH + 1 bytes.
  virtual bool PathFromItem(LPCITEMIDLIST Item, char* Path) = 0;
  virtual void FreeItem(LPITEMIDLIST Item) = 0;
};

}  // namespace lu
