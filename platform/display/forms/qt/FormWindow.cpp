// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display/forms/qt/FormWindow.h"

#include "platform/display/forms/qt/ControlWidgets.h"
#include "platform/display/forms/qt/MouseForwarding.h"
#include "platform/display/forms/qt/QtConvert.h"
#include "platform/display/user/qt/QtMenuBarHost.h"
#include "platform/forms/Form.h"
#include "platform/forms/MdiForm.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/PlatformWindow.h"
#include "platform/forms/Timer.h"
#include "platform/user/Menu.h"

#include <algorithm>

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QVBoxLayout>

namespace forms::qt {

namespace {

// Gives 0 when the form has no platform window; the menu bar host and GetMenu then receive 0.
win::HWND platformHandle(const Form& form) {
  PlatformWindow* window = form.platformWindow();
  return window ? window->hwnd() : 0;
}

}  // namespace

// embedded_ comes from having a host place, document_ from having an MDI parent, and systemPlaces_
// from the WindowsDefault start-up position. The observer is added only after every widget, the
// menu bar and the geometry exist, so no model change can arrive half-way through building them.
FormWindow::FormWindow(Form& form, QWidget* hostPlace, user::qt::QtWindowDriver& driver)
    : QWidget(hostPlace),
      form_(form),
      embedded_(hostPlace != nullptr),
      document_(form.mdiParent() != nullptr),
      systemPlaces_(form.startUpPosition() == StartUpPosition::WindowsDefault) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The platform window never shows itself: its menu bar is drawn here, and the window follows it.
  // A document's menus are shown in its MDI form's bar.
  menuBar_ = new user::qt::QtMenuBarHost(driver, document_ ? 0 : platformHandle(form_),
                                         user::qt::QtMenuBarHost::KeyRouting::ByOwner, this);
  if (PlatformWindow* window = form_.platformWindow()) window->setPlacedByDisplay(true);
  layout->setMenuBar(menuBar_);
  client_ = new QWidget(this);
  layout->addWidget(client_, 1);
  if (form_.isMdiForm()) createMdiArea();
  setWindowTitle(QString::fromStdString(form_.caption()));

  // parentWidgetFor looks up the container's widget, so a container has to come before the
  // controls it holds in this list; otherwise they go into the client area.
  for (Control* control : form_.controls()) addControl(*control);
  updateMenuBar();
  applyWindowFlags();
  applyBackground();
  applyWindowGeometry();
  form_.addObserver(*this);
  // A document shows through the sub-window its display puts it in.
  if (!document_) setVisible(form_.visible());
}

FormWindow::~FormWindow() { detach(); }

// The area fills the client. A document is passed to the platform only while both this window and
// the document's window are still attached, so no activation reaches a form that is being
// unloaded.
void FormWindow::createMdiArea() {
  mdiArea_ = new QMdiArea(client_);
  auto* fill = new QVBoxLayout(client_);
  fill->setContentsMargins(0, 0, 0, 0);
  fill->addWidget(mdiArea_);
  auto& frame = static_cast<MdiForm&>(form_);
  // The learner activates a document in the area; the platform's MDI client follows.
  connect(mdiArea_, &QMdiArea::subWindowActivated, this, [this, &frame](QMdiSubWindow* sub) {
    auto* document = sub ? dynamic_cast<FormWindow*>(sub->widget()) : nullptr;
    if (attached_ && document && document->attached()) frame.activate(document->form());
  });
}

// The platform activated this document (from code, or as another one went): the area follows.
void FormWindow::activateInArea() {
  auto* sub = dynamic_cast<QMdiSubWindow*>(parentWidget());
  // Returning when the sub-window is already active breaks the loop: setActiveSubWindow raises
  // subWindowActivated, the frame activates the form, and the platform's activation comes back
  // here.
  if (!attached_ || !sub || !sub->mdiArea() || sub->mdiArea()->activeSubWindow() == sub) return;
  sub->mdiArea()->setActiveSubWindow(sub);
}

// What shows this form on screen: its sub-window for a document, else this widget.
QWidget* FormWindow::outerWidget() {
  if (document_)
    if (auto* sub = dynamic_cast<QMdiSubWindow*>(parentWidget())) return sub;
  return this;
}

// A second call does nothing. The timers are stopped but not deleted, because they are children of
// this window.
void FormWindow::detach() {
  if (!attached_) return;
  attached_ = false;
  form_.removeObserver(*this);
  menuBar_->release();
  for (auto& [timer, qtimer] : timers_) qtimer->stop();
  // The widgets outlive the form by a moment (the window is deleted later); none may call into it.
  for (auto& [control, widget] : widgets_) widget->blockSignals(true);
  // The children are disabled as well, so no click or key reaches a widget during the moment it
  // still exists.
  for (QWidget* child : findChildren<QWidget*>()) child->setEnabled(false);
}

QWidget* FormWindow::widgetFor(const Control& control) const {
  auto it = widgets_.find(&control);
  return it == widgets_.end() ? nullptr : it->second;
}

