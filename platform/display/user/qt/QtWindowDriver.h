// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Qt display driver of the USER stand-in: each top-level stand-in window appears as a real,
// frameless window of the desktop at the place the stand-in computes (popup menus as popup windows),
// showing the window's backing surface; mouse and keys go back to the stand-in as its input, and its
// posted messages and timers run on the Qt event loop. The screen size, system colours, menu font
// and high-contrast setting follow the desktop (with WM_SYSCOLORCHANGE when they change). Menu bars
// and popup menus are accessible objects (MenuAccessibility.h).
#include "platform/display/user/qt/MenuAccessibility.h"
#include "platform/user/DisplayDriver.h"
#include "platform/user/WindowTypes.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <unordered_map>


namespace user::qt {

class QtWindowDriver : public QObject, public user::DisplayDriver {
 public:
  // Installs itself as the stand-in's driver; needs a QApplication.
  QtWindowDriver();
  ~QtWindowDriver() override;

  // Every queued message passes this filter first (for example TranslateAccelerator); true means it
  // was handled and is not dispatched.
  void setMessageFilter(std::function<bool(const user::MSG&)> filter) { filter_ = std::move(filter); }

  // A stand-in window drawn inside `widget` instead of a window of its own (call before showing it).
  void embed(win::HWND hwnd, QWidget* widget);
  // Ends an embedding made with `embed`, if `widget` still holds it.
  void unembed(win::HWND hwnd, const QWidget* widget);
  // The Qt window showing a stand-in window (or its host widget), null when none.
  QWidget* widgetFor(win::HWND hwnd) const;

  // Where the keys typed while a menu is open go: the widget that had the keyboard before the menu's
  // popup took it (null: straight to the stand-in).
  QWidget* menuKeyTarget() const { return keyTarget_.data(); }

  // Runs queued messages soon, on the event loop.
  void schedulePump();

  // Driver operations.
  void windowDestroyed(win::HWND hwnd) override;
  void windowShown(win::HWND hwnd, bool visible) override;
  void windowMoved(win::HWND hwnd, const win::RECT& screenRect) override;
  void windowRestacked(win::HWND hwnd) override;
  void surfaceChanged(win::HWND topLevel, const win::RECT& area) override;
  void messagesWaiting() override { schedulePump(); }
  bool waitForEvents(std::optional<win::DWORD> timeoutMs) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void pump();
  QWidget* ensureWindow(win::HWND hwnd);
  void placeOnScreen(win::HWND hwnd, QWidget& widget);
  void prepareMenuPopup(win::HWND hwnd, QWidget& popup);

  std::unordered_map<win::HWND, QPointer<QWidget>> windows_;
  std::unordered_map<win::HWND, QPointer<QWidget>> embedded_;
  std::function<bool(const user::MSG&)> filter_;
  QPointer<QWidget> keyTarget_;
  // Runs the loop when the next stand-in timer is due, and retries a pump that came while a modal
  // loop of the stand-in was waiting.
  QTimer timerDue_;
  QTimer retryAfterModalLoop_;
  bool waiting_ = false;
  bool composites_ = false;  // the desktop blends translucent windows (asked once, as the driver starts)
  bool pumpQueued_ = false;
  win::SIZE previousSize_;  // put back when the driver goes
  MenuFocusReporter menuFocus_{[this](win::HWND hwnd) { return widgetFor(hwnd); }};
};

}  // namespace user::qt
