#include "platform/runtime/Classes.hpp"

#include <algorithm>

#include "platform/core/EnumInfo.hpp"

namespace lu {

namespace {

bool IsIdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsIdentChar(char c) { return IsIdentStart(c) || (c >= '0' && c <= '9'); }

// Searched from the end: components leave last-created first, so the common case costs O(1).
void EraseOne(std::vector<TComponent*>& List, TComponent* Item) {
  auto it = std::find(List.rbegin(), List.rend(), Item);
  if (it != List.rend()) List.erase(std::next(it).base());
}

}  // namespace

bool IsValidIdent(const std::string& Ident) {
  if (Ident.empty() || !IsIdentStart(Ident[0])) return false;
  return std::all_of(Ident.begin() + 1, Ident.end(), IsIdentChar);
}

TComponent::TComponent(TComponent* AOwner) {
  if (AOwner != nullptr) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
  MarkDestroying();
  // Tell whoever keeps a reference to us; each entry removes its own link as it is told.
  while (!FFreeNotifies.empty()) {
    TComponent* other = FFreeNotifies.back();
    FFreeNotifies.pop_back();
    EraseOne(other->FFreeNotifies, this);
    other->Notification(this, opRemove);
  }
  DestroyComponents();
  if (FOwner != nullptr) FOwner->RemoveComponent(this);
}

TComponent* TComponent::Components(std::int32_t Index) const {
  if (Index < 0 || Index >= ComponentCount()) {
    throw EListError("Component index out of bounds (" + std::to_string(Index) + ")");
  }
  return FComponents[static_cast<std::size_t>(Index)];
}

std::int32_t TComponent::ComponentIndex() const {
  if (FOwner == nullptr) return -1;
  auto it = std::find(FOwner->FComponents.begin(), FOwner->FComponents.end(), this);
  return static_cast<std::int32_t>(it - FOwner->FComponents.begin());
}

void TComponent::InsertComponent(TComponent* AComponent) {
  if (AComponent == nullptr || AComponent->FOwner == this) return;
  if (!AComponent->FName.empty() && FindComponent(AComponent->FName) != nullptr) {
    throw EComponentError("A component named " + AComponent->FName + " already exists");
  }
  if (AComponent->FOwner != nullptr) AComponent->FOwner->RemoveComponent(AComponent);
  FComponents.push_back(AComponent);
  if (!AComponent->FName.empty()) FNameIndex.Put(AComponent);
  AComponent->FOwner = this;
  Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
  if (AComponent == nullptr || AComponent->FOwner != this) return;
  // Everyone of this owner hears about it while the component is still whole enough to compare.
  // An owner on its way out frees all of them anyway: only those that asked (free-notification
  // links, told by the component itself) hear, which keeps tearing down a form linear.
  if (!Destroying()) Notification(AComponent, opRemove);
  EraseOne(FComponents, AComponent);
  ForgetName(AComponent);
  AComponent->FOwner = nullptr;
}

void TComponent::DestroyComponents() {
  while (!FComponents.empty()) {
    TComponent* last = FComponents.back();
    // The component leaves the list in its own destructor (through RemoveComponent).
    delete last;
  }
}

void TComponent::ValidateRename(const std::string& NewName) const {
  if (!NewName.empty() && !IsValidIdent(NewName)) {
    throw EComponentError("\"" + NewName + "\" is not a valid component name");
  }
  if (FOwner != nullptr && !NewName.empty()) {
    TComponent* same = FOwner->FindComponent(NewName);
    if (same != nullptr && same != this) {
      throw EComponentError("A component named " + NewName + " already exists");
    }
  }
}

void TComponent::SetName(const std::string& NewName) {
  if (NewName == FName) return;
  ValidateRename(NewName);
  if (FOwner != nullptr) FOwner->ForgetName(this);
  FName = NewName;
  if (FOwner != nullptr && !FName.empty()) FOwner->FNameIndex.Put(this);
}

void TComponent::SetComponentStateFlag(TComponentStateItem Flag, bool On) {
  if (On) {
    FComponentState.Include(Flag);
  } else {
    FComponentState.Exclude(Flag);
  }
}

void TComponent::SetDesigning(bool Value, bool Recursive) {
  SetComponentStateFlag(csDesigning, Value);
  if (!Recursive) return;
  for (TComponent* c : FComponents) c->SetDesigning(Value, true);
}

TComponent* TComponent::FindComponent(const std::string& AName) const {
  if (AName.empty()) return nullptr;
  return FNameIndex.Find(AName);
}

void TComponent::ForgetName(const TComponent* AComponent) {
  if (!AComponent->FName.empty()) FNameIndex.Remove(AComponent);
}

void TComponent::Loaded() { FComponentState.Exclude(csLoading); }

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
  if (Operation != opRemove || AComponent == nullptr) return;
  RemoveNotification(AComponent);
  // Last to first by index, clamped after every call: a handler may free components of ours while
  // we walk, and none is visited twice or after it went.
  for (std::size_t i = FComponents.size(); i > 0;) {
    --i;
    TComponent* c = FComponents[i];
    if (c != AComponent) c->Notification(AComponent, Operation);
    i = std::min(i, FComponents.size());
  }
}

void TComponent::RemoveNotification(TComponent* AComponent) {
  if (FFreeNotifies.empty()) return;  // no link either way: links are kept on both sides
  EraseOne(FFreeNotifies, AComponent);
  EraseOne(AComponent->FFreeNotifies, this);
}

void TComponent::FreeNotification(TComponent* AComponent) {
  if (AComponent == nullptr || AComponent == this) return;
  if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) == FFreeNotifies.end()) {
    FFreeNotifies.push_back(AComponent);
  }
  if (std::find(AComponent->FFreeNotifies.begin(), AComponent->FFreeNotifies.end(), this) ==
      AComponent->FFreeNotifies.end()) {
    AComponent->FFreeNotifies.push_back(this);
  }
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
  if (AComponent != nullptr) RemoveNotification(AComponent);
}

void TComponent::MarkDestroying() {
  if (FComponentState.Contains(csDestroying)) return;
  FComponentState.Include(csDestroying);
  for (TComponent* c : FComponents) c->MarkDestroying();
}

void BeginLoading(TComponent& Root) {
  Root.SetComponentStateFlag(csLoading, true);
  for (std::int32_t i = 0; i < Root.ComponentCount(); ++i) BeginLoading(*Root.Components(i));
}

namespace {

void LoadedTree(TComponent& Root) {
  if (Root.Loading()) Root.Loaded();
  for (std::int32_t i = 0; i < Root.ComponentCount(); ++i) LoadedTree(*Root.Components(i));
}

}  // namespace

void EndLoading(TComponent& Root) {
  if (Root.Loading()) Root.PropertiesRead();
  LoadedTree(Root);
}

}  // namespace lu
