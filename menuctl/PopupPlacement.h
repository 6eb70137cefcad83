// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a popup-menu window goes so that it joins the item that opened it: one row over a menu-bar
// item (or four pixels into it when it opens upwards), level with the item of a cascading menu, and
// never above the screen's top. A pure rule on values, so that it can be checked case by case.
#include "platform/base/WinTypes.h"

namespace orvane {

using namespace win;

// What opened the popup, as the last selection in the menu loop tells it.
enum class PopupOrigin {
  None,     // nothing selected (a context menu, or a system menu's item): the popup stays where asked
  MenuBar,  // an item of the host's menu bar
  Cascade,  // an item of another popup
};

struct PopupPlacementRequest {
  POINT requested{};      // where the system means to put the window
  LONG windowHeight = 0;  // the window's height as it is now
  PopupOrigin origin = PopupOrigin::None;
  RECT selected{};  // the selected item, screen pixels
  bool rightJustify = false;
  LONG screenHeight = 0;
};

POINT PlacePopup(const PopupPlacementRequest& request);

}  // namespace orvane
