// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The menu bar of a stand-in window, shown inside a Qt window whose client area is made of Qt
// widgets. This widget shows the band of the window's menu bar and takes its clicks; the stand-in
// window itself never appears, but is kept where its bar lies exactly under this widget on the
// screen, so that its popup menus (real popup windows) open below the widget. The window procedure
// hears everything a menu bar tells its window (WM_INITMENUPOPUP, WM_DRAWITEM, WM_COMMAND, ...).
#include "platform/user/WindowTypes.h"

#include <QWidget>

class QKeyEvent;

namespace user::qt {

class QtWindowDriver;

class QtMenuBarHost : public QWidget {
 public:
  // Who hands the bar the keys of its Qt window: the host itself (an application-wide event
  // filter), or its owner through `routeKey`, when the owner must see some keys first.
  enum class KeyRouting { OwnFilter, ByOwner };

  // Shows the bar of `window`, which stays the caller's (destroying it empties this widget).
  QtMenuBarHost(QtWindowDriver& driver, win::HWND window, KeyRouting keys = KeyRouting::OwnFilter,
                QWidget* parent = nullptr);
  ~QtMenuBarHost() override;

  win::HWND handle() const { return hwnd_; }
  // Lets go of the window early (its owner is going away; this widget may live a moment longer).
  void release();
  // Lays the bar out again after its menu changed.
  void menuChanged();
  // Alt, F10 and Alt+letter typed anywhere in this widget's Qt window, and every key while one of
  // the stand-in's menus is open, go to the stand-in. True when the key was taken.
  bool routeKey(QKeyEvent& event);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void placeStandIn();
  void forwardMouseToBar(QMouseEvent& event);
  bool hasBar() const;
  int bandHeight() const;

  QtWindowDriver& driver_;
  win::HWND hwnd_;
  KeyRouting keys_;
};

}  // namespace user::qt
