// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The atom table shared by registered window messages and window class names: one number per name
// (compared without regard to case), from 0xC000 on.
#include "platform/user/UserTypes.h"

#include <string_view>

namespace user::internal {

// 0 when the name is empty or the table is full.
ATOM addAtom(std::string_view name);
// 0 when the name has no atom.
ATOM findAtom(std::string_view name);
bool equalNoCase(std::string_view a, std::string_view b);

}  // namespace user::internal
