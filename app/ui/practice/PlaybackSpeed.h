// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Slower or faster playback for the learner, the pitch kept by the player: steps of 0.05 between
// 0.5× and 2×, remembered for each media file in a file of our own beside Settings.set (Speeds.set),
// so that Settings.set keeps its lines. The speed shows beside the time labels while it is not 1×.
// Regions stay in media time: the repeat engine needs no change.
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "platform/components/playback/MediaPlayer.h"
#include "platform/forms/Controls.h"
#include "platform/forms/MenuItem.h"

namespace loopora {

inline constexpr double kSlowestSpeed = 0.5;
inline constexpr double kFastestSpeed = 2.0;
inline constexpr double kSpeedStep = 0.05;

// `speed` moved by `steps` steps (negative: slower), on the grid of steps and within the bounds.
double steppedSpeed(double speed, int steps);
// "0.75×" as the label shows it.
std::string speedText(double speed);

// The speed of each media file, one "SPEED<TAB>PATH" line per file; files at 1× are not kept. A damaged
// line is skipped. At most kRemembered files are kept: the ones changed last.
class SpeedMemory {
 public:
  static constexpr std::size_t kRemembered = 500;

  explicit SpeedMemory(std::filesystem::path file);
  double speedOf(const std::filesystem::path& media) const;
  // Written at once (with the safe-file writer); false when the file could not be written.
  bool remember(const std::filesystem::path& media, double speed);

 private:
  struct Entry {
    double speed;
    long order;  // larger: changed later
  };
  std::filesystem::path file_;
  std::map<std::string, Entry> speeds_;
  long nextOrder_ = 0;
};

struct SpeedMenu {
  forms::MenuItem& slower;
  forms::MenuItem& faster;
  forms::MenuItem& normal;
};

class PlaybackSpeed {
 public:
  using PlayerInUse = std::function<components::MediaPlayer*()>;

  // `label` shows the speed, kept level with `beside` (a time label) wherever the layout puts it.
  PlaybackSpeed(PlayerInUse player, std::filesystem::path file, forms::Label& label, const forms::Label& beside);

  void connect(SpeedMenu menu);
  void slower() { change(-1); }
  void faster() { change(+1); }
  void normal();

  // Called on every tick: a new item gets its remembered speed, and a player taken into use (another
  // display mode) the current one.
  void tick();

  double speed() const { return speed_; }

 private:
  void change(int steps);
  void apply();

  PlayerInUse player_;
  SpeedMemory memory_;
  forms::Label& label_;
  const forms::Label& beside_;
  std::filesystem::path item_;
  double speed_ = 1.0;
};

}  // namespace loopora
