// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/forms/Layout.h"

#include "app/core/settings/SentenceListPlace.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Display.h"
#include "platform/forms/Form.h"

#include <algorithm>

namespace loopora {
namespace {

// Strips below the dictation area, which gives up their height while they are shown: the notice
// about media that cannot be played at the bottom, the sentence being practised above it.
constexpr const char* kStrips[] = {"lblNotice", "lblSentence"};

// Only a Label can wrap onto several lines; any other control takes one strip. A label filling 3
// lines takes 3 * 315 = 945 twips.
int stripHeight(const forms::Control& strip, int width) {
  const auto* label = dynamic_cast<const forms::Label*>(&strip);
  return kStripHeight * (label ? stripLines(*label, width) : 1);
}

}  // namespace

int stripLines(const forms::Label& label, int width) {
  // A label that does not wrap takes one line, however long its caption is.
  if (!label.wordWrap()) return 1;
  const int textWidth = forms::currentDisplay().measureText(label.font(), label.caption()).width;
  // A wrapped line ends where the text may break, so it holds a little less than the whole width.
  const int room = std::max((width - kStripTextMargin) * 9 / 10, 1);
  return std::clamp((textWidth + room - 1) / room, 1, kMostStripLines);
}

void Resiz(forms::Form& form1, int playMode) {
  // The size is raised before it is read, so mainLayout always gets at least the minimum.
  if (form1.height() < kMinWindowHeight) form1.setHeight(kMinWindowHeight);
  if (form1.width() < kMinWindowWidth) form1.setWidth(kMinWindowWidth);
  // A minimized window keeps its controls where they are.
  if (form1.windowState() == forms::WindowState::Minimized) return;
  const std::optional<MainLayout> layout = mainLayout(playMode, {form1.width(), form1.height()});
  // Without a layout for this mode and size, nothing is moved.
  if (!layout) return;

  forms::Control& rtb = form1.get<forms::Control>("rtb");
  int rtbWidth = layout->rtbWidth;
  // find is used because the sentence list may be absent; get is used for the controls that every
  // main window has.
  if (forms::Control* list = form1.find<forms::Control>("lstSentences"); list && list->visible()) {
    const BesideDictation split = sentenceListBeside(layout->rtbLeft, layout->rtbWidth, layout->rtbHeight);
    rtbWidth = split.rtbWidth;
    list->move({split.list.left, split.list.top, split.list.width, split.list.height});
  }
  int rtbHeight = layout->rtbHeight;
  // Strips are stacked upward from the bottom of the dictation area, in kStrips order. lblNotice
  // takes the lowest place, then lblSentence above it, each cut from rtbHeight.
  for (const char* name : kStrips) {
    if (forms::Control* strip = form1.find<forms::Control>(name); strip && strip->visible()) {
      const int height = stripHeight(*strip, rtbWidth);
      rtbHeight -= height;
      strip->move({layout->rtbLeft, rtb.top() + rtbHeight, rtbWidth, height});
    }
  }
  // rtb keeps its own top and gets the width left beside the sentence list and the height left
  // above the strips.
  rtb.move({layout->rtbLeft, rtb.top(), rtbWidth, rtbHeight});
  for (const char* label : {"cmd1", "cmd2", "lblSE"}) form1.get<forms::Control>(label).setTop(layout->labelsTop);

  forms::Control& bar = form1.get<forms::Control>("p1");
  forms::Control& marker = form1.get<forms::Control>("pP");
  // The bar and its marker are shown together, and only when the layout gives the bar a top.
  bar.setVisible(layout->barTop.has_value());
  marker.setVisible(layout->barTop.has_value());
  if (layout->barTop) {
    bar.move({bar.left(), *layout->barTop, layout->barWidth, bar.height()});
    marker.setTop(layout->markerTop);
  }

  forms::Control& player = form1.get<forms::Control>("Mp0");
  // Mp0 is hidden in the modes whose layout has no place for the player.
  player.setVisible(layout->player.has_value());
  if (const std::optional<TwipsRect>& place = layout->player)
    player.move({place->left, place->top, place->width, place->height});
}

}  // namespace loopora
