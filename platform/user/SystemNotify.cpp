#include "platform/user/SystemNotify.h"

namespace user {

// Windows arrive with the window manager; until then a setting change has nobody to tell.
void notifyTopLevelWindows(UINT, WPARAM, LPARAM) {}

}  // namespace user
