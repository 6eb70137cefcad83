// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gdi/ScreenDevice.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DeviceContext.h"

#include <vector>

namespace gdi {
namespace {

// This is process-wide screen state. The surface stays null until first needed, and the
// capabilities start as the true-colour defaults.
struct Screen {
  std::shared_ptr<Bitmap> surface;
  DeviceCaps caps;
};

// The function-local static is constructed on the first call, so any caller can use it regardless
// of initialisation order.
Screen& screen() {
  static Screen s;
  return s;
}

std::shared_ptr<Bitmap> screenSurface() {
  Screen& s = screen();
  // The first request creates a 1024x768 surface and registers it in the handle table with the
  // same flag that stock objects use.
  if (!s.surface) {
    s.surface = Bitmap::createDevice(1024, 768, false);
    HandleTable::instance().add(s.surface, true);
  }
  return s.surface;
}

// Entries 0–9 and 246–255 come from the two fixed tables. Entries 10–225 form a 6x6x6 cube with
// steps of 51, at index 10 + 36r + 6g + b. For example, r=1, g=0, b=2 gives index 48 with colour
// (51, 0, 102).
std::array<PALETTEENTRY, 256> makeSystemPalette() {
  std::array<PALETTEENTRY, 256> p{};
  const auto set = [&](int i, BYTE r, BYTE g, BYTE b) { p[std::size_t(i)] = {r, g, b, 0}; };
  const BYTE low[10][3] = {{0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
                           {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {166, 202, 240}};
  const BYTE high[10][3] = {{255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0},
                            {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};
  for (int i = 0; i < 10; ++i) {
    set(i, low[i][0], low[i][1], low[i][2]);
    set(246 + i, high[i][0], high[i][1], high[i][2]);
  }
  int index = 10;
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b) set(index++, BYTE(r * 51), BYTE(g * 51), BYTE(b * 51));
  // Twenty greys between the cube's steps fill the rest.
  for (int i = 0; index < 246; ++i) {
    // Twenty greys follow at 8 + 12i for i = 0..19, that is 8 through 236, filling 226..245.
    const BYTE v = BYTE(8 + i * 12);
    set(index++, v, v, v);
  }
  return p;
}

}  // namespace

DeviceCaps DeviceCaps::palette256() {
  // The true-colour defaults are kept, and only the palette-related fields change. RC_PALETTE is
  // ORed into the default raster capabilities.
  DeviceCaps caps;
  caps.bitsPixel = 8;
  caps.rasterCaps |= RC_PALETTE;
  caps.sizePalette = 256;
  caps.numReserved = 20;
  caps.numColors = 20;
  caps.colorRes = 18;
  return caps;
}

void ScreenDevice::setSize(int width, int height) {
  auto next = Bitmap::createDevice(width, height, false);
  // If the new surface cannot be created, the current one stays in place.
  if (!next) return;
  Screen& s = screen();
  // The old surface leaves the handle table before its replacement is added.
  if (s.surface) HandleTable::instance().remove(s.surface->handle());
  s.surface = std::move(next);
  HandleTable::instance().add(s.surface, true);
}

SIZE ScreenDevice::size() {
  // This goes through screenSurface, so asking for the size creates the default surface if there
  // is none yet.
  const auto surface = screenSurface();
  return {surface->width(), surface->height()};
}

HBITMAP ScreenDevice::surface() { return screenSurface()->handle(); }

const DeviceCaps& ScreenDevice::caps() { return screen().caps; }

void ScreenDevice::setCaps(const DeviceCaps& caps) { screen().caps = caps; }

std::span<const PALETTEENTRY> ScreenDevice::systemPalette() {
  // The palette is built once on first use. The returned span points at static storage, so it
  // stays valid for the life of the program.
  static const std::array<PALETTEENTRY, 256> palette = makeSystemPalette();
  return palette;
}

HDC CreateScreenDC() {
  // Each call makes a new DC with the screen surface selected as its bitmap. All screen DCs share
  // that one surface.
  auto dc = std::make_shared<DeviceContext>(ObjectKind::Dc, DcType::Screen);
  dc->swapSelected(dc->bitmap, screenSurface());
  return HandleTable::instance().add(dc);
}

BOOL ReleaseScreenDC(HDC hdc) {
  const auto dc = findDc(hdc);
  // Only DCs of type Screen are released here. Any other handle returns FALSE and stays in the
  // table.
  if (!dc || dc->type != DcType::Screen) return FALSE;
  HandleTable::instance().remove(hdc);
  return TRUE;
}

}  // namespace gdi
