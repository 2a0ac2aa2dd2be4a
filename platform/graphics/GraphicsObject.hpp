#pragma once
// The common base of pens, brushes and fonts: a persistent object that reports every change of
// one of its properties through OnChange, so that a canvas can realise it again.
#include "platform/core/Object.hpp"

namespace lu {

class TGraphicsObject : public TPersistent {
 public:
  std::string ClassName() const override { return "TGraphicsObject"; }
  TNotifyEvent OnChange;

 protected:
  void Changed() {
    if (OnChange) OnChange(this);
  }
};

}  // namespace lu
