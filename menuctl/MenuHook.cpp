#include "menuctl/MenuHook.h"

#include "menuctl/Velomenu.h"

namespace orvane {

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
  // Nothing to do before the rest of the chain: popup windows are looked at once their own
  // procedure has run.
}

void cMenuHook::After(LRESULT&, int, WPARAM, LPARAM) {
  // Handing popup-menu windows ("#32768", on WM_CREATE and MN_SIZEWINDOW) to the active control
  // arrives together with taking them over; until then every popup keeps the system's frame.
}

}  // namespace orvane
