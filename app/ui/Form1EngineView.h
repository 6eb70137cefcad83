// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Form1's controls as the repeat engine's tick reads and writes them.
#include "app/core/practice/PracticePlan.h"
#include "app/core/practice/RepeatEngine.h"

namespace loopora {

class DictationDocument;
class Form1;

// Answers the repeat engine's questions by reading Form1's controls by name on each call, so
// nothing is cached between ticks. The pause choice passes mnuPause2's check mark to the plan.
// Advancing the play list wraps from the last entry back to index 0, then raises the list's click
// so its own handler loads the item.
class Form1EngineView final : public RepeatView {
 public:
  Form1EngineView(Form1& form, const DictationDocument& dictation, const PracticePlan& plan)
      : form_(form), dictation_(dictation), plan_(plan) {}

  bool pauseBeforeRepeat() override;
  int pauseTicksBeforeRepeat() override;
  bool hasDictPath() override;
  bool dictationEmpty() override;
  void setMenuEnabled(EngineMenu item, bool enabled) override;
  int barWidth() override;
  void setMarkerLeft(int twips) override;
  void setMarkerWidth(int twips) override;
  void setRegionText(const std::string& text) override;
  void setPositionText(const std::string& text) override;
  void setLengthText(const std::string& text) override;
  int playListCount() override;
  bool playListInTurn() override;
  void advancePlayList() override;

 private:
  // The form, the dictation document and the plan are only referenced, so all three must outlive
  // this view.
  Form1& form_;
  const DictationDocument& dictation_;
  const PracticePlan& plan_;
};

}  // namespace loopora
