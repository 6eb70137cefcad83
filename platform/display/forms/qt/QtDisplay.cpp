// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display/forms/qt/QtDisplay.h"

#include "platform/display/forms/qt/FormWindow.h"
#include "platform/display/forms/qt/QtConvert.h"
#include "platform/display/user/qt/QtMenuBarHost.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/MdiForm.h"
#include "platform/forms/MenuItem.h"
#include "platform/user/MenuTracking.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>

namespace forms::qt {
namespace {

// A command chosen by its key while a menu is open runs once the menu has closed, not under it.
void runAfterMenuLoop(QObject* context, std::function<void()> work) {
  QTimer::singleShot(0, context, [context, work = std::move(work)]() mutable {
    if (user::IsMenuLoopActive()) runAfterMenuLoop(context, std::move(work));
    else work();
  });
}

std::optional<DialogKey> dialogKeyOf(const QKeyEvent& key) {
  const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
  if (modifiers != Qt::NoModifier) return std::nullopt;
  switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return DialogKey::Enter;
    case Qt::Key_Escape: return DialogKey::Escape;
    default: return std::nullopt;
  }
}

// A text that the learner can type several lines into keeps Enter for its line breaks.
bool keepsEnter(const QWidget* focus) {
  if (const auto* edit = qobject_cast<const QTextEdit*>(focus)) return !edit->isReadOnly();
  if (const auto* edit = qobject_cast<const QPlainTextEdit*>(focus)) return !edit->isReadOnly();
  return false;
}

}  // namespace

QtDisplay::QtDisplay() { qApp->installEventFilter(this); }

QtDisplay::~QtDisplay() {
  qApp->removeEventFilter(this);
  for (auto& [form, window] : windows_) {
    const_cast<Form*>(form)->removeObserver(*this);
    delete window;
  }
}

void QtDisplay::formLoaded(Form& form) {
  if (windows_.count(&form)) return;
  QWidget* place = nullptr;
  if (Control* host = form.hostPlace()) {
    if (FormWindow* hostWindow = windowFor(host->form())) place = hostWindow->widgetFor(*host);
  }
  auto* window = new FormWindow(form, place, driver_);
  windows_[&form] = window;
  if (form.mdiParent()) placeDocument(*window);
  form.addObserver(*this);
}

void QtDisplay::formUnloaded(Form& form) {
  auto it = windows_.find(&form);
  if (it == windows_.end()) return;
  form.removeObserver(*this);
  FormWindow* window = it->second;
  windows_.erase(it);
  window->detach();
  window->hide();
  if (auto* sub = dynamic_cast<QMdiSubWindow*>(window->parentWidget())) {
    sub->hide();
    sub->deleteLater();
  }
  window->deleteLater();  // an unload may come from inside the window's own event handler
  if (auto loop = modalLoops_.find(&form); loop != modalLoops_.end()) loop->second->quit();
}

void QtDisplay::formChanged(Form& form, Property what) {
  if (what != Property::Visible || form.visible()) return;
  if (auto loop = modalLoops_.find(&form); loop != modalLoops_.end()) loop->second->quit();
}

void QtDisplay::runModal(Form& form) {
  FormWindow* window = windowFor(form);
  if (!window || !form.visible() || modalLoops_.count(&form)) return;
  window->setWindowModality(Qt::ApplicationModal);
  window->hide();
  window->show();  // modality takes effect when shown
  QEventLoop loop;
  modalLoops_[&form] = &loop;
  loop.exec();
  modalLoops_.erase(&form);
  if (FormWindow* still = windowFor(form)) still->setWindowModality(Qt::NonModal);
}

TextExtent QtDisplay::measureText(const Font& font, std::string_view text) const {
  QFontMetrics metrics(toQFont(font));
  int width = metrics.horizontalAdvance(QString::fromUtf8(text.data(), qsizetype(text.size())));
  // A line's height with the leading between lines, rounded up to whole pixels as text boxes lay
  // their lines out.
  const int lineHeight = int(std::ceil(QFontMetricsF(toQFont(font)).lineSpacing()));
  return {twipsFromPixels(width), twipsFromPixels(lineHeight)};
}

// A document goes into a sub-window of its MDI form's area, placed and shown as the form says.
void QtDisplay::placeDocument(FormWindow& window) {
  Form& form = window.form();
  FormWindow* frame = windowFor(*form.mdiParent());
  if (!frame || !frame->mdiArea()) return;
  // Read first: the sub-window reports its first, provisional size back to the form.
  const Bounds b = form.bounds();
  QMdiSubWindow* sub = frame->mdiArea()->addSubWindow(&window);
  sub->setAttribute(Qt::WA_DeleteOnClose, false);
  window.show();
  sub->setGeometry(pixelsFromTwips(b.left), pixelsFromTwips(b.top), pixelsFromTwips(b.width), pixelsFromTwips(b.height));
  sub->setVisible(form.visible());
}

FormWindow* QtDisplay::windowFor(const Form& form) const {
  auto it = windows_.find(&form);
  return it == windows_.end() ? nullptr : it->second;
}

FormWindow* QtDisplay::formWindowOf(QObject* object) const {
  for (QObject* o = object; o; o = o->parent()) {
    if (auto* window = dynamic_cast<FormWindow*>(o)) {
      // A page shown inside another form takes its keys to the outermost form.
      while (auto* outer = window->parentWidget() ? dynamic_cast<FormWindow*>(window->parentWidget()->window()) : nullptr) {
        if (outer == window) break;
        window = outer;
      }
      return window;
    }
  }
  return nullptr;
}

bool QtDisplay::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) return false;
  if (!watched->isWidgetType()) return false;
  FormWindow* window = formWindowOf(watched);
  if (!window || !window->attached() || window->form().hostPlace()) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (type == QEvent::ShortcutOverride) {
    // A key that names a menu command comes as a KeyPress, which the form takes below.
    if (window->form().shortcutCommand(shortcutFromKey(*key))) event->accept();
    return false;
  }
  if (type == QEvent::KeyPress && takeShortcut(*window, *key)) return true;
  if (window->menuBar().routeKey(*key)) return true;
  return type == QEvent::KeyPress && takeDialogKey(*window, watched, *key);
}

// Enter and Esc reach the form's Default and Cancel buttons from anywhere in its window, in every
// form and not only in dialogs. A focused button takes Enter itself; an open drop-down list or menu
// keeps both keys.
bool QtDisplay::takeDialogKey(FormWindow& window, QObject* receiver, const QKeyEvent& key) {
  const std::optional<DialogKey> dialogKey = dialogKeyOf(key);
  if (!dialogKey || QApplication::activePopupWidget() || user::IsMenuLoopActive()) return false;
  auto* focus = qobject_cast<QWidget*>(receiver);
  if (*dialogKey == DialogKey::Enter && focus && window.isAncestorOf(focus)) {
    if (keepsEnter(focus)) return false;
    if (auto* button = qobject_cast<QAbstractButton*>(focus); button && button->isEnabled()) {
      button->click();
      return true;
    }
  }
  return window.form().pressDialogKey(*dialogKey);
}

bool QtDisplay::takeShortcut(FormWindow& window, const QKeyEvent& key) {
  const Shortcut shortcut = shortcutFromKey(key);
  if (!window.form().shortcutCommand(shortcut)) return false;
  if (!user::IsMenuLoopActive()) return window.form().pressShortcut(shortcut);
  user::EndMenu();
  QPointer<FormWindow> still(&window);
  runAfterMenuLoop(&window, [still, shortcut] {
    if (still && still->attached()) still->form().pressShortcut(shortcut);
  });
  return true;
}

}  // namespace forms::qt
