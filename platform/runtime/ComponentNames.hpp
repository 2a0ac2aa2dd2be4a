#pragma once
// An owner's index of its named components, matched without regard to ASCII case.
//
// Each entry is a component and the hash of its name; the name itself is the component's own,
// so an entry allocates nothing. The entries lie in one array (open addressing, linear probing,
// at most half full), and an entry that leaves pulls the ones after it back instead of leaving a
// marker: taking a component out touches that array alone. A node-based map reaches into its
// neighbours' nodes on every erase, and when a form of a thousand controls is freed those are
// mostly out of cache.
//
// A component's name must not change while it is indexed: TComponent::SetName takes it out
// under the old name and puts it back under the new one.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace lu {

class TComponent;

class TComponentNames {
 public:
  // The indexed component whose name matches Name, or nullptr.
  TComponent* Find(std::string_view Name) const;
  // Indexes Item (whose name is not empty) under its name, in place of any component indexed
  // under the same name.
  void Put(TComponent* Item);
  // Takes Item out if it is the component indexed under its name.
  void Remove(const TComponent* Item);
  std::size_t Count() const { return FCount; }

 private:
  struct TSlot {
    std::uint64_t Hash = 0;
    TComponent* Item = nullptr;  // nullptr: empty
  };
  // The slot holding a component named Name, else the empty slot where it would go.
  std::size_t SlotOf(std::string_view Name, std::uint64_t Hash) const;
  void Grow();

  std::vector<TSlot> FSlots;  // empty, or a power of two long
  std::size_t FCount = 0;
};

}  // namespace lu
