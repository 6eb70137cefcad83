#pragma once
// A stand-in window's menu bar embedded in a Qt window whose client area is made of Qt widgets: this
// widget shows the bar's band, takes its clicks, and opens the stand-in's popup menus (real popup
// windows) below it; Alt, F10 and Alt+mnemonic typed anywhere in its Qt window reach the bar, and a
// chosen command comes back through `onCommand`.
#include "platform/user/WindowTypes.h"

#include <QWidget>

#include <functional>

namespace display::qt {

class QtWindowDriver;

class QtMenuBarHost : public QWidget {
 public:
  // Takes ownership of `menu` (destroyed with the stand-in window).
  QtMenuBarHost(QtWindowDriver& driver, win::HMENU menu, std::function<void(win::UINT)> onCommand,
                QWidget* parent = nullptr);
  ~QtMenuBarHost() override;

  win::HWND handle() const { return hwnd_; }
  win::HMENU menu() const;
  // Lays the bar out again after its menu changed.
  void menuChanged();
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
  int bandHeight() const;

  QtWindowDriver& driver_;
  win::HWND hwnd_ = 0;
  std::function<void(win::UINT)> onCommand_;
};

}  // namespace display::qt
