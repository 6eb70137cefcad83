// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Conversions from the form model's values to Qt's: colours (system colours through the
// platform's colour table), fonts, pictures, twips.
#include "platform/forms/Shortcut.h"
#include "platform/forms/Types.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>

class QKeyEvent;

namespace forms::qt {

QColor toQColor(OleColor color);
QFont toQFont(const Font& font);
// A picture's colour pixels; for an icon the mask's white pixels are transparent.
QImage toQImage(const Picture& picture);
QRect toPixels(const Bounds& bounds);
// The shortcut a key press makes; empty for keys that are no shortcut.
Shortcut shortcutFromKey(const QKeyEvent& event);
// A caption with the platform's "&" mnemonics is also Qt's, except "&&" and a trailing "&".
QString toQText(const std::string& text);

}  // namespace forms::qt
