// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keyboard and mouse: virtual keys, key and button state, the cursor, capture, the window under a
// point, TranslateMessage, and the stand-in's input entry points through which a display back end
// (or a test) feeds the user's actions. Input becomes posted messages to the window under the
// cursor (or the capture window) and to the focus window, as the platform's raw input thread would.
#include "platform/user/Messages.h"
#include "platform/user/WindowTypes.h"

#include <cstdint>

namespace user {

using SHORT = std::int16_t;

inline constexpr UINT VK_LBUTTON = 0x01;
inline constexpr UINT VK_RBUTTON = 0x02;
inline constexpr UINT VK_MBUTTON = 0x04;
inline constexpr UINT VK_BACK = 0x08;
inline constexpr UINT VK_TAB = 0x09;
inline constexpr UINT VK_RETURN = 0x0D;
inline constexpr UINT VK_SHIFT = 0x10;
inline constexpr UINT VK_CONTROL = 0x11;
inline constexpr UINT VK_MENU = 0x12;
inline constexpr UINT VK_PAUSE = 0x13;
inline constexpr UINT VK_ESCAPE = 0x1B;
inline constexpr UINT VK_SPACE = 0x20;
inline constexpr UINT VK_PRIOR = 0x21;
inline constexpr UINT VK_NEXT = 0x22;
inline constexpr UINT VK_END = 0x23;
inline constexpr UINT VK_HOME = 0x24;
inline constexpr UINT VK_LEFT = 0x25;
inline constexpr UINT VK_UP = 0x26;
inline constexpr UINT VK_RIGHT = 0x27;
inline constexpr UINT VK_DOWN = 0x28;
inline constexpr UINT VK_INSERT = 0x2D;
inline constexpr UINT VK_DELETE = 0x2E;
inline constexpr UINT VK_F1 = 0x70;
inline constexpr UINT VK_F2 = 0x71;
inline constexpr UINT VK_F3 = 0x72;
inline constexpr UINT VK_F4 = 0x73;
inline constexpr UINT VK_F5 = 0x74;
inline constexpr UINT VK_F6 = 0x75;
inline constexpr UINT VK_F7 = 0x76;
inline constexpr UINT VK_F8 = 0x77;
inline constexpr UINT VK_F9 = 0x78;
inline constexpr UINT VK_F10 = 0x79;
inline constexpr UINT VK_F11 = 0x7A;
inline constexpr UINT VK_F12 = 0x7B;

// Mouse-message wParam flags.
inline constexpr WPARAM MK_LBUTTON = 0x0001;
inline constexpr WPARAM MK_RBUTTON = 0x0002;
inline constexpr WPARAM MK_SHIFT = 0x0004;
inline constexpr WPARAM MK_CONTROL = 0x0008;

// Negative (high bit set) while the key is down.
SHORT GetKeyState(int nVirtKey);
inline SHORT GetAsyncKeyState(int nVirtKey) { return GetKeyState(nVirtKey); }
BOOL GetCursorPos(POINT* lpPoint);
// The deepest visible, enabled window at a screen point; 0 where no window is.
HWND WindowFromPoint(POINT point);
HWND SetCapture(HWND hWnd);
HWND GetCapture();
BOOL ReleaseCapture();
// Posts WM_CHAR (WM_SYSCHAR for a system key) for a key-down message that makes a character.
BOOL TranslateMessage(const MSG* lpMsg);

enum class MouseButton { Left, Right };
enum class KeyAction { Down, Up };

// Stand-in input entry points (screen coordinates).
void InjectMouseMove(POINT screen);
void InjectMouseButton(MouseButton button, KeyAction action, POINT screen);
void InjectKey(UINT virtualKey, KeyAction action);
// A press and release, for convenience: the button or the key.
void InjectClick(POINT screen, MouseButton button = MouseButton::Left);
void InjectKeyPress(UINT virtualKey);
// Forgets every key and button held down and the capture (between tests).
void ResetInputState();

}  // namespace user
