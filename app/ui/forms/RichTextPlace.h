// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Puts a rich text box into its place on a form: the Qt back end asks the place for a view and gets
// the box's own text edit, so what the program reads and writes is what the learner sees.
#include "platform/components/richtext/QtRichTextBox.h"
#include "platform/display/forms/qt/QtEmbeddable.h"
#include "platform/forms/ComponentHost.h"

namespace loopora {

class RichTextPlace final : public forms::HostedComponent, public forms::qt::QtEmbeddable {
 public:
  explicit RichTextPlace(components::QtRichTextBox& box) : box_(box) {}
  QWidget* createView(QWidget* place) override;
  // The form's window deletes its children when it goes; the box's editor must not go with it.
  void hostUnloading(forms::ComponentHost&) override { box_.setParentWidget(nullptr); }

 private:
  components::QtRichTextBox& box_;
};

}  // namespace loopora
