// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/forms/PlatformWindow.h"

#include "platform/forms/Form.h"
#include "platform/forms/MdiForm.h"
#include "platform/forms/MenuItem.h"
#include "platform/user/Mdi.h"
#include "platform/user/Menu.h"
#include "platform/user/MenuTracking.h"
#include "platform/user/Message.h"
#include "platform/user/Messages.h"
#include "platform/user/Window.h"
#include "platform/user/WindowClass.h"
#include "platform/user/WindowPos.h"
#include "platform/user/WindowTypes.h"

#include <algorithm>

namespace forms {
namespace {

using namespace win;

// activeDocumentWindow compares an MDI child's class name with this one to tell windows of
// formWindowProc, whose user data holds a PlatformWindow, from any others.
constexpr const char* kClassName = "PlatformFormWindow";
// The window menu's commands, far above the menu controls' identifiers.
constexpr UINT kFirstDocumentId = 0xFF00;

// The access key of a caption: the character after a single "&", in lower case (ASCII letters).
char32_t mnemonicOf(const std::string& caption) {
  // The loop stops one short of the end, since a trailing "&" names no key; "&&" is a literal
  // ampersand and is skipped as a pair, so "Save && &Quit" yields 'q'.
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    const auto c = static_cast<unsigned char>(caption[i + 1]);
    // Only ASCII capitals are folded; any other byte, including the first byte of a multibyte
    // character, comes back unchanged.
    return c >= 'A' && c <= 'Z' ? char32_t(c - 'A' + 'a') : char32_t(c);
  }
  // 0 means the caption has no access key.
  return 0;
}

// Folds the typed key the same way mnemonicOf folds captions, so the two compare without regard to
// ASCII case.
char32_t lowered(char32_t key) { return key >= 'A' && key <= 'Z' ? key - 'A' + 'a' : key; }

LRESULT formWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Messages sent while the window is being created arrive before the constructor stores `this`,
  // so they go to the plain default procedure.
  auto* window = reinterpret_cast<PlatformWindow*>(user::GetWindowLongPtr(hwnd, user::GWLP_USERDATA));
  if (window) return window->handle(message, wParam, lParam);
  return user::DefWindowProc(hwnd, message, wParam, lParam);
}

void registerClassOnce() {
  // The static's initializer runs once per process, and a failed registration is not tried again.
  static bool registered = [] {
    user::WNDCLASSEXA wc;
    wc.lpfnWndProc = &formWindowProc;
    wc.hbrBackground = HBRUSH(15 + 1);  // COLOR_BTNFACE + 1
    wc.lpszClassName = kClassName;
    return user::RegisterClassEx(&wc) != 0;
  }();
  (void)registered;
}

// A borderless form is a popup, the fixed styles get a dialog frame and the sizable ones a thick
// frame; the system menu also needs a border, so BorderStyle::None drops it even when controlBox
// is set.
DWORD styleFor(const Form& form) {
  DWORD style = user::WS_CLIPCHILDREN;
  switch (form.borderStyle()) {
    case BorderStyle::None: style |= user::WS_POPUP; break;
    case BorderStyle::FixedSingle:
    case BorderStyle::FixedDialog:
    case BorderStyle::FixedToolWindow: style |= user::WS_CAPTION | user::WS_DLGFRAME; break;
    case BorderStyle::Sizable:
    case BorderStyle::SizableToolWindow: style |= user::WS_CAPTION | user::WS_THICKFRAME; break;
  }
  if (form.controlBox() && form.borderStyle() != BorderStyle::None) style |= user::WS_SYSMENU;
  if (form.minButton()) style |= user::WS_MINIMIZEBOX;
  if (form.maxButton()) style |= user::WS_MAXIMIZEBOX;
  return style;
}

// Only the two tool-window border styles mark the window as a tool window.
DWORD exStyleFor(const Form& form) {
  DWORD ex = 0;
  if (form.borderStyle() == BorderStyle::FixedToolWindow || form.borderStyle() == BorderStyle::SizableToolWindow)
    ex |= user::WS_EX_TOOLWINDOW;
  if (form.topmost()) ex |= user::WS_EX_TOPMOST;
  return ex;
}

// Visibility is not part of the state: appendItems leaves hidden items out of the menus
// altogether.
UINT stateOf(const MenuItem& item) {
  return (item.enabled() ? 0 : user::MFS_DISABLED) | (item.checked() ? user::MFS_CHECKED : 0);
}

}  // namespace

