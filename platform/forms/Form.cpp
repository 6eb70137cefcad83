// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/forms/Form.h"

#include "platform/forms/ComponentHost.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DesignApply.h"
#include "platform/forms/ListControls.h"
#include "platform/forms/MdiForm.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/PlatformWindow.h"
#include "platform/forms/Timer.h"
#include "platform/forms/UserControl.h"

#include <algorithm>

namespace forms {
namespace {

// Border width in pixels: 0 for None, 4 for the sizable styles, 3 for the rest.
int framePixels(BorderStyle style) {
  switch (style) {
    case BorderStyle::None: return 0;
    case BorderStyle::Sizable:
    case BorderStyle::SizableToolWindow: return 4;
    default: return 3;
  }
}

// Caption height in pixels: 0 for None, 16 for tool windows, 19 for the rest.
int captionPixels(BorderStyle style) {
  switch (style) {
    case BorderStyle::None: return 0;
    case BorderStyle::FixedToolWindow:
    case BorderStyle::SizableToolWindow: return 16;
    default: return 19;
  }
}

// Counted in the chrome only while some top-level menu item is visible.
constexpr int kMenuBarPixels = 19;

}  // namespace

Form::Form(std::string name) : name_(std::move(name)), caption_(name_) {}

// The design's name is the form's name and, as with the other constructor, its first caption; the
// design is applied at once, and again at each load that follows an unload.
Form::Form(std::shared_ptr<const FormDesign> design) : name_(design->name), design_(std::move(design)) {
  caption_ = name_;
  applyDesign();
}

Form::~Form() {
  // Destruction raises no QueryUnload or Unload; a loaded form drops its window first, then ends
  // its user controls, then tells the display.
  if (mdiParent_) mdiParent_->forgetDocument(*this);
  if (loaded_) {
    window_.reset();
    for (Control* control : order_)
      if (control->kind() == ControlKind::UserControl) static_cast<UserControlHost*>(control)->destroyControl();
    currentDisplay().formUnloaded(*this);
  }
}

// ---- window properties ----

void Form::notifyForm(Property what) {
  // Walks a copy, so an observer may add or remove observers while it is told.
  for (FormObserver* observer : std::vector<FormObserver*>(observers_)) observer->formChanged(*this, what);
}

void Form::setCaption(std::string v) {
  if (caption_ == v) return;
  caption_ = std::move(v);
  notifyForm(Property::Caption);
}

Bounds Form::bounds() const {
  if (windowState_ == WindowState::Maximized) {
    ScreenInfo screen = currentScreen();
    // A maximized form reports the screen, while normal_ keeps the bounds it returns to.
    return {0, 0, screen.widthTwips(), screen.heightTwips()};
  }
  return normal_;
}

void Form::setNormalBounds(const Bounds& b) {
  if (normal_ == b) return;
  // Resize is raised only when the size changes and the form is loaded; a pure move only notifies
  // Bounds.
  bool sized = b.width != normal_.width || b.height != normal_.height;
  normal_ = b;
  notifyForm(Property::Bounds);
  if (sized && loaded_) onResize.raise();
}

// All four setters go through move, so each refuses while the form is maximized or minimized.
bool Form::setLeft(int v) { return move({v, normal_.top, normal_.width, normal_.height}); }
bool Form::setTop(int v) { return move({normal_.left, v, normal_.width, normal_.height}); }
bool Form::setWidth(int v) { return move({normal_.left, normal_.top, v, normal_.height}); }
bool Form::setHeight(int v) { return move({normal_.left, normal_.top, normal_.width, v}); }

bool Form::move(const Bounds& b) {
  // Negative sizes are refused; a size of zero is accepted.
  if (!resizeAllowed() || b.width < 0 || b.height < 0) return false;
  setNormalBounds(b);
  return true;
}

int Form::frameWidthPixels() const { return framePixels(borderStyle_); }
int Form::captionHeightPixels() const { return captionPixels(borderStyle_); }

int Form::chromeWidthTwips() const { return twipsFromPixels(2 * framePixels(borderStyle_)); }

int Form::chromeHeightTwips() const {
  // Two borders plus the caption, plus the menu bar when it shows: a Sizable form with a visible
  // menu has 2 * 4 + 19 + 19 = 46 pixels of chrome in height.
  int chrome = 2 * framePixels(borderStyle_) + captionPixels(borderStyle_);
  auto bar = menuBar();
  if (std::any_of(bar.begin(), bar.end(), [](MenuItem* m) { return m->visible(); })) chrome += kMenuBarPixels;
  return twipsFromPixels(chrome);
}

// Clamped at 0 when the window is smaller than its chrome.
int Form::scaleWidth() const { return std::max(0, width() - chromeWidthTwips()); }
int Form::scaleHeight() const { return std::max(0, height() - chromeHeightTwips()); }
// A negative client size counts as 0; the outer size adds the chrome, so a FixedSingle form asked
// for 3000 gets 3000 plus the twips of 6 pixels.
bool Form::setClientWidth(int v) { return setWidth(std::max(0, v) + chromeWidthTwips()); }
bool Form::setClientHeight(int v) { return setHeight(std::max(0, v) + chromeHeightTwips()); }

void Form::setWindowState(WindowState s) {
  if (windowState_ == s) return;
  windowState_ = s;
  notifyForm(Property::WindowState);
  // Every change of state raises Resize on a loaded form, minimizing included.
  if (loaded_) onResize.raise();
}

void Form::userMove(const Bounds& b) {
  // Ignored unless the state is Normal, so the screen bounds that a maximized form reports never
  // become its normal bounds.
  if (windowState_ == WindowState::Normal) setNormalBounds(b);
}

void Form::userSetWindowState(WindowState s) { setWindowState(s); }

#define FORMS_SETTER(Setter, Type, field, what) \
  void Form::Setter(Type v) {                   \
    if (field == v) return;                     \
    field = std::move(v);                       \
    notifyForm(what);                           \
  }
// Each setter does nothing for an unchanged value; ControlBox, MinButton and MaxButton report
// their change as BorderStyle.
FORMS_SETTER(setBorderStyle, BorderStyle, borderStyle_, Property::BorderStyle)
FORMS_SETTER(setShowInTaskbar, bool, showInTaskbar_, Property::ShowInTaskbar)
FORMS_SETTER(setTopmost, bool, topmost_, Property::Topmost)
FORMS_SETTER(setBackColor, OleColor, backColor_, Property::BackColor)
FORMS_SETTER(setControlBox, bool, controlBox_, Property::BorderStyle)
FORMS_SETTER(setMinButton, bool, minButton_, Property::BorderStyle)
FORMS_SETTER(setMaxButton, bool, maxButton_, Property::BorderStyle)
FORMS_SETTER(setStartUpPosition, StartUpPosition, startUpPosition_, Property::Other)
FORMS_SETTER(setPicture, Picture, picture_, Property::Picture)
FORMS_SETTER(setFont, Font, font_, Property::Font)
#undef FORMS_SETTER

// ---- life cycle ----

void Form::load() {
  if (loaded_) return;
  // Set by finishUnload for a designed form: the form is reset to defaults and the design applied
  // again, so a reload starts from the design and not from changes made while it was loaded.
  if (needsReset_) {
    needsReset_ = false;
    resetToDefaults();
    applyDesign();
  }
  loaded_ = true;
  // The window exists before the display hears of the load and before user controls are created;
  // Load is raised last, once all of these are in place.
  window_ = std::make_unique<PlatformWindow>(*this);
  currentDisplay().formLoaded(*this);
  for (Control* control : std::vector<Control*>(order_))
    if (control->kind() == ControlKind::UserControl) static_cast<UserControlHost*>(control)->createControl();
  onLoad.raise();
}

void Form::show(ShowMode mode, const Form* owner) {
  load();
  // A Load handler may have unloaded the form.
  if (!loaded_) return;  // Load unloaded the form again
  if (!visible_) {
    // Start-up placement happens only at the first show after each load; a form that is hidden and
    // shown again keeps its place.
    if (!shownSinceLoad_) placeAtStartUp(owner);
    shownSinceLoad_ = true;
    visible_ = true;
    notifyForm(Property::Visible);
    onResize.raise();
    onActivate.raise();
  }
  // A modal show of a form that is already visible raises no Resize or Activate; it only runs the
  // modal loop.
  if (mode == ShowMode::Modal) currentDisplay().runModal(*this);
}

void Form::placeAtStartUp(const Form* owner) {
  // Centring on the owner needs a visible owner other than this form; otherwise CenterOwner falls
  // back to the screen. Manual and WindowsDefault leave the position as it is.
  const bool onOwner = startUpPosition_ == StartUpPosition::CenterOwner && owner && owner != this && owner->visible();
  if (onOwner) {
    centerOn(owner->bounds());
  } else if (startUpPosition_ == StartUpPosition::CenterScreen || startUpPosition_ == StartUpPosition::CenterOwner) {
    const ScreenInfo screen = currentScreen();
    centerOn({0, 0, screen.widthTwips(), screen.heightTwips()});
  }
}

void Form::centerOn(const Bounds& area) {
  if (!resizeAllowed()) return;
  // Integer halves of the spare room: a 4800 by 3600 form on a 9600 by 7200 area goes to left
  // 2400, top 1800.
  setNormalBounds({area.left + (area.width - normal_.width) / 2, area.top + (area.height - normal_.height) / 2,
                   normal_.width, normal_.height});
}

void Form::hide() {
  if (!visible_) return;
  visible_ = false;
  notifyForm(Property::Visible);
}

bool Form::unload(UnloadMode mode) {
  // A form that is not loaded counts as unloaded, and no events are raised.
  if (!loaded_) return true;
  bool cancel = false;
  // Observers hear first, so a caller sleeping on input wakes; then QueryUnload, the dependents
  // and Unload each get a chance to refuse, in that order.
  eventRaised();
  onQueryUnload.raise(cancel, mode);
  if (cancel || !unloadDependents(mode)) return false;
  onUnload.raise(cancel);
  if (cancel) return false;
  finishUnload();
  return true;
}

void Form::finishUnload() {
  hide();
  window_.reset();  // hosted controls detach from the window before they end
  for (Control* control : std::vector<Control*>(order_)) {
    if (control->kind() == ControlKind::UserControl) static_cast<UserControlHost*>(control)->destroyControl();
    // Component hosts hear of the unload after the window is gone.
    if (auto* host = dynamic_cast<ComponentHost*>(control)) host->unloading();
  }
  loaded_ = false;
  shownSinceLoad_ = false;
  currentDisplay().formUnloaded(*this);
  // Only a form built from a design is reset at its next load.
  needsReset_ = design_ != nullptr;
}

// ---- multiple-document interface ----

void Form::setMdiParent(MdiForm* frame) {
  // The MDI form cannot change while the form is loaded, and a form cannot be its own MDI form;
  // setting the same one again does nothing.
  if (loaded_ || frame == mdiParent_ || frame == this) return;
  if (mdiParent_) mdiParent_->forgetDocument(*this);
  mdiParent_ = frame;
  if (mdiParent_) mdiParent_->adoptDocument(*this);
}

// ---- controls ----

std::vector<MenuItem*> Form::menuBar() const {
  std::vector<MenuItem*> bar;
  for (Control* control : order_)
    if (control->kind() == ControlKind::Menu && !control->container()) bar.push_back(static_cast<MenuItem*>(control));
  return bar;
}

Control* Form::findControl(std::string_view name, std::optional<int> index) const {
  for (Control* control : order_)
    if (control->index() == index && ole::equalsIgnoringCase(control->name(), name)) return control;
  return nullptr;
}

std::string Form::missingControlMessage(std::string_view name, std::optional<int> index) const {
  std::string which(name);
  if (index) which += "(" + std::to_string(*index) + ")";
  return "form " + name_ + " has no control " + which + " of the expected type";
}

Control& Form::addControl(ControlKind kind, std::string name, std::optional<int> index, Control* container) {
  switch (kind) {
    case ControlKind::Label: return add<Label>(std::move(name), index, container);
    case ControlKind::Image: return add<Image>(std::move(name), index, container);
    case ControlKind::PictureBox: return add<PictureBox>(std::move(name), index, container);
    case ControlKind::CommandButton: return add<CommandButton>(std::move(name), index, container);
    case ControlKind::CheckBox: return add<CheckBox>(std::move(name), index, container);
    case ControlKind::OptionButton: return add<OptionButton>(std::move(name), index, container);
    case ControlKind::TextBox: return add<TextBox>(std::move(name), index, container);
    case ControlKind::ComboBox: return add<ComboBox>(std::move(name), index, container);
    case ControlKind::ListBox: return add<ListBox>(std::move(name), index, container);
    case ControlKind::Frame: return add<Frame>(std::move(name), index, container);
    case ControlKind::FileListBox: return add<FileListBox>(std::move(name), index, container);
    case ControlKind::Timer: return add<Timer>(std::move(name), index, container);
    case ControlKind::Menu: return add<MenuItem>(std::move(name), index, container);
    case ControlKind::MediaPlayer: return add<MediaPlayerHost>(std::move(name), index, container);
    case ControlKind::RichTextBox: return add<RichTextBoxHost>(std::move(name), index, container);
    case ControlKind::CommonDialog: return add<CommonDialogHost>(std::move(name), index, container);
    case ControlKind::UserControl: return add<UserControlHost>(std::move(name), index, container);
  }
  // Reached only for a value outside the named kinds.
  throw std::logic_error("unknown control kind");
}

Control& Form::adopt(std::unique_ptr<Control> control) {
  Control& added = *control;
  // A menu item's container is its parent menu item, whose child list gets it before the form's
  // lists do.
  if (added.kind() == ControlKind::Menu && added.container())
    static_cast<MenuItem*>(added.container())->children_.push_back(static_cast<MenuItem*>(&added));
  order_.push_back(&added);
  owned_.push_back(std::move(control));
  for (FormObserver* observer : std::vector<FormObserver*>(observers_)) observer->controlAdded(added);
  // A user control added to a loaded form is created at once; otherwise creation waits for load.
  if (added.kind() == ControlKind::UserControl && loaded_) static_cast<UserControlHost&>(added).createControl();
  return added;
}

void Form::removeControl(Control& control) {
  // Contained controls go first, depth first; the loop walks a copy because each recursive call
  // shrinks order_.
  for (Control* inner : std::vector<Control*>(order_))
    if (inner->container() == &control) removeControl(*inner);
  if (control.kind() == ControlKind::UserControl) static_cast<UserControlHost&>(control).destroyControl();
  if (control.kind() == ControlKind::Menu && control.container())
    std::erase(static_cast<MenuItem*>(control.container())->children_, static_cast<MenuItem*>(&control));
  std::erase(order_, &control);
  // Observers hear of it once it has left the form, while the object still exists.
  for (FormObserver* observer : std::vector<FormObserver*>(observers_)) observer->controlRemoved(control);
  // The object is destroyed last, after every list and observer has let go of it.
  std::erase_if(owned_, [&](const std::unique_ptr<Control>& p) { return p.get() == &control; });
}

// ---- input ----

MenuItem* Form::shortcutCommand(const Shortcut& key) const {
  // Nothing for an empty key or a form that is not loaded; otherwise the first menu item in design
  // order that has the key, has no children and can be chosen.
  if (key.empty() || !loaded_) return nullptr;
  for (Control* control : order_) {
    if (control->kind() != ControlKind::Menu) continue;
    auto* item = static_cast<MenuItem*>(control);
    if (item->shortcut() == key && item->children().empty() && item->choosable()) return item;
  }
  return nullptr;
}

bool Form::pressShortcut(const Shortcut& key) {
  MenuItem* command = shortcutCommand(key);
  // True only when the command's click went through.
  return command && command->click();
}

CommandButton* Form::dialogKeyButton(DialogKey key) const {
  if (!loaded_) return nullptr;
  for (Control* control : order_) {
    if (control->kind() != ControlKind::CommandButton) continue;
    auto* button = static_cast<CommandButton*>(control);
    // Enter goes to a Default button and Escape to a Cancel button; the first in design order that
    // is effectively visible and enabled takes it.
    const bool answers = key == DialogKey::Enter ? button->isDefault() : button->isCancel();
    if (answers && button->effectivelyVisible() && button->effectivelyEnabled()) return button;
  }
  return nullptr;
}

bool Form::pressDialogKey(DialogKey key) {
  CommandButton* button = dialogKeyButton(key);
  return button && button->click();
}

// ---- observers ----

void Form::addObserver(FormObserver& observer) {
  // Adding an observer twice keeps a single entry, so it is told once.
  if (std::find(observers_.begin(), observers_.end(), &observer) == observers_.end()) observers_.push_back(&observer);
}

void Form::removeObserver(FormObserver& observer) { std::erase(observers_, &observer); }

void Form::eventRaised() {
  for (FormObserver* observer : std::vector<FormObserver*>(observers_)) observer->eventRaised(*this);
}

void Form::controlChanged(Control& control, Property what) {
  for (FormObserver* observer : std::vector<FormObserver*>(observers_)) observer->controlChanged(control, what);
  // A change to any menu item also raises MenuBarChanged.
  if (control.kind() == ControlKind::Menu) onMenuBarChanged.raise();
}

win::HWND Form::hwnd() const { return window_ ? window_->hwnd() : 0; }

// ---- design ----

void Form::applyDesign() {
  // A form made by name has no design, so there is nothing to apply.
  if (!design_) return;
  applyFormDesign(*this, *design_);
}

void Form::resetToDefaults() { resetFormToDefaults(*this); }

}  // namespace forms
