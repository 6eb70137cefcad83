#include "platform/user/Message.h"
#include "platform/user/Painting.h"
#include "platform/user/internal/WindowInternals.h"

namespace user::internal {

// Until windows have device contexts, painting a window only settles its update area.
LRESULT defaultPaintMessage(HWND hwnd, UINT msg, WPARAM, LPARAM) {
  Window* w = findWindow(hwnd);
  if (!w) return 0;
  if (msg == WM_PAINT) {
    w->hasUpdate = w->eraseNeeded = w->ncPaintNeeded = false;
  }
  return 0;
}

void attachSurface(Window&) {}
void releaseSurface(Window&) {}

}  // namespace user::internal