// A control inside a container goes into the container's widget; if that container has no widget,
// the control goes into the client area.
QWidget* FormWindow::parentWidgetFor(const Control& control) const {
  if (Control* container = control.container())
    if (QWidget* w = widgetFor(*container)) return w;
  return client_;
}

// A timer gets a QTimer instead of a widget, and it is kept in its own map.
void FormWindow::addControl(Control& control) {
  if (control.kind() == ControlKind::Timer) {
    auto* timer = new QTimer(this);
    // The repeat engine ticks every 20 ms; a coarse timer may fire up to 5% late each time.
    timer->setTimerType(Qt::PreciseTimer);
    auto* model = static_cast<Timer*>(&control);
    connect(timer, &QTimer::timeout, this, [model] { model->tick(); });
    timers_[model] = timer;
    syncTimer(*model);
    return;
  }
  if (QWidget* w = createControlWidget(control, parentWidgetFor(control))) widgets_[&control] = w;
}

void FormWindow::syncTimer(Timer& timer) {
  QTimer* qtimer = timers_[&timer];
  if (!qtimer) return;
  if (!timer.running()) {
    qtimer->stop();
  } else if (!qtimer->isActive() || qtimer->interval() != timer.interval()) {
    qtimer->start(timer.interval());
  }
}

// The bar is hidden for embedded forms, for documents, and when the menu has no items; menuChanged
// runs in every case, so the host reads the menu again.
void FormWindow::updateMenuBar() {
  // What the platform window's bar shows: an MDI form's may be its active document's.
  const win::HMENU bar = user::GetMenu(platformHandle(form_));
  const bool shown = bar && user::GetMenuItemCount(bar) > 0;
  menuBar_->setVisible(!embedded_ && !document_ && shown);
  menuBar_->menuChanged();
}

void FormWindow::controlAdded(Control& control) {
  addControl(control);
  if (control.kind() == ControlKind::Menu) updateMenuBar();
}

void FormWindow::controlRemoved(Control& control) {
  if (auto it = widgets_.find(&control); it != widgets_.end()) {
    delete it->second;
    widgets_.erase(it);
  }
  // The timer map is looked up with a cast pointer; the kind check makes sure only a real timer's
  // entry is removed.
  if (auto it = timers_.find(static_cast<const Timer*>(&control)); it != timers_.end() && control.kind() == ControlKind::Timer) {
    delete it->second;
    timers_.erase(it);
  }
  if (control.kind() == ControlKind::Menu) updateMenuBar();
}

void FormWindow::controlChanged(Control& control, Property what) {
  if (control.kind() == ControlKind::Menu) {
    updateMenuBar();
    return;
  }
  if (control.kind() == ControlKind::Timer) {
    syncTimer(static_cast<Timer&>(control));
    return;
  }
  if (QWidget* w = widgetFor(control)) syncControlWidget(control, w, what);
}

// applying_ marks the resize, move and state events that these calls cause, so reportGeometry and
// changeEvent do not send them back as the learner's moves.
void FormWindow::formChanged(Form&, Property what) {
  applying_ = true;
  switch (what) {
    case Property::Caption: setWindowTitle(QString::fromStdString(form_.caption())); break;
    case Property::Visible: outerWidget()->setVisible(form_.visible()); break;
    case Property::MenuBar: updateMenuBar(); break;
    case Property::Activation: activateInArea(); break;
    case Property::BackColor:
    case Property::Picture: applyBackground(); break;
    case Property::BorderStyle:
    case Property::Topmost:
    case Property::ShowInTaskbar: applyWindowFlags(); break;
    case Property::Bounds:
    case Property::WindowState: applyWindowGeometry(); break;
    case Property::Font: setFont(toQFont(form_.font())); break;
    default: break;
  }
  applying_ = false;
}

// Embedded forms and documents take their frame from whatever hosts them. setWindowFlags hides a
// shown window, so it is shown again. For example, a FixedToolWindow with a control box gets Tool,
// a title and a close button, but no minimize or maximize button.
void FormWindow::applyWindowFlags() {
  if (embedded_ || document_) return;
  bool wasVisible = isVisible();
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint;
  BorderStyle style = form_.borderStyle();
  bool tool = style == BorderStyle::FixedToolWindow || style == BorderStyle::SizableToolWindow;
  if (!form_.showInTaskbar() || tool) flags |= Qt::Tool;
  if (style == BorderStyle::None) flags |= Qt::FramelessWindowHint;
  else flags |= Qt::WindowTitleHint;
  if (form_.controlBox() && style != BorderStyle::None) {
    flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (form_.minButton() && !tool) flags |= Qt::WindowMinimizeButtonHint;
    if (form_.maxButton() && !tool) flags |= Qt::WindowMaximizeButtonHint;
  }
  if (form_.topmost()) flags |= Qt::WindowStaysOnTopHint;
  setWindowFlags(flags);
  if (wasVisible) show();
}

