// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/user/internal/UserState.h"

namespace user::internal {

// By name (case-insensitive) or by atom given the platform's way, as a pointer value below 0x10000.
std::shared_ptr<WindowClass> findClass(LPCSTR nameOrAtom);
// Copies `text` into a caller's buffer of `max` bytes, cut to fit and terminated; the bytes copied.
int copyText(const std::string& text, LPSTR buffer, int max);

}  // namespace user::internal
