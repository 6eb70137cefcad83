// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/user/Hooks.h"

#include "platform/user/Process.h"
#include "platform/user/internal/UserState.h"

#include <algorithm>
#include <vector>

namespace user {
namespace {

using internal::Hook;
using internal::HookChain;

bool supportedType(int type) {
  return type == WH_CALLWNDPROC || type == WH_CALLWNDPROCRET || type == WH_GETMESSAGE;
}

// A removed hook stays in the list while any hook of the chain runs (busy > 0), because a running
// callFrom holds an iterator to it; only the outermost call erases it, once busy drops back to 0.
void eraseRemoved(HookChain& chain) {
  if (chain.busy == 0) chain.hooks.remove_if([](const Hook& h) { return h.removed; });
}

// The first hook at or after `it` that is still installed.
std::list<Hook>::iterator firstLive(HookChain& chain, std::list<Hook>::iterator it) {
  // Skips hooks that are unhooked but not yet erased.
  return std::find_if(it, chain.hooks.end(), [](const Hook& h) { return !h.removed; });
}

// The hooks running right now, innermost last: CallNextHookEx continues after the innermost one
// whatever handle it is given, as the platform does.
struct RunningHook {
  HookChain* chain;
  std::list<Hook>::iterator position;
};

std::vector<RunningHook>& runningHooks() {
  // Used as a stack: each callFrom pushes before calling its hook and pops after, so back() is
  // always the innermost running hook.
  static std::vector<RunningHook> running = [] {
    std::vector<RunningHook> v;
    v.reserve(32);
    return v;
  }();
  return running;
}

LRESULT callFrom(HookChain& chain, std::list<Hook>::iterator it, int code, WPARAM wParam,
                 LPARAM lParam) {
  it = firstLive(chain, it);
  // With no live hook left, the chain's answer is 0.
  if (it == chain.hooks.end()) return 0;
  const HOOKPROC proc = it->proc;
  // While busy is raised, an UnhookWindowsHookEx from inside proc only marks the hook removed, so
  // `it` stays valid.
  ++chain.busy;
  runningHooks().push_back({&chain, it});
  const LRESULT result = proc(code, wParam, lParam);
  runningHooks().pop_back();
  --chain.busy;
  eraseRemoved(chain);
  return result;
}

// The chain and position of a hook, removed or not.
std::pair<HookChain*, std::list<Hook>::iterator> locate(HHOOK hhk) {
  // Searches every chain, so a handle of any type is found; marked-removed hooks match too, until
  // they are erased.
  for (auto& [type, chain] : internal::state().hookChains) {
    auto it = std::find_if(chain.hooks.begin(), chain.hooks.end(),
                           [hhk](const Hook& h) { return h.handle == hhk; });
    if (it != chain.hooks.end()) return {&chain, it};
  }
  return {nullptr, {}};
}

}  // namespace

HHOOK SetWindowsHookEx(int idHook, HOOKPROC lpfn, HINSTANCE, DWORD dwThreadId) {
  if (!supportedType(idHook) || !lpfn) return 0;
  // Only hooks on the calling thread are accepted; another thread's id is refused with 0.
  if (dwThreadId != 0 && dwThreadId != GetCurrentThreadId()) return 0;
  auto& s = internal::state();
  Hook hook;
  hook.handle = s.newHandle();
  hook.type = idHook;
  hook.proc = lpfn;
  // push_front makes the newest hook the chain's head, so it runs first.
  s.hookChains[idHook].hooks.push_front(hook);
  return hook.handle;
}

LRESULT CallNextHookEx(HHOOK hhk, int nCode, WPARAM wParam, LPARAM lParam) {
  // Inside a hook, hhk is ignored: the chain continues after the innermost running hook, even when
  // hhk names another one.
  if (!runningHooks().empty()) {
    const RunningHook current = runningHooks().back();
    return callFrom(*current.chain, std::next(current.position), nCode, wParam, lParam);
  }
  auto [chain, it] = locate(hhk);
  if (!chain) return 0;
  return callFrom(*chain, std::next(it), nCode, wParam, lParam);
}

BOOL UnhookWindowsHookEx(HHOOK hhk) {
  auto [chain, it] = locate(hhk);
  // Unhooking the same handle twice answers FALSE while it awaits erasure; once erased, locate no
  // longer finds it.
  if (!chain || it->removed) return FALSE;
  it->removed = true;
  eraseRemoved(*chain);
  return TRUE;
}

namespace internal {

LRESULT callHookChain(int type, int code, WPARAM wParam, LPARAM lParam) {
  auto found = state().hookChains.find(type);
  if (found == state().hookChains.end()) return 0;
  HookChain& chain = found->second;
  return callFrom(chain, chain.hooks.begin(), code, wParam, lParam);
}

bool hasHooks(int type) {
  auto found = state().hookChains.find(type);
  if (found == state().hookChains.end()) return false;
  const auto& hooks = found->second.hooks;
  // Hooks marked removed but still listed do not count.
  return std::any_of(hooks.begin(), hooks.end(), [](const Hook& h) { return !h.removed; });
}

}  // namespace internal
}  // namespace user
