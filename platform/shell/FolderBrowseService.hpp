#pragma once
// How the next folder-browse dialog is answered when no person is there to answer it (the
// headless back-end, scripted runs). A scripted answer is used once, by the next dialog.
#include <optional>
#include <string>

namespace lu {

struct TFolderDialogAnswer {
  bool Accepted = false;  // false: the dialog is cancelled
  std::string Path;       // the chosen folder when accepted
};

void SetNextFolderDialogAnswer(const TFolderDialogAnswer& Answer);
// The scripted answer, consumed; nullopt when none is waiting.
std::optional<TFolderDialogAnswer> TakeFolderDialogAnswer();
// The waiting answer without consuming it.
std::optional<TFolderDialogAnswer> PeekFolderDialogAnswer();

}  // namespace lu
