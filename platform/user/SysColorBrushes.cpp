// One brush per system colour, made on first use. They live in the drawing side's table as stock
// objects, so DeleteObject leaves them alone, and change colour in place when the colours change.
#include "platform/user/SystemColors.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/HandleTable.h"

#include <array>
#include <memory>

namespace user {
namespace {

struct SysBrush {
  std::shared_ptr<gdi::Brush> brush;
  HBRUSH handle = 0;
};

std::array<SysBrush, kSysColorCount>& sysBrushes() {
  static std::array<SysBrush, kSysColorCount> brushes;
  return brushes;
}

}  // namespace

HBRUSH GetSysColorBrush(int nIndex) {
  if (nIndex < 0 || nIndex >= kSysColorCount) return 0;
  SysBrush& entry = sysBrushes()[std::size_t(nIndex)];
  if (!entry.handle) {
    entry.brush = std::make_shared<gdi::Brush>(gdi::LOGBRUSH{gdi::BS_SOLID, GetSysColor(nIndex), 0});
    entry.handle = gdi::HandleTable::instance().add(entry.brush, true);
  }
  return entry.handle;
}

void refreshSysColorBrushes() {
  auto& brushes = sysBrushes();
  for (std::size_t i = 0; i < brushes.size(); ++i) {
    if (brushes[i].brush) brushes[i].brush->logBrush.lbColor = GetSysColor(int(i));
  }
}

}  // namespace user
