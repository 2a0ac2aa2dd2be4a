#include "platform/streaming/FormReader.hpp"

#include <algorithm>
#include <cctype>
#include <exception>
#include <new>
#include <vector>

#include "platform/core/Stream.hpp"
#include "platform/graphics/codecs/PixelBudget.hpp"
#include "platform/runtime/Controls.hpp"
#include "platform/streaming/ClassInfo.hpp"
#include "platform/streaming/FormInput.hpp"
#include "platform/streaming/FormParser.hpp"
#include "platform/streaming/PropertyAccess.hpp"
#include "platform/streaming/RuntimeMetadata.hpp"

namespace lu {

namespace {

// "N x M pixels" for messages.
std::string Area(std::int64_t Width, std::int64_t Height) {
  return std::to_string(Width) + " x " + std::to_string(Height) + " pixels";
}

std::string OverSurfaceLimit(std::int64_t Width, std::int64_t Height, const TFormLimits& Limits) {
  return "a window or control of " + Area(Width, Height) + " is larger than the limit of " +
         std::to_string(Limits.MaxSurfacePixels) + " pixels (TFormLimits::MaxSurfacePixels)";
}

bool OverSurface(std::int64_t Width, std::int64_t Height, const TFormLimits& Limits) {
  return Width > 0 && Height > 0 && Width > Limits.MaxSurfacePixels / Height;
}

struct TLoadEntry {
  TComponent* Component;
  TTextPos Pos;
  std::string Path;
};

struct TFixup {
  TPropertyTarget Target;
  std::string Name;
  TTextPos Pos;
  std::string Path;
};

class TFormBuilder {
 public:
  TFormBuilder(TComponent& Root, const std::string& Source, const TFormReadOptions& Options)
      : FRoot(Root), FSource(Source), FOptions(Options) {}

  // Frees what this read created unless Commit was reached.
  ~TFormBuilder() {
    if (FCommitted) return;
    for (auto it = FCreated.rbegin(); it != FCreated.rend(); ++it) std::unique_ptr<TComponent>(*it).reset();
    FRoot.SetComponentStateFlag(csReading, false);
    FRoot.SetComponentStateFlag(csLoading, false);
  }

  void Read(TFormObject& Tree, const TClassInfo& RootInfo) {
    BeginComponent(FRoot);
    std::string path = Tree.Name.empty() ? FRoot.Name() : Tree.Name;
    if (!Tree.Name.empty() && Tree.Name != FRoot.Name()) {
      try {
        FRoot.SetName(Tree.Name);
      } catch (const Exception& e) {
        ThrowFormError(FSource, Tree.Pos, path + ": " + e.Message());
      }
    }
    ReadBody(FRoot, RootInfo, Tree, path);
    ResolveFixups();
    CheckSurface(FRoot, Tree.Pos, path);
    for (const TLoadEntry& e : FLoadOrder) CheckSurface(*e.Component, e.Pos, e.Path);
    // Loaded runs once the whole tree is in place: children in creation order, then the root.
    // What the root put off while reading is settled first, so no Loaded undoes a child's.
    for (const TLoadEntry& e : FLoadOrder) e.Component->SetComponentStateFlag(csReading, false);
    FRoot.SetComponentStateFlag(csReading, false);
    Positioned(Tree.Pos, path, [&] { FRoot.PropertiesRead(); });
    for (const TLoadEntry& e : FLoadOrder) Positioned(e.Pos, e.Path, [&] { e.Component->Loaded(); });
    Positioned(Tree.Pos, path, [&] { FRoot.Loaded(); });
    FCommitted = true;
  }

  // Runs Step, turning any failure in it (a setter's, Loaded's, memory running out) into an error
  // at Pos naming Path.
  template <class F>
  void Positioned(TTextPos Pos, const std::string& Path, F&& Step) {
    try {
      Step();
    } catch (const Exception& e) {
      ThrowFormError(FSource, Pos, Path + ": " + e.Message());
    } catch (const std::bad_alloc&) {
      ThrowFormError(FSource, Pos, Path + ": out of memory");
    } catch (const std::exception& e) {
      ThrowFormError(FSource, Pos, Path + ": " + e.what());
    }
  }

