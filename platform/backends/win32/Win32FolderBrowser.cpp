#include "platform/backends/win32/Win32FolderBrowser.hpp"

namespace lu {
namespace {

struct TBrowseCall {
  TWin32FolderBrowser* Browser;
  BROWSEINFOA* Info;
};

}  // namespace

int CALLBACK TWin32FolderBrowser::Relay(::HWND Dialog, UINT Msg, ::LPARAM Param, ::LPARAM Data) {
  auto* call = reinterpret_cast<TBrowseCall*>(Data);
  if (call->Info->lpfn == nullptr) return 0;
  // The item of a selection change is the system's, valid during the call: the caller may ask
  // its path through our SHGetPathFromIDListA, which must know it for that long.
  const LPCITEMIDLIST previous = call->Browser->FSelecting;
  if (Msg == BFFM_SELCHANGED) call->Browser->FSelecting = reinterpret_cast<LPCITEMIDLIST>(Param);
  // The dialog's real window goes to the callback as its handle: what the callback sends it, the
  // runtime passes on to the back-end (ForeignSendMessage and its siblings).
  const int result = call->Info->lpfn(reinterpret_cast<HWND>(Dialog), Msg, Param, call->Info->lParam);
  call->Browser->FSelecting = previous;
  return result;
}

LPITEMIDLIST TWin32FolderBrowser::Browse(BROWSEINFOA& Info) {
  TBrowseCall call{this, &Info};
  ::BROWSEINFOA system{};
  // The runtime's handle names a control, not a system window: the form that asks is the
  // thread's active window, and the dialog belongs to it.
  system.hwndOwner = Info.hwndOwner != nullptr ? GetActiveWindow() : nullptr;
  system.pidlRoot = OwnsItem(Info.pidlRoot) ? reinterpret_cast<const ::ITEMIDLIST*>(Info.pidlRoot) : nullptr;
  system.pszDisplayName = Info.pszDisplayName;
  system.lpszTitle = Info.lpszTitle;
  system.ulFlags = Info.ulFlags;
  system.lpfn = &TWin32FolderBrowser::Relay;
  system.lParam = reinterpret_cast<::LPARAM>(&call);
  // The new-style dialog is built from COM objects; the thread's apartment is ours for the call.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  ::ITEMIDLIST* chosen = ::SHBrowseForFolderA(&system);
  if (SUCCEEDED(com)) CoUninitialize();
  Info.iImage = system.iImage;
  if (chosen == nullptr) return nullptr;
  const auto item = reinterpret_cast<LPITEMIDLIST>(chosen);
  FItems.insert(item);
  return item;
}

bool TWin32FolderBrowser::OwnsItem(LPCITEMIDLIST Item) const {
  return Item != nullptr && (Item == FSelecting || FItems.count(Item) != 0);
}

bool TWin32FolderBrowser::PathFromItem(LPCITEMIDLIST Item, char* Path) {
  if (!::SHGetPathFromIDListA(reinterpret_cast<const ::ITEMIDLIST*>(Item), Path)) {
    Path[0] = '\0';
    return false;
  }
  return true;
}

void TWin32FolderBrowser::FreeItem(LPITEMIDLIST Item) {
  if (FItems.erase(Item) != 0) CoTaskMemFree(Item);
}

}  // namespace lu
