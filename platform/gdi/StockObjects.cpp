// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gdi/StockObjects.h"

#include "platform/gdi/ScreenDevice.h"

#include <array>
#include <cstring>

namespace gdi {
namespace {

// There are slots for stock indices 0..17. An index that makeStock does not handle leaves its slot
// empty.
constexpr int kStockCount = 18;

// Only the height, weight and face name are set from the arguments. At most LF_FACESIZE - 1
// characters of the face are copied.
LOGFONT logFont(LONG height, LONG weight, const char* face) {
  LOGFONT lf;
  lf.lfHeight = height;
  lf.lfWeight = weight;
  std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return lf;
}

std::shared_ptr<GdiObject> makeStock(int index) {
  // Brushes get a hatch of 0. Pens get a width of 1 through the x member of the POINT.
  const auto brush = [](UINT style, COLORREF c) { return std::make_shared<Brush>(LOGBRUSH{style, c, 0}); };
  const auto pen = [](int style, COLORREF c) { return std::make_shared<Pen>(LOGPEN{UINT(style), POINT{1, 0}, c}); };
  switch (index) {
    case WHITE_BRUSH: return brush(BS_SOLID, RGB(255, 255, 255));
    case LTGRAY_BRUSH: return brush(BS_SOLID, RGB(192, 192, 192));
    case GRAY_BRUSH: return brush(BS_SOLID, RGB(128, 128, 128));
    case DKGRAY_BRUSH: return brush(BS_SOLID, RGB(64, 64, 64));
    case BLACK_BRUSH: return brush(BS_SOLID, RGB(0, 0, 0));
    case NULL_BRUSH: return brush(BS_NULL, 0);
    case WHITE_PEN: return pen(PS_SOLID, RGB(255, 255, 255));
    case BLACK_PEN: return pen(PS_SOLID, 0);
    case NULL_PEN: return pen(PS_NULL, 0);
    // Indices that share a description still get separate objects, because each slot is created on
    // its own.
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT: return std::make_shared<Font>(logFont(16, 400, "Courier"));
    case ANSI_VAR_FONT:
    case DEFAULT_GUI_FONT: return std::make_shared<Font>(logFont(-11, 400, "MS Shell Dlg"));
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT: return std::make_shared<Font>(logFont(16, 700, "System"));
    // The palette is built from the screen's system palette, which must already be available.
    case DEFAULT_PALETTE: {
      // The twenty static colours: the first and last ten entries of the system palette.
      const auto system = ScreenDevice::systemPalette();
      std::vector<PALETTEENTRY> entries(system.begin(), system.begin() + 10);
      entries.insert(entries.end(), system.end() - 10, system.end());
      // The palette has 20 entries: system entries 0–9 followed by 246–255.
      return std::make_shared<Palette>(std::move(entries));
    }
    // Unhandled indices yield nullptr, which stockObject leaves in the slot.
    default: return nullptr;
  }
}

// The bitmap is kept beside the indexed slots, because it has no stock index of its own.
struct StockTable {
  std::array<std::shared_ptr<GdiObject>, kStockCount> objects;
  std::shared_ptr<Bitmap> bitmap;
};

StockTable& table() {
  static StockTable stock;
  return stock;
}

}  // namespace

std::shared_ptr<GdiObject> stockObject(int index) {
  // Out-of-range indices return null before the table is touched.
  if (index < 0 || index >= kStockCount) return nullptr;
  auto& slot = table().objects[std::size_t(index)];
  if (!slot) {
    // Objects are created lazily and registered once. If creation gives null, the slot stays
    // empty, and every later call tries again and returns null.
    slot = makeStock(index);
    if (slot) HandleTable::instance().add(slot, true);
  }
  return slot;
}

std::shared_ptr<Bitmap> stockBitmap() {
  auto& bitmap = table().bitmap;
  if (!bitmap) {
    // This passes true as createDevice's third argument, where ScreenDevice passes false for its
    // 32-bpp surface.
    bitmap = Bitmap::createDevice(1, 1, true);
    HandleTable::instance().add(bitmap, true);
  }
  return bitmap;
}

// static_pointer_cast does not check the object's type. Callers must pass an index whose stock
// object is of the requested kind.
std::shared_ptr<Brush> stockBrush(int index) { return std::static_pointer_cast<Brush>(stockObject(index)); }
std::shared_ptr<Pen> stockPen(int index) { return std::static_pointer_cast<Pen>(stockObject(index)); }
std::shared_ptr<Font> stockFont(int index) { return std::static_pointer_cast<Font>(stockObject(index)); }
// This shares the DEFAULT_PALETTE slot, so it returns the same object as
// stockObject(DEFAULT_PALETTE).
std::shared_ptr<Palette> stockPalette() { return std::static_pointer_cast<Palette>(stockObject(DEFAULT_PALETTE)); }

}  // namespace gdi
