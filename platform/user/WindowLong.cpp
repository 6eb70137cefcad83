// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/user/Window.h"

#include "platform/user/Message.h"
#include "platform/user/internal/ClassTable.h"
#include "platform/user/internal/WindowInternals.h"

#include <cstring>

namespace user {
namespace {

using internal::Window;

bool extraFits(const Window& w, int index, std::size_t size) {
  return index >= 0 && std::size_t(index) + size <= w.extra.size();
}

// An out-of-range read gives a value-initialized T, which is zero for the types used here, instead
// of failing.
template <class T>
T readExtra(const Window& w, int index) {
  T value{};
  if (extraFits(w, index, sizeof value)) std::memcpy(&value, w.extra.data() + index, sizeof value);
  return value;
}

// An out-of-range write changes nothing and answers T{}, the same answer a successful write gives
// when the old value was zero.
template <class T>
T writeExtra(Window& w, int index, T value) {
  if (!extraFits(w, index, sizeof value)) return T{};
  const T old = readExtra<T>(w, index);
  std::memcpy(w.extra.data() + index, &value, sizeof value);
  return old;
}

// Style changes go through WM_STYLECHANGING (which may alter the new value) and WM_STYLECHANGED.
DWORD changeStyle(HWND hwnd, int index, DWORD newValue) {
  // The caller has already checked that the window exists. Whatever styleNew WM_STYLECHANGING
  // leaves is stored as it is, with no normalizing and no recalculation of the frame here.
  Window* w = internal::findWindow(hwnd);
  const DWORD old = index == GWL_STYLE ? w->style : w->exStyle;
  STYLESTRUCT ss{old, newValue};
  SendMessage(hwnd, WM_STYLECHANGING, WPARAM(index), LPARAM(&ss));
  w = internal::findWindow(hwnd);
  if (!w) return old;
  if (index == GWL_STYLE) w->style = ss.styleNew;
  else w->exStyle = ss.styleNew;
  SendMessage(hwnd, WM_STYLECHANGED, WPARAM(index), LPARAM(&ss));
  return old;
}

}  // namespace

// Named indices are negative, and any other index reads pointer-sized extra bytes. GWLP_HWNDPARENT
// answers the parent for a child window and the owner for a top-level one.
LONG_PTR GetWindowLongPtr(HWND hWnd, int nIndex) {
  const Window* w = internal::findWindow(hWnd);
  if (!w) return 0;
  switch (nIndex) {
    case GWL_STYLE: return LONG_PTR(LONG(w->style));
    case GWL_EXSTYLE: return LONG_PTR(LONG(w->exStyle));
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_ID: return LONG_PTR(w->id);
    case GWLP_USERDATA: return w->userData;
    case GWLP_HINSTANCE: return LONG_PTR(w->instance);
    case GWLP_HWNDPARENT: return LONG_PTR((w->style & WS_CHILD) ? w->parent : w->owner);
  }
  return readExtra<LONG_PTR>(*w, nIndex);
}

LONG_PTR SetWindowLongPtr(HWND hWnd, int nIndex, LONG_PTR dwNewLong) {
  Window* w = internal::findWindow(hWnd);
  // The desktop's values cannot be changed.
  if (!w || hWnd == internal::state().desktop) return 0;
  switch (nIndex) {
    case GWL_STYLE:
    case GWL_EXSTYLE: return LONG_PTR(LONG(changeStyle(hWnd, nIndex, DWORD(dwNewLong))));
    case GWLP_WNDPROC: {
      const WNDPROC old = w->proc;
      w->proc = reinterpret_cast<WNDPROC>(dwNewLong);
      return reinterpret_cast<LONG_PTR>(old);
    }
    case GWLP_ID: {
      const UINT_PTR old = w->id;
      w->id = UINT_PTR(dwNewLong);
      return LONG_PTR(old);
    }
    case GWLP_USERDATA: {
      const LONG_PTR old = w->userData;
      w->userData = dwNewLong;
      return old;
    }
    case GWLP_HINSTANCE: {
      const HINSTANCE old = w->instance;
      w->instance = HINSTANCE(dwNewLong);
      return LONG_PTR(old);
    }
    case GWLP_HWNDPARENT: {
      // A child window cannot get an owner this way. For a top-level window the new owner is
      // replaced by its own top-level window, and a window that would own itself ends up with
      // owner 0.
      if (w->style & WS_CHILD) return 0;
      const HWND old = w->owner;
      const Window* owner = internal::topLevelOf(HWND(dwNewLong));
      w->owner = owner && owner->handle != hWnd ? owner->handle : 0;
      return LONG_PTR(old);
    }
  }
  return writeExtra<LONG_PTR>(*w, nIndex, dwNewLong);
}

LONG GetWindowLong(HWND hWnd, int nIndex) {
  const Window* w = internal::findWindow(hWnd);
  // In the 32-bit form GWLP_WNDPROC always reads 0. A nonnegative index reads 4 extra bytes.
  if (!w || nIndex == GWLP_WNDPROC) return 0;
  if (nIndex >= 0) return readExtra<LONG>(*w, nIndex);
  return LONG(GetWindowLongPtr(hWnd, nIndex));
}

LONG SetWindowLong(HWND hWnd, int nIndex, LONG dwNewLong) {
  Window* w = internal::findWindow(hWnd);
  // A procedure does not fit a LONG here: GWLP_WNDPROC goes through SetWindowLongPtr.
  if (!w || nIndex == GWLP_WNDPROC || nIndex == GWLP_HINSTANCE) return 0;
  if (nIndex >= 0) return writeExtra<LONG>(*w, nIndex, dwNewLong);
  // Styles and the owner handle are zero-extended through DWORD, so a style with its high bit set
  // stays positive. Other values, such as the identifier and the user data, are sign-extended.
  const LONG_PTR value = (nIndex == GWL_STYLE || nIndex == GWL_EXSTYLE || nIndex == GWLP_HWNDPARENT)
                             ? LONG_PTR(DWORD(dwNewLong))
                             : LONG_PTR(dwNewLong);
  return LONG(SetWindowLongPtr(hWnd, nIndex, value));
}

int GetWindowText(HWND hWnd, LPSTR lpString, int nMaxCount) {
  // The buffer is emptied before the window is checked, so an invalid window still leaves an empty
  // string. The count comes straight from the WM_GETTEXT answer.
  if (!lpString || nMaxCount <= 0) return 0;
  lpString[0] = '\0';
  if (!IsWindow(hWnd)) return 0;
  return int(SendMessage(hWnd, WM_GETTEXT, WPARAM(nMaxCount), LPARAM(lpString)));
}

int GetWindowTextLength(HWND hWnd) {
  return IsWindow(hWnd) ? int(SendMessage(hWnd, WM_GETTEXTLENGTH, 0, 0)) : 0;
}

BOOL SetWindowText(HWND hWnd, LPCSTR lpString) {
  if (!IsWindow(hWnd)) return FALSE;
  return SendMessage(hWnd, WM_SETTEXT, 0, LPARAM(lpString)) ? TRUE : FALSE;
}

}  // namespace user
