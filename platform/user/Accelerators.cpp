// SPDX-License-Identifier: GPL-3.0-or-later
// Accelerator tables and their translation into menu commands.
#include "platform/user/Accelerators.h"

#include "platform/user/Input.h"
#include "platform/user/Menu.h"
#include "platform/user/MenuTracking.h"
#include "platform/user/Message.h"
#include "platform/user/Window.h"
#include "platform/user/internal/MenuData.h"
#include "platform/user/internal/UserState.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace user {
namespace {

// Every table, keyed by its handle; handles come from the shared handle counter, and the
// function-local static is built on first use.
std::unordered_map<HACCEL, std::vector<ACCEL>>& tables() {
  static std::unordered_map<HACCEL, std::vector<ACCEL>> t;
  return t;
}

// The high bit of the key state is set while the key is down.
bool held(UINT vk) { return GetKeyState(int(vk)) & 0x8000; }

// Each modifier flag must equal the key's state, so an entry without FSHIFT does not match while
// Shift is held; Alt also counts as down when bit 29 of lParam says so.
bool modifiersMatch(const ACCEL& a, bool altFromMessage) {
  const bool alt = held(VK_MENU) || altFromMessage;
  return bool(a.fVirt & FSHIFT) == held(VK_SHIFT) && bool(a.fVirt & FCONTROL) == held(VK_CONTROL) &&
         bool(a.fVirt & FALT) == alt;
}

// The first matching entry in table order wins; key-up messages never match. Example:
// {FVIRTKEY|FCONTROL, 'S', 100} matches WM_KEYDOWN with wParam 'S' while only Ctrl is held.
const ACCEL* findEntry(const std::vector<ACCEL>& table, const MSG& msg) {
  const bool keyDown = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
  const bool character = msg.message == WM_CHAR || msg.message == WM_SYSCHAR;
  const bool altFromMessage = msg.lParam & (LPARAM(1) << 29);
  for (const ACCEL& a : table) {
    if ((a.fVirt & FVIRTKEY) && keyDown && a.key == msg.wParam && modifiersMatch(a, altFromMessage)) return &a;
    // Character entries match the character itself; Alt must be asked for to count.
    if (!(a.fVirt & FVIRTKEY) && character && a.key == msg.wParam && bool(a.fVirt & FALT) == altFromMessage) return &a;
  }
  return nullptr;
}

// The menu of the bar that holds a command (searched depth first) and the bar item it lies under.
struct Holder {
  HMENU popup = 0;
  int barIndex = -1;
};

// Only bar items with a submenu are searched, so a command placed directly on the bar yields the
// empty Holder (popup 0, barIndex -1).
Holder holderOf(HMENU bar, UINT command) {
  const int count = GetMenuItemCount(bar);
  for (int i = 0; i < count; ++i) {
    const HMENU sub = GetSubMenu(bar, i);
    if (!sub) continue;
    const internal::ItemRef ref = internal::findItem(sub, command, false);
    if (ref) return Holder{ref.menu->handle, i};
  }
  return Holder{};
}

}  // namespace

// The entries are copied, so the caller's array may be freed afterwards.
HACCEL CreateAcceleratorTable(const ACCEL* paccel, int cAccel) {
  if (!paccel || cAccel <= 0) return 0;
  const HACCEL handle = internal::state().newHandle();
  tables().emplace(handle, std::vector<ACCEL>(paccel, paccel + cAccel));
  return handle;
}

// TRUE only when the handle named an existing table.
BOOL DestroyAcceleratorTable(HACCEL hAccel) { return tables().erase(hAccel) ? TRUE : FALSE; }

// An unknown handle answers 0; a negative count copies nothing. A table of 5 entries with
// cAccelEntries 3 copies the first 3 and answers 3.
int CopyAcceleratorTable(HACCEL hAccelSrc, ACCEL* lpAccelDst, int cAccelEntries) {
  auto it = tables().find(hAccelSrc);
  if (it == tables().end()) return 0;
  const auto& table = it->second;
  if (!lpAccelDst) return int(table.size());
  const int n = std::min<int>(cAccelEntries, int(table.size()));
  std::copy_n(table.begin(), std::max(n, 0), lpAccelDst);
  return std::max(n, 0);
}

// Answers 0 for every message it leaves alone, including all of them while a menu loop runs.
int TranslateAccelerator(HWND hWnd, HACCEL hAccTable, const MSG* lpMsg) {
  auto it = tables().find(hAccTable);
  if (!lpMsg || !IsWindow(hWnd) || it == tables().end() || IsMenuLoopActive()) return 0;
  const ACCEL* entry = findEntry(it->second, *lpMsg);
  if (!entry) return 0;
  const UINT command = entry->cmd;
  // Without a menu bar there is no item state to ask, and the command goes straight out.
  const HMENU bar = GetMenu(hWnd);
  if (bar) {
    // As if the menu that holds the command were opened: its owner may update the item's state.
    SendMessage(hWnd, WM_INITMENU, WPARAM(bar), 0);
    const Holder holder = holderOf(bar, command);
    // The popup message names the bar's own submenu at barIndex, even when the command lies in a
    // deeper popup, with the bar index in the low word.
    if (holder.popup) SendMessage(hWnd, WM_INITMENUPOPUP, WPARAM(GetSubMenu(bar, holder.barIndex)), MAKELONG(WORD(holder.barIndex), 0));
    // The state is read after the init messages so the owner's updates count; UINT(-1), a command
    // not on the bar, still sends the command, while a disabled item swallows the key.
    const UINT state = GetMenuState(bar, command, MF_BYCOMMAND);
    if (state != UINT(-1) && (state & (MF_GRAYED | MF_DISABLED))) return 1;
  }
  SendMessage(hWnd, WM_COMMAND, MAKELONG(WORD(command), 1), 0);
  return 1;
}

}  // namespace user
