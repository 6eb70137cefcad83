// Painting an owner-drawn item (WM_DRAWITEM).
#include "menuctl/Velomenu.h"

namespace orvane {

bool Velomenu::DrawItem(user::DRAWITEMSTRUCT* lpDrawItem) {
  (void)lpDrawItem;
  return false;  // painting follows; until then the system draws the item
}

}  // namespace orvane
