// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the repeat engine's benchmarks share: a player that remembers the position each tick compared,
// a main window that shows nothing, tones made with sox and distributions printed alike.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/core/practice/RepeatEngine.h"
#include "tests/support/FirstReadPlayer.h"

namespace engine_bench {

class SilentView final : public loopora::RepeatView {
 public:
  // `playListInTurn`: a play list of two items played in turn, which a tick moves on at an item's end
  // (the move itself does nothing here); the player then leaves a region ending there to the tick.
  explicit SilentView(bool pauseOption = false, bool playListInTurn = false)
      : pauseOption_(pauseOption), playListInTurn_(playListInTurn) {}
  bool pauseBeforeRepeat() override { return pauseOption_; }
  bool hasDictPath() override { return false; }
  bool dictationEmpty() override { return true; }
  void setMenuEnabled(loopora::EngineMenu, bool) override {}
  int barWidth() override { return 8000; }
  void setMarkerLeft(int) override {}
  void setMarkerWidth(int) override {}
  void setRegionText(const std::string&) override {}
  void setPositionText(const std::string&) override {}
  void setLengthText(const std::string&) override {}
  int playListCount() override { return playListInTurn_ ? 2 : 0; }
  bool playListInTurn() override { return playListInTurn_; }
  void advancePlayList() override {}

 private:
  bool pauseOption_;
  bool playListInTurn_;
};

inline double at(const std::vector<double>& sorted, double quantile) {
  return sorted[std::min(sorted.size() - 1, std::size_t(quantile * double(sorted.size())))];
}

inline void printDistribution(const char* what, std::vector<double> values, const char* unit = "ms") {
  if (values.empty()) {
    std::printf("%-40s no samples\n", what);
    return;
  }
  std::sort(values.begin(), values.end());
  std::printf("%-40s n=%-6zu median %7.2f  p95 %7.2f  p99 %7.2f  worst %7.2f  (%s)\n", what, values.size(),
              at(values, 0.5), at(values, 0.95), at(values, 0.99), values.back(), unit);
}

inline double percentile95(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return at(values, 0.95);
}

// A 440 Hz WAV tone of `seconds` in `folder`; empty when sox failed.
inline std::filesystem::path makeTone(const std::filesystem::path& folder, const std::string& name, double seconds) {
  const auto file = folder / name;
  const std::string command =
      "sox -q -n -r 44100 -c 1 '" + file.string() + "' synth " + std::to_string(seconds) + " sine 440";
  if (std::system(command.c_str()) != 0) return {};
  return file;
}

// A folder under /tmp that goes with the object.
class ScratchFolder {
 public:
  ScratchFolder() {
    char folderTemplate[] = "/tmp/loopora-bench-XXXXXX";
    if (mkdtemp(folderTemplate)) path_ = folderTemplate;
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace engine_bench