 private:
  // A control that grew past the surface limit through something other than its size properties
  // (a picture it sizes itself to, a rule of its own).
  void CheckSurface(TComponent& Comp, TTextPos Pos, const std::string& Path) {
    auto* control = dynamic_cast<TControl*>(&Comp);
    if (control == nullptr) return;
    if (OverSurface(control->Width(), control->Height(), FOptions.Limits))
      ThrowFormError(FSource, Pos, Path + ": " + OverSurfaceLimit(control->Width(), control->Height(), FOptions.Limits));
  }

  // Refuses a size property whose value would make the control or window larger than the limit,
  // before the setter allocates the surface or frame for it.
  void CheckSizeProperty(TPersistent* Instance, const TFormProperty& Prop, const std::string& Where) {
    auto* control = dynamic_cast<TControl*>(Instance);
    if (control == nullptr || Prop.Value.Type != fvInteger) return;
    const std::int64_t v = std::clamp<std::int64_t>(Prop.Value.Int, 0, kMaxExtent);
    std::int64_t w = 0;
    std::int64_t h = 0;
    if (SameIdentifier(Prop.Name, "Width")) {
      w = v;
      h = control->Height();
    } else if (SameIdentifier(Prop.Name, "Height")) {
      w = control->Width();
      h = v;
    } else if (SameIdentifier(Prop.Name, "ClientWidth")) {
      w = v + (std::int64_t{control->Width()} - control->ClientWidth());
      h = control->Height();
    } else if (SameIdentifier(Prop.Name, "ClientHeight")) {
      w = control->Width();
      h = v + (std::int64_t{control->Height()} - control->ClientHeight());
    } else {
      return;
    }
    if (OverSurface(w, h, FOptions.Limits))
      ThrowFormError(FSource, Prop.Value.Pos, Where + ": " + OverSurfaceLimit(w, h, FOptions.Limits));
  }

  void BeginComponent(TComponent& c) {
    if (FOptions.Designing) c.SetDesigning(true, false);
    c.SetComponentStateFlag(csLoading, true);
    c.SetComponentStateFlag(csReading, true);
  }

  // The tree is read once: picture data leaves it as soon as its property holds its own copy, so a
  // form of many pictures never holds them all twice.
  void ReadBody(TComponent& Comp, const TClassInfo& Info, TFormObject& Node, const std::string& Path) {
    for (TFormProperty& prop : Node.Properties) {
      ReadProperty(Comp, Info, prop, Path);
      std::vector<std::uint8_t>().swap(prop.Value.Bytes);
    }
    for (TFormObject& child : Node.Children) ReadChild(Comp, child, Path);
  }

  void ReadProperty(TComponent& Comp, const TClassInfo& Info, const TFormProperty& Prop, const std::string& Path) {
    std::string where = Path + "." + Prop.Name;
    TPropertyTarget target;
    try {
      target = ResolvePropertyPath(Comp, Info, Prop.Name);
    } catch (const Exception& e) {
      ThrowFormError(FSource, Prop.Pos, where + ": " + e.Message());
    }
    if (target.Instance == &Comp) CheckSizeProperty(target.Instance, Prop, where);
    TAssignContext context;
    context.Root = &FRoot;
    context.Methods = FOptions.Methods;
    context.IgnoreUnknownMethods = FOptions.IgnoreUnknownMethods;
    context.BindingPath = Comp.Name() + "." + Prop.Name;
    context.DeferReference = [&](const TPropertyTarget& t, const std::string& name) {
      FFixups.push_back(TFixup{t, name, Prop.Value.Pos, where});
    };
    Positioned(Prop.Value.Pos, where, [&] { AssignFormValue(target, Prop.Value, context); });
  }

