// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display/user/qt/QtMenuBarHost.h"

#include "platform/display/user/qt/QtUserWindow.h"
#include "platform/display/user/qt/QtWindowDriver.h"
#include "platform/user/Input.h"
#include "platform/user/Menu.h"
#include "platform/user/MenuTracking.h"
#include "platform/user/Painting.h"
#include "platform/user/Window.h"
#include "platform/user/WindowPos.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace user::qt {
namespace {

using namespace win;

constexpr UINT kQuietMove = user::SWP_NOZORDER | user::SWP_NOACTIVATE;

bool isMenuKey(const QKeyEvent& e) {
  return e.key() == Qt::Key_Alt || e.key() == Qt::Key_F10 || e.modifiers().testFlag(Qt::AltModifier);
}

// Where a window's menu bar lies: its band on the screen, and the window around it.
struct BarPlace {
  RECT window;
  RECT band;
  // Below the window's frame and caption.
  QPoint offsetInWindow() const { return QPoint(band.left - window.left, band.top - window.top); }
  int sideFrames() const { return int(window.width() - band.width()); }
};

std::optional<BarPlace> barPlace(HWND hwnd) {
  user::MENUBARINFO info;
  BarPlace place;
  if (!user::IsWindow(hwnd) || !user::GetMenuBarInfo(hwnd, user::OBJID_MENU, 0, &info) ||
      !user::GetWindowRect(hwnd, &place.window))
    return std::nullopt;
  place.band = info.rcBar;
  return place;
}

}  // namespace

QtMenuBarHost::QtMenuBarHost(QtWindowDriver& driver, HWND window, KeyRouting keys, QWidget* parent)
    : QWidget(parent), driver_(driver), hwnd_(window), keys_(keys) {
  if (hwnd_) driver_.embed(hwnd_, this);
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QtMenuBarHost::~QtMenuBarHost() { release(); }

void QtMenuBarHost::release() {
  qApp->removeEventFilter(this);
  if (hwnd_) driver_.unembed(hwnd_, this);
  hwnd_ = 0;
}

void QtMenuBarHost::menuChanged() {
  if (!user::IsWindow(hwnd_)) return;
  placeStandIn();
  updateGeometry();
  update();
}

bool QtMenuBarHost::hasBar() const { return barPlace(hwnd_).has_value(); }

int QtMenuBarHost::bandHeight() const {
  const auto place = barPlace(hwnd_);
  return place ? int(place->band.height()) : 0;
}

QSize QtMenuBarHost::sizeHint() const { return QSize(200, bandHeight()); }

// Moves the stand-in window so that its bar lies under this widget, as wide as it; the window's
// client area is as high as what the Qt window shows below the bar, so the window measures what the
// learner sees. The bar wraps by its width, so its height is read after the width is set.
void QtMenuBarHost::placeStandIn() {
  const auto place = barPlace(hwnd_);
  if (!place) return;
  const QPoint offset = place->offsetInWindow();
  const int sideFrames = place->sideFrames();
  const QPoint origin = mapToGlobal(QPoint(0, 0)) - offset;
  const int width = std::max(this->width(), 1) + sideFrames;
  const int below = std::max(0, this->window()->height() - mapTo(this->window(), QPoint(0, height())).y());
  user::SetWindowPos(hwnd_, 0, origin.x(), origin.y(), width, std::max(int(place->window.height()), offset.y() + 400), kQuietMove);
  const int band = bandHeight();
  user::SetWindowPos(hwnd_, 0, origin.x(), origin.y(), width, offset.y() + band + below + sideFrames / 2, kQuietMove);
  user::RedrawWindow(hwnd_, nullptr, 0, user::RDW_FRAME | user::RDW_INVALIDATE | user::RDW_UPDATENOW);
  if (band != height()) updateGeometry();
}

void QtMenuBarHost::paintEvent(QPaintEvent* event) {
  const auto place = barPlace(hwnd_);
  if (!place) return;
  // Owner-drawn items may change the band's height without telling this widget.
  if (place->band.height() != height())
    QMetaObject::invokeMethod(this, [this] { placeStandIn(); }, Qt::QueuedConnection);
  paintSurface(*this, hwnd_, event->rect(), place->offsetInWindow());
}

void QtMenuBarHost::resizeEvent(QResizeEvent*) { placeStandIn(); }
void QtMenuBarHost::moveEvent(QMoveEvent*) { placeStandIn(); }

void QtMenuBarHost::showEvent(QShowEvent*) {
  window()->installEventFilter(this);
  if (keys_ == KeyRouting::OwnFilter) qApp->installEventFilter(this);
  placeStandIn();
  // A new window may still be moved into place (by the window manager) after it shows.
  QMetaObject::invokeMethod(this, [this] { placeStandIn(); }, Qt::QueuedConnection);
}

// The Qt window under the pointer is the one the learner sees on top; other stand-in windows that
// happen to lie at the same place on the stand-in's screen must not take the click.
void QtMenuBarHost::forwardMouseToBar(QMouseEvent& event) {
  if (!user::IsWindow(hwnd_)) return;
  if (event.type() == QEvent::MouseButtonPress)
    user::SetWindowPos(hwnd_, user::HWND_TOP, 0, 0, 0, 0, user::SWP_NOMOVE | user::SWP_NOSIZE | user::SWP_NOACTIVATE);
  forwardMouse(driver_, event);
}

void QtMenuBarHost::mouseMoveEvent(QMouseEvent* event) { forwardMouseToBar(*event); }
void QtMenuBarHost::mousePressEvent(QMouseEvent* event) { forwardMouseToBar(*event); }
void QtMenuBarHost::mouseReleaseEvent(QMouseEvent* event) { forwardMouseToBar(*event); }

bool QtMenuBarHost::routeKey(QKeyEvent& event) {
  if (!user::IsWindow(hwnd_) || !hasBar() || !isVisible()) return false;
  if (!user::IsMenuLoopActive() && !isMenuKey(event)) return false;
  user::SetFocus(hwnd_);
  return forwardKey(driver_, event);
}

bool QtMenuBarHost::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window() && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) placeStandIn();
  const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
  auto* target = qobject_cast<QWidget*>(watched);
  if (key && keys_ == KeyRouting::OwnFilter && target && target->window() == window())
    return routeKey(*static_cast<QKeyEvent*>(event));
  return QWidget::eventFilter(watched, event);
}

}  // namespace user::qt
