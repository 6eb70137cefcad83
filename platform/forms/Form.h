// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A form: a window with named controls in design order, its menu tree, its life cycle (load, show,
// hide, unload with a cancel flag) and its events. Logic reads and writes the model only; the
// display back end mirrors it and turns the learner's input into the same calls tests make.
#include "platform/base/WinTypes.h"
#include "platform/forms/Control.h"
#include "platform/forms/Display.h"
#include "platform/forms/FormDesign.h"
#include "platform/forms/Shortcut.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace forms {

class CommandButton;
class MdiForm;
class MenuItem;
class PlatformWindow;

enum class WindowState { Normal = 0, Minimized = 1, Maximized = 2 };
enum class BorderStyle { None = 0, FixedSingle = 1, Sizable = 2, FixedDialog = 3, FixedToolWindow = 4, SizableToolWindow = 5 };
enum class StartUpPosition { Manual = 0, CenterOwner = 1, CenterScreen = 2, WindowsDefault = 3 };
enum class ShowMode { Modeless, Modal };
// The two keys that a form's command buttons answer wherever the focus is in the form.
enum class DialogKey { Enter, Escape };
// Why a form is being unloaded, as QueryUnload reports it.
enum class UnloadMode { FormControlMenu = 0, FromCode = 1, AppWindows = 2 };

class Form {
 public:
  explicit Form(std::string name);
  // A form as a design describes it; the design is applied again at each load after an unload.
  // Throws std::invalid_argument naming the file and line when the design does not fit the controls.
  explicit Form(std::shared_ptr<const FormDesign> design);
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const std::string& name() const { return name_; }
  const std::shared_ptr<const FormDesign>& design() const { return design_; }

  // ---- window properties ----
  const std::string& caption() const { return caption_; }
  void setCaption(std::string v);
  // Outer bounds in twips. A maximized window reports the screen and a minimized one its restored
  // bounds; neither can be moved or sized: the setters then refuse (false) and change nothing.
  Bounds bounds() const;
  int left() const { return bounds().left; }
  int top() const { return bounds().top; }
  int width() const { return bounds().width; }
  int height() const { return bounds().height; }
  bool setLeft(int v);
  bool setTop(int v);
  bool setWidth(int v);
  bool setHeight(int v);
  bool move(const Bounds& b);
  // The window's border width and caption height in pixels, by border style.
  int frameWidthPixels() const;
  int captionHeightPixels() const;
  // The client area (inside border, caption and menu bar), in twips.
  int scaleWidth() const;
  int scaleHeight() const;
  // Sizes the window around a client area of this size (a form designed by its inside).
  bool setClientWidth(int v);
  bool setClientHeight(int v);

  WindowState windowState() const { return windowState_; }
  void setWindowState(WindowState s);
  BorderStyle borderStyle() const { return borderStyle_; }
  void setBorderStyle(BorderStyle s);
  bool showInTaskbar() const { return showInTaskbar_; }
  void setShowInTaskbar(bool v);
  bool topmost() const { return topmost_; }
  void setTopmost(bool v);
  OleColor backColor() const { return backColor_; }
  void setBackColor(OleColor c);
  bool controlBox() const { return controlBox_; }
  void setControlBox(bool v);
  bool minButton() const { return minButton_; }
  void setMinButton(bool v);
  bool maxButton() const { return maxButton_; }
  void setMaxButton(bool v);
  StartUpPosition startUpPosition() const { return startUpPosition_; }
  void setStartUpPosition(StartUpPosition p);
  const Picture& picture() const { return picture_; }
  void setPicture(Picture p);
  const Font& font() const { return font_; }
  void setFont(Font f);
  bool visible() const { return visible_; }

  // ---- life cycle ----
  bool loaded() const { return loaded_; }
  // Creates the window and raises Load (once until the next unload).
  void load();
  // Loads if needed and shows. A modal Show returns when the form is hidden or unloaded. A form
  // that starts centred on its owner is centred on `owner` (on the screen when it has none).
  void show(ShowMode mode = ShowMode::Modeless, const Form* owner = nullptr);
  void hide();
  // Raises QueryUnload and Unload; either may cancel. Returns true when the form was unloaded.
  bool unload(UnloadMode mode = UnloadMode::FromCode);
  // The learner asks to close the window.
  bool requestClose() { return unload(UnloadMode::FormControlMenu); }

  // ---- multiple-document interface ----
  // An MDI form holds other forms as its documents.
  virtual bool isMdiForm() const { return false; }
  // The MDI form this form is a document of; nothing for an ordinary form. Set it while the form is
  // not loaded; loading a document loads its MDI form first.
  MdiForm* mdiParent() const { return mdiParent_; }
  void setMdiParent(MdiForm* frame);

