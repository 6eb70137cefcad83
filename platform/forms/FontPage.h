// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The platform's standard font page: edits the font-valued properties of the selected control
// (UserControl::fontProperties), name, size, bold, italic, underline and strikethrough, with a
// sample. Edits are kept per property until ApplyChanges sets each edited property as a whole.
#include "platform/forms/Controls.h"
#include "platform/forms/ListControls.h"
#include "platform/forms/PropertyPageFrame.h"
#include "platform/forms/UserControl.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace forms {

class StandardFontPage : public PropertyPage {
 public:
  // `families`: the names the font list offers; the installed families when not given.
  explicit StandardFontPage(std::optional<std::vector<std::string>> families = std::nullopt);

  std::string caption() const override { return "字体"; }
  Form& face() override { return face_; }
  void initialize(PropertyPageSite& site) override;
  void selectionChanged() override;
  void applyChanges() override;

 private:
  void buildFace();
  void showProperty();
  void edited();
  Font fontOnFace() const;
  const FontProperty* currentProperty() const;

  Form face_{"StandardFontPage"};
  std::vector<std::string> families_;
  PropertyPageSite* site_ = nullptr;
  std::vector<FontProperty> properties_;
  std::map<std::string, Font> pending_;  // edited, not yet applied, by property name
  bool loading_ = false;
};

}  // namespace forms
