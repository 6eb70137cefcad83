// SPDX-License-Identifier: GPL-3.0-or-later
// The soft shadow under windows of classes with CS_DROPSHADOW.
#include "platform/user/DropShadow.h"

#include "platform/user/SystemParameters.h"
#include "platform/user/Window.h"
#include "platform/user/WindowClass.h"

#include <algorithm>

namespace user {
namespace {

// Darkens one pixel by `percent` of its brightness.
void darken(image::Image& screen, int x, int y, int percent) {
  if (x < 0 || y < 0 || x >= screen.width || y >= screen.height || percent <= 0) return;
  std::uint32_t& p = screen.at(x, y);
  auto channel = [&](int shift) { return std::uint32_t((((p >> shift) & 0xFF) * std::uint32_t(100 - percent)) / 100) << shift; };
  p = (p & 0xFF000000u) | channel(16) | channel(8) | channel(0);
}

// Strength of the shadow `depth` pixels away from the window edge, fading outwards.
int strengthAt(int depth) { return 40 - depth * 40 / kDropShadowDepth; }

}  // namespace

bool HasDropShadow(HWND hWnd) {
  BOOL enabled = FALSE;
  SystemParametersInfo(SPI_GETDROPSHADOW, 0, &enabled, 0);
  return enabled && IsWindowVisible(hWnd) && (GetClassLong(hWnd, GCL_STYLE) & CS_DROPSHADOW);
}

void DrawDropShadow(image::Image& screen, const RECT& w) {
  for (int d = 0; d < kDropShadowDepth; ++d) {
    const int strength = strengthAt(d);
    // Right edge: from a few pixels below the top, fading in, down to the bottom edge.
    for (int y = w.top + kDropShadowDepth; y < w.bottom + d; ++y) {
      const int fade = std::min(y - w.top - kDropShadowDepth + 1, kDropShadowDepth);
      darken(screen, w.right + d, y, strength * fade / kDropShadowDepth);
    }
    // Bottom edge: from a few pixels right of the left edge, fading in, to the right edge.
    for (int x = w.left + kDropShadowDepth; x < w.right; ++x) {
      const int fade = std::min(x - w.left - kDropShadowDepth + 1, kDropShadowDepth);
      darken(screen, x, w.bottom + d, strength * fade / kDropShadowDepth);
    }
  }
}

}  // namespace user
