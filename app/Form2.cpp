/*
 * Loads the shared logo into Image1 when the About window loads, and sends Command1's click to
 * Command1_Click.
 */
#include "app/Form2.h"

#include "app/SharedFiles.h"
#include "platform/forms/Controls.h"

namespace loopora {

Form2::Form2(std::shared_ptr<const forms::FormDesign> design) : forms::Form(std::move(design)) {
  onLoad.connect([this] { Form_Load(); });
  get<forms::CommandButton>("Command1").onClick.connect([this] { Command1_Click(); });
}

void Form2::Form_Load() { get<forms::Image>("Image1").setPicture(sharedPicture("logo.png")); }

}  // namespace loopora
