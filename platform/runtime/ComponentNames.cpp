#include "platform/runtime/ComponentNames.hpp"

#include "platform/runtime/Classes.hpp"

namespace lu {
namespace {

char Folded(char C) { return (C >= 'A' && C <= 'Z') ? static_cast<char>(C - 'A' + 'a') : C; }

bool SameName(std::string_view A, std::string_view B) {
  if (A.size() != B.size()) return false;
  for (std::size_t i = 0; i < A.size(); ++i)
    if (Folded(A[i]) != Folded(B[i])) return false;
  return true;
}

// FNV-1a over the folded bytes, then mixed so that the low bits that pick a slot depend on all of
// them (names that differ only in a trailing digit would otherwise crowd neighbouring slots).
std::uint64_t NameHash(std::string_view Name) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (char c : Name) {
    h ^= static_cast<unsigned char>(Folded(c));
    h *= 0x100000001b3ull;
  }
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ull;
  h ^= h >> 33;
  return h;
}

}  // namespace

std::size_t TComponentNames::SlotOf(std::string_view Name, std::uint64_t Hash) const {
  const std::size_t mask = FSlots.size() - 1;
  for (std::size_t i = Hash & mask;; i = (i + 1) & mask) {
    const TSlot& s = FSlots[i];
    if (s.Item == nullptr || (s.Hash == Hash && SameName(s.Item->Name(), Name))) return i;
  }
}

TComponent* TComponentNames::Find(std::string_view Name) const {
  if (FCount == 0) return nullptr;
  return FSlots[SlotOf(Name, NameHash(Name))].Item;
}

void TComponentNames::Put(TComponent* Item) {
  if ((FCount + 1) * 2 > FSlots.size()) Grow();
  const std::uint64_t hash = NameHash(Item->Name());
  TSlot& s = FSlots[SlotOf(Item->Name(), hash)];
  if (s.Item == nullptr) ++FCount;
  s = TSlot{hash, Item};
}

void TComponentNames::Remove(const TComponent* Item) {
  if (FCount == 0) return;
  // Item's entry, if it has one, lies on the probe run from its name's home slot: looking for
  // the pointer there needs no name compared.
  const std::size_t mask = FSlots.size() - 1;
  std::size_t hole = NameHash(Item->Name()) & mask;
  while (FSlots[hole].Item != Item) {
    if (FSlots[hole].Item == nullptr) return;
    hole = (hole + 1) & mask;
  }
  // Every entry up to the next empty slot that could not be found past the hole moves into it.
  for (std::size_t j = (hole + 1) & mask; FSlots[j].Item != nullptr; j = (j + 1) & mask) {
    const std::size_t home = FSlots[j].Hash & mask;
    // The entry stays where it is when its home lies after the hole, cyclically up to j.
    const bool stays = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
    if (stays) continue;
    FSlots[hole] = FSlots[j];
    hole = j;
  }
  FSlots[hole] = TSlot{};
  --FCount;
}

void TComponentNames::Grow() {
  std::vector<TSlot> old(FSlots.empty() ? 8 : FSlots.size() * 2);
  old.swap(FSlots);
  const std::size_t mask = FSlots.size() - 1;
  for (const TSlot& s : old) {
    if (s.Item == nullptr) continue;
    std::size_t i = s.Hash & mask;
    while (FSlots[i].Item != nullptr) i = (i + 1) & mask;
    FSlots[i] = s;
  }
}

}  // namespace lu
