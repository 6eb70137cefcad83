// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window as the repeat engine sees it, recorded for tests.
#include <functional>
#include <map>
#include <string>

#include "app/core/practice/RepeatEngine.h"

namespace loopora_test {

class FakeRepeatView final : public loopora::RepeatView {
 public:
  // What the marker and the labels hold until the engine writes them: values it never writes, so a
  // test can tell "left alone" from "written with the same value".
  static constexpr int kNeverPlaced = -99999;
  static constexpr const char* kNeverShown = "(never shown)";

  bool pauseBeforeRepeat() override { return pauseOption; }
  int pauseTicksBeforeRepeat() override { return pauseLength; }
  bool hasDictPath() override { return dictPath; }
  bool dictationEmpty() override { return dictationText.empty(); }
  void setMenuEnabled(loopora::EngineMenu item, bool enabled) override { menus[item] = enabled; }
  int barWidth() override { return bar; }
  void setMarkerLeft(int twips) override { markerLeft = twips; }
  void setMarkerWidth(int twips) override { markerWidth = twips; }
  void setRegionText(const std::string& text) override { regionText = text; }
  void setPositionText(const std::string& text) override { positionText = text; }
  void setLengthText(const std::string& text) override { lengthText = text; }
  int playListCount() override { return items; }
  bool playListInTurn() override { return inTurn; }
  void advancePlayList() override {
    selected = items > 0 ? (selected + 1) % items : 0;
    ++advances;
    if (onAdvance) onAdvance();
  }

  bool pauseOption = false;
  int pauseLength = 100;
  bool dictPath = false;
  std::string dictationText;
  std::map<loopora::EngineMenu, bool> menus;
  int bar = 8000;
  int markerLeft = kNeverPlaced;
  int markerWidth = kNeverPlaced;
  std::string regionText = kNeverShown;
  std::string positionText = kNeverShown;
  std::string lengthText = kNeverShown;
  int items = 0;
  bool inTurn = false;
  int selected = 0;
  int advances = 0;
  std::function<void()> onAdvance;
};

}  // namespace loopora_test
