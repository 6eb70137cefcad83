// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a display back end offers forms, and what it hears from them. The back ends live in
// platform/display/forms: the headless one keeps everything in memory (tests drive events and read
// properties); the Qt one mirrors forms into real windows. Exactly one display is current per run (the
// platform's own state, like its window list). Every operation does nothing by default, and a display
// that does nothing is current until a back end installs itself with a DisplayScope: forms then live
// in memory only.
#include "platform/forms/Control.h"

#include <string_view>

namespace forms {

class Form;
class Timer;

// Observers hear every change of a loaded form's model.
class FormObserver {
 public:
  virtual ~FormObserver() = default;
  virtual void formChanged(Form&, Property) {}
  virtual void controlChanged(Control&, Property) {}
  virtual void controlAdded(Control&) {}
  virtual void controlRemoved(Control&) {}
  // The learner (or whoever stands in for the learner) raised an event of the form or one of its
  // controls: a click, a key that chose a command, a press of the mouse. A caller that sleeps while
  // nothing moves wakes here.
  virtual void eventRaised(Form&) {}
};

struct ScreenInfo {
  int widthPixels = 0;
  int heightPixels = 0;
  int widthTwips() const { return widthPixels * kTwipsPerPixel; }
  int heightTwips() const { return heightPixels * kTwipsPerPixel; }
};

struct TextExtent {
  int width = 0;  // twips
  int height = 0;
};

class Display : public FormObserver {
 public:
  // A form was loaded (its window should exist now) or unloaded (its window goes away).
  virtual void formLoaded(Form&) {}
  virtual void formUnloaded(Form&) {}
  // Shows a modal form and returns once it is hidden or unloaded.
  virtual void runModal(Form&) {}
  // The size of a single line of text in a font, in twips.
  virtual TextExtent measureText(const Font& font, std::string_view text) const;
};

Display& currentDisplay();

// The screen forms are placed on. Its size has one source, USER's screen metrics, which the windows
// back end sets from its screen.
ScreenInfo currentScreen();

// Makes a display current for its lifetime, restoring the previous one after.
class DisplayScope {
 public:
  explicit DisplayScope(Display& display);
  ~DisplayScope();
  DisplayScope(const DisplayScope&) = delete;
  DisplayScope& operator=(const DisplayScope&) = delete;

 private:
  Display* previous_;
};

}  // namespace forms
