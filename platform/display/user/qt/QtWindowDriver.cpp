// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display/user/qt/QtWindowDriver.h"

#include "platform/display/user/qt/MenuAccessibility.h"
#include "platform/display/user/qt/QtDesktopSettings.h"
#include "platform/display/user/qt/QtScreenBehind.h"
#include "platform/display/user/qt/QtUserWindow.h"
#include "platform/display/user/qt/SeeThrough.h"
#include "platform/user/DropShadow.h"
#include "platform/user/Input.h"
#include "platform/user/Message.h"
#include "platform/user/MenuTracking.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/Window.h"
#include "platform/user/WindowPos.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace user::qt {
namespace {

using namespace win;

constexpr int kModalRetryMs = 10;

// Popup menus are the desktop's popups: they take the pointer and the keyboard while open (on X11 a
// grab, on Wayland an xdg_popup with a grab), so a click anywhere else reaches the menu loop, which
// ends. Other owned popup windows show without taking the focus; the rest are ordinary windows.
Qt::WindowFlags flagsFor(HWND hwnd) {
  const DWORD style = DWORD(user::GetWindowLong(hwnd, user::GWL_STYLE));
  const DWORD exStyle = DWORD(user::GetWindowLong(hwnd, user::GWL_EXSTYLE));
  Qt::WindowFlags flags = Qt::FramelessWindowHint;
  if (isPopupMenuWindow(hwnd)) flags |= Qt::Popup;
  else flags |= (style & user::WS_POPUP) && user::GetParent(hwnd) ? Qt::ToolTip : Qt::Window;
  if (exStyle & user::WS_EX_TOPMOST) flags |= Qt::WindowStaysOnTopHint;
  return flags;
}

QRect toQt(const RECT& r) { return QRect(r.left, r.top, r.width(), r.height()); }

}  // namespace

QtWindowDriver::QtWindowDriver()
    : previousSize_{user::GetSystemMetrics(user::SM_CXSCREEN), user::GetSystemMetrics(user::SM_CYSCREEN)} {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    user::SetScreenSize(area.width(), area.height());
  }
  applyDesktopSettings();
  composites_ = desktopComposites();
  installMenuAccessibility();
  qApp->installEventFilter(this);
  user::SetDisplayDriver(this);
  // The loop runs on demand (messagesWaiting), when a stand-in timer is due, and never idly.
  for (QTimer* timer : {&timerDue_, &retryAfterModalLoop_}) {
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    connect(timer, &QTimer::timeout, this, [this] { pump(); });
  }
}

QtWindowDriver::~QtWindowDriver() {
  user::SetDisplayDriver(nullptr);
  user::SetScreenSize(previousSize_.cx, previousSize_.cy);
  for (auto& [hwnd, widget] : windows_) delete widget.data();
}

void QtWindowDriver::embed(HWND hwnd, QWidget* widget) { embedded_[hwnd] = widget; }

void QtWindowDriver::unembed(HWND hwnd, const QWidget* widget) {
  if (auto it = embedded_.find(hwnd); it != embedded_.end() && it->second == widget) embedded_.erase(it);
}

QWidget* QtWindowDriver::widgetFor(HWND hwnd) const {
  if (auto it = embedded_.find(hwnd); it != embedded_.end()) return it->second.data();
  auto it = windows_.find(hwnd);
  return it == windows_.end() ? nullptr : it->second.data();
}

void QtWindowDriver::schedulePump() {
  if (pumpQueued_) return;
  pumpQueued_ = true;
  QMetaObject::invokeMethod(this, [this] { pump(); }, Qt::QueuedConnection);
}

// Dispatches the stand-in's queued messages, except while a modal loop of the stand-in waits inside
// waitForEvents: that loop takes its messages itself, and whatever it leaves is looked at again
// shortly.
void QtWindowDriver::pump() {
  pumpQueued_ = false;
  if (waiting_) {
    retryAfterModalLoop_.start(kModalRetryMs);
    return;
  }
  user::MSG msg;
  while (!waiting_ && user::PeekMessage(&msg, 0, 0, 0, user::PM_REMOVE)) {
    if (msg.message == user::WM_QUIT) {
      QCoreApplication::exit(int(msg.wParam));
      return;
    }
    if (filter_ && filter_(msg)) continue;
    user::TranslateMessage(&msg);
    user::DispatchMessage(&msg);
  }
  if (const auto due = user::MillisecondsToNextTimer()) timerDue_.start(int(*due));
  else timerDue_.stop();
}

QWidget* QtWindowDriver::ensureWindow(HWND hwnd) {
  if (embedded_.count(hwnd)) return embedded_[hwnd].data();
  QPointer<QWidget>& slot = windows_[hwnd];
  if (!slot) slot = new QtUserWindow(hwnd, *this, flagsFor(hwnd));
  return slot.data();
}

