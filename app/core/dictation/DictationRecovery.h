// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The learner's unsaved dictation, kept safe against a crash. Every few seconds while the text is
// changed it is written to a recovery file of its own (never over the learner's file), one per
// dictation: named after the dictation file, or the media item when the text has no file yet, in
// the recovery folder beside Settings.set. Each file is owned under a lock (FileLock) for as long
// as the program that writes it runs, so copies of the program running side by side never offer
// each other's text, and a text is offered back only once its owner is gone; it names the item it
// belongs to, so that it is restored there. A text that is saved, loaded afresh or discarded needs
// no recovery: its file goes.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/core/dictation/FileLock.h"

namespace loopora {

// What a dictation belongs to: its media item and its file (either may be empty).
struct RecoveryItem {
  std::string media;
  std::string dictation;
  bool operator==(const RecoveryItem&) const = default;
};

// The recovery file's whole text: a header naming the item, then the dictation as typed.
std::string recoveryFileText(const RecoveryItem& item, const std::string& text);
struct RecoveredText {
  RecoveryItem item;
  std::string text;
};
// Nothing for what is not a recovery file of ours.
std::optional<RecoveredText> parseRecoveryFile(const std::string& bytes);

class DictationRecovery {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::seconds kInterval{3};

  // follow() runs on every tick and must not build a large text there: it asks only the cheap
  // questions, and builds the text when it is about to write it.
  struct Document {
    std::function<std::string()> text;
    // False only when the text is surely as last loaded or saved; cheap.
    std::function<bool()> changed;
    std::function<RecoveryItem()> item;
    // Moves whenever the text may have changed; none: taken as moved at every look.
    std::function<std::uint64_t()> revision{};
    // Whether a text just built is the one last loaded or saved (typed and deleted again); none: never.
    std::function<bool(const std::string&)> isSaved{};
  };

  // `folder` holds the recovery files of every copy of the program. `legacyFile`, when given, is
  // the single file earlier versions kept; found at start-up, it is offered like any other.
  DictationRecovery(std::filesystem::path folder, Document document, Clock::duration interval = kInterval,
                    std::filesystem::path legacyFile = {});

  // A text left by a program that is gone (the newest, when there are several), taken over by this
  // one: it is this program's recovery from now on. Nothing when every text found belongs to a
  // program still running.
  std::optional<RecoveredText> takeLeftOver();

  // Called often (every tick): writes the text when it changed and kInterval has passed since the
  // last write; removes the file once the text is no longer changed. A dictation that now belongs
  // to another item moves to that item's file at once.
  void follow(Clock::time_point now);
  // When follow() next has something to do by itself, after a follow() at `now`: now, a later
  // time (the next write), or never until the text changes.
  std::optional<Clock::time_point> nextFollowDue(Clock::time_point now) const;
  // The learner has saved or discarded the text (or declined the recovered one).
  void discard();

  // The file this program writes; empty while it writes none.
  std::filesystem::path file() const { return owned_ ? folder_ / owned_->name : std::filesystem::path(); }
  const std::filesystem::path& folder() const { return folder_; }

 private:
  struct Owned {
    std::filesystem::path name;  // the recovery file's name in the folder
    FileLock lock;
    RecoveryItem item;
  };
  // The first free file for `item`'s dictation, locked; nothing when none can be had.
  std::optional<Owned> own(const RecoveryItem& item);
  void adoptLegacyFile();
  void write(const std::string& text, Clock::time_point now);

  std::filesystem::path folder_;
  Document document_;
  Clock::duration interval_;
  std::filesystem::path legacyFile_;
  std::optional<Owned> owned_;
  std::optional<std::string> written_;  // what the file holds, as written by this run
  std::optional<std::uint64_t> writtenRevision_;  // the document's revision that written_ was built at
  Clock::time_point lastWrite_{};
  std::optional<Clock::time_point> failedToOwnAt_;
};

}  // namespace loopora
