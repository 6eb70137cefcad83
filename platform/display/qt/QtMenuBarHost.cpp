#include "platform/display/qt/QtMenuBarHost.h"

#include "platform/display/qt/QtUserWindow.h"
#include "platform/display/qt/QtWindowDriver.h"
#include "platform/user/Input.h"
#include "platform/user/Menu.h"
#include "platform/user/MenuTracking.h"
#include "platform/user/Message.h"
#include "platform/user/Painting.h"
#include "platform/user/Window.h"
#include "platform/user/WindowClass.h"
#include "platform/user/WindowPos.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <unordered_map>

namespace display::qt {
namespace {

using namespace win;

constexpr const char* kHostClass = "QtMenuBarHost";

// The tables are function-local statics, created on first use and shared by all hosts.
std::unordered_map<HWND, QtMenuBarHost*>& hosts() {
  static std::unordered_map<HWND, QtMenuBarHost*> table;
  return table;
}

std::unordered_map<HWND, std::function<void(UINT)>>& commandSinks() {
  static std::unordered_map<HWND, std::function<void(UINT)>> table;
  return table;
}

LRESULT hostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == user::WM_COMMAND) {
    auto it = commandSinks().find(hwnd);
    // The command id is the low word of wParam; a window without a sink, or with an empty one,
    // ignores the message.
    if (it != commandSinks().end() && it->second) it->second(UINT(LOWORD(user::ULONG_PTR(wParam))));
    return 0;
  }
  return user::DefWindowProc(hwnd, msg, wParam, lParam);
}

void registerHostClass() {
  // The class is registered once per process, when the first host is constructed.
  static const bool done = [] {
    user::WNDCLASSEX wc;
    wc.lpfnWndProc = &hostProc;
    wc.lpszClassName = kHostClass;
    return user::RegisterClassEx(&wc) != 0;
  }();
  (void)done;
}

bool isMenuKey(const QKeyEvent& e) {
  // Alt alone, F10, or any key pressed with Alt held.
  return e.key() == Qt::Key_Alt || e.key() == Qt::Key_F10 || e.modifiers().testFlag(Qt::AltModifier);
}

}  // namespace

QtMenuBarHost::QtMenuBarHost(QtWindowDriver& driver, HMENU menu, std::function<void(UINT)> onCommand, QWidget* parent)
    : QWidget(parent), driver_(driver), onCommand_(std::move(onCommand)) {
  registerHostClass();
  // A borderless popup window that is nothing but its menu bar: its client area has no height.
  hwnd_ = user::CreateWindowEx(0, kHostClass, "", user::WS_POPUP, 0, 0, 200, 20, 0, menu, 0, nullptr);
  driver_.embed(hwnd_, this);
  hosts()[hwnd_] = this;
  // A copy of the callback is stored, so hostProc calls it through the table without going through
  // the widget.
  commandSinks()[hwnd_] = onCommand_;
  setMouseTracking(true);
  // The widget paints its whole area, so Qt skips filling the background.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // The widget stretches sideways, and its height is fixed at sizeHint's bar height.
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // Shown without activation, so the Qt window keeps focus.
  user::ShowWindow(hwnd_, user::SW_SHOWNOACTIVATE);
  placeStandIn();
}

QtMenuBarHost::~QtMenuBarHost() {
  qApp->removeEventFilter(this);
  hosts().erase(hwnd_);
  commandSinks().erase(hwnd_);
  if (user::IsWindow(hwnd_)) user::DestroyWindow(hwnd_);
}

HMENU QtMenuBarHost::menu() const { return user::GetMenu(hwnd_); }

void QtMenuBarHost::menuChanged() {
  user::DrawMenuBar(hwnd_);
  placeStandIn();
  updateGeometry();
  update();
}

int QtMenuBarHost::bandHeight() const {
  user::MENUBARINFO info;
  // If the bar's info cannot be read, the height is 0.
  return user::GetMenuBarInfo(hwnd_, user::OBJID_MENU, 0, &info) ? int(info.rcBar.height()) : 0;
}

// The width is nominal; the height is whatever the bar occupies.
QSize QtMenuBarHost::sizeHint() const { return QSize(200, bandHeight()); }

// Keeps the stand-in window where this widget is on the screen, as wide as it, and as high as its
// bar, so that popups open below the bar on the real screen.
void QtMenuBarHost::placeStandIn() {
  const QPoint origin = mapToGlobal(QPoint(0, 0));
  const int width = std::max(this->width(), 1);
  user::SetWindowPos(hwnd_, 0, origin.x(), origin.y(), width, 200, user::SWP_NOZORDER | user::SWP_NOACTIVATE);
  const int height = bandHeight();
  user::SetWindowPos(hwnd_, 0, origin.x(), origin.y(), width, height, user::SWP_NOZORDER | user::SWP_NOACTIVATE);
  // The frame, which holds the menu bar, is redrawn at once.
  user::RedrawWindow(hwnd_, nullptr, 0, user::RDW_FRAME | user::RDW_INVALIDATE | user::RDW_UPDATENOW);
  // A changed bar height makes the layout ask for sizeHint again.
  if (height != this->height()) updateGeometry();
}

void QtMenuBarHost::paintEvent(QPaintEvent* event) { paintSurface(*this, hwnd_, event->rect()); }
void QtMenuBarHost::resizeEvent(QResizeEvent*) { placeStandIn(); }
void QtMenuBarHost::moveEvent(QMoveEvent*) { placeStandIn(); }

void QtMenuBarHost::showEvent(QShowEvent*) {
  // Filtering the top-level window catches its moves. Filtering the application catches keys sent
  // to any widget in this window.
  window()->installEventFilter(this);
  qApp->installEventFilter(this);
  placeStandIn();
}

void QtMenuBarHost::mouseMoveEvent(QMouseEvent* event) { forwardMouse(driver_, *event); }
void QtMenuBarHost::mousePressEvent(QMouseEvent* event) { forwardMouse(driver_, *event); }
void QtMenuBarHost::mouseReleaseEvent(QMouseEvent* event) { forwardMouse(driver_, *event); }

// The keys of the bar are the window's: Alt, F10 and Alt+letter go to the stand-in from anywhere in
// this Qt window, and every key while one of its menus is open.
bool QtMenuBarHost::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window() && event->type() == QEvent::Move) placeStandIn();
  const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
  auto* target = qobject_cast<QWidget*>(watched);
  // Only keys for widgets in this same top-level window are considered.
  if (key && target && target->window() == window()) {
    auto* k = static_cast<QKeyEvent*>(event);
    if (user::IsMenuLoopActive() || isMenuKey(*k)) {
      user::SetFocus(hwnd_);
      return forwardKey(driver_, *k);
    }
  }
  // Everything else follows the default filtering.
  return QWidget::eventFilter(watched, event);
}

}  // namespace display::qt
