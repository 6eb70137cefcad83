// Attaching the control to its host window. What is here is what the control needs before it takes
// part in the host's menu loop: which window and menu bar it serves, its measurements, and being the
// thread's active control. Subclassing the host (and an MDI client) and converting menu items to
// owner-drawn items are added to Init, pvInitMenu and Before with the menu handling itself.
#include "menuctl/MenuHook.h"
#include "menuctl/Velomenu.h"

#include "platform/user/Menu.h"

namespace orvane {

Status Velomenu::Init(HWND hwnd) {
  m_hWnd = hwnd;
  m_hMenu = hwnd ? user::GetMenu(hwnd) : 0;
  m_oSubclass = std::make_shared<cSubclassingThunk>();
  m_oSubclassMDI = std::make_shared<cSubclassingThunk>();
  return RefreshMetrics();  // ends by converting m_hMenu as the menu bar
}

void Velomenu::pvInitMenu(HMENU hMenu, bool bTopLevel) {
  (void)hMenu;
  (void)bTopLevel;
  // Converting the items of hMenu joins here; with no menu (hMenu 0) there is nothing to convert.
  g_oActiveControl = weak_from_this();
}

void Velomenu::Before(bool&, LRESULT&, HWND&, UINT&, WPARAM&, LPARAM&) {
  // No message is registered with the subclassing objects yet, so none arrives here.
}

void Velomenu::After(LRESULT&, HWND, UINT, WPARAM, LPARAM) {
  // The control acts on messages before the window's own procedure only.
}

}  // namespace orvane
