/*
 * Gives each loaded form a FormWindow in windows_, and watches the form so it can tear that window
 * down or end its modal loop. formLoaded must run before runModal or the key filter can find a
 * window. runModal runs a nested QEventLoop listed in modalLoops_, and it returns once the form is
 * unloaded or hidden. An application-wide event filter sends key presses that match a menu
 * shortcut to the outermost form, whether or not a menu is open.
 */
#include "platform/display/qt/QtDisplay.h"

#include "platform/display/qt/FormWindow.h"
#include "platform/display/qt/QtConvert.h"
#include "platform/forms/Form.h"
#include "platform/forms/MenuItem.h"

#include <algorithm>

#include <QApplication>
#include <QEventLoop>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>

namespace forms::qt {

// A filter on the application sees events for every object before the object itself does.
QtDisplay::QtDisplay() { qApp->installEventFilter(this); }

QtDisplay::~QtDisplay() {
  qApp->removeEventFilter(this);
  // Forms that are still loaded lose this observer, and their windows are deleted at once rather
  // than deferred.
  for (auto& [form, window] : windows_) {
    const_cast<Form*>(form)->removeObserver(*this);
    delete window;
  }
}

ScreenInfo QtDisplay::screen() const {
  QScreen* primary = QGuiApplication::primaryScreen();
  // With no primary screen, an empty ScreenInfo is returned.
  if (!primary) return {};
  QSize size = primary->size();
  return {size.width(), size.height()};
}

void QtDisplay::formLoaded(Form& form) {
  // Loading the same form twice does nothing.
  if (windows_.count(&form)) return;
  QWidget* place = nullptr;
  if (Control* host = form.hostPlace()) {
    // A hosted form's window is placed inside its host control's widget. If the host's form has no
    // window, place stays null and the window is top-level.
    if (FormWindow* hostWindow = windowFor(host->form())) place = hostWindow->widgetFor(*host);
  }
  windows_[&form] = new FormWindow(form, place);
  form.addObserver(*this);
}

void QtDisplay::formUnloaded(Form& form) {
  auto it = windows_.find(&form);
  if (it == windows_.end()) return;
  form.removeObserver(*this);
  FormWindow* window = it->second;
  // The entry is erased before teardown, so windowFor already returns nothing for this form.
  windows_.erase(it);
  window->detach();
  window->hide();
  window->deleteLater();  // an unload may come from inside the window's own event handler
  // Quitting the loop lets a pending runModal return.
  if (auto loop = modalLoops_.find(&form); loop != modalLoops_.end()) loop->second->quit();
}

void QtDisplay::formChanged(Form& form, Property what) {
  // Only a change that hides the form ends its modal loop.
  if (what != Property::Visible || form.visible()) return;
  if (auto loop = modalLoops_.find(&form); loop != modalLoops_.end()) loop->second->quit();
}

void QtDisplay::runModal(Form& form) {
  FormWindow* window = windowFor(form);
  // A form without a window, a hidden one, or one already in a modal loop returns at once, with no
  // second loop.
  if (!window || !form.visible() || modalLoops_.count(&form)) return;
  window->setWindowModality(Qt::ApplicationModal);
  window->hide();
  window->show();  // modality takes effect when shown
  QEventLoop loop;
  modalLoops_[&form] = &loop;
  // Blocks, still dispatching events, until formUnloaded or formChanged quits the loop.
  loop.exec();
  modalLoops_.erase(&form);
  // The window is looked up again, since the form may have been unloaded during the loop.
  if (FormWindow* still = windowFor(form)) still->setWindowModality(Qt::NonModal);
}

TextExtent QtDisplay::measureText(const Font& font, std::string_view text) const {
  QFontMetrics metrics(toQFont(font));
  int width = metrics.horizontalAdvance(QString::fromUtf8(text.data(), qsizetype(text.size())));
  // The height is the font's ascent plus descent; both extents are converted to twips.
  return {twipsFromPixels(width), twipsFromPixels(metrics.height())};
}

FormWindow* QtDisplay::windowFor(const Form& form) const {
  auto it = windows_.find(&form);
  return it == windows_.end() ? nullptr : it->second;
}

FormWindow* QtDisplay::formWindowOf(QObject* object) const {
  // Walks up the QObject parents, not the widget parents, until it meets a FormWindow.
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
  // Key releases and all other events pass through untouched.
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  Shortcut shortcut = shortcutFromKey(*key);
  // Keys that make no shortcut leave before any window lookup.
  if (shortcut.empty()) return false;
  if (!watched->isWidgetType()) return false;
  // Open menus are popups whose parents lead back to the form's menu bar.
  FormWindow* window = formWindowOf(watched);
  // A hosted form leaves keys to its outer form's path, and keys outside any form pass on.
  if (!window || window->form().hostPlace()) return false;
  if (event->type() == QEvent::ShortcutOverride) {
    // A key that names a menu command comes as a KeyPress, which the form takes below.
    const auto& controls = window->form().controls();
    // A linear scan over all the form's controls for a menu item whose shortcut equals the key.
    bool command = std::any_of(controls.begin(), controls.end(), [&](Control* c) {
      return c->kind() == ControlKind::Menu && static_cast<MenuItem*>(c)->shortcut() == shortcut;
    });
    // Accepting the override keeps Qt's own shortcut handling from taking the key, so it arrives
    // as a KeyPress.
    if (command) event->accept();
    return false;
  }
  // Consumes the key only when the form reports that a command took it.
  return window->form().pressShortcut(shortcut);
}

}  // namespace forms::qt
