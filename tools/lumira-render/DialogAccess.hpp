#pragma once
// What scripts reach besides the loaded form: the open folder dialog (a form named FolderDialog
// while TLuDirBrowse.Execute runs), public fields of components, and the shared InitPath buffer.
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/Forms.hpp"
#include "platform/shell/FolderBrowseService.hpp"
#include "platform/streaming/ClassInfo.hpp"
#include "platform/streaming/PropertyAccess.hpp"

namespace lu::render {

// The open folder dialog when Name is its name, else nullptr.
TCustomForm* OpenDialogNamed(std::string_view Name);
// Answers the open folder dialog (the innermost) as a user would; false when none is open.
bool AnswerOpenDialog(const TFolderDialogAnswer& Answer);
// The open folder dialog was answered and ends when its loop looks again: the commands after the
// answer belong to the code that opened it.
bool OpenDialogEnded();
// Metadata to read a component by: its class's, or a form's for the open dialog.
const TClassInfo* ScriptClassInfo(TComponent& Component);
// A public field of the component (Path has no dot), resolved as a property would be.
std::optional<TPropertyTarget> PublicFieldTarget(TComponent& Component, const TClassInfo& Info, std::string_view Path);

bool IsInitPath(std::string_view Path);
std::string InitPathText();
// Writes Text into InitPath as an application would: at most 260 characters, zero-terminated.
void SetInitPathText(const std::string& Text);

}  // namespace lu::render
