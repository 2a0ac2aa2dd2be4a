#include "platform/shell/FolderDialog.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include "platform/gdi/TextOutput.hpp"
#include "platform/graphics/Canvas.hpp"
#include "platform/runtime/InputRouter.hpp"
#include "platform/runtime/UiTypes.hpp"
#include "platform/shell/DialogButton.hpp"
#include "platform/shell/FolderBrowseService.hpp"
#include "platform/shell/FolderTreeView.hpp"
#include "platform/shell/ShellItem_p.hpp"
#include "platform/text/TextCharacters.hpp"

namespace lu {

namespace {

TFolderDialog* gCurrent = nullptr;

// Texts handed in by pointer are read no further than this: a text without its zero ends here
// instead of running on through memory.
constexpr std::size_t kMaxText = 4096;

std::string TextAt(const char* Text, std::size_t Max) { return Text == nullptr ? std::string() : std::string(Text, strnlen(Text, Max)); }

// A callback may answer a notification by changing the selection again; past this depth the
// nested notifications are dropped rather than recursing without end.
constexpr std::int32_t kMaxNotifyDepth = 8;

}  // namespace

TFolderDialog* TFolderDialog::Current() { return gCurrent; }

TFolderTree& TFolderDialog::Tree() { return FTreeView->Tree(); }

TFolderDialog::TFolderDialog(BROWSEINFOA& Info, std::string RootPath)
    : TFolderDialog(Info, std::vector<std::string>{std::move(RootPath)}) {}

TFolderDialog::TFolderDialog(BROWSEINFOA& Info, std::vector<std::string> Tops)
    : TForm(nullptr), FInfo(Info) {
  FTitle = TextAt(Info.lpszTitle, kMaxText);
  FStatusLine = (Info.ulFlags & BIF_STATUSTEXT) != 0;
  FOnlyFileSystem = (Info.ulFlags & BIF_RETURNONLYFSDIRS) != 0;
  const bool newStyle = (Info.ulFlags & BIF_NEWDIALOGSTYLE) != 0;
  SetName("FolderDialog");
  SetCaption("Browse For Folder");
  SetBorderStyle(newStyle ? bsSizeable : bsDialog);
  SetBorderIcons({biSystemMenu});
  SetBounds(0, 0, kFolderDialogSize.cx, kFolderDialogSize.cy);
  if (newStyle) {
    Constraints()->SetMinWidth(kFolderDialogMinSize.cx);
    Constraints()->SetMinHeight(kFolderDialogMinSize.cy);
  }

  FTreeView = new TFolderTreeView(this, std::move(Tops));
  FTreeView->SetName("FolderTree");
  FTreeView->SetParent(this);
  FTreeView->OnSelect = [this](TFolderNode* n) { SelectionChanged(n); };
  if (newStyle && (Info.ulFlags & BIF_NONEWFOLDERBUTTON) == 0) {
    FNewFolder = new TDialogButton(this);
    FNewFolder->SetName("NewFolderButton");
    FNewFolder->SetCaption("Make New Folder");
    FNewFolder->SetParent(this);
    FNewFolder->OnClick = [this](TObject*) {
      MakeNewFolder();
      // Back to the tree, on the new folder: Enter then takes it instead of making another.
      FTreeView->SetFocus();
    };
  }
  FOk = new TDialogButton(this);
  FOk->SetName("OkButton");
  FOk->SetCaption("OK");
  FOk->SetDefault(true);
  FOk->SetParent(this);
  FOk->OnClick = [this](TObject*) { PressOk(); };
  FCancel = new TDialogButton(this);
  FCancel->SetName("CancelButton");
  FCancel->SetCaption("Cancel");
  FCancel->SetParent(this);
  FCancel->OnClick = [this](TObject*) { PressCancel(); };
  OnClose = [this](TObject*, TCloseAction& Action) {
    // Closed by the window manager (or WM_CLOSE): a cancel; the dialog hides when Execute ends.
    Action = caNone;
    PressCancel();
  };
  Layout();
  // A single top folder opens with the dialog; drives stay closed, as opening one may wait on it.
  TFolderTree& tree = FTreeView->Tree();
  if (tree.Root().Children.size() == 1) tree.Expand(*tree.Root().Children.front());
  FTreeView->Select(&tree.Root());
  UpdateOk();
}

TFolderDialog::~TFolderDialog() {
  if (gCurrent == this) gCurrent = FOuter;
}

void TFolderDialog::CreateParams(TCreateParams& Params) {
  TForm::CreateParams(Params);
  if (Application->FindControl(FInfo.hwndOwner) != nullptr) Params.WndParent = FInfo.hwndOwner;
}

void TFolderDialog::Layout() {
  const TFolderDialogLayout l = LayoutFolderDialog(TSize{ClientWidth(), ClientHeight()}, !FTitle.empty(), FStatusLine,
                                                   FNewFolder != nullptr);
  FTreeView->SetBoundsRect(l.Tree);
  FOk->SetBoundsRect(l.Ok);
  FCancel->SetBoundsRect(l.Cancel);
  if (FNewFolder != nullptr) FNewFolder->SetBoundsRect(l.NewFolder);
  Invalidate();
}

void TFolderDialog::Resize() {
  if (FTreeView != nullptr) Layout();
  TForm::Resize();
}

void TFolderDialog::Paint() {
  TCanvas& c = *Canvas();
  const TFolderDialogLayout l = LayoutFolderDialog(TSize{ClientWidth(), ClientHeight()}, !FTitle.empty(), FStatusLine,
                                                   FNewFolder != nullptr);
  c.Brush()->SetStyle(bsSolid);
  c.Brush()->SetColor(clBtnFace);
  c.FillRect(ClientRect());
  c.Font()->Assign(Font());
  c.Font()->SetColor(clBtnText);
  c.Brush()->SetStyle(bsClear);
  auto text = [&](std::string s, TRect r, unsigned format) {
    if (s.empty() || r.IsEmpty()) return;
    DrawTextExA(c.Handle(), s.data(), static_cast<std::int32_t>(s.size()), &r, format, nullptr);
  };
  text(FTitle, l.Title, DT_WORDBREAK | DT_END_ELLIPSIS);
  text(FStatus, l.Status, DT_SINGLELINE | DT_END_ELLIPSIS);
}

bool TFolderDialog::HasPath(const TFolderNode* Node) const {
  return Node != nullptr && !Node->Path.empty() && Node->Path.size() <= MAX_PATH;
}

void TFolderDialog::UpdateOk() {
  const TFolderNode* sel = FTreeView->Selected();
  bool enabled = sel != nullptr && (!FOnlyFileSystem || HasPath(sel));
  if (FOkForced) enabled = FOkForcedValue;
  FOk->SetEnabled(enabled);
  if (FNewFolder != nullptr) FNewFolder->SetEnabled(HasPath(sel));
}

void TFolderDialog::Notify(std::uint32_t Msg, LPARAM Param) {
  if (FInfo.lpfn == nullptr || FNotifyDepth >= kMaxNotifyDepth) return;
  ++FNotifyDepth;
  try {
    FInfo.lpfn(Handle(), Msg, Param, FInfo.lParam);
  } catch (...) {
    --FNotifyDepth;
    throw;
  }
  --FNotifyDepth;
}

void TFolderDialog::SelectionChanged(TFolderNode* Node) {
  FOkForced = false;
  UpdateOk();
  if (!FInitialized) return;
  LPITEMIDLIST item = Node != nullptr ? NewShellItem(Node->Path, Node->Name) : nullptr;
  try {
    Notify(BFFM_SELCHANGED, reinterpret_cast<LPARAM>(item));
  } catch (...) {
    ILFree(item);
    throw;
  }
  ILFree(item);
}

bool TFolderDialog::SelectPath(const std::string& Path) {
  bool exact = false;
  TFolderNode* node = Tree().Reveal(Path, &exact);
  if (node == nullptr) return false;
  FTreeView->Invalidate();
  FTreeView->Select(node);
  return exact;
}

void TFolderDialog::PressOk() {
  TFolderNode* sel = FTreeView->Selected();
  if (!FOk->IsEnabledInTree() || sel == nullptr) return;
  // The folder may have gone since it was shown: then the tree drops it and the dialog stays.
  if (!sel->Path.empty() && !FolderExists(sel->Path)) {
    TFolderNode* parent = sel->Parent;
    FTreeView->Select(parent);
    Tree().Remove(*sel);
    FTreeView->Invalidate();
    return;
  }
  FAccepted = true;
  FDone = true;
}

void TFolderDialog::PressCancel() {
  FAccepted = false;
  FDone = true;
}

bool TFolderDialog::MakeNewFolder() {
  TFolderNode* sel = FTreeView->Selected();
  if (!HasPath(sel)) return false;
  std::string name = "New Folder";
  std::string path = JoinFolderPath(sel->Path, name);
  for (int n = 2; MakeFolder(path) != 0; ++n) {
    if (errno != EEXIST || n > 999) return false;  // unwritable: nothing made, nothing said
    name = "New Folder (" + std::to_string(n) + ")";
    path = JoinFolderPath(sel->Path, name);
  }
  Tree().Reload(*sel);
  SelectPath(path);
  return true;
}

void TFolderDialog::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case BFFM_SETSTATUSTEXTA:
      FStatus = TextAt(reinterpret_cast<const char*>(Message.LParam), kMaxText);
      Invalidate();
      Message.Result = 1;
      return;
    case BFFM_ENABLEOK:
      FOkForced = true;
      FOkForcedValue = Message.LParam != 0;
      UpdateOk();
      Message.Result = 1;
      return;
    case BFFM_SETSELECTIONA: {
      std::string path;
      if (Message.WParam != 0) {
        // A path: read as the system does, no further than MAX_PATH characters.
        path = TextAt(reinterpret_cast<const char*>(Message.LParam), MAX_PATH);
      } else if (auto item = reinterpret_cast<LPCITEMIDLIST>(Message.LParam); IsShellItem(item)) {
        path = item->Path;
      }
      Message.Result = !path.empty() && SelectPath(path) ? 1 : 0;
      return;
    }
    default:
      TForm::WndProc(Message);
      return;
  }
}

