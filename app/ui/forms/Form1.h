// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Loopora's main window as a form: its controls and menu bar from its form file, the two rich text
// boxes in the places rtb and rtb2, the embedded player Mp0, the window-level practice state, and
// Orvane's menu control Velomenu1, which draws the menus from the form's saved data on its own.
// It knows none of the concerns that work with it; MainWindow makes them and connects its events.
#include <memory>

#include "app/core/practice/PracticeState.h"
#include "menuctl/Velomenu.h"
#include "platform/components/player/MpvPlayer.h"
#include "platform/components/richtext/QtRichTextBox.h"
#include "platform/forms/Form.h"

namespace loopora {

class Form1 : public forms::Form {
 public:
  Form1(std::shared_ptr<const forms::FormDesign> design, components::MediaOutput playerOutput);

  components::MpvPlayer& Mp0();
  components::QtRichTextBox& rtb() { return rtb_; }
  components::QtRichTextBox& rtb2() { return rtb2_; }
  PracticeState& practice() { return practice_; }
  // The menu control while the form is loaded; null before and after, or if its library failed.
  orvane::Velomenu* Velomenu1() const;

 private:
  components::MediaOutput playerOutput_;
  components::QtRichTextBox rtb_;
  components::QtRichTextBox rtb2_;
  PracticeState practice_;
};

}  // namespace loopora
