// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Slow work (reading a large file) done on a worker thread while the interface goes on: its timers
// fire, its windows repaint, and the learner's input waits until the work is done. When the work
// takes longer than a moment a progress window says what is going on.
#include <functional>
#include <string>

namespace components {

struct ProgressText {
  std::string title;
  std::string label;
};

class WorkWithProgress {
 public:
  // How long the work runs before the progress window shows.
  static constexpr int kShowAfterMs = 300;

  // Returns when `work` has finished; an exception it throws comes out here.
  void run(const ProgressText& text, const std::function<void()>& work);
  // Whether the progress window showed during the last run.
  bool showedProgress() const { return showedProgress_; }

 private:
  bool showedProgress_ = false;
};

}  // namespace components
