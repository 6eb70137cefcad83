// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/user/WindowClass.h"

#include "platform/user/internal/Atoms.h"
#include "platform/user/internal/ClassTable.h"
#include "platform/user/internal/MdiClient.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace user {
namespace internal {

// A pointer value below 0x10000 is taken as an atom and never read as a string; anything above it
// is a name compared without regard to case. Null finds no class. Registration refuses duplicate
// names, so at most one class can match.
std::shared_ptr<WindowClass> findClass(LPCSTR nameOrAtom) {
  if (!nameOrAtom) return nullptr;
  const auto value = reinterpret_cast<std::uintptr_t>(nameOrAtom);
  auto& classes = state().classes;
  auto it = std::find_if(classes.begin(), classes.end(), [&](const auto& c) {
    return value < 0x10000 ? c->atom == value : equalNoCase(c->name, nameOrAtom);
  });
  return it == classes.end() ? nullptr : *it;
}

// Copies at most max - 1 characters and always terminates. For example, "Button" with max 4 gives
// "But" and answers 3. Nothing is written when the buffer is null or max is not positive.
int copyText(const std::string& text, LPSTR buffer, int max) {
  if (!buffer || max <= 0) return 0;
  const int n = std::min<int>(int(text.size()), max - 1);
  std::memcpy(buffer, text.data(), std::size_t(n));
  buffer[n] = '\0';
  return n;
}

}  // namespace internal

namespace {

using internal::WindowClass;

std::shared_ptr<WindowClass> classOf(HWND hwnd) {
  const internal::Window* w = internal::findWindow(hwnd);
  return w ? w->cls : nullptr;
}

// The whole value must lie inside the extra bytes, and negative indices never fit. For example,
// with 8 extra bytes an 8-byte value fits only at index 0, and a 4-byte value fits at 0 through 4.
bool extraIndexFits(const WindowClass& c, int index, std::size_t size) {
  return index >= 0 && std::size_t(index) + size <= c.extra.size();
}

}  // namespace

// A name that is already registered (compared without case), or an atom the table cannot supply,
// yields 0 and adds nothing. The class's extra bytes start zeroed.
ATOM RegisterClassEx(const WNDCLASSEXA* wc) {
  if (!wc || wc->cbSize != sizeof(WNDCLASSEXA) || !wc->lpszClassName || !*wc->lpszClassName) return 0;
  if (wc->cbClsExtra < 0 || wc->cbWndExtra < 0) return 0;
  if (internal::findClass(wc->lpszClassName)) return 0;
  auto c = std::make_shared<WindowClass>();
  c->name = wc->lpszClassName;
  c->atom = internal::addAtom(c->name);
  if (!c->atom) return 0;
  c->style = wc->style;
  c->proc = wc->lpfnWndProc;
  c->clsExtra = wc->cbClsExtra;
  c->wndExtra = wc->cbWndExtra;
  c->instance = wc->hInstance;
  c->icon = wc->hIcon;
  c->iconSm = wc->hIconSm;
  c->cursor = wc->hCursor;
  c->background = wc->hbrBackground;
  if (wc->lpszMenuName) c->menuName = wc->lpszMenuName;
  c->extra.assign(std::size_t(wc->cbClsExtra), 0);
  internal::state().classes.push_back(c);
  return c->atom;
}

// The instance argument is ignored. windowCount is raised when a window of the class is registered
// and lowered when it is released, so a class cannot go while any of its windows is alive.
BOOL UnregisterClass(LPCSTR lpClassName, HINSTANCE) {
  auto c = internal::findClass(lpClassName);
  if (!c || c->windowCount > 0) return FALSE;
  auto& classes = internal::state().classes;
  classes.erase(std::find(classes.begin(), classes.end(), c));
  return TRUE;
}

BOOL GetClassInfoEx(HINSTANCE, LPCSTR lpszClass, WNDCLASSEXA* wc) {
  // This is called before the look-up, as CreateWindowEx also does, so that class is found the
  // same way by both.
  internal::registerMdiClientClass();
  auto c = internal::findClass(lpszClass);
  if (!c || !wc) return FALSE;
  wc->style = c->style;
  wc->lpfnWndProc = c->proc;
  wc->cbClsExtra = c->clsExtra;
  wc->cbWndExtra = c->wndExtra;
  wc->hInstance = c->instance;
  wc->hIcon = c->icon;
  wc->hCursor = c->cursor;
  wc->hbrBackground = c->background;
  // These pointers point into the class's own strings, so they stay valid only while the class
  // stays registered.
  wc->lpszMenuName = c->menuName.empty() ? nullptr : c->menuName.c_str();
  wc->lpszClassName = c->name.c_str();
  wc->hIconSm = c->iconSm;
  return TRUE;
}

