#pragma once
// Metadata tables of the platform's own classes. TComponent publishes Name and Tag. The control
// classes declare the properties every control has and publish only what the component library
// publishes at that level; heirs republish the rest by name (Republish("Visible")).
#include "platform/streaming/ClassInfo.hpp"

namespace lu {

extern const TClassInfo TComponentInfo;

// Registers the platform's creatable classes with the class registry. Idempotent; the form
// reader calls it before it looks up a class.
void RegisterRuntimeClasses();

}  // namespace lu
