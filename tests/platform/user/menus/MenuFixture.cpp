// SPDX-License-Identifier: GPL-3.0-or-later
#include "MenuFixture.h"

#include "platform/user/Hooks.h"
#include "platform/user/Message.h"
#include "platform/user/Painting.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/SystemParameters.h"
#include "platform/user/Window.h"
#include "platform/user/WindowClass.h"
#include "platform/user/WindowPos.h"

#include <algorithm>
#include <cstdio>

namespace user::testing {

// Set by SetUp and cleared by TearDown, so the hook and the owner's procedure, which get no
// pointer of their own, can reach the running test.
MenuFixture* MenuFixture::current = nullptr;

namespace {

// Name used in the log: the table's text for a known message, otherwise its number in hex with at
// least four digits, such as 0x0401 for 1025.
std::string messageName(UINT msg) {
  static const std::pair<UINT, const char*> names[] = {
      {WM_CREATE, "WM_CREATE"}, {WM_DESTROY, "WM_DESTROY"}, {WM_NCDESTROY, "WM_NCDESTROY"},
      {WM_SHOWWINDOW, "WM_SHOWWINDOW"}, {WM_NCPAINT, "WM_NCPAINT"}, {WM_ERASEBKGND, "WM_ERASEBKGND"},
      {WM_PAINT, "WM_PAINT"}, {WM_WINDOWPOSCHANGING, "WM_WINDOWPOSCHANGING"}, {MN_SIZEWINDOW, "MN_SIZEWINDOW"},
      {WM_ENTERMENULOOP, "WM_ENTERMENULOOP"}, {WM_EXITMENULOOP, "WM_EXITMENULOOP"}, {WM_INITMENU, "WM_INITMENU"},
      {WM_INITMENUPOPUP, "WM_INITMENUPOPUP"}, {WM_UNINITMENUPOPUP, "WM_UNINITMENUPOPUP"},
      {WM_MENUSELECT, "WM_MENUSELECT"}, {WM_MEASUREITEM, "WM_MEASUREITEM"}, {WM_DRAWITEM, "WM_DRAWITEM"},
      {WM_COMMAND, "WM_COMMAND"}, {WM_MENUCHAR, "WM_MENUCHAR"}, {WM_SYSCOMMAND, "WM_SYSCOMMAND"},
  };
  for (const auto& [number, text] : names) {
    if (number == msg) return text;
  }
  // 16 bytes hold 0x, up to eight hex digits and the terminator.
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "0x%04X", msg);
  return buffer;
}

// Passes each message a window is about to receive to the running fixture, then always continues
// the hook chain.
LRESULT hookProc(int code, WPARAM wParam, LPARAM lParam) {
  const auto* cwp = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && MenuFixture::current) {
    MenuFixture::current->record(cwp->hwnd, cwp->message, cwp->wParam, cwp->lParam);
  }
  return CallNextHookEx(0, code, wParam, lParam);
}

// The owner's procedure logs the command id from the low word of wParam and answers 0 instead of
// handing WM_COMMAND on.
LRESULT ownerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COMMAND && MenuFixture::current) {
    MenuFixture::current->commands.push_back(UINT(LOWORD(ULONG_PTR(wParam))));
    return 0;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace

void MenuFixture::SetUp() {
  // Set first, so the hook and ownerProc can log into this fixture as soon as they run.
  current = this;
  ResetInputState();
  ResetSystemMetrics();
  ResetSystemParameters();
  // Installed before any window exists, so every wait of the menu loop plays the next scripted
  // step.
  SetDisplayDriver(&driver);
  WNDCLASSEX wc;
  wc.lpfnWndProc = &ownerProc;
  wc.lpszClassName = "MenuOwner";
  wc.hbrBackground = HBRUSH(5 + 1);
  RegisterClassEx(&wc);
  // Counted before the owner exists; TearDown expects the same count back, so the owner and every
  // popup must be gone by then.
  windowsAtStart_ = CountLiveWindows();

  // Positions in file are New 0, Open 1, separator 2, Recent 3, Print 4, Autosave 5 and Exit 6;
  // ids count up from kNew = 101, so kOpen is 102, kPrint 103, kRecentB 106 and kQuit 110, as the
  // logs show.
  file = CreatePopupMenu();
  AppendMenu(file, MF_STRING, kNew, "&New\tCtrl+N");
  AppendMenu(file, MF_STRING, kOpen, "&Open...");
  AppendMenu(file, MF_SEPARATOR, 0, nullptr);
  recent = CreatePopupMenu();
  AppendMenu(recent, MF_STRING, kRecentA, "&a.txt");
  AppendMenu(recent, MF_STRING, kRecentB, "&b.txt");
  AppendMenu(file, MF_POPUP, UINT_PTR(recent), "&Recent");
  AppendMenu(file, MF_STRING | MF_GRAYED, kPrint, "&Print");
  AppendMenu(file, MF_STRING | MF_CHECKED, kAutosave, "A&utosave");
  AppendMenu(file, MF_STRING, kQuit, "E&xit");
  edit = CreatePopupMenu();
  AppendMenu(edit, MF_STRING, kUndo, "&Undo\tCtrl+Z");
  AppendMenu(edit, MF_STRING, kCut, "Cu&t");
  help = CreatePopupMenu();
  AppendMenu(help, MF_STRING, kAbout, "&About");
  // Positions in the bar are File 0, Edit 1 and the right-justified Help 2.
  bar = CreateMenu();
  AppendMenu(bar, MF_POPUP, UINT_PTR(file), "&File");
  AppendMenu(bar, MF_POPUP, UINT_PTR(edit), "&Edit");
  AppendMenu(bar, MF_POPUP | MF_RIGHTJUSTIFY, UINT_PTR(help), "&Help");
  owner = CreateWindowEx(0, "MenuOwner", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 300, 0, bar, 0,
                         nullptr);
  // Painted before the hook exists, so the owner's creation and first paint stay out of the log.
  UpdateWindow(owner);
  hook_ = SetWindowsHookEx(WH_CALLWNDPROC, &hookProc, 0, 0);
  // The default set of watched messages; a test may replace it with watch.
  watch({WM_ENTERMENULOOP, WM_EXITMENULOOP, WM_INITMENU, WM_INITMENUPOPUP, WM_UNINITMENUPOPUP, WM_MENUSELECT,
         WM_CREATE, WM_DESTROY, WM_NCDESTROY, WM_SHOWWINDOW, MN_SIZEWINDOW, WM_NCPAINT, WM_ERASEBKGND});
}

void MenuFixture::TearDown() {
  // Unhooked first, so the destruction below is not logged.
  UnhookWindowsHookEx(hook_);
  if (IsWindow(owner)) DestroyWindow(owner);
  MSG m;
  // Drains the queue without dispatching, so nothing left queued reaches the next test.
  while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) {
  }
  // Any popup window still alive makes this count differ.
  EXPECT_EQ(CountLiveWindows(), windowsAtStart_);
  SetDisplayDriver(nullptr);
  ResetInputState();
  current = nullptr;
}

