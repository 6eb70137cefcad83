// SPDX-License-Identifier: GPL-3.0-or-later
#include "menuctl/PopupPlacement.h"

namespace orvane {
namespace {

// Bar items of the right-justified kind are joined at the box's right end, which lies this far
// inside the window's right edge; cascading menus need less, as they carry no joint.
constexpr LONG kRightJustifyShiftFromBar = 5;
constexpr LONG kRightJustifyShiftCascade = 3;
// An upward popup reaches this far into its bar item, so its open bottom border meets the item.
constexpr LONG kUpwardOverlap = 4;

}  // namespace

POINT PlacePopup(const PopupPlacementRequest& r) {
  POINT at = r.requested;
  switch (r.origin) {
    case PopupOrigin::None:
      return at;
    case PopupOrigin::MenuBar:
      // Below the item the popup's top row covers the item's bottom row.
      if (at.y > r.selected.bottom - 1)
        at.y = r.selected.bottom - 1;
      else
        at.y = r.selected.top - (r.windowHeight - kUpwardOverlap);
      if (r.rightJustify) at.x += kRightJustifyShiftFromBar;
      break;
    case PopupOrigin::Cascade:
      at.y = r.windowHeight + r.selected.top < r.screenHeight ? r.selected.top : r.screenHeight - r.windowHeight;
      if (r.rightJustify) at.x += kRightJustifyShiftCascade;
      break;
  }
  if (at.y < 0) at.y = 0;
  return at;
}

}  // namespace orvane
