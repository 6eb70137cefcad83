// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Popup menus opened through the real menu loop on the headless screen, with a control attached to
// the host window: a menu bar with a two-level File menu, an Edit menu and a right-justified Help
// menu, and steps that run while a menu is open.
#include "AttachFixture.h"

#include "platform/display/user/headless/HeadlessScreen.h"
#include "platform/user/Input.h"
#include "platform/user/MenuTracking.h"

#include <functional>
#include <optional>
#include <vector>

namespace velomenu_test {

class PopupLoopTest : public AttachTest {
 protected:
  static constexpr int kScreenWidth = 640;
  static constexpr int kScreenHeight = 480;

  void SetUp() override;
  void TearDown() override;

  // File (Open, Recent ▸ two files, a separator, Exit), Edit (Copy, Paste) and Help (About), the
  // last one right-justified.
  struct DemoMenus {
    HMENU bar = 0, file = 0, recent = 0, edit = 0, help = 0;
  };
  static DemoMenus demoMenus();

  // Clicks bar item `index` of `host`; `first` (if any) runs once the popup is open, `whileOpen` at
  // the next wait with the popups then open (innermost last), and the menu is closed afterwards.
  void withBarPopup(HWND host, HMENU bar, int index, const std::function<void(const std::vector<HWND>&)>& whileOpen,
                    const std::function<void()>& first = {});
  // Opens a context menu of `host` at a screen point, likewise.
  void withContextMenu(HWND host, HMENU menu, POINT at, const std::function<void(const std::vector<HWND>&)>& whileOpen);
  // Chooses item `index` of the innermost open popup by keyboard, opening its submenu.
  void openSubmenu(HMENU menu, int index);
  static std::vector<HWND> openPopups();
  static RECT windowRect(HWND hwnd);
  static RECT clientOnScreen(HWND hwnd);
  static POINT centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

  std::optional<user::headless::HeadlessScreen> screen;
};

}  // namespace velomenu_test
