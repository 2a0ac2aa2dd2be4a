/*
 * Resolves the property tables that class builders fill and keeps the registry that finds those
 * tables by class name. A table collects its own declarations and republish requests in one list;
 * the first property lookup merges them with the parent's resolved list and caches the result, so
 * resolution climbs the ancestor chain before it comes back down. Operations skip that step and
 * are searched live from the class upwards. The registry stores addresses of tables, not copies,
 * so a registered table must stay alive and in place.
 */
#include "platform/streaming/ClassInfo.hpp"

#include <map>

namespace lu {

std::string_view PropKindName(TPropKind Kind) {
  switch (Kind) {
    case pkInteger: return "Integer";
    case pkBoolean: return "Boolean";
    case pkEnumeration: return "Enumeration";
    case pkSet: return "Set";
    case pkColor: return "Color";
    case pkString: return "String";
    case pkFloat: return "Float";
    case pkSubObject: return "Object";
    case pkBitmap: return "Bitmap";
    case pkPicture: return "Picture";
    case pkIcon: return "Icon";
    case pkEvent: return "Event";
    case pkComponent: return "Component";
  }
  return "?";
}

// One variant list holds both kinds of entry, so the order of the builder calls survives into the
// published order.
struct TClassInfo::TOwnEntry {
  std::variant<TPropInfo, TRepublish> Entry;
};

TClassInfo::TClassInfo(std::string Name, const TClassInfo* Parent, TComponentFactory Factory)
    : FName(std::move(Name)), FParent(Parent), FFactory(Factory) {}
// Defaulted here because TOwnEntry is incomplete in the header, and moving or destroying the
// vector of entries needs the full type.
TClassInfo::TClassInfo(TClassInfo&&) noexcept = default;
TClassInfo::~TClassInfo() = default;

TComponent* TClassInfo::Create(TComponent* Owner) const {
  if (FFactory == nullptr) throw EClassNotFound("Class " + FName + " cannot be created from a form file");
  return FFactory(Owner);
}

// A class counts as inheriting from itself. Tables are compared by address, not by name.
bool TClassInfo::InheritsFrom(const TClassInfo* Ancestor) const {
  for (const TClassInfo* c = this; c != nullptr; c = c->FParent)
    if (c == Ancestor) return true;
  return false;
}

void TClassInfo::AddProperty(TPropInfo Info) {
  FOwn.push_back(TOwnEntry{std::move(Info)});
  // Only this table's cache is dropped. Heirs that have resolved hold pointers to this table's
  // records, so complete an ancestor before any lookup on an heir.
  FResolved = false;
}

void TClassInfo::AddRepublish(TRepublish Entry) {
  FOwn.push_back(TOwnEntry{std::move(Entry)});
  FResolved = false;
}

void TClassInfo::AddOperation(TOperationInfo Info) { FOperations.push_back(std::move(Info)); }

TPropInfo& TClassInfo::LastProperty() {
  // A republish entry added last also raises, so modifiers that work only through this method
  // cannot follow Republish.
  if (FOwn.empty() || !std::holds_alternative<TPropInfo>(FOwn.back().Entry))
    throw EInvalidOperation(FName + ": a property modifier needs a property before it");
  return std::get<TPropInfo>(FOwn.back().Entry);
}

TClassInfo::TRepublish* TClassInfo::LastRepublish() {
  if (FOwn.empty() || !std::holds_alternative<TRepublish>(FOwn.back().Entry)) return nullptr;
  return &std::get<TRepublish>(FOwn.back().Entry);
}

const TPropInfo* TClassInfo::FindDeclared(std::string_view Name) const {
  Resolve();
  for (const auto& p : FResolvedOwn)
    if (SameIdentifier(p->Name, Name)) return p.get();
  return FParent ? FParent->FindDeclared(Name) : nullptr;
}

// Builds into locals and commits at the end, so an exception leaves the table unresolved and its
// previous lists untouched.
void TClassInfo::Resolve() const {
  if (FResolved) return;
  std::vector<const TPropInfo*> list;
  if (FParent) list = FParent->Properties();
  std::vector<std::unique_ptr<TPropInfo>> own;
  for (const TOwnEntry& e : FOwn) {
    std::unique_ptr<TPropInfo> info;
    if (const auto* declared = std::get_if<TPropInfo>(&e.Entry)) {
      info = std::make_unique<TPropInfo>(*declared);
    } else {
      const auto& r = std::get<TRepublish>(e.Entry);
      const TPropInfo* inherited = FParent ? FParent->FindDeclared(r.Name) : nullptr;
      if (inherited == nullptr)
        throw EInvalidOperation(FName + " republishes " + r.Name + ", which no ancestor declares");
      info = std::make_unique<TPropInfo>(*inherited);
      info->Published = true;
      // Default is a nested optional: unset keeps the inherited default, while set but empty
      // (NoDefault) removes it, so the value is always stored.
      if (r.Default) info->Default = *r.Default;
      if (r.OverrideStored) info->Stored = r.Stored;
    }
    if (info->Published) {
      bool replaced = false;
      // With inherited Left, Font and own Font, Hint, the result is Left, own Font, Hint.
      for (const TPropInfo*& slot : list) {
        if (SameIdentifier(slot->Name, info->Name)) {
          slot = info.get();  // an heir's redeclaration keeps the ancestor's place
          replaced = true;
          break;
        }
      }
      if (!replaced) list.push_back(info.get());
    }
    own.push_back(std::move(info));
  }
  // Moving the vector leaves the TPropInfo objects where they are, so the pointers gathered in
  // list stay valid.
  FResolvedOwn = std::move(own);
  FPublished = std::move(list);
  FResolved = true;
}

const std::vector<const TPropInfo*>& TClassInfo::Properties() const {
  Resolve();
  return FPublished;
}

const TPropInfo* TClassInfo::FindProperty(std::string_view Name) const {
  for (const TPropInfo* p : Properties())
    if (SameIdentifier(p->Name, Name)) return p;
  return nullptr;
}

// The nearest declaration decides: an heir's ordinary property of the same name hides an
// ancestor's public field.
const TPropInfo* TClassInfo::FindPublicField(std::string_view Name) const {
  const TPropInfo* p = FindDeclared(Name);
  return p != nullptr && p->PublicField ? p : nullptr;
}

std::vector<const TPropInfo*> TClassInfo::PublicFields() const {
  std::vector<const TPropInfo*> fields = FParent ? FParent->PublicFields() : std::vector<const TPropInfo*>{};
  Resolve();
  for (const auto& p : FResolvedOwn)
    if (p->PublicField) fields.push_back(p.get());
  return fields;
}

const TOperationInfo* TClassInfo::FindOperation(std::string_view Name) const {
  for (const TClassInfo* c = this; c != nullptr; c = c->FParent)
    for (const TOperationInfo& op : c->FOperations)
      if (SameIdentifier(op.Name, Name)) return &op;
  return nullptr;
}

std::vector<const TOperationInfo*> TClassInfo::Operations() const {
  std::vector<const TOperationInfo*> out;
  for (const TClassInfo* c = this; c != nullptr; c = c->FParent)
    for (const TOperationInfo& op : c->FOperations)
      if (FindOperation(op.Name) == &op) out.push_back(&op);
  return out;
}

namespace {

// Orders names with ASCII letters folded to lower case; on a common prefix the shorter comes
// first, so "TFoo" precedes "tfoobar" (4 < 7).
struct TIdentLess {
  bool operator()(const std::string& a, const std::string& b) const {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
      char x = a[i], y = b[i];
      if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
      if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
      if (x != y) return x < y;
    }
    return a.size() < b.size();
  }
};

// A function-local static is built on first use, so registration works during static
// initialisation of other translation units.
std::map<std::string, const TClassInfo*, TIdentLess>& Registry() {
  static std::map<std::string, const TClassInfo*, TIdentLess> registry;
  return registry;
}

}  // namespace