  void ReadChild(TComponent& Container, TFormObject& Node, const std::string& Path) {
    std::string path = Path + "." + (Node.Name.empty() ? Node.ClassName : Node.Name);
    const TClassInfo* info = GetClass(Node.ClassName);
    if (info == nullptr) ThrowFormError(FSource, Node.ClassPos, path + ": unknown class " + Node.ClassName);
    TComponent* comp = Node.Name.empty() ? nullptr : FRoot.FindComponent(Node.Name);
    if (comp != nullptr && std::find(FCreated.begin(), FCreated.end(), comp) != FCreated.end())
      ThrowFormError(FSource, Node.Pos, path + ": the file names " + Node.Name + " twice");
    if (comp != nullptr && !SameIdentifier(comp->ClassName(), Node.ClassName))
      ThrowFormError(FSource, Node.Pos,
                     path + ": the form already has a " + comp->ClassName() + " named " + Node.Name);
    if (comp == nullptr) {
      if (!info->CanCreate()) ThrowFormError(FSource, Node.ClassPos, path + ": class " + Node.ClassName + " cannot be created");
      comp = info->Create(&FRoot);
      FCreated.push_back(comp);
      BeginComponent(*comp);
      try {
        if (!Node.Name.empty()) comp->SetName(Node.Name);
      } catch (const Exception& e) {
        ThrowFormError(FSource, Node.Pos, path + ": " + e.Message());
      }
    } else {
      BeginComponent(*comp);
    }
    SetParentOf(*comp, Container, Node, path);
    FLoadOrder.push_back(TLoadEntry{comp, Node.Pos, path});
    ReadBody(*comp, *info, Node, path);
  }

  void SetParentOf(TComponent& Comp, TComponent& Container, const TFormObject& Node, const std::string& Path) {
    auto* control = dynamic_cast<TControl*>(&Comp);
    if (control == nullptr) return;
    auto* parent = dynamic_cast<TWinControl*>(&Container);
    if (parent == nullptr) {
      if (dynamic_cast<TControl*>(&Container) == nullptr) return;  // a control inside a non-visual component
      ThrowFormError(FSource, Node.Pos, Path + ": " + Container.ClassName() + " cannot hold controls");
    }
    try {
      control->SetParent(parent);
    } catch (const Exception& e) {
      ThrowFormError(FSource, Node.Pos, Path + ": " + e.Message());
    }
  }

  void ResolveFixups() {
    for (const TFixup& f : FFixups) {
      TComponent* target = FindFormComponent(FRoot, f.Name);
      if (target == nullptr) ThrowFormError(FSource, f.Pos, f.Path + ": there is no component named " + f.Name);
      try {
        f.Target.Prop->SetComponent(*f.Target.Instance, target);
      } catch (const Exception& e) {
        ThrowFormError(FSource, f.Pos, f.Path + ": " + e.Message());
      }
    }
  }

