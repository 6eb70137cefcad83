// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/forms/Form1.h"

#include "app/ui/ProgramTitle.h"
#include "app/ui/forms/RichTextPlace.h"
#include "menuctl/Registration.h"
#include "platform/components/player/MediaPlayerComponent.h"
#include "platform/forms/ComponentHost.h"
#include "platform/forms/UserControl.h"

namespace loopora {

Form1::Form1(std::shared_ptr<const forms::FormDesign> design, components::MediaOutput playerOutput)
    : forms::Form(std::move(design)), playerOutput_(playerOutput) {
  // The form creates Velomenu1 by its class name when it loads; the class comes from liborvane.so.
  orvane::registerControls();
  get<forms::RichTextBoxHost>("rtb").attach(std::make_unique<RichTextPlace>(rtb_));
  get<forms::RichTextBoxHost>("rtb2").attach(std::make_unique<RichTextPlace>(rtb2_));
  // Word processors that see who wrote a file keep its runs of spaces as typed.
  rtb_.setGenerator(kProgramTitle);
  rtb2_.setGenerator(kProgramTitle);
  Mp0();
}

orvane::Velomenu* Form1::Velomenu1() const {
  const auto* control = get<forms::UserControlHost>("Velomenu1").controlAs<orvane::VelomenuControl>();
  return control ? &control->velomenu() : nullptr;
}

components::MpvPlayer& Form1::Mp0() {
  return components::playerOf(get<forms::MediaPlayerHost>("Mp0"), playerOutput_);
}

}  // namespace loopora
