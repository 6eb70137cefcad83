// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/user/Window.h"

#include "platform/user/Message.h"
#include "platform/user/internal/Atoms.h"
#include "platform/user/internal/WindowInternals.h"

#include <algorithm>
#include <cstring>

namespace user {
namespace {

using internal::Window;

// A null handle never counts as the desktop, even before one is recorded.
bool isDesktop(HWND hwnd) { return hwnd != 0 && hwnd == internal::state().desktop; }

// A null class or text matches anything; the class name is compared ignoring case, the text
// exactly.
bool matches(const Window& w, LPCSTR cls, LPCSTR text) {
  if (cls && !(w.cls && internal::equalNoCase(w.cls->name, cls))) return false;
  return !text || w.text == text;
}

}  // namespace

BOOL IsWindow(HWND hWnd) { return internal::findWindow(hWnd) ? TRUE : FALSE; }

// TRUE only when every window from hWnd up to and including the desktop has WS_VISIBLE; a chain
// that stops at an unknown parent answers FALSE.
BOOL IsWindowVisible(HWND hWnd) {
  for (const Window* w = internal::findWindow(hWnd); w; w = internal::findWindow(w->parent)) {
    if (!(w->style & WS_VISIBLE)) return FALSE;
    if (isDesktop(w->handle)) return TRUE;
  }
  return FALSE;
}

BOOL IsWindowEnabled(HWND hWnd) {
  const Window* w = internal::findWindow(hWnd);
  return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

// Answers the old disabled state; when nothing changes, no WM_ENABLE is sent.
BOOL EnableWindow(HWND hWnd, BOOL bEnable) {
  Window* w = internal::findWindow(hWnd);
  if (!w) return FALSE;
  const BOOL wasDisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
  if (bEnable == !wasDisabled) return wasDisabled;
  if (bEnable) w->style &= ~WS_DISABLED;
  else w->style |= WS_DISABLED;
  // The style is set first, so a WM_ENABLE handler already sees the new state.
  SendMessage(hWnd, WM_ENABLE, bEnable ? TRUE : FALSE, 0);
  return wasDisabled;
}

BOOL IsChild(HWND hWndParent, HWND hWnd) {
  const Window* w = internal::findWindow(hWnd);
  // Climbs only through WS_CHILD windows, so the search stops at the first top-level or popup
  // window.
  while (w && (w->style & WS_CHILD)) {
    if (w->parent == hWndParent) return TRUE;
    w = internal::findWindow(w->parent);
  }
  return FALSE;
}

HWND GetDesktopWindow() { return internal::desktopWindow().handle; }

HWND GetParent(HWND hWnd) {
  const Window* w = internal::findWindow(hWnd);
  if (!w) return 0;
  // WS_CHILD wins when both bits are set; other top-level windows answer 0 whatever their parent
  // field holds.
  if (w->style & WS_CHILD) return w->parent;
  return (w->style & WS_POPUP) ? w->owner : 0;
}

HWND SetParent(HWND hWndChild, HWND hWndNewParent) {
  Window* w = internal::findWindow(hWndChild);
  const HWND newParent = hWndNewParent ? hWndNewParent : GetDesktopWindow();
  Window* parent = internal::findWindow(newParent);
  // A null new parent means the desktop; making a window its own parent, or the child of one of
  // its WS_CHILD descendants, would form a loop and is refused.
  if (!w || !parent || isDesktop(hWndChild) || hWndChild == newParent || IsChild(hWndChild, newParent)) {
    return 0;
  }
  const HWND old = w->parent;
  if (Window* oldParent = internal::findWindow(old)) std::erase(oldParent->children, hWndChild);
  w->parent = newParent;
  // The front of the list is what GW_CHILD finds first; style and owner stay unchanged and no
  // message is sent.
  parent->children.insert(parent->children.begin(), hWndChild);
  return old;
}

HWND GetAncestor(HWND hwnd, UINT gaFlags) {
  const Window* w = internal::findWindow(hwnd);
  if (!w || isDesktop(hwnd)) return 0;
  switch (gaFlags) {
    case GA_PARENT: return w->parent;
    case GA_ROOT: return internal::topLevelOf(hwnd)->handle;
    // Climbs owner links from the top-level window until one has no known owner.
    case GA_ROOTOWNER: {
      const Window* root = internal::topLevelOf(hwnd);
      while (const Window* owner = internal::findWindow(root->owner)) root = owner;
      return root->handle;
    }
  }
  return 0;
}

HWND GetWindow(HWND hWnd, UINT uCmd) {
  const Window* w = internal::findWindow(hWnd);
  if (!w) return 0;
  // The sibling relations need a known parent, else 0; for siblings [A, B, C], GW_HWNDNEXT of C
  // and GW_HWNDPREV of A both answer 0.
  if (uCmd == GW_CHILD) return w->children.empty() ? 0 : w->children.front();
  if (uCmd == GW_OWNER) return w->owner;
  const Window* parent = internal::findWindow(w->parent);
  if (!parent) return 0;
  const auto& siblings = parent->children;
  const auto it = std::find(siblings.begin(), siblings.end(), hWnd);
  switch (uCmd) {
    case GW_HWNDFIRST: return siblings.front();
    case GW_HWNDLAST: return siblings.back();
    case GW_HWNDNEXT: return it + 1 < siblings.end() ? *(it + 1) : 0;
    case GW_HWNDPREV: return it != siblings.begin() ? *(it - 1) : 0;
  }
  return 0;
}

HWND GetTopWindow(HWND hWnd) { return GetWindow(hWnd ? hWnd : GetDesktopWindow(), GW_CHILD); }

HWND FindWindowEx(HWND hWndParent, HWND hWndChildAfter, LPCSTR lpszClass, LPCSTR lpszWindow) {
  const Window* parent = internal::findWindow(hWndParent ? hWndParent : GetDesktopWindow());
  if (!parent) return 0;
  const auto& children = parent->children;
  auto it = children.begin();
  // An hWndChildAfter that is not a direct child of the parent ends the search with 0 instead of
  // starting over from the first child.
  if (hWndChildAfter) {
    it = std::find(children.begin(), children.end(), hWndChildAfter);
    if (it == children.end()) return 0;
    ++it;
  }
  for (; it != children.end(); ++it) {
    const Window* child = internal::findWindow(*it);
    if (child && matches(*child, lpszClass, lpszWindow)) return child->handle;
  }
  return 0;
}

HWND GetFocus() { return internal::state().focus; }

HWND SetFocus(HWND hWnd) {
  auto& s = internal::state();
  const HWND old = s.focus;
  // A stale handle answers 0 and leaves the focus alone; 0 clears the focus but leaves the active
  // window as it was.
  if (hWnd && !IsWindow(hWnd)) return 0;
  if (old == hWnd) return old;
  s.focus = hWnd;
  if (hWnd) {
    if (const Window* top = internal::topLevelOf(hWnd)) s.active = top->handle;
  }
  if (IsWindow(old)) SendMessage(old, WM_KILLFOCUS, WPARAM(hWnd), 0);
  // Re-checked because the WM_KILLFOCUS handler may destroy hWnd or move the focus elsewhere; then
  // WM_SETFOCUS is skipped.
  if (hWnd && IsWindow(hWnd) && s.focus == hWnd) SendMessage(hWnd, WM_SETFOCUS, WPARAM(old), 0);
  return old;
}

HWND GetActiveWindow() { return internal::state().active; }

}  // namespace user