// A document first loads its MDI form, because only a loaded MDI form has the client window that
// documents are created in; when that gives no window, hwnd_ stays 0 and the remaining set-up is
// skipped.
PlatformWindow::PlatformWindow(Form& form) : form_(form) {
  registerClassOnce();
  if (MdiForm* frame = form_.mdiParent()) {
    frame->load();
    if (PlatformWindow* frameWindow = frame->platformWindow()) createAsDocument(*frameWindow);
  } else {
    createTopLevel();
  }
  if (!hwnd_) return;
  // From here on formWindowProc routes this window's messages to handle().
  user::SetWindowLongPtr(hwnd_, user::GWLP_USERDATA, reinterpret_cast<user::LONG_PTR>(this));
  // The client has to exist before the first rebuildMenuBar, which for an MDI form goes through
  // showActiveMenu, and that returns early without mdiClient_.
  if (form_.isMdiForm()) createMdiClient();
  rebuildMenuBar();
  form_.addObserver(*this);
}

void PlatformWindow::createTopLevel() {
  const Bounds b = form_.bounds();
  // The form keeps its bounds in twips; the window is created in pixels.
  hwnd_ = user::CreateWindowEx(exStyleFor(form_), kClassName, form_.caption().c_str(), styleFor(form_),
                               pixelsFromTwips(b.left), pixelsFromTwips(b.top), pixelsFromTwips(b.width),
                               pixelsFromTwips(b.height), 0, 0, 0, nullptr);
}

// A document's window is made by the MDI form's client, hidden until the form is shown.
void PlatformWindow::createAsDocument(PlatformWindow& frame) {
  // An MDI form without a client window gives its document no window.
  if (!frame.mdiClient_) return;
  const Bounds b = form_.bounds();
  user::MDICREATESTRUCTA cs;
  cs.szClass = kClassName;
  cs.szTitle = form_.caption().c_str();
  cs.x = pixelsFromTwips(b.left);
  cs.y = pixelsFromTwips(b.top);
  cs.cx = pixelsFromTwips(b.width);
  cs.cy = pixelsFromTwips(b.height);
  // The popup bit that BorderStyle::None adds is dropped for documents.
  cs.style = styleFor(form_) & ~user::WS_POPUP;
  // WM_MDICREATE answers with the new child's handle, or 0 when no child was made.
  hwnd_ = HWND(user::SendMessage(frame.mdiClient_, user::WM_MDICREATE, 0, LPARAM(&cs)));
}

void PlatformWindow::createMdiClient() {
  // No window menu is given, and the client numbers its child windows from kFirstDocumentId up.
  user::CLIENTCREATESTRUCT ccs{0, kFirstDocumentId};
  RECT area;
  user::GetClientRect(hwnd_, &area);
  // The client is sized to the frame's client area at creation; afterwards DefFrameProc, which
  // defaultProc uses for this window, keeps it fitting.
  mdiClient_ = user::CreateWindowEx(0, user::kMdiClientClass, "", user::WS_CHILD | user::WS_CLIPCHILDREN | user::WS_VISIBLE,
                                    0, 0, area.width(), area.height(), hwnd_, 0, 0, &ccs);
}

PlatformWindow::~PlatformWindow() {
  // The observer is removed first, even when no window was ever made, so no change notice reaches
  // an object being destroyed.
  form_.removeObserver(*this);
  if (!hwnd_) return;
  // Destroying the window lets hosted controls detach (they restore the menus they converted).
  destroyWindow();
  hwnd_ = 0;
  // The window destroyed the bar it showed, which need not be this form's own.
  if (menuBar_ && user::IsMenu(menuBar_)) user::DestroyMenu(menuBar_);
}

void PlatformWindow::destroyWindow() {
  const HWND hwnd = hwnd_;
  PlatformWindow* frame = frameWindow();
  // A window that is not a child of its MDI form's client, which includes every top-level window,
  // is destroyed directly.
  if (!frame || !frame->mdiClient_ || user::GetParent(hwnd) != frame->mdiClient_) {
    user::DestroyWindow(hwnd);
    return;
  }
  // Through the client, which passes the activation on; the MDI form's own bar comes back when no
  // document is left active.
  user::SendMessage(frame->mdiClient_, user::WM_MDIDESTROY, WPARAM(hwnd), 0);
  // This runs after the client has passed activation on, so the frame then shows that document's
  // bar or its own.
  frame->showActiveMenu();
}

PlatformWindow* PlatformWindow::frameWindow() const {
  MdiForm* frame = form_.mdiParent();
  return frame ? frame->platformWindow() : nullptr;
}

