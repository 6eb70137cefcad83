// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The frame image of a popup-menu window taken over: what the screen showed behind the window, a box
// in the menu colours with the bitmap column running through it, an opening where the popup meets
// the open menu-bar item, and a shadow on the right and at the bottom. The window's non-client
// border, its background and its printed image are all copied from this one image.
#include "menuctl/draw/cMemDC.h"

#include <memory>

namespace orvane {

// Where the box's border opens to join the bar item that opened the popup.
enum class JointEdge { None, Top, Bottom };

struct PopupJoint {
  JointEdge edge = JointEdge::None;
  LONG barWidth = 0;     // the bar item's width
  bool atRight = false;  // a right-justified bar item: the opening lies at the box's right end
  friend bool operator==(const PopupJoint&, const PopupJoint&) = default;
};

// The joint for a popup whose first and last items lie at `first` and `last`, opened from the bar
// item at `bar` (all screen pixels): at the top when the popup fits below the bar, at the bottom
// when it had to open upwards, none when it lies above the bar with a gap between them or reaches
// past the bar item (too tall for either side, it was pushed over the item).
PopupJoint ChoosePopupJoint(const RECT& bar, const RECT& first, const RECT& last, LONG screenHeight, LONG frameWidth,
                            bool rightJustify);

struct PopupFrameStyle {
  LONG width = 0;  // the window's size
  LONG height = 0;
  LONG frameWidth = 0;  // the system's dialog-frame width
  LONG itemHeight = 0;  // the bitmap column is as wide as an item is high, plus the item's margin
  PopupJoint joint;
  bool plainColors = false;  // two solid shadow pixels instead of three blended ones
  OleColor edge = 0;
  OleColor column = 0;
};

// The box's size inside a window of the style's size.
SIZE PopupBoxSize(const PopupFrameStyle& style);

// Draws box, column, joint and shadow over what `image` holds (the screen behind the popup).
// Every step is tried; the first failure is answered.
Status PaintPopupFrame(cMemDC& image, const PopupFrameStyle& style);

// A new image of the window's size that starts as the screen area at `screenAt` (read through the
// desktop window's device context) with the frame painted over it. An image left incomplete by a
// failing step is answered all the same.
std::shared_ptr<cMemDC> BuildPopupFrame(const PopupFrameStyle& style, POINT screenAt);

}  // namespace orvane