  TComponent& FRoot;
  const std::string& FSource;
  const TFormReadOptions& FOptions;
  std::vector<TComponent*> FCreated;
  std::vector<TLoadEntry> FLoadOrder;
  std::vector<TFixup> FFixups;
  bool FCommitted = false;
};

const TClassInfo& RootInfoFor(TComponent& Root, const TFormObject& Tree, const std::string& Source) {
  const TClassInfo* rootInfo = ClassInfoOf(Root);
  const TClassInfo* fileInfo = GetClass(Tree.ClassName);
  if (rootInfo == nullptr) {
    if (fileInfo == nullptr) ThrowFormError(Source, Tree.ClassPos, "unknown class " + Tree.ClassName);
    return *fileInfo;
  }
  if (SameIdentifier(Tree.ClassName, Root.ClassName()) || (fileInfo && rootInfo->InheritsFrom(fileInfo)))
    return *rootInfo;
  ThrowFormError(Source, Tree.ClassPos, "the file holds a " + Tree.ClassName + ", not a " + Root.ClassName());
}

// A text form starts with "object", "inherited" or "inline" after blanks; anything else, a binary form or no form at all, is refused from its first bytes.
void CheckLooksLikeAForm(std::string_view Head, const std::string& Source) {
  std::size_t i = 0;
  std::int32_t line = 1;
  std::int32_t column = 1;
  while (i < Head.size() && (Head[i] == ' ' || Head[i] == '\t' || Head[i] == '\r' || Head[i] == '\n')) {
    if (Head[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
    ++i;
  }
  if (i == Head.size()) return;  // blank so far: the parser says what is missing
  std::size_t end = i;
  while (end < Head.size() && end - i < 9 && std::isalpha(static_cast<unsigned char>(Head[end]))) ++end;
  const std::string_view word = Head.substr(i, end - i);
  for (const char* keyword : {"object", "inherited", "inline"})
    if (SameIdentifier(word, keyword) && (end == Head.size() || !std::isalnum(static_cast<unsigned char>(Head[end]))))
      return;
  ThrowFormError(Source, TTextPos{line, column},
                 "not a text form file: it starts with " + DescribeChar(static_cast<unsigned char>(Head[i])) +
                     " where 'object' belongs");
}

void CheckFormText(std::string_view Text, const std::string& Source, const TFormLimits& Limits) {
  if (static_cast<std::int64_t>(Text.size()) > Limits.MaxFileBytes) ThrowFormTooLarge(Source, Limits.MaxFileBytes);
  CheckLooksLikeAForm(Text.substr(0, 4096), Source);
}

// The stream is parsed as it is read, a chunk at a time, so a form file of pictures is never held
// whole beside what is parsed from it. Its first bytes are looked at before anything else is read,
// so a device that never ends (/dev/zero) or a file of another kind costs one small read, and a
// stream that tells its size is refused at once when that is over the limit (one that does not
// is read no further than the limit).
TFormObject ParseFormStream(TStream& Stream, const std::string& Source, const TFormLimits& Limits) {
  const std::int64_t start = Stream.Position();
  const std::int64_t left = start >= 0 ? Stream.Size() - start : -1;
  TFormInput input(Stream, Source, Limits.MaxFileBytes);
  CheckLooksLikeAForm(input.Head(4096), Source);
  if (left > Limits.MaxFileBytes) ThrowFormTooLarge(Source, Limits.MaxFileBytes);
  return ParseFormText(input, Source);
}

void ReadTree(TComponent& Root, TFormObject& Tree, const std::string& SourceName, const TFormReadOptions& Options) {
  const TClassInfo& info = RootInfoFor(Root, Tree, SourceName);
  TFormBuilder builder(Root, SourceName, Options);
  builder.Read(Tree, info);
}

std::unique_ptr<TComponent> CreateFromTree(TFormObject& Tree, const std::string& SourceName,
                                           const TFormReadOptions& Options) {
  const TClassInfo* info = GetClass(Tree.ClassName);
  if (info == nullptr) ThrowFormError(SourceName, Tree.ClassPos, "unknown class " + Tree.ClassName);
  if (!info->CanCreate()) ThrowFormError(SourceName, Tree.ClassPos, "class " + Tree.ClassName + " cannot be created");
  std::unique_ptr<TComponent> root(info->Create(nullptr));
  {
    TFormBuilder builder(*root, SourceName, Options);
    builder.Read(Tree, *info);
  }
  return root;
}

}  // namespace

void ReadFormFromText(TComponent& Root, std::string_view Text, const std::string& SourceName,
                      const TFormReadOptions& Options) {
  RegisterRuntimeClasses();
  CheckFormText(Text, SourceName, Options.Limits);
  const TPixelBudget budget(Options.Limits.MaxBitmapPixels);
  TFormObject tree = ParseFormText(Text, SourceName);
  ReadTree(Root, tree, SourceName, Options);
}

void ReadFormFromStream(TComponent& Root, TStream& Stream, const std::string& SourceName,
                        const TFormReadOptions& Options) {
  RegisterRuntimeClasses();
  const TPixelBudget budget(Options.Limits.MaxBitmapPixels);
  TFormObject tree = ParseFormStream(Stream, SourceName, Options.Limits);
  ReadTree(Root, tree, SourceName, Options);
}

void LoadFormFromFile(TComponent& Root, const std::string& FileName, const TFormReadOptions& Options) {
  TFileStream file(FileName, fmOpenRead);
  ReadFormFromStream(Root, file, FileName, Options);
}

std::unique_ptr<TComponent> CreateFormFromText(std::string_view Text, const std::string& SourceName,
                                               const TFormReadOptions& Options) {
  RegisterRuntimeClasses();
  CheckFormText(Text, SourceName, Options.Limits);
  const TPixelBudget budget(Options.Limits.MaxBitmapPixels);
  TFormObject tree = ParseFormText(Text, SourceName);
  return CreateFromTree(tree, SourceName, Options);
}

std::unique_ptr<TComponent> CreateFormFromStream(TStream& Stream, const std::string& SourceName,
                                                 const TFormReadOptions& Options) {
  RegisterRuntimeClasses();
  const TPixelBudget budget(Options.Limits.MaxBitmapPixels);
  TFormObject tree = ParseFormStream(Stream, SourceName, Options.Limits);
  return CreateFromTree(tree, SourceName, Options);
}

std::unique_ptr<TComponent> CreateFormFromFile(const std::string& FileName, const TFormReadOptions& Options) {
  TFileStream file(FileName, fmOpenRead);
  return CreateFormFromStream(file, FileName, Options);
}

}  // namespace lu