PlatformWindow* PlatformWindow::activeDocumentWindow() const {
  // Only an MDI form has a client to ask, so for any other form this is null.
  if (!mdiClient_) return nullptr;
  const auto active = HWND(user::SendMessage(mdiClient_, user::WM_MDIGETACTIVE, 0, 0));
  char cls[64] = {};
  // The active child may not belong to formWindowProc's class, and then its user data is not a
  // PlatformWindow.
  if (!active || !user::GetClassName(active, cls, int(sizeof cls)) || std::string_view(cls) != kClassName) return nullptr;
  return reinterpret_cast<PlatformWindow*>(user::GetWindowLongPtr(active, user::GWLP_USERDATA));
}

// A document's menus are shown in its MDI form's bar, so redraws go to the frame's window; any
// other form draws its own.
HWND PlatformWindow::barWindow() const {
  const PlatformWindow* frame = frameWindow();
  return frame ? frame->hwnd_ : hwnd_;
}

void PlatformWindow::showActiveMenu() {
  if (!mdiClient_) return;
  // A document with no menus falls back to the MDI form's own bar; when the MDI form has no menus
  // either, the bar is cleared.
  HMENU wanted = menuBar_;
  if (const PlatformWindow* document = activeDocumentWindow(); document && document->menuBar_) wanted = document->menuBar_;
  // Nothing happens when the wanted bar is already shown, so menuBarSwapped is called only for a
  // real swap.
  if (user::GetMenu(hwnd_) == wanted) return;
  // Through the client, so that whoever watches it (a menu control) sees the bar change.
  if (wanted) user::SendMessage(mdiClient_, user::WM_MDISETMENU, WPARAM(wanted), 0);
  else user::SetMenu(hwnd_, 0);
  user::DrawMenuBar(hwnd_);
  form_.menuBarSwapped();
}

UINT PlatformWindow::commandId(const MenuItem& item) const {
  auto it = ids_.find(&item);
  return it == ids_.end() ? 0 : it->second;
}

HMENU PlatformWindow::subMenu(const MenuItem& item) const {
  auto it = subMenus_.find(&item);
  return it == subMenus_.end() ? 0 : it->second;
}

void PlatformWindow::rebuildMenuBar() {
  // The old bar is kept until the new one is in place, so the window never shows a destroyed menu.
  const HMENU old = menuBar_;
  subMenus_.clear();
  std::vector<MenuItem*> bar = form_.menuBar();
  menuBar_ = 0;
  if (!bar.empty()) {
    menuBar_ = user::CreateMenu();
    appendItems(menuBar_, bar);
  }
  // A document leaves the choice to its frame, which shows this bar only while this document is
  // active; an MDI form chooses between its own bar and the active document's; any other window
  // shows its bar directly.
  if (PlatformWindow* frame = frameWindow()) {
    frame->showActiveMenu();
  } else if (mdiClient_) {
    showActiveMenu();
  } else {
    user::SetMenu(hwnd_, menuBar_);
    user::DrawMenuBar(hwnd_);
  }
  // A bar that the bar window still shows is never destroyed while it is in use.
  if (old && old != user::GetMenu(barWindow())) user::DestroyMenu(old);
}

void PlatformWindow::appendItems(HMENU menu, const std::vector<MenuItem*>& items) {
  for (MenuItem* item : items) {
    if (!item->visible()) continue;  // the platform's menus have no hidden items
    // try_emplace keeps an identifier already given, so a rebuild does not renumber; only an item
    // seen for the first time takes nextId_ and advances it.
    auto [it, added] = ids_.try_emplace(item, nextId_);
    if (added) ++nextId_;
    // text must live until InsertMenuItem, which reads the string through dwTypeData.
    std::string text = item->menuText();
    user::MENUITEMINFOA info;
    info.fMask = user::MIIM_ID | user::MIIM_FTYPE | user::MIIM_STATE;
    info.wID = it->second;
    info.fState = stateOf(*item);
    // Separators carry no string but still get an identifier and state, so commandId finds them
    // and GetMenuState reports MF_SEPARATOR to controlChanged.
    if (item->isSeparator()) {
      info.fType = user::MFT_SEPARATOR;
    } else {
      info.fType = user::MFT_STRING;
      info.fMask |= user::MIIM_STRING;
      info.dwTypeData = text.data();
      info.cch = UINT(text.size());
    }
    // Drop-down menus are built depth-first before their item is inserted, and recorded for
    // subMenu, menuOpening and menuChar.
    if (!item->children().empty()) {
      HMENU sub = user::CreatePopupMenu();
      appendItems(sub, item->children());
      subMenus_[item] = sub;
      info.fMask |= user::MIIM_SUBMENU;
      info.hSubMenu = sub;
    }
    // Each item is appended at the end, so the menu keeps the controls' order, less the hidden
    // items.
    user::InsertMenuItem(menu, UINT(user::GetMenuItemCount(menu)), TRUE, &info);
  }
}

