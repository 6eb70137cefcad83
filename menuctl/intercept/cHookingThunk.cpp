// SPDX-License-Identifier: GPL-3.0-or-later
#include "menuctl/intercept/cHookingThunk.h"

#include "platform/user/ProcInstance.h"
#include "platform/user/Process.h"

#include <cstring>

namespace orvane {

// What the hook procedure reads at every event. It is shared with the procedure for the length of an
// event, so an object released from inside its own sink finishes the event safely.
struct cHookingThunk::State {
  // The per-object hook procedure made by MakeHookProcInstance with this State as its context; it
  // is what SetWindowsHookEx installs, and ~State frees it.
  user::HOOKPROC entry = nullptr;
  // 0 while not hooked; Hook refuses and Unhook declines on it. The design-mode exit in event does
  // not clear it, so a later Unhook still runs and releases retired.
  HHOOK hook = 0;
  std::shared_ptr<IHookingSink> sink;
  // A sink taken out of service by the design environment; released with the hook.
  std::shared_ptr<IHookingSink> retired;
  // All three are resolved again by each Hook. When one is null, callNext answers 0, paused is
  // false, or the design-mode self-removal is skipped.
  CallNextHookExFn callNextHookEx = nullptr;
  UnhookWindowsHookExFn unhookWindowsHookEx = nullptr;
  EbModeProc ebMode = nullptr;
  // Set by the constructor. procedure locks it, so the State outlives an owner destroyed from
  // inside a sink until the event returns.
  std::weak_ptr<State> self;

  // Runs when the last shared owner goes, which can be the end of an event rather than the thunk's
  // own destruction.
  ~State() {
    if (entry) user::FreeHookProcInstance(entry);
  }

  // The context is the raw State pointer. If the State has already expired, the event answers 0
  // and the rest of the chain is not called.
  static LRESULT procedure(void* context, int nCode, WPARAM wParam, LPARAM lParam) {
    const std::shared_ptr<State> keep = static_cast<State*>(context)->self.lock();
    return keep ? keep->event(nCode, wParam, lParam) : 0;
  }

  LRESULT callNext(int nCode, WPARAM wParam, LPARAM lParam) const {
    return callNextHookEx ? callNextHookEx(hook, nCode, wParam, lParam) : 0;
  }

  bool paused() const { return ebMode && ebMode() == kEbModeBreak; }

  // In break mode the event goes straight down the chain. In design mode the hook removes itself,
  // the sink moves to retired and hears nothing, and the event still goes down the chain.
  // Otherwise Before may claim the event, and then neither the chain nor After runs.
  LRESULT event(int nCode, WPARAM wParam, LPARAM lParam) {
    if (ebMode) {
      const int mode = ebMode();
      if (mode == kEbModeBreak) return callNext(nCode, wParam, lParam);
      if (mode == kEbModeDesign) {
        // Back in design mode: the hook takes itself out and the sink hears nothing more.
        if (unhookWindowsHookEx) unhookWindowsHookEx(hook);
        if (sink) retired = std::move(sink);
      }
    }
    // The local copy keeps the sink alive for its own call, even if that call resets s.sink
    // through Unhook.
    if (const std::shared_ptr<IHookingSink> before = sink) {
      bool handled = false;
      LRESULT result = 0;
      before->Before(handled, result, nCode, wParam, lParam);
      if (handled) return result;
    }
    LRESULT result = callNext(nCode, wParam, lParam);
    // The mode is read again because it can change while the rest of the chain runs.
    if (paused()) return result;
    if (const std::shared_ptr<IHookingSink> after = sink) after->After(result, nCode, wParam, lParam);
    return result;
  }
};

namespace {

// Copies sizeof(T) bytes from the address, so the address must point at a whole T; 0 gives a
// value-initialized record.
template <class T>
T readAt(LPARAM address) {
  T record{};
  if (address) std::memcpy(&record, reinterpret_cast<const void*>(address), sizeof record);
  return record;
}

}  // namespace

// self must be set before entry exists, so that no event can find it empty.
cHookingThunk::cHookingThunk() : state_(std::make_shared<State>()) {
  state_->self = state_;
  state_->entry = user::MakeHookProcInstance(&State::procedure, state_.get());
}

cHookingThunk::~cHookingThunk() { Unhook(); }

std::uintptr_t cHookingThunk::ThunkAddress() const { return reinterpret_cast<std::uintptr_t>(state_->entry); }

user::CWPSTRUCT cHookingThunk::CWPSTRUCT(LPARAM lParam) const { return readAt<user::CWPSTRUCT>(lParam); }
user::CWPRETSTRUCT cHookingThunk::CWPRETSTRUCT(LPARAM lParam) const { return readAt<user::CWPRETSTRUCT>(lParam); }
user::CBT_CREATEWND cHookingThunk::CBT_CREATEWND(LPARAM lParam) const { return readAt<user::CBT_CREATEWND>(lParam); }
user::CREATESTRUCT cHookingThunk::CREATESTRUCT(LPARAM lParam) const { return readAt<user::CREATESTRUCT>(lParam); }
user::MSG cHookingThunk::MSG(LPARAM lParam) const { return readAt<user::MSG>(lParam); }
user::EVENTMSG cHookingThunk::EVENTMSG(LPARAM lParam) const { return readAt<user::EVENTMSG>(lParam); }
user::KBDLLHOOKSTRUCT cHookingThunk::KBDLLHOOKSTRUCT(LPARAM lParam) const {
  return readAt<user::KBDLLHOOKSTRUCT>(lParam);
}
user::MOUSEHOOKSTRUCT cHookingThunk::MOUSEHOOKSTRUCT(LPARAM lParam) const {
  return readAt<user::MOUSEHOOKSTRUCT>(lParam);
}
user::MSLLHOOKSTRUCT cHookingThunk::MSLLHOOKSTRUCT(LPARAM lParam) const {
  return readAt<user::MSLLHOOKSTRUCT>(lParam);
}
win::RECT cHookingThunk::RECT(LPARAM lParam) const { return readAt<win::RECT>(lParam); }

std::string cHookingThunk::STR(LPARAM lpsz) const {
  return lpsz ? std::string(reinterpret_cast<const char*>(lpsz)) : std::string();
}

bool cHookingThunk::Hook(int HookType, const std::shared_ptr<IHookingSink>& Sink) {
  State& s = *state_;
  if (s.hook) return false;
  hookType_ = HookType;
  s.sink = Sink;
  s.retired.reset();
  s.callNextHookEx = resolveExportAs<CallNextHookExFn>("user32", "CallNextHookEx");
  s.unhookWindowsHookEx = resolveExportAs<UnhookWindowsHookExFn>("user32", "UnhookWindowsHookEx");
  s.ebMode = resolveEbMode();
  if (!s.entry) return false;
  // Module 0 and the calling thread's id: only this thread's events reach the procedure.
  s.hook = user::SetWindowsHookEx(HookType, s.entry, 0, user::GetCurrentThreadId());
  return s.hook != 0;
}

// Uses the directly linked UnhookWindowsHookEx, not the resolved export. A sink released here
// while it runs lives on through event's local copy.
bool cHookingThunk::Unhook() {
  State& s = *state_;
  if (!s.hook) return false;
  user::UnhookWindowsHookEx(s.hook);
  s.sink.reset();
  s.retired.reset();
  s.hook = 0;
  return true;
}

}  // namespace orvane
