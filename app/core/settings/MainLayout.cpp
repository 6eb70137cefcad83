// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/settings/MainLayout.h"

#include <cmath>

namespace loopora {
namespace {

constexpr int kMarginLeft = 90;
constexpr int kMarkerBelowBarTop = 32;
constexpr int kPlayerStripHeight = 675;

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

}  // namespace loopora