void PlatformWindow::updateItem(const MenuItem& item) {
  UINT id = commandId(item);
  // An item that was never placed in a menu has no identifier and is skipped.
  if (!id) return;
  std::string text = item.menuText();
  user::MENUITEMINFOA info;
  info.fMask = user::MIIM_STATE;
  info.fState = stateOf(item);
  if (!item.isSeparator()) {
    info.fMask |= user::MIIM_STRING;
    info.dwTypeData = text.data();
    info.cch = UINT(text.size());
  }
  // The item is looked up by command, so it is found in whichever drop-down menu of the bar holds
  // it.
  user::SetMenuItemInfo(menuBar_, id, FALSE, &info);
  // The redraw goes to the window that shows this form's bar, which for a document is the frame.
  user::DrawMenuBar(barWindow());
}

void PlatformWindow::controlChanged(Control& control, Property what) {
  if (control.kind() != ControlKind::Menu) return;
  auto& item = static_cast<MenuItem&>(control);
  // Showing, hiding or turning an item into a separator (or back) changes the menus' shape.
  UINT id = commandId(item);
  // UINT(-1) is GetMenuState's answer when the item is not in the menu.
  UINT state = id ? user::GetMenuState(menuBar_, id, user::MF_BYCOMMAND) : UINT(-1);
  bool shownAsSeparator = state != UINT(-1) && (state & user::MF_SEPARATOR) != 0;
  // Changing a caption from "Save" to "-" finds a string item where a separator is now wanted, so
  // the bar is rebuilt; changing "Save" to "Save As" only updates the item in place.
  if (what == Property::Visible || state == UINT(-1) || shownAsSeparator != item.isSeparator()) {
    rebuildMenuBar();
  } else {
    updateItem(item);
  }
}

void PlatformWindow::controlAdded(Control& control) {
  if (control.kind() == ControlKind::Menu) rebuildMenuBar();
}

void PlatformWindow::controlRemoved(Control& control) {
  if (control.kind() != ControlKind::Menu) return;
  // The removed item's identifier is dropped, so itemForCommand can no longer map a command to it.
  ids_.erase(static_cast<const MenuItem*>(&control));
  rebuildMenuBar();
}

void PlatformWindow::formChanged(Form&, Property what) {
  if (!hwnd_) return;
  switch (what) {
    case Property::Caption: user::SetWindowText(hwnd_, form_.caption().c_str()); break;
    case Property::Visible:
      user::ShowWindow(hwnd_, form_.visible() ? user::SW_SHOWNORMAL : user::SW_HIDE);
      // Showing or hiding a document can change which document is active, so the frame decides its
      // bar again.
      if (PlatformWindow* frame = frameWindow()) frame->showActiveMenu();
      break;
    case Property::Bounds:
    // A change of window state is applied only as new bounds.
    case Property::WindowState: applyBounds(); break;
    default: break;
  }
}

void PlatformWindow::applyBounds() {
  // While a display places the window, the form's bounds are not applied.
  if (placedByDisplay_) return;
  Bounds b = form_.bounds();
  user::SetWindowPos(hwnd_, 0, pixelsFromTwips(b.left), pixelsFromTwips(b.top), pixelsFromTwips(b.width),
                     pixelsFromTwips(b.height), user::SWP_NOZORDER | user::SWP_NOACTIVATE);
}

MenuItem* PlatformWindow::itemForCommand(UINT id) const {
  // Linear search; identifiers are unique because each one comes from nextId_ only once.
  for (const auto& [item, itemId] : ids_)
    if (itemId == id) return const_cast<MenuItem*>(item);
  return nullptr;
}

MenuItem* PlatformWindow::itemForSubMenu(HMENU menu) const {
  for (const auto& [item, sub] : subMenus_)
    if (sub == menu) return const_cast<MenuItem*>(item);
  return nullptr;
}

bool PlatformWindow::menuCommand(UINT id) {
  // While a document's menus are in this window's bar, their commands are the document's.
  PlatformWindow* document = activeDocumentWindow();
  // The frame's bar is checked as well, so a document whose bar is not the one shown, for instance
  // because it has none, does not take the frame's commands.
  if (document && document->menuBar_ && user::GetMenu(hwnd_) == document->menuBar_) return document->menuCommand(id);
  MenuItem* item = itemForCommand(id);
  // click() refuses hidden, disabled and separator items, yet the command still counts as handled.
  if (item) item->click();
  return item != nullptr;
}

