// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display/user/qt/QtUserWindow.h"

#include "platform/display/user/qt/QtWindowDriver.h"
#include "platform/display/user/qt/SeeThrough.h"
#include "platform/gdi/SurfaceDC.h"
#include "platform/user/Input.h"
#include "platform/user/MenuTracking.h"
#include "platform/user/Window.h"
#include "platform/user/Painting.h"
#include "platform/user/WindowPos.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace user::qt {
namespace {

using namespace win;

// Letters and digits map by offset to 'A'..'Z' and '0'..'9', F1–F12 by offset from VK_F1, and the
// listed keys one by one. Any other key gives 0, so forwardKey declines it. For example, Qt::Key_C
// gives 'A' + 2 = 'C' and Qt::Key_F3 gives VK_F1 + 2.
UINT virtualKeyOf(int key) {
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return UINT('A' + (key - Qt::Key_A));
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return UINT('0' + (key - Qt::Key_0));
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return user::VK_F1 + UINT(key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Alt: return user::VK_MENU;
    case Qt::Key_Control: return user::VK_CONTROL;
    case Qt::Key_Shift: return user::VK_SHIFT;
    case Qt::Key_Escape: return user::VK_ESCAPE;
    case Qt::Key_Return:
    case Qt::Key_Enter: return user::VK_RETURN;
    case Qt::Key_Left: return user::VK_LEFT;
    case Qt::Key_Right: return user::VK_RIGHT;
    case Qt::Key_Up: return user::VK_UP;
    case Qt::Key_Down: return user::VK_DOWN;
    case Qt::Key_Space: return user::VK_SPACE;
    case Qt::Key_Tab: return user::VK_TAB;
    case Qt::Key_Backspace: return user::VK_BACK;
    case Qt::Key_Home: return user::VK_HOME;
    case Qt::Key_End: return user::VK_END;
  }
  return 0;
}

// The pointer's global position, in screen coordinates, rounded to whole pixels.
POINT screenPoint(const QMouseEvent& e) {
  const QPoint p = e.globalPosition().toPoint();
  return POINT{p.x(), p.y()};
}

// Every button except the right one, the middle button included, is reported as the left button.
user::MouseButton buttonOf(const QMouseEvent& e) {
  return e.button() == Qt::RightButton ? user::MouseButton::Right : user::MouseButton::Left;
}

}  // namespace

QtUserWindow::QtUserWindow(HWND hwnd, QtWindowDriver& driver, Qt::WindowFlags flags)
    : QWidget(nullptr, flags), hwnd_(hwnd), driver_(driver) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_ShowWithoutActivating, flags.testFlag(Qt::ToolTip));
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
}

void QtUserWindow::setSeeThrough(bool on) {
  if (on == seeThrough_) return;
  seeThrough_ = on;
  // The native window needs an alpha channel from its creation on.
  if (on) setAttribute(Qt::WA_TranslucentBackground);
  // Opaque painting is turned off while see-through, so Qt clears the translucent areas before
  // each paint.
  setAttribute(Qt::WA_OpaquePaintEvent, !on);
}

void QtUserWindow::paintEvent(QPaintEvent* event) {
  QRect exposed = event->rect();
  if (seeThrough_) {
    QImage drawn(size(), QImage::Format_RGB32);
    drawn.fill(kSeeThroughKey);
    QPainter compose(&drawn);
    if (!backdrop_.isNull()) compose.drawImage(0, 0, backdrop_);
    if (const std::optional<image::Image> pixels = gdi::bitmapImage(user::GetWindowSurface(hwnd_)); pixels && !pixels->empty())
      compose.drawImage(0, 0, QImage(reinterpret_cast<const uchar*>(pixels->pixels.data()), pixels->width, pixels->height,
                                     pixels->width * 4, QImage::Format_RGB32));
    compose.end();
    QPainter painter(this);
    // Source mode writes the pixels and their alpha as they are instead of blending them over the
    // old content.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(exposed, seeThrough(drawn), exposed);
    return;
  }
  if (!backdrop_.isNull()) {
    QPainter painter(this);
    painter.drawImage(exposed, backdrop_, exposed);
    RECT r{};
    user::GetWindowRect(hwnd_, &r);
    exposed &= QRect(0, 0, r.width(), r.height());
  }
  if (!exposed.isEmpty()) paintSurface(*this, hwnd_, exposed);
}
void QtUserWindow::mouseMoveEvent(QMouseEvent* event) { forwardMouse(driver_, *event); }
void QtUserWindow::mousePressEvent(QMouseEvent* event) { forwardMouse(driver_, *event); }
void QtUserWindow::mouseReleaseEvent(QMouseEvent* event) { forwardMouse(driver_, *event); }
void QtUserWindow::keyPressEvent(QKeyEvent* event) {
  if (!passKeyOn(*event) && !forwardKey(driver_, *event)) QWidget::keyPressEvent(event);
}
void QtUserWindow::keyReleaseEvent(QKeyEvent* event) {
  if (!passKeyOn(*event) && !forwardKey(driver_, *event)) QWidget::keyReleaseEvent(event);
}

