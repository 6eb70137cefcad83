// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The screen device, owned by the display back end: a 32-bpp surface (1024x768 unless set otherwise),
// 96 dots per inch, and device capabilities that tests may replace, for instance to run as a
// 256-colour palette display. Pixels stay 32-bit on a palette display; palette selection and
// realisation are tracked all the same.
#include "platform/gdi/GdiTypes.h"

#include <array>
#include <span>

namespace gdi {

struct DeviceCaps {
  int bitsPixel = 32;
  int planes = 1;
  int logPixelsX = 96;
  int logPixelsY = 96;
  int rasterCaps = RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
  int sizePalette = 0;
  int numReserved = 0;
  int numColors = -1;
  int colorRes = 24;

  static DeviceCaps trueColor() { return {}; }
  // A 256-colour display with a hardware palette (20 reserved entries), for palette code paths.
  static DeviceCaps palette256();
  friend bool operator==(const DeviceCaps&, const DeviceCaps&) = default;
};

class ScreenDevice {
 public:
  // Replaces the screen surface with a black one of the given size.
  static void setSize(int width, int height);
  static SIZE size();
  static HBITMAP surface();
  static const DeviceCaps& caps();
  static void setCaps(const DeviceCaps& caps);
  // The 256 entries of the system palette (the platform's static colours around a colour cube).
  static std::span<const PALETTEENTRY> systemPalette();
};

// A DC on the whole screen surface; what user::GetDC(0) hands out. Release with ReleaseScreenDC.
HDC CreateScreenDC();
BOOL ReleaseScreenDC(HDC hdc);

}  // namespace gdi
