#pragma once
// The items the runtime's own folder dialog hands out. Each one is recorded while it lives, so
// SHGetPathFromIDListA and ILFree can tell ours from anything else they are given (a system
// browser's item, a freed one, garbage) without reading it.
#include <string>

#include "platform/core/Visibility.hpp"
#include "platform/shell/ShellApi.hpp"

LUMIRA_INTERNAL_BEGIN
namespace lu {

struct ITEMIDLIST {
  std::string Path;  // the file-system path; empty for a virtual folder
  std::string Name;  // the name the tree shows
};

// A new live item; free it with ILFree.
LPITEMIDLIST NewShellItem(std::string Path, std::string Name);
bool IsShellItem(LPCITEMIDLIST Item);

}  // namespace lu

LUMIRA_INTERNAL_END
