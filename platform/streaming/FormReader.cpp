#include "platform/streaming/FormReader.hpp"

#include <algorithm>
#include <vector>

#include "platform/core/Stream.hpp"
#include "platform/runtime/Controls.hpp"
#include "platform/streaming/ClassInfo.hpp"
#include "platform/streaming/FormParser.hpp"
#include "platform/streaming/PropertyAccess.hpp"
#include "platform/streaming/RuntimeMetadata.hpp"

namespace lu {

namespace {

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
    // Loaded runs once the whole tree is in place: children in creation order, then the root.
    // What the root put off while reading is settled first, so no Loaded undoes a child's.
    for (TComponent* c : FLoadOrder) c->SetComponentStateFlag(csReading, false);
    FRoot.SetComponentStateFlag(csReading, false);
    FRoot.PropertiesRead();
    for (TComponent* c : FLoadOrder) c->Loaded();
    FRoot.Loaded();
    FCommitted = true;
  }

 private:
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
    TAssignContext context;
    context.Root = &FRoot;
    context.Methods = FOptions.Methods;
    context.IgnoreUnknownMethods = FOptions.IgnoreUnknownMethods;
    context.BindingPath = Comp.Name() + "." + Prop.Name;
    context.DeferReference = [&](const TPropertyTarget& t, const std::string& name) {
      FFixups.push_back(TFixup{t, name, Prop.Value.Pos, where});
    };
    try {
      AssignFormValue(target, Prop.Value, context);
    } catch (const Exception& e) {
      ThrowFormError(FSource, Prop.Value.Pos, where + ": " + e.Message());
    }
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
    FLoadOrder.push_back(comp);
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
  std::vector<TComponent*> FLoadOrder;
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

// The file's text parsed, the text itself gone before any component is built: a form file with
// pictures is mostly their hex digits, twice the size of the data.
TFormObject ParseFormFile(const std::string& FileName) {
  std::vector<std::uint8_t> bytes;
  {
    TFileStream f(FileName, fmOpenRead);
    bytes = f.ReadAll();
  }
  return ParseFormText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), FileName);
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
  TFormObject tree = ParseFormText(Text, SourceName);
  ReadTree(Root, tree, SourceName, Options);
}

void LoadFormFromFile(TComponent& Root, const std::string& FileName, const TFormReadOptions& Options) {
  RegisterRuntimeClasses();
  TFormObject tree = ParseFormFile(FileName);
  ReadTree(Root, tree, FileName, Options);
}

std::unique_ptr<TComponent> CreateFormFromText(std::string_view Text, const std::string& SourceName,
                                               const TFormReadOptions& Options) {
  RegisterRuntimeClasses();
  TFormObject tree = ParseFormText(Text, SourceName);
  return CreateFromTree(tree, SourceName, Options);
}

std::unique_ptr<TComponent> CreateFormFromFile(const std::string& FileName, const TFormReadOptions& Options) {
  RegisterRuntimeClasses();
  TFormObject tree = ParseFormFile(FileName);
  return CreateFromTree(tree, FileName, Options);
}

}  // namespace lu
