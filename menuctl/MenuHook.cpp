// SPDX-License-Identifier: GPL-3.0-or-later
#include "menuctl/MenuHook.h"

#include "menuctl/Velomenu.h"

#include "platform/user/Messages.h"
#include "platform/user/WindowClass.h"

#include <array>
#include <cstring>
#include <string_view>

namespace orvane {
namespace {

constexpr std::size_t kClassNameBuffer = 128;
constexpr std::string_view kPopupMenuClass = "#32768";

}  // namespace

thread_local std::weak_ptr<Velomenu> g_oActiveControl;
thread_local std::shared_ptr<cMenuHook> g_oMenuHook;
thread_local std::shared_ptr<cHookingThunk> g_oHookThunk;

std::shared_ptr<cMenuHook> cMenuHook::Create() {
  std::shared_ptr<cMenuHook> hook(new cMenuHook);
  g_oHookThunk = std::make_shared<cHookingThunk>();
  g_oHookThunk->Hook(user::WH_CALLWNDPROC, hook);
  return hook;
}

void cMenuHook::EnsureForThread() {
  if (!g_oMenuHook) g_oMenuHook = Create();
}

void cMenuHook::Before(bool&, LRESULT&, int&, WPARAM&, LPARAM&) {
  // Nothing to do before the rest of the hook chain: popup windows are looked at after it.
}

void cMenuHook::After(LRESULT&, int nCode, WPARAM, LPARAM lParam) {
  if (!g_oHookThunk || nCode != user::HC_ACTION) return;
  const std::shared_ptr<Velomenu> control = g_oActiveControl.lock();
  if (!control) return;
  const user::CWPSTRUCT cwp = g_oHookThunk->CWPSTRUCT(lParam);
  // A menu window is taken over as it is made, and again when the system sizes it for its items. The
  // message is looked at first: the hook sees every message the thread sends.
  if (cwp.message != user::WM_CREATE && cwp.message != user::MN_SIZEWINDOW) return;
  std::array<char, kClassNameBuffer> name{};
  user::GetClassName(cwp.hwnd, name.data(), int(name.size()));
  if (std::string_view(name.data(), strnlen(name.data(), name.size())) == kPopupMenuClass)
    control->TakeOverPopup(cwp.hwnd);
}

}  // namespace orvane
