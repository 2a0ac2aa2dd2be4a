/*
 * Gives scripts access to the folder dialog that is currently open, to public fields and to the
 * InitPath buffer. The dialog is asked for afresh through TFolderDialog::Current() on every call
 * and no pointer is kept, so each function copes with none being open.
 */
#include "DialogAccess.hpp"

#include <algorithm>
#include <cstring>

#include "dialogs/LuDirBrowse.hpp"
#include "platform/shell/FolderDialog.hpp"
#include "platform/streaming/FormMetadata.hpp"

namespace lu::render {

TCustomForm* OpenDialogNamed(std::string_view Name) {
  TFolderDialog* d = TFolderDialog::Current();
  return d != nullptr && SameIdentifier(d->Name(), Name) ? d : nullptr;
}

bool AnswerOpenDialog(const TFolderDialogAnswer& Answer) {
  TFolderDialog* d = TFolderDialog::Current();
  if (d == nullptr) return false;
  d->Answer(Answer);
  return true;
}

bool OpenDialogEnded() {
  const TFolderDialog* d = TFolderDialog::Current();
  return d != nullptr && d->Ended();
}

const TClassInfo* ScriptClassInfo(TComponent& Component) {
  // With no dialog open Current() is null, which never equals a component's address, so the
  // ordinary lookup follows.
  if (&Component == TFolderDialog::Current()) return &TFormInfo;
  return ClassInfoOf(Component);
}

std::optional<TPropertyTarget> PublicFieldTarget(TComponent& Component, const TClassInfo& Info, std::string_view Path) {
  if (Path.find('.') != std::string_view::npos) return std::nullopt;
  const TPropInfo* p = Info.FindPublicField(Path);
  if (p == nullptr) return std::nullopt;
  return TPropertyTarget{&Component, p};
}

bool IsInitPath(std::string_view Path) { return SameIdentifier(Path, "InitPath"); }

// The length is bounded by the array, so a buffer without a terminating zero is not read past its
// end.
std::string InitPathText() { return std::string(InitPath, strnlen(InitPath, sizeof InitPath)); }

void SetInitPathText(const std::string& Text) {
  // Longer text is cut at MAX_PATH bytes; the zero then lands at index MAX_PATH, so InitPath needs
  // one byte more than that.
  const std::size_t n = std::min(Text.size(), MAX_PATH);
  std::memcpy(InitPath, Text.data(), n);
  InitPath[n] = '\0';
}

}  // namespace lu::render
