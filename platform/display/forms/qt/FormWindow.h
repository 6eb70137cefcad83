// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One loaded form on screen: a window (or, for a form shown inside another form's control, a child
// widget) with a menu bar and a client area in which every control has its widget. The menu bar is
// the one of the form's platform window, shown through the display driver. The window follows the
// model through the observer calls and feeds the learner's input back into the form.
#include "platform/forms/Display.h"

#include <QWidget>

#include <map>

class QMdiArea;
class QTimer;

namespace user::qt {
class QtMenuBarHost;
class QtWindowDriver;
}  // namespace user::qt

namespace forms {
class Timer;
}

namespace forms::qt {

class FormWindow : public QWidget, public FormObserver {
 public:
  FormWindow(Form& form, QWidget* hostPlace, user::qt::QtWindowDriver& driver);
  ~FormWindow() override;

  Form& form() const { return form_; }
  // Stops following the form (it is being unloaded; this window goes away soon after).
  void detach();
  bool attached() const { return attached_; }
  // The widget that shows a control; nothing for controls without one.
  QWidget* widgetFor(const Control& control) const;
  user::qt::QtMenuBarHost& menuBar() const { return *menuBar_; }
  QWidget* client() const { return client_; }
  // An MDI form's area for its documents' windows; null for other forms.
  QMdiArea* mdiArea() const { return mdiArea_; }
  // A document of an MDI form lives in a sub-window of that form's area.
  bool isDocument() const { return document_; }

  void formChanged(Form& form, Property what) override;
  void controlChanged(Control& control, Property what) override;
  void controlAdded(Control& control) override;
  void controlRemoved(Control& control) override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  MouseEvent clientMouseEvent(const QMouseEvent& event) const;
  void addControl(Control& control);
  QWidget* parentWidgetFor(const Control& control) const;
  void syncTimer(Timer& timer);
  void applyWindowGeometry();
  void applyWindowFlags();
  void applyBackground();
  void reportGeometry();
  void updateMenuBar();
  void createMdiArea();
  void activateInArea();
  QWidget* outerWidget();
  int chromeWidthPixels() const;
  int chromeHeightPixels() const;

  Form& form_;
  bool embedded_;
  bool document_;
  QMdiArea* mdiArea_ = nullptr;
  user::qt::QtMenuBarHost* menuBar_;
  QWidget* client_;
  std::map<const Control*, QWidget*> widgets_;
  std::map<const Timer*, QTimer*> timers_;
  // Until first shown, a window that starts where the system places new windows is not moved.
  bool systemPlaces_;
  bool applying_ = false;
  bool attached_ = true;
};

}  // namespace forms::qt
