/*
 * Stacks the optional title and status downwards from the top, places the buttons from the bottom,
 * and gives the tree what is left between them.
 */
#include "platform/shell/FolderDialogLayout.hpp"

#include <algorithm>

namespace lu {

namespace {
constexpr std::int32_t kMargin = 8;
constexpr std::int32_t kGap = 6;
constexpr std::int32_t kLine = 16;
constexpr TSize kButton{75, 23};
constexpr std::int32_t kNewFolderWidth = 110;
constexpr std::int32_t kMinTreeHeight = 40;
}  // namespace

TFolderDialogLayout LayoutFolderDialog(TSize Client, bool HasTitle, bool HasStatus, bool HasNewFolder) {
  TFolderDialogLayout l;
  // The lower bound fits two buttons: with right at 164, Cancel starts at 89 and OK at 8, exactly
  // the left margin.
  const std::int32_t right = std::max(Client.cx - kMargin, kMargin + 2 * kButton.cx + kGap);
  std::int32_t y = kMargin;
  if (HasTitle) {
    l.Title = TRect{kMargin, y, right, y + 2 * kLine};
    y = l.Title.Bottom + kGap / 2;
  }
  if (HasStatus) {
    l.Status = TRect{kMargin, y, right, y + kLine};
    y = l.Status.Bottom + kGap / 2;
  }
  // In a 400 by 300 client with both texts, y is 62 here and the buttons start at max(269, 108) =
  // 269.
  const std::int32_t buttonsTop = std::max(Client.cy - kMargin - kButton.cy, y + kMinTreeHeight + kGap);
  l.Tree = TRect{kMargin, y, right, buttonsTop - kGap};
  l.Cancel = Bounds(right - kButton.cx, buttonsTop, kButton.cx, kButton.cy);
  l.Ok = Bounds(l.Cancel.Left - kGap - kButton.cx, buttonsTop, kButton.cx, kButton.cy);
  if (HasNewFolder) l.NewFolder = Bounds(kMargin, buttonsTop, kNewFolderWidth, kButton.cy);
  return l;
}

}  // namespace lu
