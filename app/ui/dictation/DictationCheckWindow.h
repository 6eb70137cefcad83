// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The result of a dictation check for the learner: the score and counts, then the learner's words
// in order with what was missed, written wrong or added marked in colours, in a small window of its
// own. The dictation area is never touched.
#include <memory>
#include <string>

#include "app/core/dictation/check/DictationCheck.h"
#include "app/core/sentences/TranscriptSource.h"

class QTextBrowser;
class QWidget;

namespace loopora {

// The report as HTML: words escaped, each mark in its own colour (and a strike or underline, so the
// marks read without colour too).
std::string checkReportHtml(const dictationcheck::Result& result, TranscriptOrigin origin);

class DictationCheckWindow {
 public:
  DictationCheckWindow();
  ~DictationCheckWindow();
  DictationCheckWindow(const DictationCheckWindow&) = delete;
  DictationCheckWindow& operator=(const DictationCheckWindow&) = delete;

  // Shows the report, made or raised.
  void show(const std::string& html);
  bool visible() const;
  // The report's text as shown, and its window once made (for tests).
  std::string shownText() const;
  QWidget* window() const { return window_.get(); }

 private:
  std::unique_ptr<QWidget> window_;
  QTextBrowser* browser_ = nullptr;  // owned by window_
};

}  // namespace loopora
