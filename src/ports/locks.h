#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace tindrel {

// The three locks, in the order every part of the program visits and
// reports them.
enum class Lock : size_t { Caps, Num, Scroll };
inline constexpr size_t kLockCount = 3;

// One fact of each lock (a backend's key code, flag, name, ...), looked up
// by the lock.
template <typename Fact>
struct LockTable {
  std::array<Fact, kLockCount> facts;

  constexpr const Fact& operator[](Lock lock) const { return facts[static_cast<size_t>(lock)]; }
};

// The facts in the order of Lock; a table that misses a lock does not
// compile.
template <typename Fact, size_t Count>
constexpr LockTable<Fact> MakeLockTable(const Fact (&facts)[Count]) {
  static_assert(Count == kLockCount, "one fact for each lock, in the order of Lock");
  LockTable<Fact> table{};
  for (size_t i = 0; i < Count; ++i) table.facts[i] = facts[i];
  return table;
}

// What is known of a lock wherever it is driven.
struct KeyboardLock {
  Lock lock;
  std::string_view name;  // as users know it, which is also its XKB indicator's name
};

inline constexpr std::array<KeyboardLock, kLockCount> kKeyboardLocks{{
    {Lock::Caps, "Caps Lock"},
    {Lock::Num, "Num Lock"},
    {Lock::Scroll, "Scroll Lock"},
}};

// A row left out of a table of kLockCount rows is filled with an empty one,
// which names Caps Lock: every row names the lock of its place.
template <typename Row>
constexpr bool EachRowNamesItsLock(const std::array<Row, kLockCount>& rows) {
  for (size_t i = 0; i < kLockCount; ++i) {
    if (static_cast<size_t>(rows[i].lock) != i) return false;
  }
  return true;
}
static_assert(EachRowNamesItsLock(kKeyboardLocks));

inline constexpr const KeyboardLock& KeyboardLockOf(Lock lock) {
  return kKeyboardLocks[static_cast<size_t>(lock)];
}

}  // namespace tindrel
