#include "platform/display/forms/qt/QtDisplay.h"

#include "platform/display/forms/qt/FormWindow.h"
#include "platform/display/forms/qt/QtConvert.h"
#include "platform/display/user/qt/QtMenuBarHost.h"
#include "platform/forms/Form.h"
#include "platform/forms/MenuItem.h"
#include "platform/user/MenuTracking.h"

#include <algorithm>

#include <QApplication>
#include <QEventLoop>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPointer>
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
  windows_[&form] = new FormWindow(form, place, driver_);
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
  return {twipsFromPixels(width), twipsFromPixels(metrics.height())};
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
  return window->menuBar().routeKey(*key);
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
