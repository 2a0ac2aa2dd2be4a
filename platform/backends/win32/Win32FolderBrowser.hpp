#pragma once
// The system's own folder dialog behind the shell's folder-browse calls: SHBrowseForFolderA runs
// the real dialog, whose callbacks reach the caller's BrowseCallBack with the real dialog window,
// and the items it hands out are the system's, freed by the system's allocator.
#include <set>

#include "platform/backends/win32/Win32Api_p.hpp"

namespace lu {

class TWin32FolderBrowser final : public TFolderBrowser {
 public:
  LPITEMIDLIST Browse(BROWSEINFOA& Info) override;
  bool OwnsItem(LPCITEMIDLIST Item) const override;
  bool PathFromItem(LPCITEMIDLIST Item, char* Path) override;
  void FreeItem(LPITEMIDLIST Item) override;

 private:
  static int CALLBACK Relay(::HWND Dialog, UINT Msg, ::LPARAM Param, ::LPARAM Data);

  std::set<LPCITEMIDLIST> FItems;      // returned by Browse, not yet freed
  LPCITEMIDLIST FSelecting = nullptr;  // the item of the selection change being reported
};

}  // namespace lu
