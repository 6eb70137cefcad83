// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/user/ProcInstance.h"

#include <array>
#include <utility>
#include <vector>

namespace user {
namespace {

// One pool per procedure signature: N entry points, entry I calls the handler stored in slot I.
template <std::size_t N, class R, class... Args>
class ProcPool {
 public:
  using Handler = R (*)(void*, Args...);
  using Entry = R (*)(Args...);

  // Pops the back of the free list, which starts as index 0, then 1, and so on. It stores the
  // handler and context in that slot and returns the entry point built for that index. A null
  // handler or an empty free list returns null and changes nothing. In a fresh pool, the first
  // call returns kEntries[0] and the second returns kEntries[1].
  static Entry make(Handler handler, void* context) {
    auto& free = freeSlots();
    if (!handler || free.empty()) return nullptr;
    const std::size_t index = free.back();
    free.pop_back();
    slots_[index] = {handler, context};
    ++live_;
    return kEntries[index];
  }

  // Searches all N entry points. A match counts only while its slot still holds a handler, so
  // freeing twice, or passing a procedure from outside the pool, returns false and never puts a
  // duplicate index on the free list. The freed index goes to the back, so the next make reuses it
  // first.
  static bool release(Entry entry) {
    for (std::size_t i = 0; i < N; ++i) {
      if (kEntries[i] == entry && slots_[i].handler) {
        slots_[i] = {};
        freeSlots().push_back(i);
        --live_;
        return true;
      }
    }
    return false;
  }

  // make and release each adjust this by one, so it equals the number of slots whose handler is
  // set.
  static std::size_t live() { return live_; }

 private:
  // A null handler marks the slot as free; entry, make and release all depend on that.
  struct Slot {
    Handler handler = nullptr;
    void* context = nullptr;
  };

  template <std::size_t I>
  static R entry(Args... args) {
    // Reads handler and context together from the slot for index I. A freed slot gives R{}, which
    // is 0 for LRESULT.
    const Slot slot = slots_[I];
    return slot.handler ? slot.handler(slot.context, args...) : R{};
  }

  // Expands indexes 0 to N-1 into one instantiation of entry per index, so each entry point is a
  // distinct function whose address identifies its slot.
  template <std::size_t... I>
  static constexpr std::array<Entry, N> entries(std::index_sequence<I...>) {
    return {&entry<I>...};
  }

  // Handed out lowest index first, so a test sees the same instances in every run.
  static std::vector<std::size_t>& freeSlots() {
    // Built once on first use. Indexes are pushed from N-1 down to 0, so the back of the vector,
    // which make pops, is index 0.
    static std::vector<std::size_t> free = [] {
      std::vector<std::size_t> v;
      v.reserve(N);
      for (std::size_t i = N; i-- > 0;) v.push_back(i);
      return v;
    }();
    return free;
  }

  // release compares caller pointers against this table to find the slot.
  static constexpr std::array<Entry, N> kEntries = entries(std::make_index_sequence<N>());
  static inline std::array<Slot, N> slots_{};
  static inline std::size_t live_ = 0;
};

using WndProcPool = ProcPool<kWndProcInstanceCount, LRESULT, HWND, UINT, WPARAM, LPARAM>;
using HookProcPool = ProcPool<kHookProcInstanceCount, LRESULT, int, WPARAM, LPARAM>;

}  // namespace

WNDPROC MakeWndProcInstance(WndProcHandler handler, void* context) {
  return WndProcPool::make(handler, context);
}
bool FreeWndProcInstance(WNDPROC instance) { return WndProcPool::release(instance); }
std::size_t LiveWndProcInstances() { return WndProcPool::live(); }

HOOKPROC MakeHookProcInstance(HookProcHandler handler, void* context) {
  return HookProcPool::make(handler, context);
}
bool FreeHookProcInstance(HOOKPROC instance) { return HookProcPool::release(instance); }
std::size_t LiveHookProcInstances() { return HookProcPool::live(); }

}  // namespace user