void PlatformWindow::menuOpening(HMENU menu) {
  // A drop-down of this form's bar raises its owner's Click directly, without choosable()'s
  // checks; otherwise the menu may belong to the active document's bar that this frame is showing.
  if (MenuItem* item = itemForSubMenu(menu)) {
    item->form().eventRaised();
    item->onClick.raise();
  } else if (PlatformWindow* document = activeDocumentWindow()) {
    if (MenuItem* documentItem = document->itemForSubMenu(menu)) {
      documentItem->form().eventRaised();
      documentItem->onClick.raise();
    }
  }
}

LRESULT PlatformWindow::defaultProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Each kind of window needs its own default procedure: a frame passes its client window along,
  // and a document uses the MDI child procedure.
  if (mdiClient_) return user::DefFrameProc(hwnd_, mdiClient_, message, wParam, lParam);
  if (form_.mdiParent()) return user::DefMDIChildProc(hwnd_, message, wParam, lParam);
  return user::DefWindowProc(hwnd_, message, wParam, lParam);
}

// Items drawn by their owner (a menu control) have no text the menu loop can read, so the loop asks
// the window which item an access key names. The captions are the form's: the first item with the
// key is chosen, several with one key are selected in turn.
LRESULT PlatformWindow::menuChar(char32_t key, HMENU menu) const {
  std::vector<MenuItem*> items;
  // Only this form's own menus are searched; for a menu that is not found, items stays empty and
  // the answer is MNC_IGNORE.
  if (menu == menuBar_) items = form_.menuBar();
  else if (const MenuItem* parent = itemForSubMenu(menu)) items = parent->children();
  std::erase_if(items, [](const MenuItem* item) { return !item->visible(); });  // as the menus show them
  std::vector<int> matches;
  for (std::size_t i = 0; i < items.size(); ++i)
    if (!items[i]->isSeparator() && mnemonicOf(items[i]->caption()) == lowered(key)) matches.push_back(int(i));
  if (matches.empty()) return MAKELONG(0, WORD(user::MNC_IGNORE));
  // A single match is carried out at once.
  if (matches.size() == 1) return MAKELONG(WORD(matches.front()), WORD(user::MNC_EXECUTE));
  // With matches at 1 and 4 and position 1 highlighted, upper_bound finds 4, which gets selected;
  // the next press, made from 4, finds nothing and wraps round to 1; with nothing highlighted,
  // selected stays -1 and the first match is selected.
  int selected = -1;
  for (int i = 0; i < user::GetMenuItemCount(menu); ++i) {
    const UINT state = user::GetMenuState(menu, UINT(i), user::MF_BYPOSITION);
    if (state != UINT(-1) && (state & user::MF_HILITE)) selected = i;
  }
  const auto next = std::upper_bound(matches.begin(), matches.end(), selected);
  return MAKELONG(WORD(next == matches.end() ? matches.front() : *next), WORD(user::MNC_SELECT));
}

LRESULT PlatformWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case user::WM_COMMAND:
      // From a menu (high word 0) or an accelerator (1); the window menu's are the frame's own.
      if (lParam == 0 && menuCommand(LOWORD(wParam))) return 0;
      break;
    case user::WM_INITMENUPOPUP:
      // The owner's Click runs before the drop-down is shown, and the message does not reach the
      // default procedure.
      menuOpening(HMENU(wParam));
      return 0;
    case user::WM_CLOSE:
      // The window is not destroyed here; whether it goes is left to the form's requestClose.
      form_.requestClose();
      return 0;
    case user::WM_MDIACTIVATE:
      // lParam names the child being activated, so only that window acts and the one losing
      // activation just passes the message on.
      if (HWND(lParam) == hwnd_) {
        if (PlatformWindow* frame = frameWindow()) frame->showActiveMenu();
        form_.documentActivated();
      }
      break;
    case user::WM_MENUCHAR:
      // The answer is returned outright and never passed to the default procedure.
      return menuChar(char32_t(LOWORD(wParam)), HMENU(lParam));
    case user::WM_SYSCOLORCHANGE:
      // The desktop's colours changed: what the form's code draws from them is drawn again by the
      // code that listens for the form's events.
      form_.eventRaised();
      break;
    default:
      break;
  }
  return defaultProc(message, wParam, lParam);
}

}  // namespace forms
