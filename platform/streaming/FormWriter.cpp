/*
 * Turns a live root component and the components it lists into a tree of form objects, then into
 * text, then into a file. Each component first becomes a flat node holding its properties; the
 * nodes are nested by parent only once all of them exist. One picture tally runs through the whole
 * form, and every limit is checked before the file is touched, so a refused form leaves nothing
 * behind on disk.
 */
#include "platform/streaming/FormWriter.hpp"

#include <functional>
#include <map>

#include "platform/core/Stream.hpp"
#include "platform/runtime/Controls.hpp"
#include "platform/streaming/ClassInfo.hpp"
#include "platform/streaming/FormPrinter.hpp"
#include "platform/streaming/PropertyAccess.hpp"
#include "platform/streaming/RuntimeMetadata.hpp"

namespace lu {

namespace {

// The pixels of the pictures written so far, against the reader's limit.
struct TPictureTally {
  std::int64_t Pixels = 0;
};

void CountPicture(const TGraphic& Graphic, const std::string& Where, const TFormWriteOptions& Options,
                  TPictureTally& Tally) {
  // Widening the first factor makes the product 64-bit: 50000 x 50000 is 2,500,000,000, past a
  // 32-bit int.
  Tally.Pixels += std::int64_t{Graphic.Width()} * Graphic.Height();
  if (Tally.Pixels > Options.Limits.MaxBitmapPixels)
    throw EWriteError(Where + ": the form's pictures would hold more than the " +
                      std::to_string(Options.Limits.MaxBitmapPixels) +
                      " pixels a form may hold when read (TFormLimits::MaxBitmapPixels)");
}

// Appends to one flat list: a sub-object recurses with its dotted prefix, so Font's Name lands in
// Out as Font.Name. OwnerName stays the component's name at every depth, because event paths and
// picture errors start from it.
void WriteProperties(TPersistent& Obj, const TClassInfo& Info, const std::string& Prefix, const std::string& OwnerName,
                     const TFormWriteOptions& Options, std::vector<TFormProperty>& Out, int Depth,
                     TPictureTally& Tally) {
  // Sub-objects that lead back to their owner would never end; no real table nests this deep.
  if (Depth > 16) throw EWriteError(Info.Name() + ": sub-objects nest too deeply");
  for (const TPropInfo* p : Info.Properties()) {
    if (p->ReadOnly || !p->IsStored(Obj)) continue;
    TPropertyTarget target{&Obj, p};
    std::string name = Prefix + p->Name;
    if (p->Kind == pkSubObject) {
      TPersistent* sub = p->GetObject(Obj);
      if (sub != nullptr && p->SubClass != nullptr)
        WriteProperties(*sub, *p->SubClass, name + ".", OwnerName, Options, Out, Depth + 1, Tally);
      continue;
    }
    if (p->Kind == pkEvent) {
      // The name comes from the method table alone, looked up by a path such as Button1.OnClick.
      // An event without a binding there, or a write without a table, leaves the event out of the
      // file.
      std::optional<std::string> bound =
          Options.Methods ? Options.Methods->BoundName(OwnerName + "." + name) : std::nullopt;
      if (bound) Out.push_back(TFormProperty{name, {}, TFormValue::Ident(*bound)});
      continue;
    }
    if (p->IsGraphic()) {
      const TGraphic* g = p->GetGraphic(Obj);
      if (g == nullptr || g->Empty()) continue;
      // Counted before the conversion below, so a form over the limit is refused before this
      // picture is encoded.
      CountPicture(*g, OwnerName + "." + name, Options, Tally);
      Out.push_back(TFormProperty{name + ".Data", {}, PropertyToFormValue(target)});
      continue;
    }
    if (p->Kind == pkComponent && p->GetComponent(Obj) == nullptr) continue;
    if (HoldsDefault(target)) continue;
    try {
      Out.push_back(TFormProperty{name, {}, PropertyToFormValue(target)});
    } catch (const EPropertyError& e) {
      throw EWriteError(name + ": " + e.Message());
    }
  }
}

TFormObject ObjectFor(TComponent& Comp, const TFormWriteOptions& Options, TPictureTally& Tally) {
  const TClassInfo* info = ClassInfoOf(Comp);
  if (info == nullptr) throw EWriteError("Class " + Comp.ClassName() + " has no registered metadata");
  if (const auto* control = dynamic_cast<const TControl*>(&Comp)) {
    const std::int64_t w = control->Width();
    const std::int64_t h = control->Height();
    // Dividing avoids overflow in w * h and gives the same answer: with a limit of 100 and h = 30
    // the quotient is 3, so w = 3 (90 pixels) passes and w = 4 (120) is refused. The h > 0 test
    // must come first.
    if (w > 0 && h > 0 && w > Options.Limits.MaxSurfacePixels / h)
      throw EWriteError(Comp.Name() + ": a control of " + std::to_string(w) + " x " + std::to_string(h) +
                        " pixels is larger than a form may hold when read (TFormLimits::MaxSurfacePixels)");
  }
  TFormObject node;
  node.Name = Comp.Name();
  node.ClassName = Comp.ClassName();
  WriteProperties(Comp, *info, "", Comp.Name(), Options, node.Properties, 0, Tally);
  return node;
}

}  // namespace

// For Panel1, a Button1 on it and a non-control Timer1, in that creation order, container becomes
// {-1, 0, -1}, kids[0] holds 1 and top holds 0 and 2. The root then gets Panel1, with Button1
// inside, followed by Timer1.
TFormObject FormToTree(TComponent& Root, const TFormWriteOptions& Options) {
  // Has to come before the first ObjectFor, which refuses a component whose class has no metadata.
  RegisterRuntimeClasses();
  TPictureTally tally;
  TFormObject root = ObjectFor(Root, Options, tally);
  std::int32_t n = Root.ComponentCount();
  std::vector<TFormObject> nodes;
  nodes.reserve(static_cast<std::size_t>(n));
  std::map<const TComponent*, std::size_t> index;
  for (std::int32_t i = 0; i < n; ++i) {
    TComponent* c = Root.Components(i);
    index[c] = static_cast<std::size_t>(i);
    nodes.push_back(ObjectFor(*c, Options, tally));
  }
  // A control nests in its parent's object when that parent is written too; the rest in the root.
  // Attaching children before their containers are themselves attached keeps every subtree whole.
  std::vector<int> container(static_cast<std::size_t>(n), -1);
  for (std::int32_t i = 0; i < n; ++i) {
    auto* control = dynamic_cast<TControl*>(Root.Components(i));
    if (control == nullptr || control->Parent() == nullptr) continue;
    auto it = index.find(control->Parent());
    // A parent that is the root itself, or a control the root does not list, is not in index; the
    // entry stays -1 and the control goes directly under the root.
    if (it != index.end()) container[static_cast<std::size_t>(i)] = static_cast<int>(it->second);
  }
  std::vector<std::vector<std::size_t>> kids(static_cast<std::size_t>(n));
  std::vector<std::size_t> top;
  // Ascending order here is what keeps siblings in creation order.
  for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
    if (container[i] >= 0)
      kids[static_cast<std::size_t>(container[i])].push_back(i);
    else
      top.push_back(i);
  }
  // Depth-first assembly; a parent cycle cannot occur (a control cannot be its own ancestor).
  std::function<TFormObject(std::size_t)> build = [&](std::size_t i) {
    // Moving is sound because each index sits in exactly one list, top or a single kids entry, so
    // no node is taken twice.
    TFormObject node = std::move(nodes[i]);
    for (std::size_t k : kids[i]) node.Children.push_back(build(k));
    return node;
  };
  for (std::size_t i : top) root.Children.push_back(build(i));
  return root;
}

std::string WriteFormToText(TComponent& Root, const TFormWriteOptions& Options) {
  std::string text = PrintFormText(FormToTree(Root, Options));
  if (static_cast<std::int64_t>(text.size()) > Options.Limits.MaxFileBytes)
    throw EWriteError(Root.Name() + ": the form's text of " + std::to_string(text.size()) +
                      " bytes is larger than a form may be when read (TFormLimits::MaxFileBytes)");
  return text;
}

void SaveFormToFile(TComponent& Root, const std::string& FileName, const TFormWriteOptions& Options) {
  std::string text = WriteFormToText(Root, Options);
  SaveBytesAtomically(FileName, std::vector<std::uint8_t>(text.begin(), text.end()));
}

}  // namespace lu