void QtWindowDriver::windowDestroyed(HWND hwnd) {
  if (auto it = windows_.find(hwnd); it != windows_.end()) {
    delete it->second.data();
    windows_.erase(it);
  }
  embedded_.erase(hwnd);
  menuFocus_.menuWindowChanged();
}

void QtWindowDriver::windowShown(HWND hwnd, bool visible) {
  if (embedded_.count(hwnd)) return;
  const bool popupMenu = isPopupMenuWindow(hwnd);
  if (!visible) {
    if (popupMenu && widgetFor(hwnd)) menuFocus_.popupShown(hwnd, false);
    if (QWidget* w = widgetFor(hwnd)) w->hide();
    return;
  }
  QWidget* w = ensureWindow(hwnd);
  placeOnScreen(hwnd, *w);
  if (popupMenu) prepareMenuPopup(hwnd, *w);
  w->show();
  if (popupMenu) menuFocus_.popupShown(hwnd, true);
}

// The first popup of a menu loop notes where the keys went before it took the keyboard: they keep
// going there (QtUserWindow::keyTarget), so shortcuts and the bar's key routing still see them. On
// Wayland a popup is placed relative to the window it belongs to: the menu it cascades from, or the
// window that owns the loop.
void QtWindowDriver::prepareMenuPopup(HWND hwnd, QWidget& popup) {
  HWND open[16] = {};
  const int count = user::GetOpenPopupMenus(open, 16);
  QWidget* parent = nullptr;
  for (int i = count; i-- > 0 && !parent;) {
    if (open[i] == hwnd) continue;
    if (QWidget* w = widgetFor(open[i]); w && w->isVisible()) parent = w;
  }
  if (!parent) {
    QWidget* focus = QApplication::focusWidget();
    keyTarget_ = focus && !(focus->windowFlags() & Qt::Popup) ? focus : nullptr;
    if (QWidget* owner = widgetFor(user::GetMenuLoopOwner())) parent = owner->window();
  }
  popup.winId();
  if (parent && parent->windowHandle() && popup.windowHandle())
    popup.windowHandle()->setTransientParent(parent->windowHandle());
}

void QtWindowDriver::windowMoved(HWND hwnd, const RECT&) {
  if (embedded_.count(hwnd)) return;
  QWidget* w = widgetFor(hwnd);
  if (w && user::IsWindowVisible(hwnd)) placeOnScreen(hwnd, *w);
}

// Reads the screen where the window is to appear (before it does) into the screen device, and gives
// a window with the platform's drop shadow the room and the backdrop the shadow is drawn on. On a
// compositing desktop a popup's or shadowed window's screen is not read: it is drawn over the key
// colour and shown translucent there, so the compositor blends it over what is really behind.
void QtWindowDriver::placeOnScreen(HWND hwnd, QWidget& widget) {
  RECT r{};
  user::GetWindowRect(hwnd, &r);
  const bool shadow = user::HasDropShadow(hwnd);
  const int margin = shadow ? user::kDropShadowDepth : 0;
  const QRect area = toQt(r).adjusted(0, 0, margin, margin);
  auto* own = dynamic_cast<QtUserWindow*>(&widget);
  const bool seeThrough = own && (shadow || isPopupMenuWindow(hwnd)) && composites_;
  QImage behind;
  if (seeThrough) {
    behind = QImage(area.size(), QImage::Format_RGB32);
    behind.fill(kSeeThroughKey);
  } else {
    behind = readScreen(area, &widget);
  }
  storeInScreenDevice(behind, area.topLeft());
  if (own) {
    own->setSeeThrough(seeThrough);
    own->setShadowBackdrop(shadow && !behind.isNull() ? withDropShadow(behind, area.topLeft(), r) : QImage());
  }
  widget.setGeometry(area);
}

void QtWindowDriver::windowRestacked(HWND hwnd) {
  if (QWidget* w = embedded_.count(hwnd) ? nullptr : widgetFor(hwnd)) w->raise();
}

void QtWindowDriver::surfaceChanged(HWND topLevel, const RECT& area) {
  if (QWidget* w = widgetFor(topLevel)) w->update();
  (void)area;
  // A menu repaints the items whose selection changed.
  menuFocus_.menuWindowChanged();
}

bool QtWindowDriver::waitForEvents(std::optional<DWORD> timeoutMs) {
  QTimer wake;
  wake.setSingleShot(true);
  if (timeoutMs) wake.start(int(*timeoutMs));
  waiting_ = true;
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  waiting_ = false;
  return true;
}

bool QtWindowDriver::eventFilter(QObject* watched, QEvent* event) {
  if (watched == qApp && (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::ApplicationFontChange)) {
    applyDesktopSettings();
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace user::qt
