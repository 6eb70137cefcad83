// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The progress bar p1 as the item's waveform: its loudness over time, the part played in a colour
// of its own, the repeat region as a band with edges, and the playing position as a line. The
// waveform is drawn as p1's picture at the bar's own pixel size; the region marker pP stays where
// the repeat engine puts it, clear, so that a click on it still reaches the bar as before.
//
// The tick calls follow(); it never waits. The item's levels are read on a worker thread, after
// pause finding (which keeps the levels it decodes, so the item is decoded once). Until they are
// there, and for an item without audio or one that cannot be decoded, the plain bar shows.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/practice/PracticeState.h"
#include "app/core/waveform/WaveformJob.h"
#include "app/core/waveform/WaveformPicture.h"
#include "platform/forms/Controls.h"

namespace loopora {

// The waveform's colours, for the desktop's normal colours or its high-contrast scheme.
waveform::WaveformColours waveformColours(bool highContrast);
// Whether the desktop asks for high contrast now.
bool desktopHighContrast();

class WaveformBar {
 public:
  WaveformBar(forms::Image& bar, forms::Image& marker, pauses::LevelTrackCache cache);

  // `media`: the item's local file, or empty. `mayDecode`: false while pause finding still decodes
  // the item (its levels then come from the cache). `position`: the player's, in seconds.
  void follow(const std::filesystem::path& media, bool mayDecode, const PracticeState& practice,
              std::optional<double> position);

  bool showsWaveform() const { return shown_; }
  bool reading() const { return job_ != nullptr; }
  // Why an item has no waveform: no audio, a file that cannot be decoded.
  const std::string& problem() const { return problem_; }

 private:
  void restart(const std::filesystem::path& media);
  void takeResult();
  void draw(const PracticeState& practice, std::optional<double> position);
  void showPlain();

  forms::Image& bar_;
  forms::Image& marker_;
  const pauses::LevelTrackCache cache_;
  std::filesystem::path media_;
  bool started_ = false;
  std::unique_ptr<waveform::WaveformJob> job_;
  std::shared_ptr<const pauses::LevelTrack> track_;
  std::string problem_;

  // What the plain bar showed, put back when the waveform goes.
  forms::Picture plainBar_;
  forms::Picture plainMarker_;
  bool shown_ = false;

  // The heights for this many columns over this length, worked out again only when either changes.
  int columns_ = 0;
  double length_ = 0;
  std::vector<float> heights_;
  // What the bar shows now, so that a tick that changes none of it draws nothing.
  struct Drawn {
    int rows = 0;
    waveform::WaveformMarks marks;
    waveform::WaveformColours colours;
    friend bool operator==(const Drawn&, const Drawn&) = default;
  };
  std::optional<Drawn> drawn_;
};

}  // namespace loopora
