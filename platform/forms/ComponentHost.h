// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Places on a form for the stock components (media player, rich text box, common dialog). The form
// owns the place (name, bounds, visibility); the component's own behaviour is attached by its
// library as a HostedComponent, which the display back end asks for something to show.
#include "platform/forms/Control.h"

#include <memory>

namespace forms {

class ComponentHost;

class HostedComponent {
 public:
  virtual ~HostedComponent() = default;
  // The host's bounds, visibility or enabled state changed.
  virtual void hostChanged(ComponentHost&) {}
  // The host's form is being unloaded: let go of windows and media.
  virtual void hostUnloading(ComponentHost&) {}
};

class ComponentHost : public Control {
 public:
  ComponentHost(Form& form, ControlKind kind, std::string name, std::optional<int> index = {},
                Control* container = nullptr);
  ~ComponentHost() override;

  // Gives the place its component (replacing any earlier one).
  void attach(std::unique_ptr<HostedComponent> component);
  HostedComponent* component() const { return component_.get(); }
  template <class T>
  T* componentAs() const { return dynamic_cast<T*>(component_.get()); }

  // Called by the form before it unloads; passes the news on to the component.
  void unloading();

 private:
  void propertyChanged(Property) override;

  std::unique_ptr<HostedComponent> component_;
};

}  // namespace forms

namespace forms {

class MediaPlayerHost : public ComponentHost {
 public:
  MediaPlayerHost(Form& form, std::string name, std::optional<int> index = {}, Control* container = nullptr)
      : ComponentHost(form, ControlKind::MediaPlayer, std::move(name), index, container) {}
};

class RichTextBoxHost : public ComponentHost {
 public:
  RichTextBoxHost(Form& form, std::string name, std::optional<int> index = {}, Control* container = nullptr)
      : ComponentHost(form, ControlKind::RichTextBox, std::move(name), index, container) {}
};

// Never visible on the form: the dialogs it opens are windows of their own.
class CommonDialogHost : public ComponentHost {
 public:
  CommonDialogHost(Form& form, std::string name, std::optional<int> index = {}, Control* container = nullptr)
      : ComponentHost(form, ControlKind::CommonDialog, std::move(name), index, container) {}
};

}  // namespace forms
