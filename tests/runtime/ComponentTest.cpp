/*
 * Exercises component ownership, removal notices, names, and the loading and designing states.
 * Most tests build small trees of Probe objects that share one log, then compare the log with the
 * expected order of events; the others use plain TComponent objects and look at lookups,
 * exceptions and flags. The log belongs to the test and is declared before the owners, so it
 * outlives the probes that still write to it while the test's scope unwinds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/Classes.hpp"

namespace lu {
namespace {

// Records its own destruction and the removals it hears about.
class Probe : public TComponent {
 public:
  Probe(TComponent* Owner, std::string Id, std::vector<std::string>* Log) : TComponent(Owner), FId(std::move(Id)), FLog(Log) {}
  // Runs before the TComponent destructor, which is what frees the owned components, so an owner's
  // entry comes before those of its children.
  ~Probe() override { FLog->push_back("free " + FId); }
  void Notification(TComponent* C, TOperation Op) override {
    // Only the pointer is cleared; the base class still gets the notice afterwards, whether or not
    // it concerned the watched component.
    if (Op == opRemove && C == Watched) Watched = nullptr;
    TComponent::Notification(C, Op);
  }
  void Loaded() override {
    // Loading() is read before the inherited Loaded runs, so the entry shows the state in which
    // the call arrived.
    FLog->push_back("loaded " + FId + (Loading() ? " while loading" : ""));
    TComponent::Loaded();
  }
  TComponent* Watched = nullptr;

 private:
  std::string FId;
  std::vector<std::string>* FLog;
};

// The last child created goes first: with a, b and c added in that order, the log reads owner, c,
// b, a.
TEST(Component, OwnerFreesOwnedLastCreatedFirst) {
  std::vector<std::string> log;
  auto* owner = new Probe(nullptr, "owner", &log);
  new Probe(owner, "a", &log);
  new Probe(owner, "b", &log);
  new Probe(owner, "c", &log);
  delete owner;
  EXPECT_EQ(log, (std::vector<std::string>{"free owner", "free c", "free b", "free a"}));
}

TEST(Component, ComponentFreedFirstLeavesItsOwner) {
  std::vector<std::string> log;
  Probe owner(nullptr, "owner", &log);
  auto* a = new Probe(&owner, "a", &log);
  auto* b = new Probe(&owner, "b", &log);
  b->SetName("B");
  // Removing index 0 closes the gap, so b moves from index 1 to 0, index 1 becomes out of range,
  // and the lookup by name must still reach b.
  delete a;
  ASSERT_EQ(owner.ComponentCount(), 1);
  EXPECT_EQ(owner.Components(0), b);
  EXPECT_EQ(b->ComponentIndex(), 0);
  EXPECT_EQ(owner.FindComponent("b"), b);  // names match without regard to case
  EXPECT_THROW(owner.Components(1), EListError);
}

// No FreeNotification call is needed here, because components with the same owner hear of each
// other's removal through it.
TEST(Component, SiblingReferenceIsClearedWhenTheOtherGoes) {
  std::vector<std::string> log;
  Probe owner(nullptr, "owner", &log);
  auto* watcher = new Probe(&owner, "watcher", &log);
  auto* target = new Probe(&owner, "target", &log);
  watcher->Watched = target;
  delete target;
  EXPECT_EQ(watcher->Watched, nullptr);
}

TEST(Component, FreeNotificationReachesAcrossOwners) {
  std::vector<std::string> log;
  Probe ownerA(nullptr, "A", &log);
  Probe ownerB(nullptr, "B", &log);
  auto* watcher = new Probe(&ownerA, "watcher", &log);
  auto* target = new Probe(&ownerB, "target", &log);
  watcher->Watched = target;
  // The two have different owners, so without this link the watcher would not be told and would
  // keep a dangling pointer.
  target->FreeNotification(watcher);
  delete target;
  EXPECT_EQ(watcher->Watched, nullptr);
  // The link went with the target: freeing the watcher later touches nothing freed.
  delete watcher;
}

// An owner freeing everything it owns tells only the components that asked (free-notification
// links), whichever owner they have, and never one that already went.
TEST(Component, FreeingAnOwnerTellsThoseWhoAskedAndNoneThatWent) {
  std::vector<std::string> log;
  Probe ownerA(nullptr, "A", &log);
  auto* ownerB = new Probe(nullptr, "B", &log);
  auto* target = new Probe(ownerB, "target", &log);
  // Created after the target, so it is freed first, and its link must be gone by the time the
  // target sends its notices. Its Watched field cannot be checked afterwards, since the object no
  // longer exists.
  auto* later = new Probe(ownerB, "later", &log);  // freed before the target
  auto* outside = new Probe(&ownerA, "outside", &log);
  later->Watched = target;
  outside->Watched = target;
  target->FreeNotification(later);
  target->FreeNotification(outside);
  delete ownerB;
  EXPECT_EQ(outside->Watched, nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"free B", "free later", "free target"}));
}

// Names are found without regard to case, follow renames, and are free again once their
// component leaves.
TEST(Component, FindComponentFollowsRenamesAndDepartures) {
  TComponent owner(nullptr), other(nullptr);
  auto* a = new TComponent(&owner);
  a->SetName("Alpha");
  EXPECT_EQ(owner.FindComponent("ALPHA"), a);
  a->SetName("Beta");
  EXPECT_EQ(owner.FindComponent("alpha"), nullptr);
  EXPECT_EQ(owner.FindComponent("beta"), a);
  other.InsertComponent(a);
  EXPECT_EQ(owner.FindComponent("Beta"), nullptr);
  EXPECT_EQ(other.FindComponent("Beta"), a);
  auto* b = new TComponent(&owner);
  b->SetName("Beta");  // free in the first owner now
  // The name is checked against the new owner, where a still holds it. The refused component stays
  // usable: the same call succeeds below once a has been deleted.
  EXPECT_THROW(other.InsertComponent(b), EComponentError);
  delete a;
  EXPECT_EQ(other.FindComponent("Beta"), nullptr);
  other.InsertComponent(b);
  EXPECT_EQ(other.FindComponent("BETA"), b);
  b->SetName("");
  EXPECT_EQ(other.FindComponent("Beta"), nullptr);
}

TEST(Component, NamesAreIdentifiersUniqueWithinTheOwner) {
  TComponent owner(nullptr);
  auto* a = new TComponent(&owner);
  auto* b = new TComponent(&owner);
  a->SetName("Button1");
  EXPECT_THROW(b->SetName("BUTTON1"), EComponentError);
  EXPECT_THROW(b->SetName("1Button"), EComponentError);
  EXPECT_THROW(b->SetName("a b"), EComponentError);
  b->SetName("_Button2");
  EXPECT_EQ(b->Name(), "_Button2");
  b->SetName("");
  // An unnamed component is not found by the empty name, even though b has just been given it.
  EXPECT_EQ(owner.FindComponent(""), nullptr);
}

TEST(Component, EndLoadingCallsLoadedOnEveryLoadingComponentRootFirst) {
  std::vector<std::string> log;
  Probe root(nullptr, "root", &log);
  new Probe(&root, "a", &log);
  new Probe(&root, "b", &log);
  BeginLoading(root);
  EXPECT_TRUE(root.Components(1)->Loading());
  EndLoading(root);
  // Each Loaded call still sees the loading state, including the children's calls, which come
  // after the root's. The flags are down only once EndLoading has returned.
  EXPECT_EQ(log, (std::vector<std::string>{"loaded root while loading", "loaded a while loading",
                                            "loaded b while loading"}));
  EXPECT_FALSE(root.Loading());
  EXPECT_FALSE(root.Components(0)->Loading());
}

TEST(Component, SetDesigningReachesOwnedComponentsOnlyWhenRecursive) {
  TComponent root(nullptr);
  auto* child = new TComponent(&root);
  // With false as the second argument the change stops at the root; leaving the argument out
  // reaches the owned components too.
  root.SetDesigning(true, false);
  EXPECT_TRUE(root.Designing());
  EXPECT_FALSE(child->Designing());
  root.SetDesigning(true);
  EXPECT_TRUE(child->Designing());
}

}  // namespace
}  // namespace lu
