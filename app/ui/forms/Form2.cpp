// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/forms/Form2.h"

#include <algorithm>

#include "app/ui/SharedFiles.h"
#include "platform/display/forms/qt/FormWindow.h"
#include "platform/display/forms/qt/QtDisplay.h"
#include "platform/forms/Controls.h"

namespace loopora {
namespace {

// The empty margin a multi-line text keeps above and below its lines (4 pixels each).
constexpr int kTextMargins = 2 * 4 * forms::kTwipsPerPixel;
// What lies below the text, moved down with its bottom.
constexpr const char* kBelowText[] = {"Picture1", "Picture2", "Command1"};

}  // namespace

Form2::Form2(std::shared_ptr<const forms::FormDesign> design) : forms::Form(std::move(design)) {
  onLoad.connect([this] { Form_Load(); });
  get<forms::CommandButton>("Command1").onClick.connect([this] { Command1_Click(); });
}

void Form2::showActive() {
  show();
  // A window shown from a menu is not given the keyboard by every window manager (nor by a bare X
  // server): it asks for it.
  if (auto* display = dynamic_cast<forms::qt::QtDisplay*>(&forms::currentDisplay())) {
    if (QWidget* window = display->windowFor(*this)) {
      window->raise();
      window->activateWindow();
    }
  }
}

void Form2::Form_Load() {
  get<forms::Image>("Image1").setPicture(sharedPicture("logo.png"));
  fitText();
}

// The window was drawn for a face whose lines are lower than those of the faces here: every line of
// the text must show above the coloured bars, so the text grows to hold them, and the bars, the
// button and the window's bottom move down by as much.
void Form2::fitText() {
  auto& text = get<forms::TextBox>("Text1");
  const auto lines = 1 + std::count(text.text().begin(), text.text().end(), '\n');
  const int lineHeight = forms::currentDisplay().measureText(text.font(), "国Ag").height;
  const int extra = int(lines) * lineHeight + kTextMargins - text.height();
  if (extra <= 0) return;
  text.setHeight(text.height() + extra);
  for (const char* name : kBelowText) {
    auto& control = get<forms::Control>(name);
    control.setTop(control.top() + extra);
  }
  setClientHeight(scaleHeight() + extra);
}

}  // namespace loopora
