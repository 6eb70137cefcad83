// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Value types shared by forms and controls: units, colours, fonts, pictures, mouse input.
#include "platform/ole/PropertyBagValue.h"

#include <cstdint>

namespace forms {

// Places and sizes of forms and controls are twips: 1/1440 inch, 15 to a logical pixel.
inline constexpr int kTwipsPerPixel = 15;
constexpr int pixelsFromTwips(int twips) { return twips / kTwipsPerPixel; }
constexpr int twipsFromPixels(int pixels) { return pixels * kTwipsPerPixel; }

struct Bounds {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const Bounds&, const Bounds&) = default;
};

// Colours are OLE colours: 0x00BBGGRR, or with the top bit set a system colour whose index is the
// low byte (resolved by the display back end).
using OleColor = std::uint32_t;
constexpr OleColor systemColor(int index) { return 0x80000000u | std::uint32_t(index); }
inline constexpr OleColor kColorButtonFace = systemColor(15);
inline constexpr OleColor kColorButtonText = systemColor(18);
inline constexpr OleColor kColorWindow = systemColor(5);
inline constexpr OleColor kColorWindowText = systemColor(8);
constexpr bool isSystemColor(OleColor c) { return (c & 0x80000000u) != 0; }

using Font = ole::FontDescription;
using Picture = ole::PictureData;

enum class MouseButton { None = 0, Left = 1, Right = 2, Middle = 4 };
enum ShiftState : int { kShiftNone = 0, kShiftKey = 1, kCtrlKey = 2, kAltKey = 4 };

// A mouse event in the coordinates of the control (or form) that receives it, in twips.
struct MouseEvent {
  MouseButton button = MouseButton::Left;
  int shift = kShiftNone;
  double x = 0;
  double y = 0;
};

enum class Alignment { Left = 0, Right = 1, Center = 2 };

}  // namespace forms