// The back colour is set first; a picture, when there is one, replaces it with a tiled brush. The
// palette is also set on this widget, so areas outside the client show the same background.
void FormWindow::applyBackground() {
  QPalette palette = client_->palette();
  palette.setColor(QPalette::Window, toQColor(form_.backColor()));
  QImage face = toQImage(form_.picture());
  if (!face.isNull()) palette.setBrush(QPalette::Window, QBrush(QPixmap::fromImage(face)));
  client_->setPalette(palette);
  client_->setAutoFillBackground(true);
  setPalette(palette);
}

// The frame runs on both sides, and the height adds the caption. Example: a frame of 4, a caption
// of 23 and bounds of 300 by 200 pixels give a client of 292 by 169.
int FormWindow::chromeWidthPixels() const { return embedded_ || document_ ? 0 : 2 * form_.frameWidthPixels(); }
int FormWindow::chromeHeightPixels() const {
  return embedded_ || document_ ? 0 : 2 * form_.frameWidthPixels() + form_.captionHeightPixels();
}

// An embedded form sits at its host's origin at the form's size. A document's sub-window takes the
// bounds as they are, because the sub-window draws its own frame.
void FormWindow::applyWindowGeometry() {
  applying_ = true;
  WindowState state = form_.windowState();
  if (embedded_) {
    setGeometry(0, 0, pixelsFromTwips(form_.width()), pixelsFromTwips(form_.height()));
  } else if (document_) {
    const Bounds b = form_.bounds();
    outerWidget()->setGeometry(pixelsFromTwips(b.left), pixelsFromTwips(b.top), pixelsFromTwips(b.width),
                               pixelsFromTwips(b.height));
  } else if (state == WindowState::Maximized) {
    showMaximized();
  } else if (state == WindowState::Minimized) {
    showMinimized();
  } else {
    Bounds b = form_.bounds();
    // The window leaves the maximized or minimized state before the normal bounds are applied.
    if (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)) setWindowState(Qt::WindowNoState);
    if (!systemPlaces_) move(pixelsFromTwips(b.left), pixelsFromTwips(b.top));
    // The chrome is subtracted because bounds include the frame while Qt sizes the client; the
    // size is clamped to at least 1 pixel.
    resize(std::max(1, pixelsFromTwips(b.width) - chromeWidthPixels()),
           std::max(1, pixelsFromTwips(b.height) - chromeHeightPixels()));
  }
  // showMaximized and showMinimized also show the window, so a form that is not visible is hidden
  // again.
  if (!form_.visible()) outerWidget()->hide();
  applying_ = false;
}

void FormWindow::reportGeometry() {
  // Only a normal window reports its bounds, so a maximized size is never stored as the form's
  // bounds. The chrome is added back, reversing applyWindowGeometry.
  if (!attached_ || applying_ || embedded_ || form_.windowState() != WindowState::Normal) return;
  if (document_) {
    const QRect r = outerWidget()->geometry();
    form_.userMove({twipsFromPixels(r.x()), twipsFromPixels(r.y()), twipsFromPixels(r.width()), twipsFromPixels(r.height())});
    return;
  }
  form_.userMove({twipsFromPixels(x()), twipsFromPixels(y()), twipsFromPixels(width() + chromeWidthPixels()),
                  twipsFromPixels(height() + chromeHeightPixels())});
}

void FormWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  reportGeometry();
}

void FormWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  reportGeometry();
}

void FormWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (!attached_ || event->type() != QEvent::WindowStateChange || applying_) return;
  Qt::WindowStates s = windowState();
  // When both flags are set, minimized takes precedence over maximized.
  form_.userSetWindowState(s & Qt::WindowMinimized   ? WindowState::Minimized
                           : s & Qt::WindowMaximized ? WindowState::Maximized
                                                     : WindowState::Normal);
}

void FormWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // After the first show, later geometry changes move the window to the form's left and top.
  systemPlaces_ = false;
}

void FormWindow::mousePressEvent(QMouseEvent* event) {
  if (attached_) form_.onMouseDown.raise(clientMouseEvent(*event));
}

void FormWindow::mouseReleaseEvent(QMouseEvent* event) {
  if (!attached_) return;
  form_.onMouseUp.raise(clientMouseEvent(*event));
  // Every left-button release raises Click, whether or not it ends inside the window.
  if (event->button() == Qt::LeftButton) form_.onClick.raise();
}

// Positions are made relative to the client. Example: with a 20-pixel menu bar the client's origin
// is (0, 20), so y is reduced by twipsFromPixels(20).
MouseEvent FormWindow::clientMouseEvent(const QMouseEvent& event) const {
  MouseEvent e = toMouseEvent(event);
  QPoint origin = client_->mapTo(this, QPoint(0, 0));
  e.x -= twipsFromPixels(origin.x());
  e.y -= twipsFromPixels(origin.y());
  return e;
}

void FormWindow::closeEvent(QCloseEvent* event) {
  // Once detached, the event keeps Qt's default acceptance, and the window closes.
  if (!attached_) return;
  // The form decides: its QueryUnload and Unload may cancel, and an unload removes this window.
  event->ignore();
  form_.requestClose();
}

}  // namespace forms::qt
