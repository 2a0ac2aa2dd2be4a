#pragma once
// Reading and assigning one published property as a form-file value. The form reader, the form
// writer and the render tool's set and print commands all go through here, so a value means the
// same wherever it is written.
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Exceptions.hpp"
#include "platform/runtime/Classes.hpp"
#include "platform/streaming/ClassInfo.hpp"
#include "platform/streaming/FormTree.hpp"
#include "platform/streaming/MethodTable.hpp"

namespace lu {

// A value that does not fit its property. The message has no position; callers that know one
// (the reader, the render tool) put it in front.
class EPropertyError : public EReadError {
 public:
  explicit EPropertyError(const std::string& message) : EReadError(message) {}
};

struct TPropertyTarget {
  TPersistent* Instance = nullptr;
  const TPropInfo* Prop = nullptr;
};

// Walks a dotted path ("Caption", "Font.Color", "ImgFrom.Data") from Instance, whose table is Info.
// Sub-objects lead into their own tables; a graphic property may be named with or without ".Data".
TPropertyTarget ResolvePropertyPath(TPersistent& Instance, const TClassInfo& Info, std::string_view Path);

struct TAssignContext {
  TComponent* Root = nullptr;           // the form: component names resolve among what it owns
  TMethodTable* Methods = nullptr;      // handlers for events
  bool IgnoreUnknownMethods = false;    // an unknown handler name is remembered, not an error
  std::string BindingPath;              // "Component.Event", for the method table
  // When set, component references are handed here instead of being resolved at once (the reader
  // resolves them when every component exists).
  std::function<void(const TPropertyTarget&, const std::string& Name)> DeferReference;
};

// Assigns Value through the property's setter; EPropertyError when it does not fit.
void AssignFormValue(const TPropertyTarget& Target, const TFormValue& Value, const TAssignContext& Context);

// Loads a picture file (BMP, PNG or ICO, told apart by content) into a picture, bitmap or icon
// property through the setter code calls (SetImgFrom, SetPicOut, ...), so the control does what
// it does when a program assigns the picture. A bitmap property takes any of the three as a
// bitmap; an icon property only an icon. EFOpenError, EInvalidGraphic or EPropertyError when
// it cannot; the property is then as it was.
void AssignGraphicFromFile(const TPropertyTarget& Target, const std::string& FileName);

// The property's current value as a form value (integers, literals, colour names, sets, strings,
// floats, binary data, component names). Events give their bound name when Methods knows it
// (an identifier), else "nil"; sub-objects raise EPropertyError.
TFormValue PropertyToFormValue(const TPropertyTarget& Target, const TMethodTable* Methods = nullptr,
                               const std::string& BindingPath = {});

// True when the property holds its stream default (never for properties without one).
bool HoldsDefault(const TPropertyTarget& Target);

// The default as a form value, for descriptions; nullopt when the property has none.
std::optional<TFormValue> DefaultToFormValue(const TPropInfo& Prop);

// The form's own component of that name (any case): the root itself or one it owns; nullptr.
TComponent* FindFormComponent(TComponent& Root, std::string_view Name);

}  // namespace lu