// A popup menu holds the keyboard while it is open; the keys go on to where they went before it
// opened, whose window routes them (shortcuts first, then the menu loop).
bool QtUserWindow::passKeyOn(QKeyEvent& event) {
  // Only popup windows pass keys on; no target, or a target that is this window, keeps the key
  // here.
  if (!(windowFlags() & Qt::Popup)) return false;
  QWidget* target = driver_.menuKeyTarget();
  if (!target || target == this) return false;
  // The target gets a fresh event carrying the same key, modifiers, native codes, text,
  // auto-repeat flag and count, delivered at once by sendEvent.
  QKeyEvent copy(event.type(), event.key(), event.modifiers(), event.nativeScanCode(), event.nativeVirtualKey(),
                 event.nativeModifiers(), event.text(), event.isAutoRepeat(), quint16(event.count()));
  QCoreApplication::sendEvent(target, &copy);
  event.accept();
  return true;
}

// The desktop closes a popup on its own where it decides a click went elsewhere (Wayland's
// compositor does, through xdg_popup's grab): the menu loop ends as if the click had reached it.
void QtUserWindow::closeEvent(QCloseEvent* event) {
  if ((windowFlags() & Qt::Popup) && user::IsWindowVisible(hwnd_) && user::IsMenuLoopActive()) {
    user::EndMenu();
    driver_.schedulePump();
  }
  QWidget::closeEvent(event);
}

// Wraps the window surface's pixels in a QImage and draws the exposed part; a missing or empty
// surface is filled with the palette's window colour instead. `surfaceOrigin` shifts the source:
// exposed (5,0,10,10) with origin (0,20) reads surface rect (5,20,10,10).
void paintSurface(QWidget& widget, HWND hwnd, const QRect& exposed, QPoint surfaceOrigin) {
  QPainter painter(&widget);
  const std::optional<image::Image> pixels = gdi::bitmapImage(user::GetWindowSurface(hwnd));
  if (!pixels || pixels->empty()) {
    painter.fillRect(exposed, widget.palette().window());
    return;
  }
  const QImage image(reinterpret_cast<const uchar*>(pixels->pixels.data()), pixels->width, pixels->height,
                     pixels->width * 4, QImage::Format_RGB32);
  painter.drawImage(exposed, image, exposed.translated(surfaceOrigin));
}

void forwardMouse(QtWindowDriver& driver, QMouseEvent& event) {
  switch (event.type()) {
    case QEvent::MouseMove: user::InjectMouseMove(screenPoint(event)); break;
    case QEvent::MouseButtonPress:
      user::InjectMouseButton(buttonOf(event), user::KeyAction::Down, screenPoint(event));
      break;
    case QEvent::MouseButtonRelease:
      user::InjectMouseButton(buttonOf(event), user::KeyAction::Up, screenPoint(event));
      break;
    default: return;
  }
  event.accept();
  driver.schedulePump();
}

// Returns false for keys with no virtual-key code, so the caller can handle them itself. A key
// press injects Down and any other event type injects Up.
bool forwardKey(QtWindowDriver& driver, QKeyEvent& event) {
  const UINT vk = virtualKeyOf(event.key());
  if (!vk) return false;
  user::InjectKey(vk, event.type() == QEvent::KeyPress ? user::KeyAction::Down : user::KeyAction::Up);
  event.accept();
  driver.schedulePump();
  return true;
}

}  // namespace user::qt
