// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A frameless Qt window that shows one top-level stand-in window's backing surface and hands the
// user's mouse and keys to the stand-in as input.
#include "platform/user/WindowTypes.h"

#include <QImage>
#include <QWidget>

namespace user::qt {

class QtWindowDriver;

class QtUserWindow : public QWidget {
 public:
  QtUserWindow(win::HWND hwnd, QtWindowDriver& driver, Qt::WindowFlags flags);
  win::HWND handle() const { return hwnd_; }
  // The platform's drop shadow: the Qt window reaches beyond the stand-in window's right and bottom
  // edges by the shadow's depth, and shows there this image of the screen behind it with the shadow
  // drawn over it (a null image: no shadow, the Qt window is the stand-in window's size).
  void setShadowBackdrop(QImage backdrop) { backdrop_ = std::move(backdrop); }
  bool hasShadowBackdrop() const { return !backdrop_.isNull(); }
  // On a compositing desktop the window is translucent where its drawing left the key colour of
  // the screen device (SeeThrough.h); call before the window first shows.
  void setSeeThrough(bool on);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  bool passKeyOn(QKeyEvent& event);

  win::HWND hwnd_;
  QtWindowDriver& driver_;
  QImage backdrop_;
  bool seeThrough_ = false;
};

// Drawing and input helpers shared with the embedded menu bar.
void paintSurface(QWidget& widget, win::HWND hwnd, const QRect& exposed, QPoint surfaceOrigin = {});
void forwardMouse(QtWindowDriver& driver, QMouseEvent& event);
bool forwardKey(QtWindowDriver& driver, QKeyEvent& event);

}  // namespace user::qt
