// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display/forms/qt/QtConvert.h"

#include "platform/user/SystemColors.h"

#include <QKeyEvent>

namespace forms::qt {

// System colours come from the platform's colour table, which the desktop theme may set.
QColor toQColor(OleColor color) {
  // The low byte of a system colour picks its entry in the platform's colour table; any other
  // colour drops its top byte and keeps the low 24 bits as RGB.
  win::COLORREF rgb = isSystemColor(color) ? user::GetSysColor(int(color & 0xFF)) : (color & 0xFFFFFFu);
  return QColor(win::GetRValue(rgb), win::GetGValue(rgb), win::GetBValue(rgb));
}

QFont toQFont(const Font& font) {
  QFont qfont(QString::fromStdString(font.name));
  // A size of zero or less falls back to 9 points.
  qfont.setPointSizeF(font.size > 0 ? font.size : 9.0);
  // Weights are clamped into 1..1000 before the cast, so a weight of 0 becomes 1 and 1200 becomes
  // 1000.
  qfont.setWeight(QFont::Weight(std::clamp(font.weight, 1, 1000)));
  qfont.setItalic(font.italic);
  qfont.setUnderline(font.underline);
  qfont.setStrikeOut(font.strikethrough);
  return qfont;
}

QImage toQImage(const Picture& picture) {
  // An empty picture, or one without colour pixels, gives a null QImage.
  if (picture.empty() || picture.color.empty()) return {};
  QImage img(picture.width(), picture.height(), QImage::Format_ARGB32);
  // The mask is used only for an icon whose mask has exactly the picture's size; any other picture
  // is drawn fully opaque.
  bool hasMask = picture.type == ole::PictureType::Icon && picture.mask.width == picture.width() &&
                 picture.mask.height == picture.height();
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      std::uint32_t rgb = picture.color.at(x, y) & 0xFFFFFFu;
      bool transparent = hasMask && (picture.mask.at(x, y) & 0xFFFFFFu) != 0;
      // A transparent pixel is written as 0, meaning alpha 0; every other pixel gets full alpha
      // over its RGB.
      img.setPixel(x, y, transparent ? 0u : (0xFF000000u | rgb));
    }
  }
  return img;
}

QRect toPixels(const Bounds& b) {
  // A negative width or height becomes 0, so the rectangle is never inverted.
  return QRect(pixelsFromTwips(b.left), pixelsFromTwips(b.top), std::max(0, pixelsFromTwips(b.width)),
               std::max(0, pixelsFromTwips(b.height)));
}

Shortcut shortcutFromKey(const QKeyEvent& event) {
  Shortcut s;
  int key = event.key();
  // Qt's letter, digit and F-key codes are contiguous, so an offset maps them: Key_C gives 'C'
  // whatever Shift says, and Key_F3 gives kKeyF1 + 2. Any key not listed returns an empty shortcut
  // before the modifiers are read.
  if (key >= Qt::Key_A && key <= Qt::Key_Z) s.key = std::uint16_t('A' + (key - Qt::Key_A));
  else if (key >= Qt::Key_0 && key <= Qt::Key_9) s.key = std::uint16_t('0' + (key - Qt::Key_0));
  else if (key >= Qt::Key_F1 && key <= Qt::Key_F24) s.key = std::uint16_t(kKeyF1 + (key - Qt::Key_F1));
  else if (key == Qt::Key_Delete) s.key = kKeyDelete;
  else if (key == Qt::Key_Insert) s.key = kKeyInsert;
  else if (key == Qt::Key_Backspace) s.key = kKeyBack;
  else return {};
  Qt::KeyboardModifiers mods = event.modifiers();
  s.ctrl = mods & Qt::ControlModifier;
  s.shift = mods & Qt::ShiftModifier;
  s.alt = mods & Qt::AltModifier;
  return s;
}

// The text is decoded as UTF-8; '&' characters pass through unchanged.
QString toQText(const std::string& text) { return QString::fromStdString(text); }

}  // namespace forms::qt
