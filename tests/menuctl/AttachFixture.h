// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Host windows for the attachment tests: a plain top-level window whose own procedure logs what
// reaches it (so a test sees what the control left unhandled), an MDI client stand-in whose
// procedure names a chosen window as the active child, and reading menu items back.
#include "VelomenuFixture.h"

#include "platform/user/Menu.h"
#include "platform/user/Message.h"
#include "platform/user/Messages.h"
#include "platform/user/Window.h"
#include "platform/user/WindowClass.h"
#include "platform/user/WindowPos.h"

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace velomenu_test {

struct ItemState {
  std::string text;
  UINT type = 0;
  user::ULONG_PTR data = 0;
  friend bool operator==(const ItemState&, const ItemState&) = default;
  friend void PrintTo(const ItemState& s, std::ostream* os) {
    *os << "{\"" << s.text << "\", 0x" << std::hex << s.type << std::dec << ", " << s.data << "}";
  }
};

inline ItemState itemState(HMENU menu, int position) {
  char buffer[256] = {};
  user::MENUITEMINFOA mii;
  mii.fMask = user::MIIM_FTYPE | user::MIIM_STRING | user::MIIM_DATA;
  mii.dwTypeData = buffer;
  mii.cch = sizeof buffer;
  if (!user::GetMenuItemInfo(menu, UINT(position), TRUE, &mii)) return {"<none>", 0, 0};
  return {buffer, mii.fType, mii.dwItemData};
}

inline std::vector<ItemState> itemStates(HMENU menu) {
  std::vector<ItemState> states;
  for (int i = 0; i < user::GetMenuItemCount(menu); ++i) states.push_back(itemState(menu, i));
  return states;
}

class AttachTest : public VelomenuTest {
 protected:
  static AttachTest* current;

  void SetUp() override;
  void TearDown() override;

  // A visible top-level window of the logging class, with the given bar (or none).
  HWND hostWindow(HMENU bar, RECT bounds = {100, 100, 500, 400});
  // A child of `parent` of the logging class.
  HWND childWindow(HWND parent, DWORD exStyle = 0);
  // A child of class "MDIClient" under `frame` that names activeChild as its active child.
  HWND mdiClient(HWND frame);
  // A control attached to `hwnd` (Initialize without a form, then Init).
  std::shared_ptr<Velomenu> attached(HWND hwnd);

  // What reached the host's own procedure, in order.
  std::vector<UINT> received(HWND hwnd) const;
  std::size_t receivedCount(HWND hwnd, UINT message) const;

  HWND activeChild = 0;
  // Runs when the host's own procedure gets WM_INITMENUPOPUP.
  std::function<void(HMENU)> onInitMenuPopup;

 private:
  static LRESULT hostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  static LRESULT mdiClientProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

  std::map<HWND, std::vector<UINT>> log_;
  std::vector<HWND> windows_;
};

}  // namespace velomenu_test
