// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The platform window of a loaded form and its menu bar. Hosted controls (such as the menu
// control) work through this window: they subclass it, read its menu bar and receive its menu
// messages. The menu bar is built from the form's menu controls and kept in step with every
// change; a chosen command (WM_COMMAND) raises the item's Click, and opening a drop-down menu
// (WM_INITMENUPOPUP) raises the Click of the menu that owns it, as the form's menus always did.
// An MDI form's window holds an "MDIClient" window, and the windows of its documents are MDI children
// in it: a document keeps its bar to itself and the MDI form's window shows the active document's.
#include "platform/base/WinTypes.h"
#include "platform/forms/Display.h"

#include <map>

namespace forms {

class Form;
class MenuItem;

class PlatformWindow : public FormObserver {
 public:
  explicit PlatformWindow(Form& form);
  ~PlatformWindow() override;
  PlatformWindow(const PlatformWindow&) = delete;
  PlatformWindow& operator=(const PlatformWindow&) = delete;

  win::HWND hwnd() const { return hwnd_; }
  // The form's own menu bar (which, for a document, the MDI form's window shows while it is active).
  win::HMENU menuBar() const { return menuBar_; }
  // An MDI form's client window; 0 for other forms.
  win::HWND mdiClient() const { return mdiClient_; }
  // An MDI form's window: shows the active document's bar, or its own when that document has none.
  void showActiveMenu();
  // The command identifier of a menu item in the menu bar (0 when it is not in it).
  win::UINT commandId(const MenuItem& item) const;
  // The drop-down menu of an item with children (0 otherwise).
  win::HMENU subMenu(const MenuItem& item) const;
  // A display that shows this window's menu bar inside a window of its own keeps the platform
  // window where that bar is on the screen; the form's bounds then no longer move it.
  void setPlacedByDisplay(bool placed) { placedByDisplay_ = placed; }

  void formChanged(Form& form, Property what) override;
  void controlChanged(Control& control, Property what) override;
  void controlAdded(Control& control) override;
  void controlRemoved(Control& control) override;

  // Messages of the window, from its window procedure.
  win::LRESULT handle(win::UINT message, win::WPARAM wParam, win::LPARAM lParam);

 private:
  void createTopLevel();
  void createAsDocument(PlatformWindow& frame);
  void createMdiClient();
  PlatformWindow* frameWindow() const;
  PlatformWindow* activeDocumentWindow() const;
  // The window whose bar shows this form's menus when they are shown.
  win::HWND barWindow() const;
  win::LRESULT defaultProc(win::UINT message, win::WPARAM wParam, win::LPARAM lParam);
  bool menuCommand(win::UINT id);
  void menuOpening(win::HMENU menu);
  void destroyWindow();
  void rebuildMenuBar();
  void appendItems(win::HMENU menu, const std::vector<MenuItem*>& items);
  void updateItem(const MenuItem& item);
  void applyBounds();
  MenuItem* itemForCommand(win::UINT id) const;
  MenuItem* itemForSubMenu(win::HMENU menu) const;
  // The answer to WM_MENUCHAR: which item of `menu` the access key `key` names.
  win::LRESULT menuChar(char32_t key, win::HMENU menu) const;

  Form& form_;
  win::HWND hwnd_ = 0;
  win::HMENU menuBar_ = 0;
  win::HWND mdiClient_ = 0;
  std::map<const MenuItem*, win::UINT> ids_;
  std::map<const MenuItem*, win::HMENU> subMenus_;
  win::UINT nextId_ = 1000;
  bool placedByDisplay_ = false;
};

}  // namespace forms
