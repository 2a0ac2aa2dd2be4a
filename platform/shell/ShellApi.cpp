#include "platform/shell/ShellApi.hpp"

#include <cstring>
#include <unordered_set>

#include "platform/runtime/Application.hpp"
#include "platform/shell/FolderBrowser.hpp"
#include "platform/shell/FolderDialog.hpp"
#include "platform/shell/ShellItem_p.hpp"

namespace lu {

namespace {

std::unordered_set<const ITEMIDLIST*>& LiveItems() {
  static std::unordered_set<const ITEMIDLIST*> items;
  return items;
}

TFolderBrowser* SystemBrowser() { return Application->Backend().SystemFolderBrowser(); }

}  // namespace

LPITEMIDLIST NewShellItem(std::string Path, std::string Name) {
  auto* item = new ITEMIDLIST{std::move(Path), std::move(Name)};
  LiveItems().insert(item);
  return item;
}

bool IsShellItem(LPCITEMIDLIST Item) { return Item != nullptr && LiveItems().count(Item) != 0; }

LPITEMIDLIST SHBrowseForFolderA(BROWSEINFOA* Info) {
  if (Info == nullptr) return nullptr;
  if (TFolderBrowser* system = SystemBrowser()) return system->Browse(*Info);
  return RunFolderDialog(*Info);
}

bool SHGetPathFromIDListA(LPCITEMIDLIST Item, char* Path) {
  if (Path == nullptr) return false;
  Path[0] = '\0';
  if (IsShellItem(Item)) {
    // A path that does not fit the buffer has no path the caller could use: as for a virtual
    // folder, the answer is "none" rather than a cut path naming some other folder.
    if (Item->Path.empty() || Item->Path.size() > MAX_PATH || Item->Path.find('\0') != std::string::npos) return false;
    std::memcpy(Path, Item->Path.c_str(), Item->Path.size() + 1);
    return true;
  }
  TFolderBrowser* system = SystemBrowser();
  if (system != nullptr && system->OwnsItem(Item)) return system->PathFromItem(Item, Path);
  return false;
}

void ILFree(LPITEMIDLIST Item) {
  if (Item == nullptr) return;
  if (LiveItems().erase(Item) != 0) {
    delete Item;
    return;
  }
  TFolderBrowser* system = SystemBrowser();
  if (system != nullptr && system->OwnsItem(Item)) system->FreeItem(Item);
}

}  // namespace lu
