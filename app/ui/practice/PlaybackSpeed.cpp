// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/practice/PlaybackSpeed.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "app/core/sentences/ItemSentences.h"
#include "platform/components/textfile/SafeFile.h"

namespace loopora {
namespace {

// Two speeds closer than this count as the same, which absorbs rounding in the step arithmetic.
constexpr double kSameSpeed = 1e-6;
constexpr std::size_t kLargestFile = 1 << 20;

// The speed as a whole number of steps, so that repeated steps never drift off the grid.
long stepsOf(double speed) { return std::lround(speed / kSpeedStep); }

// Clamps to the bounds, then rounds to the nearest step: 0.773 gives 15.46 steps, so 15, so 0.75,
// and 3.0 gives 2.0.
double onGrid(double speed) {
  const double clamped = std::clamp(speed, kSlowestSpeed, kFastestSpeed);
  return static_cast<double>(stepsOf(clamped)) * kSpeedStep;
}

}  // namespace

double steppedSpeed(double speed, int steps) {
  // A non-finite speed starts again from 1×.
  if (!std::isfinite(speed)) speed = 1.0;
  // For 1.0 and -1 step: 20 steps become 19, so 0.95; for 2.0 and +1, 41 steps give 2.05, which is
  // clamped back to 2.0.
  return onGrid(static_cast<double>(stepsOf(onGrid(speed)) + steps) * kSpeedStep);
}

std::string speedText(double speed) {
  char text[16];
  // Two decimals, so 0.75 shows as "0.75×"; the × takes more than one byte, which the buffer
  // allows for.
  std::snprintf(text, sizeof text, "%.2f×", speed);
  return text;
}

SpeedMemory::SpeedMemory(std::filesystem::path file) : file_(std::move(file)) {
  const auto text = safe_file::readAll(file_.string(), kLargestFile);
  if (!text) return;
  std::string_view rest = *text;
  while (!rest.empty()) {
    const auto lineEnd = rest.find('\n');
    std::string_view line = rest.substr(0, lineEnd);
    rest = lineEnd == std::string_view::npos ? std::string_view() : rest.substr(lineEnd + 1);
    const auto tab = line.find('\t');
    // Lines with no tab, or with nothing after it, are skipped.
    if (tab == std::string_view::npos || tab + 1 == line.size()) continue;
    double speed = 0;
    // The number must fill everything before the tab, so "1.25x<TAB>path" is skipped; "inf" parses
    // but fails the finiteness test.
    const auto [end, error] = std::from_chars(line.data(), line.data() + tab, speed);
    if (error != std::errc() || end != line.data() + tab || !std::isfinite(speed)) continue;
    // The file is oldest first, so rising order numbers restore the order of changes, and a later
    // line for the same path replaces an earlier one.
    speeds_[std::string(line.substr(tab + 1))] = {onGrid(speed), nextOrder_++};
  }
}

double SpeedMemory::speedOf(const std::filesystem::path& media) const {
  const auto found = speeds_.find(media.string());
  // A file with no entry plays at 1×.
  return found == speeds_.end() ? 1.0 : found->second.speed;
}

bool SpeedMemory::remember(const std::filesystem::path& media, double speed) {
  const std::string key = media.string();
  // A path with a line break could not be read back as one line.
  if (key.empty() || key.find('\n') != std::string::npos) return false;
  // Speeds at 1× are removed rather than stored, which keeps the file to files at other speeds.
  if (std::fabs(speed - 1.0) < kSameSpeed) {
    speeds_.erase(key);
  } else {
    speeds_[key] = {onGrid(speed), nextOrder_++};
  }
  std::vector<std::pair<std::string, Entry>> kept(speeds_.begin(), speeds_.end());
  // Newest first, so the entries past kRemembered are the ones changed longest ago.
  std::sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.second.order > b.second.order; });
  if (kept.size() > kRemembered) {
    for (std::size_t i = kRemembered; i < kept.size(); ++i) speeds_.erase(kept[i].first);
    kept.resize(kRemembered);
  }
  std::string text;
  // Oldest first, so that reading the file back keeps the order of changes.
  for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
    char number[16];
    std::snprintf(number, sizeof number, "%.2f", it->second.speed);
    text += std::string(number) + '\t' + it->first + '\n';
  }
  // The whole file is written again on each change.
  return safe_file::replaceContents(file_.string(), text);
}

PlaybackSpeed::PlaybackSpeed(PlayerInUse player, std::filesystem::path file, forms::Label& label,
                             const forms::Label& beside)
    : player_(std::move(player)), memory_(std::move(file)), label_(label), beside_(beside) {}

void PlaybackSpeed::connect(SpeedMenu menu) {
  menu.slower.onClick.connect([this] { slower(); });
  menu.faster.onClick.connect([this] { faster(); });
  menu.normal.onClick.connect([this] { normal(); });
}

void PlaybackSpeed::change(int steps) {
  speed_ = steppedSpeed(speed_, steps);
  // A folder that cannot be written loses the memory of the speed, not the speed.
  if (!item_.empty()) memory_.remember(item_, speed_);
  apply();
}

// Moves by the difference in steps: from 1.5, 20 − 30 = −10 steps brings it to 1.0.
void PlaybackSpeed::normal() { change(stepsOf(1.0) - stepsOf(speed_)); }

void PlaybackSpeed::tick() {
  components::MediaPlayer* player = player_();
  const auto item = player ? localFileOf(player->URL()) : std::filesystem::path();
  if (item != item_) {
    item_ = item;
    // With no local item, the current speed stays.
    speed_ = item_.empty() ? speed_ : memory_.speedOf(item_);
  }
  // A player taken into use at another speed, or one that has drifted from it, is set again.
  if (player && std::fabs(player->speed() - speed_) > kSameSpeed) apply();
  if (label_.top() != beside_.top()) label_.setTop(beside_.top());
}

void PlaybackSpeed::apply() {
  if (components::MediaPlayer* player = player_()) player->setSpeed(speed_);
  // At 1× the label is emptied and hidden.
  const bool shown = std::fabs(speed_ - 1.0) > kSameSpeed;
  label_.setCaption(shown ? speedText(speed_) : std::string());
  label_.setVisible(shown);
}

}  // namespace loopora
