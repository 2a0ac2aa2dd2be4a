#pragma once
// The runtime's own folder dialog, for back-ends without a system one: a form built from the
// runtime's controls (a folder tree, a status line, OK, Cancel and, in the new style, "Make New
// Folder"), run modally on the calling thread. SHBrowseForFolderA shows it; tests and tools may
// reach the open one through TFolderDialog::Current().
//
// Modal: while it runs, presses, the wheel and keys reach only the dialog; Enter presses OK (when
// enabled), Escape Cancel, and a close from the window manager cancels. When the back-end has no
// more input to give (the headless back-end once a script is done), the dialog is cancelled.
// A scripted answer (FolderBrowseService.hpp) waiting when the dialog opens is given as a user
// would: the folder is selected in the tree, then OK is pressed; Cancel for a cancel, or when
// that folder cannot be selected.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Forms.hpp"
#include "platform/shell/FolderBrowseService.hpp"
#include "platform/shell/FolderDialogLayout.hpp"
#include "platform/shell/FolderTree.hpp"
#include "platform/shell/ShellApi.hpp"

namespace lu {

class TDialogButton;
class TFolderTreeView;

class TFolderDialog : public TForm {
 public:
  // Tops: the top folders of the tree (the system's outside tests).
  explicit TFolderDialog(BROWSEINFOA& Info, std::vector<std::string> Tops = SystemFolderTops());
  TFolderDialog(BROWSEINFOA& Info, std::string RootPath);
  ~TFolderDialog() override;
  std::string ClassName() const override { return "TFolderDialog"; }

  // Shows the dialog and runs it to its end; the chosen item or nullptr.
  LPITEMIDLIST Execute();

  // The dialog running now (the innermost), nullptr when none.
  static TFolderDialog* Current();

  TFolderTree& Tree();
  TFolderTreeView& TreeView() { return *FTreeView; }
  TDialogButton& OkButton() { return *FOk; }
  TDialogButton& CancelButton() { return *FCancel; }
  TDialogButton* NewFolderButton() { return FNewFolder; }
  const std::string& TitleText() const { return FTitle; }
  const std::string& StatusText() const { return FStatus; }
  // Selects the folder at Path as BFFM_SETSELECTIONA does (the nearest existing folder when it is
  // gone); true when Path itself was selected.
  bool SelectPath(const std::string& Path);
  // Ends the dialog as the buttons do; OK does nothing while disabled.
  void PressOk();
  void PressCancel();
  // Makes a new folder in the selected one and selects it, as "Make New Folder" does.
  bool MakeNewFolder();
  // Answers the dialog as a scripted answer does: selects the folder and presses OK, or cancels.
  void Answer(const TFolderDialogAnswer& Answer);
  // OK or Cancel was pressed: the dialog ends once its loop looks again.
  bool Ended() const { return FDone; }

  void WndProc(TMessage& Message) override;

 protected:
  void CreateParams(TCreateParams& Params) override;
  void Paint() override;
  void Resize() override;

 private:
  void Layout();
  void SelectionChanged(TFolderNode* Node);
  void UpdateOk();
  bool HasPath(const TFolderNode* Node) const;
  void Notify(std::uint32_t Msg, LPARAM Param);
  void HandleModalEvent(const TBackendEvent& Event);
  bool AnswerFromScript();

  BROWSEINFOA& FInfo;
  TFolderTreeView* FTreeView = nullptr;
  TDialogButton* FOk = nullptr;
  TDialogButton* FCancel = nullptr;
  TDialogButton* FNewFolder = nullptr;
  std::string FTitle;
  std::string FStatus;
  bool FStatusLine = false;
  bool FOnlyFileSystem = false;
  bool FOkForced = false;  // BFFM_ENABLEOK's word, until the selection changes
  bool FOkForcedValue = false;
  bool FInitialized = false;
  bool FDone = false;
  bool FAccepted = false;
  std::int32_t FNotifyDepth = 0;
  TFolderDialog* FOuter = nullptr;
};

// SHBrowseForFolderA's own dialog.
LPITEMIDLIST RunFolderDialog(BROWSEINFOA& Info);

}  // namespace lu
