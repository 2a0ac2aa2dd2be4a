#pragma once
// A gradient bar that counts its paints, so tests see which operations repaint and which do not,
// and a plain host for the value model with drag-to-set always on (as the track bar has it).
#include <cstdint>

#include "bars/LuBarValue.hpp"
#include "bars/LuGradientProgressBar.hpp"
#include "platform/runtime/Controls.hpp"

namespace lu::test {

class CountingBar : public TLuGradientProgressBar {
 public:
  using TLuGradientProgressBar::TLuGradientProgressBar;
  int Paints = 0;
  int Changes = 0;
  // Paints even where the window system would not (a control without area).
  void PaintNow() { Paint(); }

 protected:
  void Paint() override {
    ++Paints;
    TLuGradientProgressBar::Paint();
  }
  void Change() override {
    ++Changes;
    TLuGradientProgressBar::Change();
  }
};

class AlwaysTrackingHost : public TCustomControl {
 public:
  explicit AlwaysTrackingHost(TComponent* AOwner)
      : TCustomControl(AOwner), Model(*this, TLuBarTraits{true, 0}, [this] { ++Changes; }) {}
  TLuBarValue Model;
  int Changes = 0;

 protected:
  void MouseDown(TMouseButton Button, TShiftState Shift, std::int32_t X, std::int32_t Y) override {
    TCustomControl::MouseDown(Button, Shift, X, Y);
    Model.MouseDown(Button, X);
  }
  void MouseUp(TMouseButton Button, TShiftState Shift, std::int32_t X, std::int32_t Y) override {
    TCustomControl::MouseUp(Button, Shift, X, Y);
    Model.MouseUp(Button);
  }
  void CMMouseEnter(TMessage& Message) override {
    TCustomControl::CMMouseEnter(Message);
    Model.MouseEnter();
  }
  void CMMouseLeave(TMessage& Message) override {
    TCustomControl::CMMouseLeave(Message);
    Model.MouseLeave();
  }
};

}  // namespace lu::test
