#pragma once
// Where the parts of the runtime's folder dialog go for a client size: the instruction text on
// top, the status line under it, the tree filling the middle, the buttons along the bottom (OK
// and Cancel on the right, "Make New Folder" on the left). Everything follows the size; below
// the minimum the parts keep the minimum's layout and are cut by the window.
#include "platform/core/Types.hpp"

namespace lu {

struct TFolderDialogLayout {
  TRect Title;    // empty when there is no title
  TRect Status;   // empty without BIF_STATUSTEXT
  TRect Tree;
  TRect NewFolder;  // empty without the button
  TRect Ok;
  TRect Cancel;
};

// The outer size the dialog opens with, and the least it can be sized to (BIF_NEWDIALOGSTYLE).
constexpr TSize kFolderDialogSize{400, 300};
constexpr TSize kFolderDialogMinSize{320, 240};

TFolderDialogLayout LayoutFolderDialog(TSize Client, bool HasTitle, bool HasStatus, bool HasNewFolder);

}  // namespace lu
