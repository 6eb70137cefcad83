/*
 * Stands in for the main window in repeat-engine tests. Each query returns a public field that the
 * test sets beforehand, and each setter stores its argument in a field that the test reads
 * afterwards. advancePlayList moves the selection round the list, counts the call and then runs
 * onAdvance when one is set.
 */
#pragma once
// The main window as the repeat engine sees it, recorded for tests.
#include <functional>
#include <map>
#include <string>

#include "app/RepeatEngine.h"

namespace loopora_test {

class FakeRepeatView final : public loopora::RepeatView {
 public:
  bool pauseBeforeRepeat() override { return pauseOption; }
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
    // With no items the selection stays 0, so there is no modulo by zero. With 3 items, a
    // selection of 2 wraps to 0.
    selected = items > 0 ? (selected + 1) % items : 0;
    ++advances;
    if (onAdvance) onAdvance();
  }

  bool pauseOption = false;
  bool dictPath = false;
  std::string dictationText;
  std::map<loopora::EngineMenu, bool> menus;
  int bar = 8000;
  // The marker defaults match where the layout test's form puts pP: left 540, width 15.
  int markerLeft = 540;
  int markerWidth = 15;
  std::string regionText = "复读区间: 00:00.000-00:00.000";
  std::string positionText = "当前位置: 00:00.000";
  std::string lengthText = "总长度: 00:00.000";
  int items = 0;
  bool inTurn = false;
  int selected = 0;
  int advances = 0;
  std::function<void()> onAdvance;
};

}  // namespace loopora_test
