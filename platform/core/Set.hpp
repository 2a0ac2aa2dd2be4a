/*
 * Keeps one bit per literal in a 64-bit mask, so union (+), difference (-) and intersection (*)
 * are single bitwise operations. Include, Exclude, += and -= change the set in place and return it
 * for chaining, while the other operators build a new set.
 */
#pragma once
// TSet<E>: a set of the literals of a small unscoped enumeration, kept as a bit mask.
#include <cstdint>
#include <initializer_list>
#include <type_traits>

namespace lu {

template <typename E>
class TSet {
  static_assert(std::is_enum_v<E>, "TSet holds enumeration literals");

 public:
  using Mask = std::uint64_t;

  constexpr TSet() = default;
  constexpr TSet(std::initializer_list<E> items) {
    for (E e : items) Include(e);
  }
  // Takes the mask unchecked: bits that match no literal stay and count in Empty and ==.
  static constexpr TSet FromMask(Mask m) {
    TSet s;
    s.FMask = m;
    return s;
  }

  constexpr bool Contains(E e) const { return (FMask & Bit(e)) != 0; }
  constexpr TSet& Include(E e) {
    FMask |= Bit(e);
    return *this;
  }
  constexpr TSet& Exclude(E e) {
    FMask &= ~Bit(e);
    return *this;
  }
  constexpr bool Empty() const { return FMask == 0; }
  constexpr Mask ToMask() const { return FMask; }

  constexpr TSet operator+(TSet o) const { return FromMask(FMask | o.FMask); }
  constexpr TSet operator-(TSet o) const { return FromMask(FMask & ~o.FMask); }
  constexpr TSet operator*(TSet o) const { return FromMask(FMask & o.FMask); }
  constexpr TSet operator+(E e) const { return FromMask(FMask | Bit(e)); }
  constexpr TSet operator-(E e) const { return FromMask(FMask & ~Bit(e)); }
  constexpr TSet& operator+=(TSet o) {
    FMask |= o.FMask;
    return *this;
  }
  constexpr TSet& operator-=(TSet o) {
    FMask &= ~o.FMask;
    return *this;
  }
  constexpr TSet& operator+=(E e) { return Include(e); }
  constexpr TSet& operator-=(E e) { return Exclude(e); }
  friend constexpr bool operator==(TSet a, TSet b) { return a.FMask == b.FMask; }

 private:
  // The literal's value is its bit number, so it must lie in 0 to 63; value 3 gives mask 8. The 1
  // is a Mask before the shift, since a plain int has no room for the high bits.
  static constexpr Mask Bit(E e) { return Mask{1} << static_cast<unsigned>(e); }
  Mask FMask = 0;
};

}  // namespace lu