// Modal: what is meant for other forms is kept from them; Enter and Escape are the dialog's.
void TFolderDialog::HandleModalEvent(const TBackendEvent& Event) {
  TInputRouter& input = Application->Input();
  switch (Event.Kind) {
    case bekButtonDown:
    case bekButtonUp:
    case bekWheel: {
      TControl* hit = TInputRouter::ControlAtScreenPos(Event.ScreenPos);
      const bool ours = (hit != nullptr && hit->ParentForm() == this) ||
                        (input.Capture() != nullptr && input.Capture()->ParentForm() == this);
      if (!ours) {
        input.TrackState(Event);
        return;
      }
      break;
    }
    case bekKeyDown:
      if (Event.Key == VK_RETURN || Event.Key == VK_ESCAPE) {
        input.TrackState(Event);
        if (Event.Key == VK_ESCAPE) {
          PressCancel();
        } else if (auto* b = dynamic_cast<TDialogButton*>(ActiveControl()); b != nullptr && b != FOk) {
          b->Press();  // Enter on a focused button presses that button
        } else {
          PressOk();
        }
        return;
      }
      break;
    case bekFocusIn:
    case bekCloseRequest:
      if (Event.Window != WindowId()) return;  // the owner stays behind the dialog
      break;
    default:
      break;
  }
  input.HandleEvent(Event);
  if (Application->ActiveForm() != this && Showing()) Application->SetActiveForm(this);
}

