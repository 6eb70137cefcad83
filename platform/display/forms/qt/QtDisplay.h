// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Qt display back end of forms. Create it after the QApplication and make it current with a
// forms::DisplayScope; every form loaded from then on is a real window, and the platform's windows
// and menus appear through its display driver. Keys pressed in a form's window (menus open or not)
// go to the form's menu shortcuts first, then to its menu bar.
#include "platform/display/user/qt/QtWindowDriver.h"
#include "platform/forms/Display.h"

#include <QObject>

#include <map>

class QEventLoop;
class QKeyEvent;

namespace forms::qt {

class FormWindow;

class QtDisplay : public QObject, public Display {
 public:
  QtDisplay();
  ~QtDisplay() override;

  void formLoaded(Form& form) override;
  void formUnloaded(Form& form) override;
  void runModal(Form& form) override;
  TextExtent measureText(const Font& font, std::string_view text) const override;
  void formChanged(Form& form, Property what) override;

  // The window of a loaded form; nothing when it is not loaded.
  FormWindow* windowFor(const Form& form) const;
  user::qt::QtWindowDriver& driver() { return driver_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  FormWindow* formWindowOf(QObject* object) const;
  void placeDocument(FormWindow& window);
  bool takeShortcut(FormWindow& window, const QKeyEvent& key);
  bool takeDialogKey(FormWindow& window, QObject* receiver, const QKeyEvent& key);

  user::qt::QtWindowDriver driver_;

  std::map<const Form*, FormWindow*> windows_;
  std::map<const Form*, QEventLoop*> modalLoops_;
};

}  // namespace forms::qt
