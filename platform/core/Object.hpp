#pragma once
// The root of the class tree: TObject carries a virtual destructor and a class name; TPersistent
// adds Assign, the copy-from-another-object protocol that pictures, fonts and streaming rely on.
#include <functional>
#include <string>

#include "platform/core/Exceptions.hpp"

namespace lu {

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;

  // The class name as the component library spells it ("TBitmap", "TLuFadeImg").
  virtual std::string ClassName() const { return "TObject"; }
};

class TPersistent : public TObject {
 public:
  std::string ClassName() const override { return "TPersistent"; }

  // Copies Source into this object. The default asks Source to AssignTo this, and fails with
  // EConvertError when neither side knows the other, naming both classes.
  virtual void Assign(const TPersistent* Source);

 protected:
  virtual void AssignTo(TPersistent* Dest) const;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

}  // namespace lu
