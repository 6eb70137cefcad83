// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display/forms/qt/ReadableText.h"

#include "platform/display/forms/qt/QtConvert.h"
#include "platform/forms/Form.h"
#include "platform/forms/VisualControl.h"

#include <algorithm>
#include <cmath>

namespace forms::qt {
namespace {

// The contrast WCAG asks of body text.
constexpr double kReadableContrast = 4.5;

double linear(double channel) {
  // Turns a 0..1 sRGB channel into linear light: a straight division below the threshold, a power
  // curve above it.
  return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c) {
  // Green weighs most and blue least, so pure green reads far brighter than pure blue.
  return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

}  // namespace

double contrastRatio(const QColor& a, const QColor& b) {
  const double la = luminance(a), lb = luminance(b);
  // The 0.05 keeps black's luminance of 0 from dividing by zero. Black on white gives (1 + 0.05) /
  // (0 + 0.05) = 21, and equal colours give 1.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

OleColor backgroundBehind(const VisualControl& control, bool fillsItsPlace) {
  if (fillsItsPlace) return control.backColor();
  // A container that is not a VisualControl (or no container at all) falls through to the form's
  // back colour.
  if (const auto* container = dynamic_cast<const VisualControl*>(control.container())) return container->backColor();
  return control.form().backColor();
}

QColor readableTextColor(OleColor fore, OleColor back) {
  const QColor text = toQColor(fore);
  // A fixed text colour is the form's choice, and a system background changes with the text.
  if (!isSystemColor(fore) || isSystemColor(back)) return text;
  const QColor behind = toQColor(back);
  // A text colour that already reaches 4.5:1 on the background is kept as it is.
  if (contrastRatio(text, behind) >= kReadableContrast) return text;
  const QColor black(Qt::black), white(Qt::white);
  // When black and white contrast equally, black wins the tie.
  return contrastRatio(black, behind) >= contrastRatio(white, behind) ? black : white;
}

}  // namespace forms::qt
