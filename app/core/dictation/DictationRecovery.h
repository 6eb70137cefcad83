// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The learner's unsaved dictation, kept safe against a crash: every few seconds while the text is
// changed, it is written to a recovery file of our own ("Dictation.recovery.txt" beside Settings.set,
// see ProgramFiles; never over the learner's file). A text that is saved, loaded afresh or discarded
// needs no recovery: the file goes. After a crash the next start finds the file and offers it back.
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace loopora {

class DictationRecovery {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::seconds kInterval{3};

  struct Document {
    std::function<std::string()> text;
    std::function<bool()> changed;  // since it was last loaded or saved
  };

  DictationRecovery(std::filesystem::path file, Document document, Clock::duration interval = kInterval);

  // What an earlier run left: the text to offer, if any.
  std::optional<std::string> recovered() const;

  // Called often (every tick): writes the text when it changed and kInterval has passed since the
  // last write; removes the file once the text is no longer changed.
  void follow(Clock::time_point now);
  // The learner has saved or discarded the text (or declined the recovered one).
  void discard();

  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
  Document document_;
  Clock::duration interval_;
  std::optional<std::string> written_;  // what the file holds, as written by this run
  Clock::time_point lastWrite_{};
};

}  // namespace loopora
