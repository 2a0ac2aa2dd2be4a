/*
 * Keeps one pending answer in a function-local static: setting replaces an untaken one, taking
 * copies it out and empties the slot, peeking leaves it waiting.
 */
#include "platform/shell/FolderBrowseService.hpp"

namespace lu {

namespace {
std::optional<TFolderDialogAnswer>& Waiting() {
  static std::optional<TFolderDialogAnswer> answer;
  return answer;
}
}  // namespace

void SetNextFolderDialogAnswer(const TFolderDialogAnswer& Answer) { Waiting() = Answer; }

std::optional<TFolderDialogAnswer> TakeFolderDialogAnswer() {
  std::optional<TFolderDialogAnswer> a = Waiting();
  Waiting().reset();
  return a;
}

std::optional<TFolderDialogAnswer> PeekFolderDialogAnswer() { return Waiting(); }

}  // namespace lu
