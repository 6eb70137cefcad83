// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/forms/UserControl.h"

#include "platform/forms/Form.h"

#include <dlfcn.h>

#include <map>

namespace forms {
namespace {

// The platform's table of control classes, by name.
std::map<std::string, UserControlFactory, std::less<>>& classTable() {
  // A function-local static, so a library registering its classes from static initialisers finds
  // the table already constructed, whatever the order of initialisation.
  static std::map<std::string, UserControlFactory, std::less<>> table;
  return table;
}

// Twips in one unit. Himetric is hundredths of a millimetre: 1440 twips per 2540 of them.
// Container counts as twips.
double twipsPer(ScaleUnit unit) {
  switch (unit) {
    case ScaleUnit::Points: return 20.0;
    case ScaleUnit::Pixels: return kTwipsPerPixel;
    case ScaleUnit::Himetric: return 1440.0 / 2540.0;
    case ScaleUnit::Twips:
    case ScaleUnit::Container: return 1.0;
  }
  return 1.0;
}

// Handed to a library's register function; it skips null names and creators, and wraps each raw
// created pointer in a unique_ptr that then owns it.
void addLibraryClass(const char* name, UserControl* (*create)()) {
  if (!name || !create) return;
  registerUserControlClass(name, [create] { return std::unique_ptr<UserControl>(create()); });
}

}  // namespace

// Goes through twips: convertScale(300, Twips, Pixels) = 300 × 1 / 15 = 20, and convertScale(10,
// Points, Twips) = 200.
double convertScale(double value, ScaleUnit from, ScaleUnit to) { return value * twipsPer(from) / twipsPer(to); }

// Registering a name again replaces its factory.
void registerUserControlClass(std::string name, UserControlFactory factory) {
  classTable()[std::move(name)] = std::move(factory);
}

bool isUserControlClass(std::string_view name) { return classTable().find(name) != classTable().end(); }

std::unique_ptr<UserControl> createUserControl(std::string_view name) {
  auto it = classTable().find(name);
  return it == classTable().end() ? nullptr : it->second();
}

std::optional<std::string> loadControlLibrary(const std::string& path) {
  // RTLD_NOW resolves every symbol now, so unresolved ones fail here rather than later; RTLD_LOCAL
  // keeps the library's symbols from later loaded libraries.
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* reason = dlerror();
    return "cannot load control library " + path + ": " + (reason ? reason : "unknown error");
  }
  using RegisterFunction = void (*)(void (*)(const char*, UserControl* (*)()));
  auto registerClasses = reinterpret_cast<RegisterFunction>(dlsym(library, "forms_register_user_controls"));
  if (!registerClasses) {
    dlclose(library);
    return "control library " + path + " has no forms_register_user_controls";
  }
  registerClasses(&addLibraryClass);
  return std::nullopt;  // stays loaded: its classes are in the table now
}

UserControlHost::UserControlHost(Form& form, std::string name, std::optional<int> index, Control* container)
    : Control(form, ControlKind::UserControl, std::move(name), index, container) {}

UserControlHost::~UserControlHost() { destroyControl(); }

// Ends any previous instance (with Terminate) first. Saved data picks ReadProperties over
// InitProperties; dirty_ is then cleared, and Resize is raised once, in the platform's event
// order.
bool UserControlHost::createControl() {
  destroyControl();
  control_ = createUserControl(className_);
  if (!control_) return false;
  control_->initialize(*this);
  if (saved_) {
    control_->readProperties(*saved_);
  } else {
    control_->initProperties();
  }
  dirty_ = false;
  raiseResize();
  return true;
}

// With no control, nothing is written and the last saved bag (or an empty one) is returned.
ole::PropertyBag UserControlHost::saveProperties() {
  if (control_) {
    ole::PropertyBag bag;
    control_->writeProperties(bag);
    saved_ = std::move(bag);
  }
  dirty_ = false;
  return saved_.value_or(ole::PropertyBag{});
}

void UserControlHost::destroyControl() {
  if (!control_) return;
  // control_ is already null while Terminate runs, so a nested destroyControl returns at once; the
  // object is deleted when `ending` goes out of scope.
  std::unique_ptr<UserControl> ending = std::move(control_);
  ending->terminate();
}

win::HWND UserControlHost::containerHwnd() const { return form().hwnd(); }

std::vector<Control*> UserControlHost::parentControls() const { return form().controls(); }

Ambient UserControlHost::ambient() const {
  Ambient a;
  a.userMode = !form().designMode();
  a.displayName = name();
  a.backColor = form().backColor();
  a.font = form().font();
  return a;
}

// Any name, including none, marks the control dirty and tells the form.
void UserControlHost::propertyChanged(std::string_view) {
  dirty_ = true;
  form().controlChanged(*this, Property::Other);
}

// Only bounds changes reach the control, as Resize.
void UserControlHost::propertyChanged(Property what) {
  if (what == Property::Bounds) raiseResize();
}

void UserControlHost::raiseResize() {
  if (!control_ || resizing_) return;
  resizing_ = true;  // a control that sets its own size in Resize must not loop
  control_->resize();
  resizing_ = false;
}

void UserControlHost::setSize(int w, int h) { move({left(), top(), w, h}); }

}  // namespace forms
