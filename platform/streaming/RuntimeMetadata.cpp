#include "platform/streaming/RuntimeMetadata.hpp"

namespace lu {

const TClassInfo TComponentInfo = ClassInfo<TComponent>("TComponent", nullptr)
                                      .String("Name", &TComponent::Name, &TComponent::SetName)
                                      .NotStored()
                                      .Int("Tag", &TComponent::Tag, &TComponent::SetTag, 0);

void RegisterRuntimeClasses() {}

}  // namespace lu
