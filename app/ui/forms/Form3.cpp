// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/forms/Form3.h"

#include "app/core/settings/ScreenFit.h"

#include <algorithm>

namespace loopora {
namespace {

// Mp1 fills the window less its borders and caption.
constexpr int kPlayerWidthInset = 200;
constexpr int kPlayerHeightInset = 300;

}  // namespace

// The Load, Resize and Unload events are wired here; the Unload handler leaves the bool the event
// passes as it is.
Form3::Form3(std::shared_ptr<const forms::FormDesign> design, Form3Services services)
    : forms::Form(std::move(design)), services_(std::move(services)) {
  onLoad.connect([this] { Form_Load(); });
  onResize.connect([this] { Form_Resize(); });
  onUnload.connect([this](bool&) { Form_Unload(); });
}

components::MediaPlayer& Form3::Mp1Player() {
  // Loading first runs Form_Load when the window does not exist yet, so the player handed back
  // already has its loop count set.
  load();
  return services_.playerFor(get<forms::MediaPlayerHost>("Mp1"));
}

void Form3::Form_Load() {
  // Playback loops until the repeat engine stops it, because the player is given kPlayCountLoop.
  services_.playerFor(get<forms::MediaPlayerHost>("Mp1")).setPlayCount(kPlayCountLoop);
  if (services_.settingsFileExists && services_.settingsFileExists()) {
    PlaceLines lines;
    // Copies the four stored place lines out of the shared settings, starting at
    // kSeparateWindowFirstLine; settingLines must hold at least that many lines past it.
    std::copy_n(services_.settingLines.begin() + kSeparateWindowFirstLine, lines.size(), lines.begin());
    const WindowPlace stored = separateWindowStartPlace(lines, true);
    // A damaged file must not put the window off the screen or make it larger than the screen.
    const forms::ScreenInfo screen = forms::currentScreen();
    const TwipsRect place = keptOnScreen({stored.left, stored.top, stored.width, stored.height},
                                         {screen.widthTwips(), screen.heightTwips()}, kSeparateWindowMinimum);
    setWidth(place.width);
    setHeight(place.height);
    setLeft(place.left);
    setTop(place.top);
  }
  // The window is made topmost after it has been placed.
  setTopmost(true);
}

void Form3::Form_Resize() {
  auto& mp1 = get<forms::MediaPlayerHost>("Mp1");
  // The clamp keeps Mp1 from getting a negative size when the window is smaller than the insets: a
  // width of 150 gives 150 - 200 = -50, so 0.
  mp1.setWidth(std::max(0, width() - kPlayerWidthInset));
  mp1.setHeight(std::max(0, height() - kPlayerHeightInset));
}

void Form3::Form_Unload() {
  // Writes the closing place back into the shared settings lines, so placeForSettings returns it
  // after the window has gone.
  const PlaceLines lines = placeLines(place());
  std::copy(lines.begin(), lines.end(), services_.settingLines.begin() + kSeparateWindowFirstLine);
  closedThisRun_ = true;
  // Runs after the place is stored and while Mp1's player still exists, so the display modes can
  // carry its media away.
  if (services_.closing) services_.closing();
}

PlaceLines Form3::placeForSettings(bool settingsWereRead) const {
  // Order of the fallbacks: the live place while loaded; then the designed place when nothing was
  // read and no close stored lines this run; then the stored lines.
  if (loaded()) return placeLines(place());
  if (!settingsWereRead && !closedThisRun_) return placeLines(kSeparateWindowDesigned);
  PlaceLines lines;
  std::copy_n(services_.settingLines.begin() + kSeparateWindowFirstLine, lines.size(), lines.begin());
  return lines;
}

}  // namespace loopora