void TFolderDialog::Answer(const TFolderDialogAnswer& Answer) {
  if (Answer.Accepted && SelectPath(Answer.Path)) PressOk();
  if (!FDone || !FAccepted) PressCancel();
}

bool TFolderDialog::AnswerFromScript() {
  std::optional<TFolderDialogAnswer> answer = TakeFolderDialogAnswer();
  if (!answer) return false;
  Answer(*answer);
  return true;
}

LPITEMIDLIST TFolderDialog::Execute() {
  FOuter = gCurrent;
  gCurrent = this;
  TCustomForm* previous = Application->ActiveForm();
  FDone = FAccepted = false;

  // Centred on the work area until the callback places it.
  const TRect work = Application->Backend().WorkArea();
  SetBounds(work.Left + (work.Width() - Width()) / 2, work.Top + (work.Height() - Height()) / 2, Width(), Height());
  HandleNeeded();
  FInitialized = true;
  Notify(BFFM_INITIALIZED, 0);
  if (FTreeView->Selected() == &Tree().Root()) {
    // Nothing preselected: the callback still hears where the selection starts.
    LPITEMIDLIST item = NewShellItem({}, Tree().Root().Name);
    Notify(BFFM_SELCHANGED, reinterpret_cast<LPARAM>(item));
    ILFree(item);
  }
  Show();
  // The keys are the dialog's even where the window system gives them to the window under the
  // pointer (X without a window manager).
  Application->Backend().ActivateWindow(WindowId());
  FTreeView->SetFocus();
  // Painted before the loop asks for input (a script may capture it then); input itself waits for
  // the loop, which keeps it from other forms.
  Application->PaintPending();
  if (!AnswerFromScript() && !FDone) {
    Application->RunModalLoop([this] { return FDone; }, [this](const TBackendEvent& e) { HandleModalEvent(e); });
  }
  // The loop also ends when no more input can come (nothing is there to answer) or the program
  // is ending: both are a cancel.
  if (!FDone) FAccepted = false;
  Hide();
  if (previous != nullptr && previous != this && previous->Showing()) {
    Application->SetActiveForm(previous);
    Application->Backend().ActivateWindow(previous->WindowId());
  }
  gCurrent = FOuter;

  TFolderNode* sel = FTreeView->Selected();
  if (!FAccepted || sel == nullptr) return nullptr;
  if (FInfo.pszDisplayName != nullptr) {
    // Only whole characters: a shown name can be longer than the buffer in UTF-8, where each
    // byte of a name that is not UTF-8 shows as a three-byte replacement character.
    std::size_t n = 0;
    while (n < sel->Name.size()) {
      const std::size_t end = CharacterEnd(sel->Name, n);
      if (end > MAX_PATH) break;
      n = end;
    }
    std::memcpy(FInfo.pszDisplayName, sel->Name.data(), n);
    FInfo.pszDisplayName[n] = '\0';
  }
  FInfo.iImage = 0;
  return NewShellItem(sel->Path, sel->Name);
}

LPITEMIDLIST RunFolderDialog(BROWSEINFOA& Info) {
  TFolderDialog dialog(Info);
  return dialog.Execute();
}

}  // namespace lu
