#pragma once
// The folder dialog's tree: draws the rows of a TFolderTree that are in view, with a vertical
// scroll bar of its own, and takes the mouse (a click selects, a click on the expander or a
// double click opens and closes, the wheel and the scroll bar scroll) and the keys Up, Down,
// Left, Right, Home, End, PageUp, PageDown, + and -; a typed character selects the next folder
// whose name starts with it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/Controls.hpp"
#include "platform/shell/FolderTree.hpp"

namespace lu {

class TFolderTreeView : public TCustomControl {
 public:
  // The tree shows the file system from the top folders down; it holds the folder model, so the
  // model lives exactly as long as the control that draws it.
  TFolderTreeView(TComponent* AOwner, std::vector<std::string> Tops);
  std::string ClassName() const override { return "TFolderTreeView"; }

  TFolderTree& Tree() { return FTree; }
  TFolderNode* Selected() const { return FSelected; }
  // Selects Node (nullptr: nothing), scrolls it into view and tells OnSelect when it changed.
  void Select(TFolderNode* Node);
  // Opens or closes a folder as the user would; a folder found gone is dropped and the
  // selection moves to its parent.
  void Toggle(TFolderNode& Node);
  void ExpandNode(TFolderNode& Node);

  std::int32_t TopRow() const { return FTopRow; }
  void SetTopRow(std::int32_t Row);
  std::int32_t RowHeight() const { return FRowHeight; }
  // Rows that fit the client area wholly (at least 1).
  std::int32_t PageRows() const;
  bool HasScrollBar() const;
  // The row under client point P, -1 for none.
  std::int32_t RowAt(TPoint P) const;
  // Where a row's expander and text sit (client coordinates), for whoever drives it by mouse.
  TRect ExpanderRect(std::int32_t Row) const;
  TRect TextRect(std::int32_t Row);

  std::function<void(TFolderNode*)> OnSelect;

  static constexpr std::int32_t kIndent = 19;
  static constexpr std::int32_t kScrollBarWidth = 17;

 protected:
  void Paint() override;
  void WMEraseBkgnd(TMessage& Message) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, std::int32_t X, std::int32_t Y) override;
  void MouseMove(TShiftState Shift, std::int32_t X, std::int32_t Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, std::int32_t X, std::int32_t Y) override;
  void DblClick() override;
  void WMMouseWheel(TMessage& Message) override;
  void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
  void KeyPress(char& Key) override;
  void Resize() override;
  void WMSetFocus(TMessage& Message) override;
  void WMKillFocus(TMessage& Message) override;

 private:
  std::int32_t RowCount() const { return static_cast<std::int32_t>(FTree.Rows().size()); }
  std::int32_t MaxTopRow() const;
  // The scroll bar's parts (client coordinates): the track between the arrows and the thumb.
  TRect ScrollBarRect() const;
  TRect ThumbRect() const;
  void ScrollClick(TPoint P);
  void DrawRow(TCanvas& C, std::int32_t Row);
  void DrawScrollBar(TCanvas& C);
  void SelectRow(std::int32_t Row);
  bool IsShown(const TFolderNode* Node) const;

  TFolderTree FTree;
  TFolderNode* FSelected = nullptr;
  std::int32_t FTopRow = 0;
  std::int32_t FRowHeight = 18;
  bool FDoubleClick = false;
  bool FDraggingThumb = false;
  std::string FTypedLetter;  // the bytes so far of a letter typed in UTF-8
  std::int32_t FThumbGrab = 0;  // cursor's offset into the thumb while dragging it
};

}  // namespace lu
