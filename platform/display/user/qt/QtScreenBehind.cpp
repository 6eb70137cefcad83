// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display/user/qt/QtScreenBehind.h"

#include "platform/display/user/qt/QtUserWindow.h"
#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/Objects.h"
#include "platform/gdi/ScreenDevice.h"
#include "platform/user/DropShadow.h"
#include "platform/user/SystemColors.h"
#include "platform/user/Window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace user::qt {
namespace {

using namespace win;

// Converts the desktop's system background colour into a QColor, used wherever no window covers
// the composed area.
QColor desktopColour() {
  const COLORREF c = user::GetSysColor(user::COLOR_BACKGROUND);
  return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// Stand-in windows by the stand-in's z-order (bottom first); every other window below them.
int stackingRank(const QWidget* widget) {
  const auto* own = dynamic_cast<const QtUserWindow*>(widget);
  if (!own) return -1;
  // Counts the desktop's children, then walks them again from the first, counting down. With
  // children A, B, C in that order, A ranks 3, B 2 and C 1, so the first child is drawn last and
  // ends on top.
  int rank = 0;
  for (HWND h = user::GetWindow(user::GetDesktopWindow(), user::GW_CHILD); h; h = user::GetWindow(h, user::GW_HWNDNEXT))
    ++rank;
  for (HWND h = user::GetWindow(user::GetDesktopWindow(), user::GW_CHILD); h;
       h = user::GetWindow(h, user::GW_HWNDNEXT)) {
    if (h == own->handle()) return rank;
    --rank;
  }
  return 0;
}

// Starts from the desktop colour and paints each visible top-level widget that overlaps the area,
// except `exclude`, lowest rank first; stable_sort keeps Qt's own order among equal ranks.
QImage composeWindows(const QRect& area, const QWidget* exclude) {
  QImage image(area.size(), QImage::Format_RGB32);
  image.fill(desktopColour());
  std::vector<QWidget*> windows;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != exclude && w->isVisible() && w->geometry().intersects(area)) windows.push_back(w);
  std::stable_sort(windows.begin(), windows.end(),
                   [](const QWidget* a, const QWidget* b) { return stackingRank(a) < stackingRank(b); });
  QPainter painter(&image);
  // Shifts each widget into area-local coordinates: a widget at (100,50) drawn into an area at
  // (80,40) lands at (20,10).
  for (QWidget* w : windows) painter.drawPixmap(w->geometry().topLeft() - area.topLeft(), w->grab());
  return image;
}

}  // namespace

// Only Qt's xcb platform reads the X server; every other platform name composes windows.
ScreenSource screenSource() {
  return QGuiApplication::platformName() == QLatin1String("xcb") ? ScreenSource::XServer
                                                                 : ScreenSource::ComposedWindows;
}

QImage readScreen(const QRect& area, const QWidget* exclude) {
  // An empty area yields a null image, which storeInScreenDevice ignores.
  if (area.isEmpty()) return {};
  if (screenSource() == ScreenSource::XServer) {
    // What the program itself changed last must have reached the X server first.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != exclude && w->isVisible() && w->geometry().intersects(area)) w->repaint();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
      const QImage grabbed = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
      // A null grab, or one of a different size than the area, falls through to composing windows.
      if (!grabbed.isNull() && grabbed.size() == area.size()) return grabbed.convertToFormat(QImage::Format_RGB32);
    }
  }
  return composeWindows(area, exclude);
}

// Copies the pixels into a 32-bit bitmap with the top byte of each pixel cleared, then blits it
// into the screen DC at `at`. If any of the three objects fails to be created nothing is drawn,
// and each one that was created is still freed.
void storeInScreenDevice(const QImage& pixels, QPoint at) {
  if (pixels.isNull()) return;
  const QImage rgb = pixels.convertToFormat(QImage::Format_RGB32);
  std::vector<std::uint32_t> bits(std::size_t(rgb.width()) * std::size_t(rgb.height()));
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(rgb.constScanLine(y));
    std::transform(row, row + rgb.width(), bits.begin() + std::ptrdiff_t(y) * rgb.width(),
                   [](std::uint32_t p) { return p & 0x00FFFFFFu; });
  }
  const HBITMAP bitmap = gdi::CreateBitmap(rgb.width(), rgb.height(), 1, 32, bits.data());
  const HDC source = gdi::CreateCompatibleDC(0);
  const HDC screen = gdi::CreateScreenDC();
  if (bitmap && source && screen) {
    const HGDIOBJ old = gdi::SelectObject(source, bitmap);
    gdi::BitBlt(screen, at.x(), at.y(), rgb.width(), rgb.height(), source, 0, 0, gdi::SRCCOPY);
    gdi::SelectObject(source, old);
  }
  if (screen) gdi::ReleaseScreenDC(screen);
  if (source) gdi::DeleteDC(source);
  if (bitmap) gdi::DeleteObject(bitmap);
}

// Copies the rows into an image::Image, moves the window rectangle into area-local coordinates,
// lets DrawDropShadow draw over it, then copies the rows back. With area origin (200,100) and
// window (200,100,300,180), the local rectangle is (0,0,100,80).
QImage withDropShadow(const QImage& behind, QPoint areaOrigin, const RECT& window) {
  const QImage rgb = behind.convertToFormat(QImage::Format_RGB32);
  image::Image area(rgb.width(), rgb.height());
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(rgb.constScanLine(y));
    std::copy(row, row + rgb.width(), area.pixels.begin() + std::ptrdiff_t(y) * rgb.width());
  }
  const RECT local{window.left - areaOrigin.x(), window.top - areaOrigin.y(), window.right - areaOrigin.x(),
                   window.bottom - areaOrigin.y()};
  user::DrawDropShadow(area, local);
  QImage result(rgb.width(), rgb.height(), QImage::Format_RGB32);
  for (int y = 0; y < rgb.height(); ++y)
    std::copy(area.pixels.begin() + std::ptrdiff_t(y) * rgb.width(),
              area.pixels.begin() + std::ptrdiff_t(y + 1) * rgb.width(),
              reinterpret_cast<std::uint32_t*>(result.scanLine(y)));
  return result;
}

}  // namespace user::qt
