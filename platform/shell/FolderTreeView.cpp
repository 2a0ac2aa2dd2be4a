/*
 * Shows a folder tree as a scrolling list of rows inside a one-pixel frame, and turns mouse, wheel
 * and keyboard input into selecting, expanding and scrolling. Painting and hit testing both work
 * from the tree's flat row list and FTopRow, the first row in view. FSelected points at a node the
 * tree owns, so the code that expands or collapses also moves the selection off nodes that vanish.
 * After the number of rows or the height changes, SetTopRow has to run again to bring FTopRow back
 * into range.
 */
#include "platform/shell/FolderTreeView.hpp"

#include <algorithm>

#include "platform/graphics/Canvas.hpp"
#include "platform/runtime/UiTypes.hpp"
#include "platform/text/CodePage.hpp"
#include "platform/text/Utf8.hpp"

namespace lu {

namespace {

constexpr std::uint16_t kVkAdd = 0x6B;
constexpr std::uint16_t kVkSubtract = 0x6D;
constexpr std::int32_t kExpanderSize = 9;
constexpr std::int32_t kWheelRows = 3;
constexpr std::int32_t kMinThumb = 8;

// Climbs the parent links from Inner, so a node counts as within itself and a null Inner is within
// nothing. Inner must still be alive, which is why callers ask before they change the tree.
bool IsWithin(const TFolderNode* Inner, const TFolderNode* Outer) {
  for (const TFolderNode* n = Inner; n != nullptr; n = n->Parent)
    if (n == Outer) return true;
  return false;
}

}  // namespace

TFolderTreeView::TFolderTreeView(TComponent* AOwner, std::vector<std::string> Tops)
    : TCustomControl(AOwner), FTree(std::move(Tops)) {
  SetTabStop(true);
  SetColor(clWindow);
  SetParentColor(false);
}

bool TFolderTreeView::IsShown(const TFolderNode* Node) const {
  // A node deep under a collapsed folder can keep an old Row, so the number is trusted only if the
  // list holds this very node there. Node is read through, so it must not have been freed.
  return Node != nullptr && Node->Row >= 0 && Node->Row < RowCount() && FTree.Rows()[Node->Row] == Node;
}

std::int32_t TFolderTreeView::PageRows() const {
  // Counts whole rows between the two frame lines. The minimum of 1 keeps paging and the thumb's
  // arithmetic working in a very low window.
  return std::max<std::int32_t>(1, (ClientHeight() - 2) / FRowHeight);
}

bool TFolderTreeView::HasScrollBar() const { return RowCount() > PageRows(); }

std::int32_t TFolderTreeView::MaxTopRow() const { return std::max<std::int32_t>(0, RowCount() - PageRows()); }

// Clamping here lets callers pass any row, even a negative one. Nothing is repainted when the
// position stays the same, so callers that changed the rows themselves must also call Invalidate.
void TFolderTreeView::SetTopRow(std::int32_t Row) {
  Row = std::clamp<std::int32_t>(Row, 0, MaxTopRow());
  if (Row == FTopRow) return;
  FTopRow = Row;
  Invalidate();
}

// Gives -1 for the frame, the scroll bar's strip and the space below the last row.
std::int32_t TFolderTreeView::RowAt(TPoint P) const {
  if (P.X < 1 || P.Y < 1 || P.Y >= ClientHeight() - 1) return -1;
  if (HasScrollBar() && P.X >= ClientWidth() - 1 - kScrollBarWidth) return -1;
  const std::int32_t row = FTopRow + (P.Y - 1) / FRowHeight;
  return row < RowCount() ? row : -1;
}

TRect TFolderTreeView::ExpanderRect(std::int32_t Row) const {
  if (Row < 0 || Row >= RowCount()) return TRect{};
  const TFolderNode* n = FTree.Rows()[Row];
  // The sign is centred in the indent column of the node's depth, and the text starts one column
  // further right.
  const std::int32_t x = 1 + n->Depth * kIndent + (kIndent - kExpanderSize) / 2;
  const std::int32_t y = 1 + (Row - FTopRow) * FRowHeight + (FRowHeight - kExpanderSize) / 2;
  return Bounds(x, y, kExpanderSize, kExpanderSize);
}

TRect TFolderTreeView::TextRect(std::int32_t Row) {
  if (Row < 0 || Row >= RowCount()) return TRect{};
  const TFolderNode* n = FTree.Rows()[Row];
  const std::int32_t x = 1 + (n->Depth + 1) * kIndent;
  const std::int32_t y = 1 + (Row - FTopRow) * FRowHeight;
  return Bounds(x, y, Canvas()->TextWidth(n->Name) + 4, FRowHeight);
}

void TFolderTreeView::Select(TFolderNode* Node) {
  // A node hidden under a collapsed folder cannot be selected; asking for one clears the
  // selection.
  if (Node != nullptr && !IsShown(Node)) Node = nullptr;
  if (Node != nullptr) {
    // Scrolls just far enough to show the row. With 10 rows to a page and FTopRow 0, choosing row
    // 12 makes row 3 the first.
    if (Node->Row < FTopRow)
      SetTopRow(Node->Row);
    else if (Node->Row >= FTopRow + PageRows())
      SetTopRow(Node->Row - PageRows() + 1);
  }
  // Selecting the same node again may still scroll it into view, but does not call OnSelect.
  if (Node == FSelected) return;
  FSelected = Node;
  Invalidate();
  if (OnSelect) OnSelect(FSelected);
}

void TFolderTreeView::SelectRow(std::int32_t Row) {
  if (RowCount() == 0) return;
  Select(FTree.Rows()[std::clamp<std::int32_t>(Row, 0, RowCount() - 1)]);
}

void TFolderTreeView::ExpandNode(TFolderNode& Node) {
  // Both values are read before Expand, which frees Node if the folder turns out to be gone.
  TFolderNode* parent = Node.Parent;
  const bool selectedInside = IsWithin(FSelected, &Node);
  bool gone = false;
  FTree.Expand(Node, &gone);
  if (gone) {
    // The folder went away while shown: the tree drops it, and a selection on it moves up.
    if (selectedInside) {
      // The old pointer is dropped first, since the node it named no longer exists and Select
      // compares against it.
      FSelected = nullptr;
      Select(parent);
    }
    // Select returns early when the selection was null and stays null, so the listener is told
    // here that nothing is selected.
    if (FSelected == nullptr && OnSelect) OnSelect(nullptr);
  }
  SetTopRow(FTopRow);
  Invalidate();
}

void TFolderTreeView::Toggle(TFolderNode& Node) {
  if (Node.Expanded) {
    // Collapsing hides a selected descendant, so the selection moves up to the folder being
    // closed; a selection on the folder itself needs no move.
    const bool selectedInside = FSelected != &Node && IsWithin(FSelected, &Node);
    FTree.Collapse(Node);
    if (selectedInside) Select(&Node);
    SetTopRow(FTopRow);
    Invalidate();
  } else if (Node.CanExpand) {
    ExpandNode(Node);
  }
}

// ---- painting ---------------------------------------------------------------------------------

void TFolderTreeView::WMEraseBkgnd(TMessage& Message) { Message.Result = 1; }

void TFolderTreeView::DrawRow(TCanvas& C, std::int32_t Row) {
  const TFolderNode* n = FTree.Rows()[Row];
  const TRect box = ExpanderRect(Row);
  // An unread folder gets the sign on the assumption that it holds something; once it is read,
  // only real children keep it. The virtual root has no parent and shows none.
  if (n->CanExpand && (!n->Listed || !n->Children.empty()) && n->Parent != nullptr) {
    C.Pen()->SetColor(clBtnShadow);
    C.Brush()->SetStyle(bsSolid);
    C.Brush()->SetColor(clWindow);
    C.Rectangle(box);
    C.Pen()->SetColor(clWindowText);
    const std::int32_t cy = box.Top + kExpanderSize / 2, cx = box.Left + kExpanderSize / 2;
    C.MoveTo(box.Left + 2, cy);
    C.LineTo(box.Right - 2, cy);
    // The horizontal stroke alone is a minus; a collapsed folder gets the vertical one too, making
    // a plus.
    if (!n->Expanded) {
      C.MoveTo(cx, box.Top + 2);
      C.LineTo(cx, box.Bottom - 2);
    }
  }
  const std::int32_t x = 1 + (n->Depth + 1) * kIndent;
  const std::int32_t y = 1 + (Row - FTopRow) * FRowHeight;
  const std::int32_t textHeight = C.TextHeight(n->Name);
  const bool selected = n == FSelected;
  if (selected) {
    C.Brush()->SetStyle(bsSolid);
    C.Brush()->SetColor(Focused() ? clHighlight : clBtnFace);
    C.FillRect(Bounds(x, y + 1, C.TextWidth(n->Name) + 4, FRowHeight - 2));
  }
  // A clear brush keeps the text from painting a background over the highlight.
  C.Brush()->SetStyle(bsClear);
  C.Font()->SetColor(selected && Focused() ? clHighlightText : clWindowText);
  C.TextOut(x + 2, y + (FRowHeight - textHeight) / 2, n->Name);
}

// This is the track only: a square of kScrollBarWidth at either end is left for the arrow buttons.
TRect TFolderTreeView::ScrollBarRect() const {
  return TRect{ClientWidth() - 1 - kScrollBarWidth, 1 + kScrollBarWidth, ClientWidth() - 1,
               ClientHeight() - 1 - kScrollBarWidth};
}

// The thumb's share of the track is the page's share of the rows. With a track of 200, 100 rows
// and 20 to a page, the thumb is 200 * 20 / 100 = 40 high; at top row 40 of at most 80 it sits
// (200 - 40) * 40 / 80 = 80 down.
TRect TFolderTreeView::ThumbRect() const {
  const TRect track = ScrollBarRect();
  const std::int64_t length = std::max<std::int32_t>(track.Height(), 0);
  const std::int64_t rows = std::max<std::int32_t>(RowCount(), 1);
  // 64-bit products: rows and lengths are each below 2^31, their product is not.
  const std::int32_t thumb =
      static_cast<std::int32_t>(std::clamp<std::int64_t>(length * PageRows() / rows, std::min<std::int64_t>(kMinThumb, length), length));
  // The thumb's lower bound was cut to the track's length, because clamp needs its bounds in order
  // even on a track shorter than kMinThumb. When everything fits, maxTop is 0 and must not be
  // divided by.
  const std::int32_t maxTop = MaxTopRow();
  const std::int32_t offset = maxTop == 0 ? 0 : static_cast<std::int32_t>((length - thumb) * FTopRow / maxTop);
  return TRect{track.Left, track.Top + offset, track.Right, track.Top + offset + thumb};
}

void TFolderTreeView::DrawScrollBar(TCanvas& C) {
  const TRect track = ScrollBarRect();
  C.Brush()->SetStyle(bsSolid);
  C.Brush()->SetColor(clBtnHighlight);
  C.FillRect(TRect{track.Left, 1, track.Right, ClientHeight() - 1});
  auto button = [&](const TRect& r, bool up) {
    C.Brush()->SetColor(clBtnFace);
    C.Pen()->SetColor(clBtnShadow);
    C.Rectangle(r);
    C.Pen()->SetColor(clBtnText);
    const std::int32_t cx = r.Left + r.Width() / 2, cy = r.Top + r.Height() / 2;
    // Four lines, each reaching one pixel further to both sides than the last, form the arrow. The
    // short one is at the top for up and at the bottom for down.
    for (std::int32_t i = 0; i < 4; ++i) {
      const std::int32_t yy = up ? cy - 2 + i : cy + 1 - i;
      C.MoveTo(cx - i, yy);
      C.LineTo(cx + i + 1, yy);
    }
  };
  button(TRect{track.Left, 1, track.Right, track.Top}, true);
  button(TRect{track.Left, track.Bottom, track.Right, ClientHeight() - 1}, false);
  C.Brush()->SetColor(clBtnFace);
  C.Pen()->SetColor(clBtnShadow);
  C.Rectangle(ThumbRect());
}

void TFolderTreeView::Paint() {
  TCanvas& c = *Canvas();
  const TRect all = ClientRect();
  c.Brush()->SetStyle(bsSolid);
  c.Brush()->SetColor(clWindow);
  c.FillRect(all);
  c.Font()->Assign(Font());
  // One row more than a page, so that a row cut off by the lower edge is drawn as well.
  const std::int32_t last = std::min(RowCount(), FTopRow + PageRows() + 1);
  for (std::int32_t row = FTopRow; row < last; ++row) DrawRow(c, row);
  if (HasScrollBar()) DrawScrollBar(c);
  // The frame is drawn last, over rows that reach the edge, and with a clear brush so that it does
  // not fill the area.
  c.Brush()->SetStyle(bsClear);
  c.Pen()->SetColor(clBtnShadow);
  c.Rectangle(all);
}

// ---- input ------------------------------------------------------------------------------------

void TFolderTreeView::ScrollClick(TPoint P) {
  // The arrow buttons move by one row, the track above or below the thumb by a page, and a press
  // on the thumb starts a drag.
  const TRect track = ScrollBarRect();
  if (P.Y < track.Top) {
    SetTopRow(FTopRow - 1);
  } else if (P.Y >= track.Bottom) {
    SetTopRow(FTopRow + 1);
  } else {
    const TRect thumb = ThumbRect();
    if (P.Y < thumb.Top) {
      SetTopRow(FTopRow - PageRows());
    } else if (P.Y >= thumb.Bottom) {
      SetTopRow(FTopRow + PageRows());
    } else {
      FDraggingThumb = true;
      // Remembers where on the thumb the press fell, so the thumb does not jump to the pointer on
      // the first move.
      FThumbGrab = P.Y - thumb.Top;
    }
  }
}

void TFolderTreeView::MouseDown(TMouseButton Button, TShiftState Shift, std::int32_t X, std::int32_t Y) {
  // DblClick leaves this flag for the press that follows it. It is cleared at once, so a later
  // single click cannot toggle a folder.
  const bool doubleClick = FDoubleClick;
  FDoubleClick = false;
  if (CanFocus() && !Focused()) SetFocus();
  if (Button == mbLeft && HasScrollBar() && X >= ClientWidth() - 1 - kScrollBarWidth) {
    ScrollClick(TPoint{X, Y});
  } else if (Button == mbLeft) {
    const std::int32_t row = RowAt(TPoint{X, Y});
    if (row >= 0) {
      TFolderNode* n = FTree.Rows()[row];
      const TRect box = ExpanderRect(row);
      // The sign can be hit up to two pixels outside its box; a click there opens or closes the
      // folder without selecting it.
      const bool onExpander = X >= box.Left - 2 && X < box.Right + 2 && Y >= box.Top - 2 && Y < box.Bottom + 2;
      if (onExpander) {
        Toggle(*n);
      } else {
        Select(n);
        if (doubleClick && IsShown(n)) Toggle(*n);
      }
    }
  }
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TFolderTreeView::MouseMove(TShiftState Shift, std::int32_t X, std::int32_t Y) {
  if (FDraggingThumb && Shift.Contains(ssLeft)) {
    const TRect track = ScrollBarRect();
    const TRect thumb = ThumbRect();
    // Reverses ThumbRect's offset, with half of room added to round to the nearest row. With 160
    // pixels of room and 80 top rows, a thumb pulled 81 down gives (81 * 80 + 80) / 160 = 41. Room
    // is 0 when the thumb fills the track.
    const std::int64_t room = track.Height() - thumb.Height();
    if (room > 0) SetTopRow(static_cast<std::int32_t>((std::int64_t{Y - FThumbGrab - track.Top} * MaxTopRow() + room / 2) / room));
  }
  TCustomControl::MouseMove(Shift, X, Y);
}

void TFolderTreeView::MouseUp(TMouseButton Button, TShiftState Shift, std::int32_t X, std::int32_t Y) {
  if (Button == mbLeft) FDraggingThumb = false;
  TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TFolderTreeView::DblClick() {
  FDoubleClick = true;
  TCustomControl::DblClick();
}

void TFolderTreeView::WMMouseWheel(TMessage& Message) {
  // The high word is signed: -120 scrolls three rows down and 240 six rows up. A turn of less than
  // 120 divides to 0 and is not saved up.
  const auto delta = static_cast<std::int16_t>((Message.WParam >> 16) & 0xFFFF);
  // Whole notches of 120; a notch away from the user scrolls up.
  SetTopRow(FTopRow - delta / 120 * kWheelRows);
  Message.Result = 1;
}

void TFolderTreeView::KeyDown(std::uint16_t& Key, TShiftState Shift) {
  // The inherited handler runs first, so a change it makes to Key decides what happens below.
  TCustomControl::KeyDown(Key, Shift);
  // With nothing selected row is -1, from which VK_DOWN reaches row 0.
  const std::int32_t row = IsShown(FSelected) ? FSelected->Row : -1;
  switch (Key) {
    case VK_UP: SelectRow(row < 0 ? 0 : row - 1); break;
    case VK_DOWN: SelectRow(row + 1); break;
    case VK_HOME: SelectRow(0); break;
    case VK_END: SelectRow(RowCount() - 1); break;
    // A page step keeps one row of overlap: with 10 rows to a page, row 25 goes to 16 here and to
    // 34 with VK_NEXT. SelectRow clamps whatever falls outside.
    case VK_PRIOR: SelectRow(row - PageRows() + 1); break;
    case VK_NEXT: SelectRow(std::max(row, 0) + PageRows() - 1); break;
    case VK_LEFT:
      if (FSelected == nullptr) break;
      // The first press closes an open folder and the next goes to its parent. The root cannot
      // close and has no parent, so nothing happens there.
      if (FSelected->Expanded && FSelected->Parent != nullptr)
        Toggle(*FSelected);
      else if (FSelected->Parent != nullptr)
        Select(FSelected->Parent);
      break;
    case VK_RIGHT:
    case kVkAdd:
      if (FSelected == nullptr) break;
      // A closed folder opens first; VK_RIGHT on an open one steps to its first child, while
      // kVkAdd leaves it alone.
      if (!FSelected->Expanded) {
        if (FSelected->CanExpand) ExpandNode(*FSelected);
      } else if (Key == VK_RIGHT && !FSelected->Children.empty()) {
        Select(FSelected->Children.front().get());
      }
      break;
    case kVkSubtract:
      if (FSelected != nullptr && FSelected->Expanded && FSelected->Parent != nullptr) Toggle(*FSelected);
      break;
    default: return;
  }
  // Keys handled above are used up even when they changed nothing; others left through the default
  // case with Key untouched.
  Key = 0;
}

void TFolderTreeView::KeyPress(char& Key) {
  TCustomControl::KeyPress(Key);
  const auto typed = static_cast<unsigned char>(Key);
  std::string letter(1, Key);
  if (Utf8CodePage() && typed >= 0x80) {
    // A letter of several bytes comes one byte per message; it is looked for once it is whole,
    // since letters of one script share their first bytes.
    if ((typed & 0xC0) != 0x80) FTypedLetter.clear();
    FTypedLetter += Key;
    const TDecoded d = DecodeUtf8(FTypedLetter, 0);
    // The decoder took fewer bytes than were collected, so they do not form one letter.
    if (d.Length < FTypedLetter.size()) {
      FTypedLetter.clear();  // broken: nothing to look for
      return;
    }
    if (d.CodePoint == kReplacementCharacter && FTypedLetter != "\xEF\xBF\xBD") return;  // more to come
    letter = std::move(FTypedLetter);
    FTypedLetter.clear();
  } else {
    FTypedLetter.clear();
  }
  // Control characters and the space are not searched for, nor are '+' and '-', whose keypad keys
  // KeyDown uses to open and close folders.
  if (typed <= 0x20 || typed == '+' || typed == '-' || RowCount() == 0) return;
  auto fold = [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c; };
  auto startsWithLetter = [&](const std::string& name) {
    // A letter of several bytes must match exactly; only a single ASCII letter is matched in
    // either case.
    if (letter.size() > 1) return name.starts_with(letter);
    return !name.empty() && fold(static_cast<unsigned char>(name[0])) == fold(typed);
  };
  const std::int32_t start = IsShown(FSelected) ? FSelected->Row : -1;
  // From the row after the selection round to it, so typing the same letter again walks on.
  for (std::int32_t i = 1; i <= RowCount(); ++i) {
    // From row 2 of 5 the search visits 3, 4, 0, 1 and 2. With no selection start is -1 and it
    // begins at row 0.
    const std::int32_t row = (start + i) % RowCount();
    if (startsWithLetter(FTree.Rows()[row]->Name)) {
      SelectRow(row);
      Key = 0;
      return;
    }
  }
}

// The selection shows in the highlight colour only while the tree has the focus.
void TFolderTreeView::WMSetFocus(TMessage& Message) {
  TCustomControl::WMSetFocus(Message);
  Invalidate();
}

void TFolderTreeView::WMKillFocus(TMessage& Message) {
  TCustomControl::WMKillFocus(Message);
  Invalidate();
}

void TFolderTreeView::Resize() {
  // A taller window lowers the greatest allowed top row, so the position is clamped again to avoid
  // blank space under the last row.
  SetTopRow(FTopRow);
  TCustomControl::Resize();
}

}  // namespace lu
