// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Accelerator tables: keys (function keys, Ctrl+letter and the like) that stand for menu commands
// and work whether or not a menu is open.
#include "platform/user/WindowTypes.h"

namespace user {

inline constexpr BYTE FVIRTKEY = 0x01;
inline constexpr BYTE FNOINVERT = 0x02;
inline constexpr BYTE FSHIFT = 0x04;
inline constexpr BYTE FCONTROL = 0x08;
inline constexpr BYTE FALT = 0x10;

struct ACCEL {
  BYTE fVirt = 0;  // FVIRTKEY: key is a virtual key; otherwise a character code
  WORD key = 0;
  WORD cmd = 0;
};

// 0 for an empty or missing table.
HACCEL CreateAcceleratorTable(const ACCEL* paccel, int cAccel);
inline HACCEL CreateAcceleratorTableA(const ACCEL* a, int n) { return CreateAcceleratorTable(a, n); }
BOOL DestroyAcceleratorTable(HACCEL hAccel);
// With a null destination, answers the number of entries; otherwise copies up to cAccelEntries.
int CopyAcceleratorTable(HACCEL hAccelSrc, ACCEL* lpAccelDst, int cAccelEntries);
inline int CopyAcceleratorTableA(HACCEL h, ACCEL* a, int n) { return CopyAcceleratorTable(h, a, n); }

// For a key message that matches an entry (key and Shift/Ctrl/Alt state): if the command is an item
// of hWnd's menu bar, sends WM_INITMENU and WM_INITMENUPOPUP first as opening the menu would, and
// sends WM_COMMAND (high word 1) unless the item is disabled or grayed. Answers TRUE when the
// message matched, so the caller does not dispatch it. Nothing matches while a menu is tracked.
int TranslateAccelerator(HWND hWnd, HACCEL hAccTable, const MSG* lpMsg);
inline int TranslateAcceleratorA(HWND h, HACCEL a, const MSG* m) { return TranslateAccelerator(h, a, m); }

}  // namespace user
