#pragma once
// Writing components as a text form file. Each object lists the published properties that are
// stored and differ from their stream default (always-stored properties always), in published
// order; sub-objects as dotted names (Font.Name); graphics as ".Data" binary; events by the names
// the method table bound them to; component references by name. Controls nest in their parent's
// object, everything else in the root's; children keep creation order.
#include <string>

#include "platform/runtime/Classes.hpp"
#include "platform/streaming/FormLimits.hpp"
#include "platform/streaming/FormTree.hpp"
#include "platform/streaming/MethodTable.hpp"

namespace lu {

struct TFormWriteOptions {
  const TMethodTable* Methods = nullptr;
  // What the reader will accept: a form past these limits is refused rather than saved as a file
  // that would not read back. Give the limits the reading application uses.
  TFormLimits Limits;
};

// EWriteError when a component's class has no registered table, a value cannot be written, or the
// form is past Options.Limits (a control larger than MaxSurfacePixels, pictures together larger
// than MaxBitmapPixels, a text longer than MaxFileBytes), naming the component or property.
TFormObject FormToTree(TComponent& Root, const TFormWriteOptions& Options = {});
std::string WriteFormToText(TComponent& Root, const TFormWriteOptions& Options = {});
// Through a temporary file and a rename: a failure leaves an existing file as it was.
void SaveFormToFile(TComponent& Root, const std::string& FileName, const TFormWriteOptions& Options = {});

}  // namespace lu
