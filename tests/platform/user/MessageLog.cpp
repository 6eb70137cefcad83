// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageLog.h"

#include "platform/user/WindowClass.h"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <utility>

namespace user::testing {
namespace {

// Lets windows of one registered class report every message to whichever MessageLog was
// constructed last. logProc forwards each message to that current log, which records it under a
// name the test chose, and then hands the message to DefWindowProc. Names are given before
// CreateWindowEx returns a handle, so create() first adds a placeholder entry with handle 0.
// record() fills that placeholder with the first unknown window that sends a message, and create()
// fills any placeholder still open after the call. take() hands the recorded entries to the test
// and starts an empty log.
MessageLog* g_current = nullptr;

LRESULT logProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // With no current log, messages are still answered by the default procedure but not recorded.
  if (g_current) g_current->record(hwnd, msg);
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

void registerLogClass() {
  WNDCLASSEX wc;
  wc.lpfnWndProc = &logProc;
  wc.lpszClassName = kLogClass;
  wc.cbWndExtra = 16;
  RegisterClassEx(&wc);
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const LoggedMessage& m) {
  return out << m.window << ": " << m.message;
}

std::string messageName(UINT msg) {
  static const std::pair<UINT, const char*> names[] = {
      {WM_CREATE, "WM_CREATE"}, {WM_DESTROY, "WM_DESTROY"}, {WM_MOVE, "WM_MOVE"}, {WM_SIZE, "WM_SIZE"},
      {WM_SETFOCUS, "WM_SETFOCUS"}, {WM_KILLFOCUS, "WM_KILLFOCUS"}, {WM_ENABLE, "WM_ENABLE"},
      {WM_SETTEXT, "WM_SETTEXT"}, {WM_GETTEXT, "WM_GETTEXT"}, {WM_GETTEXTLENGTH, "WM_GETTEXTLENGTH"},
      {WM_PAINT, "WM_PAINT"}, {WM_CLOSE, "WM_CLOSE"}, {WM_ERASEBKGND, "WM_ERASEBKGND"},
      {WM_SYSCOLORCHANGE, "WM_SYSCOLORCHANGE"}, {WM_SHOWWINDOW, "WM_SHOWWINDOW"},
      {WM_SETTINGCHANGE, "WM_SETTINGCHANGE"}, {WM_WINDOWPOSCHANGING, "WM_WINDOWPOSCHANGING"},
      {WM_WINDOWPOSCHANGED, "WM_WINDOWPOSCHANGED"}, {WM_STYLECHANGING, "WM_STYLECHANGING"},
      {WM_STYLECHANGED, "WM_STYLECHANGED"}, {WM_NCCREATE, "WM_NCCREATE"}, {WM_NCDESTROY, "WM_NCDESTROY"},
      {WM_NCCALCSIZE, "WM_NCCALCSIZE"}, {WM_NCPAINT, "WM_NCPAINT"}, {WM_TIMER, "WM_TIMER"},
      {WM_PARENTNOTIFY, "WM_PARENTNOTIFY"}, {WM_PRINT, "WM_PRINT"}, {WM_PRINTCLIENT, "WM_PRINTCLIENT"},
      {0x0022, "WM_CHILDACTIVATE"}, {WM_NCACTIVATE, "WM_NCACTIVATE"}, {WM_SYSCOMMAND, "WM_SYSCOMMAND"},
      {0x0220, "WM_MDICREATE"}, {0x0221, "WM_MDIDESTROY"}, {0x0222, "WM_MDIACTIVATE"}, {0x0224, "WM_MDINEXT"},
      {WM_MDIGETACTIVE, "WM_MDIGETACTIVE"}, {WM_MDISETMENU, "WM_MDISETMENU"}, {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
      {WM_USER, "WM_USER"}, {WM_USER + 1, "WM_USER+1"}, {WM_USER + 2, "WM_USER+2"},
  };
  for (const auto& [number, text] : names) {
    if (number == msg) return text;
  }
  char buffer[16];
  // Messages missing from the table print as hexadecimal with at least four digits, for example
  // 0x1234; the 16-byte buffer fits any 32-bit value.
  std::snprintf(buffer, sizeof buffer, "0x%04X", msg);
  return buffer;
}

MessageLog::MessageLog() {
  registerLogClass();
  // The log constructed last becomes current and replaces any earlier one; the destructor clears
  // the pointer only if no newer log has taken over.
  g_current = this;
}

MessageLog::~MessageLog() {
  destroyAll();
  if (g_current == this) g_current = nullptr;
}

void MessageLog::destroyAll() {
  // Walked newest first, so children, which are created after their parents, are destroyed before
  // them; IsWindow skips windows that already died with a parent or were destroyed by the test.
  for (auto it = names_.rbegin(); it != names_.rend(); ++it) {
    if (IsWindow(it->first)) DestroyWindow(it->first);
  }
}

HWND MessageLog::create(const std::string& windowName, DWORD style, HWND parent, RECT rect, DWORD exStyle,
                        HMENU menu) {
  // Named before the first message arrives: the handle the next window gets is not known yet, so
  // the name is attached to a placeholder and claimed by the first unnamed window that speaks.
  names_.emplace_back(0, windowName);
  const HWND hwnd = CreateWindowEx(exStyle, kLogClass, windowName.c_str(), style, rect.left, rect.top,
                                   rect.width(), rect.height(), parent, menu, 0, nullptr);
  // Claims the placeholder when no message arrived during creation; record() may already have
  // filled it.
  for (auto& entry : names_) {
    if (entry.first == 0 && entry.second == windowName) entry.first = hwnd;
  }
  return hwnd;
}

void MessageLog::name(HWND hwnd, const std::string& windowName) { names_.emplace_back(hwnd, windowName); }

std::string MessageLog::nameOf(HWND hwnd) const {
  for (const auto& [handle, text] : names_) {
    if (handle == hwnd) return text;
  }
  return "?";
}

void MessageLog::record(HWND hwnd, UINT msg) {
  // The filter runs before naming, so a message that is filtered out never claims a placeholder.
  if (!filter_.empty() && std::find(filter_.begin(), filter_.end(), msg) == filter_.end()) return;
  // A window not yet in names_ takes the first placeholder, so WM_NCCREATE, sent before create()
  // has the handle, is logged under the right name.
  if (nameOf(hwnd) == "?") {
    for (auto& entry : names_) {
      if (entry.first == 0) {
        entry.first = hwnd;
        break;
      }
    }
  }
  entries_.push_back({nameOf(hwnd), messageName(msg)});
}

// Swaps in an empty vector, so a second take() straight after returns nothing.
std::vector<LoggedMessage> MessageLog::take() { return std::exchange(entries_, {}); }

MessageLog* MessageLog::current() { return g_current; }

}  // namespace user::testing
