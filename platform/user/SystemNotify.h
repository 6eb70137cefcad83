// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a change of the system settings reaches the windows: the message is sent to every top-level
// window, as the platform broadcasts it.
#include "platform/user/Messages.h"

namespace user {

void notifyTopLevelWindows(UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace user
