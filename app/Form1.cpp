/*
 * Builds the main window from its form design, gives each rich-text host its own text box, and
 * gets the Mp0 player with the output passed in at construction.
 */
#include "app/Form1.h"

#include "app/RichTextPlace.h"
#include "platform/components/player/MediaPlayerComponent.h"
#include "platform/forms/ComponentHost.h"

namespace loopora {

Form1::Form1(std::shared_ptr<const forms::FormDesign> design, components::MediaOutput playerOutput)
    : forms::Form(std::move(design)), playerOutput_(playerOutput) {
  get<forms::RichTextBoxHost>("rtb").attach(std::make_unique<RichTextPlace>(rtb_));
  get<forms::RichTextBoxHost>("rtb2").attach(std::make_unique<RichTextPlace>(rtb2_));
  Mp0();
}

components::MpvPlayer& Form1::Mp0() {
  // Each call looks up the Mp0 host by name and asks playerOf for its player with the stored
  // output.
  return components::playerOf(get<forms::MediaPlayerHost>("Mp0"), playerOutput_);
}

}  // namespace loopora
