#include "platform/core/Object.hpp"

namespace lu {

void TPersistent::Assign(const TPersistent* Source) {
  if (Source != nullptr) {
    Source->AssignTo(this);
    return;
  }
  AssignTo(this);  // reports the failure with our own name
}

void TPersistent::AssignTo(TPersistent* Dest) const {
  std::string from = (Dest == this) ? std::string("nil") : ClassName();
  throw EConvertError("Cannot assign a " + from + " to a " + Dest->ClassName());
}

}  // namespace lu
