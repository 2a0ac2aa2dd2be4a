#pragma once
// TComponent: the owned-object tree every control, form and timer lives in.
//
// Ownership: a component created with an owner is inserted into the owner's list and freed by
// the owner's destructor, last created first. A component freed on its own first leaves its
// owner's list, so the owner never frees it twice. Before a component goes, every component that
// asked for it (FreeNotification) and every component of the same owner hears
// Notification(it, opRemove), which is where references to it are cleared.
//
// Loading protocol: whoever streams a tree in sets csLoading on each component it creates (and on
// the root), assigns properties, and when everything is read calls Loaded on each; Loaded clears
// csLoading. BeginLoading/EndLoading below do that for a tree that already exists.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Exceptions.hpp"
#include "platform/core/Object.hpp"
#include "platform/core/Set.hpp"
#include "platform/runtime/ComponentNames.hpp"

namespace lu {

class EComponentError : public Exception {
 public:
  explicit EComponentError(const std::string& message) : Exception(message) {}
};

enum TComponentStateItem : std::uint8_t {
  csLoading,
  csReading,
  csWriting,
  csDestroying,
  csDesigning,
  csUpdating,
};
using TComponentState = TSet<TComponentStateItem>;

enum TOperation : std::uint8_t { opInsert, opRemove };

class TComponent : public TPersistent {
 public:
  explicit TComponent(TComponent* AOwner);
  ~TComponent() override;
  std::string ClassName() const override { return "TComponent"; }

  TComponent* Owner() const { return FOwner; }
  std::int32_t ComponentCount() const { return static_cast<std::int32_t>(FComponents.size()); }
  // The owned component at Index (creation order); EListError outside 0..ComponentCount-1.
  TComponent* Components(std::int32_t Index) const;
  // Position in the owner's list, -1 without owner.
  std::int32_t ComponentIndex() const;

  // Moves AComponent from its current owner (if any) to this one / takes it out of this one.
  void InsertComponent(TComponent* AComponent);
  void RemoveComponent(TComponent* AComponent);
  // Frees every owned component, last created first.
  void DestroyComponents();

  const std::string& Name() const { return FName; }
  // Names are identifiers (letter or '_' first, then letters, digits, '_'), or empty, and unique
  // (ignoring case) among the owner's components; anything else raises EComponentError.
  virtual void SetName(const std::string& NewName);
  std::int32_t Tag() const { return FTag; }
  void SetTag(std::int32_t v) { FTag = v; }

  TComponentState ComponentState() const { return FComponentState; }
  // For readers, writers and the design surface: switches a state flag on or off.
  void SetComponentStateFlag(TComponentStateItem Flag, bool On);
  // Marks this component (and, when Recursive, everything it owns) as being designed.
  void SetDesigning(bool Value, bool Recursive = true);
  bool Designing() const { return FComponentState.Contains(csDesigning); }
  bool Loading() const { return FComponentState.Contains(csLoading); }
  bool Destroying() const { return FComponentState.Contains(csDestroying); }

  // The owned component whose name matches (ignoring case), or nullptr. Not recursive.
  TComponent* FindComponent(const std::string& AName) const;

  // Called on the root of a streamed tree once every property in it is assigned, before any
  // Loaded runs: what the root put off until all its properties were in (whatever their order)
  // takes effect here, so that the components' Loaded see it and what they change stands.
  virtual void PropertiesRead() {}
  // Called once a streamed tree is complete; clears csLoading. Overrides call the inherited one.
  virtual void Loaded();

  // AComponent is about to go (opRemove) or joined this owner (opInsert). Overrides clear their
  // references and call the inherited one, which passes opRemove on to the owned components.
  virtual void Notification(TComponent* AComponent, TOperation Operation);
  // Asks to hear Notification(this, opRemove) from AComponent when it goes, whoever owns it;
  // both sides keep the link, so whichever goes first tells the other.
  void FreeNotification(TComponent* AComponent);
  void RemoveFreeNotification(TComponent* AComponent);

 protected:
  // Sets csDestroying on this component and everything it owns; destructors of heirs call it
  // first so that handlers can tell a component on its way out.
  void MarkDestroying();

 private:
  void ValidateRename(const std::string& NewName) const;
  void RemoveNotification(TComponent* AComponent);
  // Drops AComponent's entry from this owner's name index.
  void ForgetName(const TComponent* AComponent);

  TComponent* FOwner = nullptr;
  std::vector<TComponent*> FComponents;
  // The owned components with a name: finding one (and checking that a name is free, for every
  // component a form file creates) takes constant time.
  TComponentNames FNameIndex;
  std::vector<TComponent*> FFreeNotifies;
  std::string FName;
  std::int32_t FTag = 0;
  TComponentState FComponentState;
};

// True for a valid component name: letter or '_' first, then letters, digits or '_'.
bool IsValidIdent(const std::string& Ident);

// Sets csLoading on Root and everything it owns (recursively).
void BeginLoading(TComponent& Root);
// Calls PropertiesRead on Root, then Loaded on Root and on every owned component still loading
// (recursively, in creation order), so each sees its whole tree with every property set.
void EndLoading(TComponent& Root);

}  // namespace lu
