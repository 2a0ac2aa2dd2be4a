#pragma once
// Writing components as a text form file. Each object lists the published properties that are
// stored and differ from their stream default (always-stored properties always), in published
// order; sub-objects as dotted names (Font.Name); graphics as ".Data" binary; events by the names
// the method table bound them to; component references by name. Controls nest in their parent's
// object, everything else in the root's; children keep creation order.
#include <string>

#include "platform/runtime/Classes.hpp"
#include "platform/streaming/FormTree.hpp"
#include "platform/streaming/MethodTable.hpp"

namespace lu {

struct TFormWriteOptions {
  const TMethodTable* Methods = nullptr;
};

// EWriteError when a component's class has no registered table or a value cannot be written.
TFormObject FormToTree(TComponent& Root, const TFormWriteOptions& Options = {});
std::string WriteFormToText(TComponent& Root, const TFormWriteOptions& Options = {});
// Through a temporary file and a rename: a failure leaves an existing file as it was.
void SaveFormToFile(TComponent& Root, const std::string& FileName, const TFormWriteOptions& Options = {});

}  // namespace lu
