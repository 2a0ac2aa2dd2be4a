/*
 * Draws a push button from its default and pressed flags plus the focus and enabled state read
 * while painting. Mouse, focus, enable and caption handlers update state and invalidate, leaving
 * the drawing to Paint. Space goes through Press, which clicks only when the control is enabled in
 * its tree.
 */
#include "platform/shell/DialogButton.hpp"

#include "platform/graphics/Canvas.hpp"
#include "platform/runtime/UiTypes.hpp"

namespace lu {

TDialogButton::TDialogButton(TComponent* AOwner) : TCustomControl(AOwner) {
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clBtnFace);
  SetBounds(0, 0, 75, 23);
}

void TDialogButton::SetDefault(bool v) {
  if (v == FDefault) return;
  FDefault = v;
  Invalidate();
}

void TDialogButton::Press() {
  if (IsEnabledInTree()) Click();
}

// A result of 1 reports the background as erased; Paint fills the whole client area, so a separate
// erase would only flicker.
void TDialogButton::WMEraseBkgnd(TMessage& Message) { Message.Result = 1; }

void TDialogButton::Paint() {
  TCanvas& c = *Canvas();
  TRect r = ClientRect();
  c.Brush()->SetStyle(bsSolid);
  c.Brush()->SetColor(clBtnFace);
  c.FillRect(r);
  if (FDefault || Focused()) {
    c.Brush()->SetColor(cl3DDkShadow);
    c.FrameRect(r);
    // Edges and caption follow the shrunken face: 75 by 23 becomes 73 by 21 at (1, 1).
    r = TRect{r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
  }
  auto edge = [&](TColor topLeft, TColor bottomRight) {
    c.Pen()->SetColor(topLeft);
    c.MoveTo(r.Left, r.Bottom - 1);
    c.LineTo(r.Left, r.Top);
    c.LineTo(r.Right - 1, r.Top);
    c.Pen()->SetColor(bottomRight);
    c.LineTo(r.Right - 1, r.Bottom - 1);
    // LineTo leaves out its end point, so Left - 1 is needed to cover the corner pixel at Left.
    c.LineTo(r.Left - 1, r.Bottom - 1);
  };
  if (FDown)
    edge(clBtnShadow, clBtnShadow);
  else
    edge(clBtnHighlight, cl3DDkShadow);
  c.Font()->Assign(Font());
  // Set after Assign, which would overwrite the colour.
  c.Font()->SetColor(IsEnabledInTree() ? clBtnText : clGrayText);
  c.Brush()->SetStyle(bsClear);
  const TSize size = c.TextExtent(Caption());
  const std::int32_t shift = FDown ? 1 : 0;
  c.TextOut(r.Left + (r.Width() - size.cx) / 2 + shift, r.Top + (r.Height() - size.cy) / 2 + shift, Caption());
  if (Focused()) {
    c.Brush()->SetStyle(bsSolid);
    c.Brush()->SetColor(clBtnShadow);
    c.FrameRect(TRect{r.Left + 3, r.Top + 3, r.Right - 3, r.Bottom - 3});
  }
}

void TDialogButton::MouseDown(TMouseButton Button, TShiftState Shift, std::int32_t X, std::int32_t Y) {
  if (Button == mbLeft) {
    if (CanFocus()) SetFocus();
    FDown = true;
    Invalidate();
  }
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TDialogButton::MouseUp(TMouseButton Button, TShiftState Shift, std::int32_t X, std::int32_t Y) {
  if (Button == mbLeft && FDown) {
    FDown = false;
    Invalidate();
  }
  TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TDialogButton::KeyDown(std::uint16_t& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  // Tested after the base call, so a Key changed there no longer presses.
  if (Key == VK_SPACE) {
    Key = 0;
    Press();
  }
}

void TDialogButton::WMSetFocus(TMessage& Message) {
  TCustomControl::WMSetFocus(Message);
  Invalidate();
}

void TDialogButton::WMKillFocus(TMessage& Message) {
  TCustomControl::WMKillFocus(Message);
  // Ends a press cut short by losing focus; a later MouseUp then finds FDown false and skips its
  // repaint.
  FDown = false;
  Invalidate();
}

void TDialogButton::CMEnabledChanged(TMessage& Message) {
  TCustomControl::CMEnabledChanged(Message);
  Invalidate();
}

void TDialogButton::CMTextChanged(TMessage& Message) {
  TCustomControl::CMTextChanged(Message);
  Invalidate();
}

}  // namespace lu
