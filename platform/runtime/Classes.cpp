#include "platform/runtime/Classes.hpp"

#include <algorithm>

#include "platform/core/EnumInfo.hpp"

namespace lu {

namespace {

bool IsIdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsIdentChar(char c) { return IsIdentStart(c) || (c >= '0' && c <= '9'); }

void EraseOne(std::vector<TComponent*>& List, TComponent* Item) {
  auto it = std::find(List.begin(), List.end(), Item);
  if (it != List.end()) List.erase(it);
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
  AComponent->FOwner = this;
  Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
  if (AComponent == nullptr || AComponent->FOwner != this) return;
  // Everyone of this owner hears about it while the component is still whole enough to compare.
  Notification(AComponent, opRemove);
  EraseOne(FComponents, AComponent);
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
  FName = NewName;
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
  for (TComponent* c : FComponents) {
    if (SameIdentifier(c->FName, AName)) return c;
  }
  return nullptr;
}

void TComponent::Loaded() { FComponentState.Exclude(csLoading); }

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
  if (Operation != opRemove || AComponent == nullptr) return;
  RemoveNotification(AComponent);
  // Copy: a handler may free components of ours while we walk.
  std::vector<TComponent*> owned = FComponents;
  for (TComponent* c : owned) {
    if (c != AComponent && std::find(FComponents.begin(), FComponents.end(), c) != FComponents.end()) {
      c->Notification(AComponent, Operation);
    }
  }
}

void TComponent::RemoveNotification(TComponent* AComponent) {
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

void EndLoading(TComponent& Root) {
  if (Root.Loading()) Root.Loaded();
  for (std::int32_t i = 0; i < Root.ComponentCount(); ++i) EndLoading(*Root.Components(i));
}

}  // namespace lu
