// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Hosting of user controls: controls that come from a library (such as Orvane's Velomenu) and live
// on a form. The form raises the hosted-control events on them in the platform's order:
//   Initialize, then InitProperties (first placement: no saved data) or ReadProperties (saved data),
//   Resize, ... WriteProperties (whenever the form is saved), Terminate (when the form unloads).
// Through its site a control reaches its container: the window handle, the form's controls, the
// ambient values, the container's scale, and a way to mark its properties changed.
#include "platform/base/WinTypes.h"
#include "platform/forms/Control.h"
#include "platform/ole/PropertyBag.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace forms {

enum class ScaleUnit { Twips, Points, Pixels, Himetric, Container };
// Converts between units; the container's units are twips on every form.
double convertScale(double value, ScaleUnit from, ScaleUnit to);

struct Ambient {
  bool userMode = true;  // false while a design host edits the form
  std::string displayName;
  OleColor backColor = kColorButtonFace;
  OleColor foreColor = kColorButtonText;
  Font font;
};

class UserControlSite {
 public:
  virtual ~UserControlSite() = default;
  // The handle of the window that contains the control (the form's window); 0 before it exists.
  virtual win::HWND containerHwnd() const = 0;
  // Every control of the form, in design order (the parent-controls list).
  virtual std::vector<Control*> parentControls() const = 0;
  virtual Ambient ambient() const = 0;
  // Marks the control's saved properties changed (the design host then offers to save the form).
  virtual void propertyChanged(std::string_view name = {}) = 0;
  // The control's own size in the container's units (twips).
  virtual int width() const = 0;
  virtual int height() const = 0;
  virtual void setSize(int width, int height) = 0;
};

// A font-valued property of a user control, as the platform's standard font page edits it.
struct FontProperty {
  std::string name;
  std::function<ole::FontDescription()> get;
  // Sets the property as a whole, as assigning a new font object does.
  std::function<void(const ole::FontDescription&)> set;
};

class UserControl {
 public:
  virtual ~UserControl() = default;
  virtual void initialize(UserControlSite& site) = 0;
  virtual void initProperties() {}
  virtual void readProperties(const ole::PropertyBag&) {}
  virtual void writeProperties(ole::PropertyBag&) const {}
  virtual void resize() {}
  virtual void terminate() {}
  // The class names of the property pages the control offers, in the order a designer shows them
  // (see PropertyPages.h).
  virtual std::vector<std::string> propertyPages() const { return {}; }
  virtual std::vector<FontProperty> fontProperties() { return {}; }
};

using UserControlFactory = std::function<std::unique_ptr<UserControl>()>;

// The table of user-control classes by name ("Orvane.Velomenu"). A library either registers its
// classes when linked in, or is loaded with loadControlLibrary, which calls its exported
//   extern "C" void forms_register_user_controls(void (*add)(const char* name, forms::UserControl* (*create)()))
void registerUserControlClass(std::string name, UserControlFactory factory);
bool isUserControlClass(std::string_view name);
std::unique_ptr<UserControl> createUserControl(std::string_view name);
// Loads a shared library of controls and registers its classes; the library stays loaded for the
// rest of the run. Returns an error text on failure, nothing on success.
std::optional<std::string> loadControlLibrary(const std::string& path);

// The place of a user control on a form, and the site it offers the control.
class UserControlHost : public Control, private UserControlSite {
 public:
  UserControlHost(Form& form, std::string name, std::optional<int> index = {}, Control* container = nullptr);
  ~UserControlHost() override;

  // The class the form creates when it loads, and the saved data it reads it from.
  const std::string& className() const { return className_; }
  void setClassName(std::string name) { className_ = std::move(name); }
  const std::optional<ole::PropertyBag>& savedProperties() const { return saved_; }
  void setSavedProperties(std::optional<ole::PropertyBag> bag) { saved_ = std::move(bag); }

  UserControl* control() const { return control_.get(); }
  template <class T>
  T* controlAs() const { return dynamic_cast<T*>(control_.get()); }
  // True once the control marked its properties changed since they were last saved.
  bool propertiesDirty() const { return dirty_; }

  // Form life cycle: create and read (on load), save (WriteProperties), end (on unload).
  // Creating fails (false) when the class is unknown.
  bool createControl();
  ole::PropertyBag saveProperties();
  void destroyControl();

  UserControlSite& site() { return *this; }

 private:
  win::HWND containerHwnd() const override;
  std::vector<Control*> parentControls() const override;
  Ambient ambient() const override;
  void propertyChanged(std::string_view name) override;
  void propertyChanged(Property what) override;
  int width() const override { return Control::width(); }
  int height() const override { return Control::height(); }
  void setSize(int width, int height) override;
  void raiseResize();

  std::string className_;
  std::optional<ole::PropertyBag> saved_;
  std::unique_ptr<UserControl> control_;
  bool dirty_ = false;
  bool resizing_ = false;
};

}  // namespace forms
