#include "app/Layout.h"

#include "app/SentenceListPlace.h"
#include "platform/forms/Form.h"

#include <cmath>

namespace loopora {
namespace {

constexpr int kMarginLeft = 90;
constexpr int kMarkerBelowBarTop = 32;
constexpr int kPlayerStripHeight = 675;
// One-line strips below the dictation area, which gives up their height while they are shown: the
// notice about media that cannot be played at the bottom, the sentence being practised above it.
constexpr int kStripHeight = 315;
constexpr const char* kStrips[] = {"lblNotice", "lblSentence"};

MainLayout audioLayout(TwipsSize w) {
  MainLayout layout;
  layout.rtbLeft = kMarginLeft;
  layout.rtbWidth = w.width - 320;
  layout.rtbHeight = w.height - 2800;
  layout.labelsTop = w.height - 2000;
  layout.barTop = w.height - 1650;
  layout.barWidth = w.width - 1180;
  layout.markerTop = *layout.barTop + kMarkerBelowBarTop;
  layout.player = TwipsRect{0, w.height - 1440, w.width - 100, kPlayerStripHeight};
  return layout;
}

// Half a width plus or minus a margin, rounded as a twips property rounds (half to even): an odd
// width's half is not cut down.
int halfWidth(int width, int margin) { return int(std::nearbyint(width / 2.0 + margin)); }

// The picture takes the left half, in the place and size the dictation area has in the right half.
MainLayout videoLayout(TwipsSize w) {
  MainLayout layout;
  layout.rtbLeft = halfWidth(w.width, 10);
  layout.rtbWidth = halfWidth(w.width, -160);
  layout.rtbHeight = w.height - 2000;
  layout.labelsTop = w.height - 1200;
  layout.player = TwipsRect{kMarginLeft, kRtbTop, layout.rtbWidth, layout.rtbHeight};
  return layout;
}

MainLayout separateVideoLayout(TwipsSize w) {
  MainLayout layout;
  layout.rtbLeft = kMarginLeft;
  layout.rtbWidth = w.width - 320;
  layout.rtbHeight = w.height - 1950;
  layout.labelsTop = w.height - 1150;
  return layout;
}

}  // namespace

TwipsSize raisedToMinimum(TwipsSize size) {
  if (size.height < kMinWindowHeight) size.height = kMinWindowHeight;
  if (size.width < kMinWindowWidth) size.width = kMinWindowWidth;
  return size;
}

std::optional<MainLayout> mainLayout(int playMode, TwipsSize window) {
  switch (playMode) {
    case 0: return audioLayout(window);
    case 1: return videoLayout(window);
    case 2: return separateVideoLayout(window);
    default: return std::nullopt;
  }
}

void Resiz(forms::Form& form1, int playMode) {
  if (form1.height() < kMinWindowHeight) form1.setHeight(kMinWindowHeight);
  if (form1.width() < kMinWindowWidth) form1.setWidth(kMinWindowWidth);
  if (form1.windowState() == forms::WindowState::Minimized) return;
  const std::optional<MainLayout> layout = mainLayout(playMode, {form1.width(), form1.height()});
  if (!layout) return;

  forms::Control& rtb = form1.get<forms::Control>("rtb");
  int rtbWidth = layout->rtbWidth;
  if (forms::Control* list = form1.find<forms::Control>("lstSentences"); list && list->visible()) {
    const BesideDictation split = sentenceListBeside(layout->rtbLeft, layout->rtbWidth, layout->rtbHeight);
    rtbWidth = split.rtbWidth;
    list->move({split.list.left, split.list.top, split.list.width, split.list.height});
  }
  int rtbHeight = layout->rtbHeight;
  for (const char* name : kStrips) {
    if (forms::Control* strip = form1.find<forms::Control>(name); strip && strip->visible()) {
      rtbHeight -= kStripHeight;
      strip->move({layout->rtbLeft, rtb.top() + rtbHeight, rtbWidth, kStripHeight});
    }
  }
  rtb.move({layout->rtbLeft, rtb.top(), rtbWidth, rtbHeight});
  for (const char* label : {"cmd1", "cmd2", "lblSE"}) form1.get<forms::Control>(label).setTop(layout->labelsTop);

  forms::Control& bar = form1.get<forms::Control>("p1");
  forms::Control& marker = form1.get<forms::Control>("pP");
  bar.setVisible(layout->barTop.has_value());
  marker.setVisible(layout->barTop.has_value());
  if (layout->barTop) {
    bar.move({bar.left(), *layout->barTop, layout->barWidth, bar.height()});
    marker.setTop(layout->markerTop);
  }

  forms::Control& player = form1.get<forms::Control>("Mp0");
  player.setVisible(layout->player.has_value());
  if (const std::optional<TwipsRect>& place = layout->player)
    player.move({place->left, place->top, place->width, place->height});
}

}  // namespace loopora
