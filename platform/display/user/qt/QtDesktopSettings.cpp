// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display/user/qt/QtDesktopSettings.h"

#include "platform/user/Message.h"
#include "platform/user/SystemColors.h"
#include "platform/user/SystemParameters.h"

#include <QApplication>
#include <QFontInfo>
#include <QPalette>

#include <array>
#include <cstring>
#include <vector>

namespace user::qt {
namespace {

using namespace win;

// Keeps only red, green and blue; alpha is dropped.
COLORREF toColorRef(const QColor& c) { return RGB(BYTE(c.red()), BYTE(c.green()), BYTE(c.blue())); }

// Ties a system colour index to the palette group and role it is taken from.
struct Mapping {
  int index;
  QPalette::ColorGroup group;
  QPalette::ColorRole role;
};

// Menu and menu bar both take the window colour, highlight and menu highlight both take Highlight,
// and gray text is the disabled window text.
constexpr std::array kMappings = {
    Mapping{user::COLOR_WINDOW, QPalette::Active, QPalette::Base},
    Mapping{user::COLOR_WINDOWTEXT, QPalette::Active, QPalette::Text},
    Mapping{user::COLOR_MENU, QPalette::Active, QPalette::Window},
    Mapping{user::COLOR_MENUBAR, QPalette::Active, QPalette::Window},
    Mapping{user::COLOR_MENUTEXT, QPalette::Active, QPalette::WindowText},
    Mapping{user::COLOR_BTNFACE, QPalette::Active, QPalette::Button},
    Mapping{user::COLOR_BTNTEXT, QPalette::Active, QPalette::ButtonText},
    Mapping{user::COLOR_BTNSHADOW, QPalette::Active, QPalette::Dark},
    Mapping{user::COLOR_BTNHIGHLIGHT, QPalette::Active, QPalette::Light},
    Mapping{user::COLOR_HIGHLIGHT, QPalette::Active, QPalette::Highlight},
    Mapping{user::COLOR_MENUHILIGHT, QPalette::Active, QPalette::Highlight},
    Mapping{user::COLOR_HIGHLIGHTTEXT, QPalette::Active, QPalette::HighlightedText},
    Mapping{user::COLOR_GRAYTEXT, QPalette::Disabled, QPalette::WindowText},
};

// Weights the 0..1 channels by 0.299, 0.587 and 0.114, so black is 0 and white is 1.
double luminance(const QColor& c) { return 0.299 * c.redF() + 0.587 * c.greenF() + 0.114 * c.blueF(); }

// Whether any system colour changed (the windows have then been told with WM_SYSCOLORCHANGE).
bool applyColors(const QPalette& palette) {
  // Collects only the colours that differ and sets them all in one SetSysColors call.
  std::vector<user::INT> indexes;
  std::vector<COLORREF> values;
  for (const Mapping& m : kMappings) {
    const COLORREF value = toColorRef(palette.color(m.group, m.role));
    if (user::GetSysColor(m.index) == value) continue;
    indexes.push_back(m.index);
    values.push_back(value);
  }
  // Nothing differs, so no colour is set and no window is told.
  if (indexes.empty()) return false;
  user::SetSysColors(int(indexes.size()), indexes.data(), values.data());
  return true;
}

// Whether high contrast was turned on or off.
bool applyHighContrast(const QPalette& palette) {
  // White text on black gives a gap of 1.0, which turns high contrast on. Black text on light grey
  // near 0.8 leaves it off.
  const double gap = std::abs(luminance(palette.color(QPalette::Window)) - luminance(palette.color(QPalette::WindowText)));
  user::HIGHCONTRAST hc;
  // A failed query counts as high contrast having been off.
  const bool wasOn = user::SystemParametersInfo(user::SPI_GETHIGHCONTRAST, sizeof hc, &hc, 0) &&
                     (hc.dwFlags & user::HCF_HIGHCONTRASTON);
  const bool on = gap > 0.95;
  // HCF_AVAILABLE is always set, and the setting is written even when it has not changed.
  hc.dwFlags = user::HCF_AVAILABLE | (on ? user::HCF_HIGHCONTRASTON : 0);
  user::SystemParametersInfo(user::SPI_SETHIGHCONTRAST, sizeof hc, &hc, 0);
  return on != wasOn;
}

void applyMenuFont() {
  const QFont font = QApplication::font("QMenu");
  // QFontInfo reports the font actually resolved, not the one asked for.
  const QFontInfo info(font);
  user::NONCLIENTMETRICS ncm;
  if (!user::SystemParametersInfo(user::SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0)) return;
  const QByteArray family = info.family().toUtf8();
  // The face name is cleared first and at most LF_FACESIZE - 1 bytes are copied, so it stays
  // terminated; a longer UTF-8 name is cut.
  std::memset(ncm.lfMenuFont.lfFaceName, 0, sizeof ncm.lfMenuFont.lfFaceName);
  std::memcpy(ncm.lfMenuFont.lfFaceName, family.constData(), std::min<std::size_t>(std::size_t(family.size()), LF_FACESIZE - 1));
  // A negative lfHeight asks for a character height in pixels, as LOGFONT defines it.
  ncm.lfMenuFont.lfHeight = -info.pixelSize();
  // Weight 700 for bold, 400 otherwise. Other weights are not carried over.
  ncm.lfMenuFont.lfWeight = info.bold() ? 700 : 400;
  user::SystemParametersInfo(user::SPI_SETNONCLIENTMETRICS, sizeof ncm, &ncm, 0);
}

}  // namespace

void applyDesktopSettings() {
  const QPalette palette = QApplication::palette();
  // The menu font is set first, then high contrast, then the colours, whose change alone would
  // already reach the windows.
  applyMenuFont();
  const bool contrastChanged = applyHighContrast(palette);
  // Windows that draw in a scheme of their own (menus among them) choose it again on
  // WM_SYSCOLORCHANGE; turning high contrast on or off is such a change even when no colour differs.
  if (!applyColors(palette) && contrastChanged) user::SendMessage(user::HWND_BROADCAST, user::WM_SYSCOLORCHANGE, 0, 0);
}

}  // namespace user::qt