// Named indices are negative. Any index not matched is read as pointer-sized extra bytes at that
// offset, and 0 comes back when the value does not fit.
ULONG_PTR GetClassLongPtr(HWND hWnd, int nIndex) {
  auto c = classOf(hWnd);
  if (!c) return 0;
  switch (nIndex) {
    case GCL_STYLE: return c->style;
    case GCLP_WNDPROC: return reinterpret_cast<ULONG_PTR>(c->proc);
    case GCL_CBWNDEXTRA: return ULONG_PTR(c->wndExtra);
    case GCL_CBCLSEXTRA: return ULONG_PTR(c->clsExtra);
    case GCLP_HMODULE: return c->instance;
    case GCLP_HICON: return c->icon;
    case GCLP_HICONSM: return c->iconSm;
    case GCLP_HCURSOR: return c->cursor;
    case GCLP_HBRBACKGROUND: return c->background;
    case GCW_ATOM: return c->atom;
  }
  if (!extraIndexFits(*c, nIndex, sizeof(LONG_PTR))) return 0;
  ULONG_PTR value = 0;
  std::memcpy(&value, c->extra.data() + nIndex, sizeof value);
  return value;
}

ULONG_PTR SetClassLongPtr(HWND hWnd, int nIndex, LONG_PTR dwNewLong) {
  auto c = classOf(hWnd);
  if (!c) return 0;
  // The old value is read through the getter before anything is stored, so each case can return it
  // afterwards. The two sizes and the atom are refused.
  const ULONG_PTR old = GetClassLongPtr(hWnd, nIndex);
  const auto v = ULONG_PTR(dwNewLong);
  switch (nIndex) {
    case GCL_STYLE: c->style = UINT(v); return old;
    case GCLP_WNDPROC: c->proc = reinterpret_cast<WNDPROC>(v); return old;
    case GCLP_HMODULE: c->instance = HINSTANCE(v); return old;
    case GCLP_HICON: c->icon = HICON(v); return old;
    case GCLP_HICONSM: c->iconSm = HICON(v); return old;
    case GCLP_HCURSOR: c->cursor = HCURSOR(v); return old;
    case GCLP_HBRBACKGROUND: c->background = HBRUSH(v); return old;
    case GCL_CBWNDEXTRA:
    case GCL_CBCLSEXTRA:
    case GCW_ATOM: return 0;  // fixed at registration
  }
  if (!extraIndexFits(*c, nIndex, sizeof(LONG_PTR))) return 0;
  std::memcpy(c->extra.data() + nIndex, &v, sizeof v);
  return old;
}

DWORD GetClassLong(HWND hWnd, int nIndex) {
  auto c = classOf(hWnd);
  if (!c) return 0;
  // Nonnegative indices read 4 extra bytes whatever the pointer width is. Negative ones go through
  // the pointer-sized getter and are cut to 32 bits.
  if (nIndex >= 0) {
    if (!extraIndexFits(*c, nIndex, sizeof(DWORD))) return 0;
    DWORD value = 0;
    std::memcpy(&value, c->extra.data() + nIndex, sizeof value);
    return value;
  }
  if (nIndex == GCLP_WNDPROC || nIndex == GCLP_MENUNAME) return 0;
  return DWORD(GetClassLongPtr(hWnd, nIndex));
}

DWORD SetClassLong(HWND hWnd, int nIndex, LONG dwNewLong) {
  auto c = classOf(hWnd);
  if (!c) return 0;
  if (nIndex >= 0) {
    if (!extraIndexFits(*c, nIndex, sizeof(DWORD))) return 0;
    const DWORD old = GetClassLong(hWnd, nIndex);
    std::memcpy(c->extra.data() + nIndex, &dwNewLong, sizeof dwNewLong);
    return old;
  }
  // A procedure does not fit a LONG on this platform (handles do): it goes through SetClassLongPtr.
  if (nIndex == GCLP_WNDPROC || nIndex == GCLP_MENUNAME) return 0;
  // The value passes through DWORD before it is widened, so a LONG of -1 becomes 0xFFFFFFFF
  // instead of being sign-extended.
  return DWORD(SetClassLongPtr(hWnd, nIndex, LONG_PTR(DWORD(dwNewLong))));
}

int GetClassName(HWND hWnd, LPSTR lpClassName, int nMaxCount) {
  auto c = classOf(hWnd);
  return c ? internal::copyText(c->name, lpClassName, nMaxCount) : 0;
}

}  // namespace user