// Popups are numbered in the order they are first seen, and the number stays with the handle for
// the rest of the test, so a second popup is popup2 even after popup1 is gone; windows of other
// classes are named "?".
std::string MenuFixture::nameOf(HWND hwnd) {
  if (hwnd == owner) return "owner";
  auto it = std::find(popups_.begin(), popups_.end(), hwnd);
  if (it != popups_.end()) return "popup" + std::to_string(it - popups_.begin() + 1);
  char cls[32] = {};
  GetClassName(hwnd, cls, sizeof cls);
  if (std::string(cls) == kPopupMenuClass) {
    popups_.push_back(hwnd);
    return "popup" + std::to_string(popups_.size());
  }
  return "?";
}

// Fixture menus by name, 0 as "0", and any other menu, such as a context menu made in a test, as
// "menu?".
std::string MenuFixture::menuName(HMENU menu) const {
  if (menu == 0) return "0";
  if (menu == bar) return "bar";
  if (menu == file) return "file";
  if (menu == recent) return "recent";
  if (menu == edit) return "edit";
  if (menu == help) return "help";
  return "menu?";
}

void MenuFixture::record(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // WM_COMMAND is always kept; any other message only if it is watched, and only when it goes to
  // the owner or a popup.
  if (msg != WM_COMMAND && std::find(watched_.begin(), watched_.end(), msg) == watched_.end()) return;
  const std::string window = nameOf(hwnd);
  if (window == "?") return;
  std::string entry = window + " " + messageName(msg);
  char detail[64];
  switch (msg) {
    // Item id, flags in hex and menu, as in "owner WM_MENUSELECT 102 0x8080 file".
    case WM_MENUSELECT:
      std::snprintf(detail, sizeof detail, " %u 0x%04X ", unsigned(LOWORD(ULONG_PTR(wParam))),
                    unsigned(HIWORD(ULONG_PTR(wParam))));
      entry += detail + menuName(HMENU(lParam));
      break;
    case WM_INITMENU:
    case WM_UNINITMENUPOPUP: entry += " " + menuName(HMENU(wParam)); break;
    // The menu and its position in its parent, from the low word of lParam, as in "file 0".
    case WM_INITMENUPOPUP: entry += " " + menuName(HMENU(wParam)) + " " + std::to_string(LOWORD(ULONG_PTR(lParam))); break;
    case WM_SHOWWINDOW: entry += wParam ? " 1" : " 0"; break;
    case WM_COMMAND: entry += " " + std::to_string(LOWORD(ULONG_PTR(wParam))); break;
    // A nonzero wParam means a popup loop, and zero means a bar loop.
    case WM_ENTERMENULOOP:
    case WM_EXITMENULOOP: entry += wParam ? " popup" : " bar"; break;
  }
  log_.push_back(entry);
}

// Hands back the log and leaves it empty for the next step.
std::vector<std::string> MenuFixture::take() { return std::exchange(log_, {}); }

// Any menu loop entered while dispatching waits through the driver, so the scripted steps run
// inside this call.
void MenuFixture::pump() {
  MSG m;
  while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) {
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
}

// Midpoint by integer division; for example, left 10 and right 41 give x 25.
POINT MenuFixture::centreOfBarItem(int index) const {
  RECT r{};
  EXPECT_TRUE(GetMenuItemRect(owner, bar, UINT(index), &r));
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

POINT MenuFixture::centreOfPopupItem(HMENU menu, int index) const {
  RECT r{};
  EXPECT_TRUE(GetMenuItemRect(owner, menu, UINT(index), &r));
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Level 0 is the outermost open popup; a level that is not open gives 0.
HWND MenuFixture::popup(int level) const {
  HWND windows[8] = {};
  const int n = GetOpenPopupMenus(windows, 8);
  return level < n ? windows[level] : 0;
}

}  // namespace user::testing
