#pragma once
// A plain push button for the runtime's own dialogs: a raised face with a centred caption, sunken
// while pressed, grey text while disabled, a dotted focus rectangle. Clicks by mouse (press and
// release on it) and by Space while focused; OnClick tells.
#include "platform/runtime/Controls.hpp"

namespace lu {

class TDialogButton : public TCustomControl {
 public:
  explicit TDialogButton(TComponent* AOwner);
  std::string ClassName() const override { return "TDialogButton"; }

  // The dialog's default button gets a dark outline (Enter presses it).
  bool Default() const { return FDefault; }
  void SetDefault(bool v);
  // Clicks as a press and release on it would (nothing while disabled).
  void Press();

 protected:
  void Paint() override;
  void WMEraseBkgnd(TMessage& Message) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, std::int32_t X, std::int32_t Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, std::int32_t X, std::int32_t Y) override;
  void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
  void WMSetFocus(TMessage& Message) override;
  void WMKillFocus(TMessage& Message) override;
  void CMEnabledChanged(TMessage& Message) override;
  void CMTextChanged(TMessage& Message) override;

 private:
  bool FDefault = false;
  bool FDown = false;
};

}  // namespace lu