void RegisterClass(const TClassInfo& Info) {
  auto [it, inserted] = Registry().emplace(Info.Name(), &Info);
  if (!inserted && it->second != &Info)
    throw EInvalidOperation("A class named " + Info.Name() + " is already registered");
}

void RegisterClasses(std::initializer_list<const TClassInfo*> Infos) {
  for (const TClassInfo* info : Infos) RegisterClass(*info);
}

void UnRegisterClass(const TClassInfo& Info) {
  auto it = Registry().find(Info.Name());
  // The address check keeps a table from removing a different one registered under the same name.
  if (it != Registry().end() && it->second == &Info) Registry().erase(it);
}

const TClassInfo* GetClass(std::string_view Name) {
  auto it = Registry().find(std::string(Name));
  return it == Registry().end() ? nullptr : it->second;
}

const TClassInfo& FindClass(std::string_view Name) {
  const TClassInfo* info = GetClass(Name);
  if (info == nullptr) throw EClassNotFound("Class " + std::string(Name) + " not found");
  return *info;
}

// An object whose own class is unregistered yields nullptr; no ancestor's table is tried.
const TClassInfo* ClassInfoOf(const TPersistent& Object) { return GetClass(Object.ClassName()); }

std::vector<const TClassInfo*> RegisteredClasses() {
  std::vector<const TClassInfo*> out;
  for (const auto& [name, info] : Registry()) out.push_back(info);
  return out;
}

}  // namespace lu