  // ---- controls ----
  // Every control in design order (menu items included), what hosted controls call the
  // parent-controls list.
  const std::vector<Control*>& controls() const { return order_; }
  std::vector<MenuItem*> menuBar() const;
  Control* findControl(std::string_view name, std::optional<int> index = {}) const;
  template <class T>
  T* find(std::string_view name, std::optional<int> index = {}) const {
    return dynamic_cast<T*>(findControl(name, index));
  }
  // Like find, but a missing control is a fault of the program or its form file: throws
  // std::logic_error naming the form and the control.
  template <class T>
  T& get(std::string_view name, std::optional<int> index = {}) const {
    if (T* control = find<T>(name, index)) return *control;
    throw std::logic_error(missingControlMessage(name, index));
  }
  // Adds a control (the last in design order). For a menu item the container is its parent menu.
  template <class T>
  T& add(std::string name, std::optional<int> index = {}, Control* container = nullptr) {
    return static_cast<T&>(adopt(std::make_unique<T>(*this, std::move(name), index, container)));
  }
  Control& addControl(ControlKind kind, std::string name, std::optional<int> index = {}, Control* container = nullptr);
  // Removes a control and everything it contains.
  void removeControl(Control& control);

  // ---- input ----
  // A key with modifiers: fires the Click of the enabled menu command that has it as its shortcut,
  // whether or not a menu is open. True when a command took it.
  bool pressShortcut(const Shortcut& key);
  // The menu command that `pressShortcut` would fire for a key now; null when none would.
  virtual MenuItem* shortcutCommand(const Shortcut& key) const;
  // The button that `key` clicks now: the Default button for Enter, the Cancel button for Escape,
  // if it can take input; null when none would.
  CommandButton* dialogKeyButton(DialogKey key) const;
  // Clicks that button; true when one took the key.
  bool pressDialogKey(DialogKey key);
  // The learner resized or moved the window, or changed its state.
  void userMove(const Bounds& b);
  void userSetWindowState(WindowState s);

  // ---- events ----
  Event<> onLoad;
  Event<bool& /*cancel*/, UnloadMode> onQueryUnload;
  Event<bool& /*cancel*/> onUnload;
  Event<> onResize;
  Event<> onActivate;
  Event<> onClick;
  Event<const MouseEvent&> onMouseDown;
  Event<const MouseEvent&> onMouseUp;
  Event<const MouseEvent&> onMouseMove;
  Event<> onMenuBarChanged;

  // ---- back-end side ----
  void addObserver(FormObserver& observer);
  void removeObserver(FormObserver& observer);
  // Tells the observers that an event of the form or of a control is about to be raised for input.
  void eventRaised();
  // The window that the platform created for the form (0 until it exists).
  win::HWND hwnd() const;
  // The platform window and its menu bar while the form is loaded; nothing otherwise.
  PlatformWindow* platformWindow() const { return window_.get(); }
  // While a design host edits the form (user controls see UserMode false).
  bool designMode() const { return designMode_; }
  void setDesignMode(bool v) { designMode_ = v; }
  // A form shown inside a control of another form (a property page inside its frame) rather than
  // as a window of its own; nothing for a window.
  Control* hostPlace() const { return hostPlace_; }
  void setHostPlace(Control* place) { hostPlace_ = place; }
  // Reported by controls.
  void controlChanged(Control& control, Property what);
  // The window's bar now shows another menu (an MDI form shows its active document's).
  void menuBarSwapped() { notifyForm(Property::MenuBar); }
  // The platform made this document its MDI form's active one: observers hear it, then Activate.
  void documentActivated() {
    notifyForm(Property::Activation);
    onActivate.raise();
  }

 protected:
  // Forms that go with this one when it unloads (after its QueryUnload, before its Unload); false
  // when one of them refused.
  virtual bool unloadDependents(UnloadMode) { return true; }

 private:
  Control& adopt(std::unique_ptr<Control> control);
  std::string missingControlMessage(std::string_view name, std::optional<int> index) const;
  void notifyForm(Property what);
  int chromeWidthTwips() const;
  int chromeHeightTwips() const;
  bool resizeAllowed() const { return windowState_ == WindowState::Normal; }
  void setNormalBounds(const Bounds& b);
  void applyDesign();
  void resetToDefaults();
  void finishUnload();
  // A form that starts centred on the screen or its owner is placed there when first shown after
  // loading.
  void placeAtStartUp(const Form* owner);
  void centerOn(const Bounds& area);

  std::string name_;
  std::shared_ptr<const FormDesign> design_;
  std::string caption_;
  Bounds normal_{0, 0, 4800, 3600};
  WindowState windowState_ = WindowState::Normal;
  BorderStyle borderStyle_ = BorderStyle::Sizable;
  bool showInTaskbar_ = true;
  bool topmost_ = false;
  OleColor backColor_ = kColorButtonFace;
  bool controlBox_ = true;
  bool minButton_ = true;
  bool maxButton_ = true;
  StartUpPosition startUpPosition_ = StartUpPosition::WindowsDefault;
  Picture picture_;
  Font font_;
  bool visible_ = false;
  bool loaded_ = false;
  bool needsReset_ = false;
  bool shownSinceLoad_ = false;
  bool designMode_ = false;
  std::unique_ptr<PlatformWindow> window_;
  Control* hostPlace_ = nullptr;
  MdiForm* mdiParent_ = nullptr;

  std::vector<std::unique_ptr<Control>> owned_;
  std::vector<Control*> order_;
  std::vector<FormObserver*> observers_;
};

}  // namespace forms
