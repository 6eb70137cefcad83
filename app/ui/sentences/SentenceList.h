// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The list of the item's sentences beside the dictation area (lstSentences). Each line gives the
// sentence's number and time and, once the learner asks for it, its text: listening comes first,
// reading after. The line of the sentence the learner is on is selected and kept in view; choosing
// a line practises that sentence. Whether the list shows and whether every text shows are kept in
// the sentence options' file, so that Settings.set keeps its lines.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/core/practice/PracticeState.h"
#include "app/core/sentences/subtitles/Sentence.h"
#include "platform/forms/ListControls.h"
#include "platform/forms/MenuItem.h"

namespace loopora {


enum class TextShown { Hidden, Revealed };

// One line of the list: number from 1, time and text, separated by tabs ("12\t01:02.3–01:05.8\tHello.").
// A text not yet revealed shows as dots, so that the learner sees there is one to reveal; a sentence
// without text has none. A lyrics line's open end is the item's length once known.
std::string sentenceLine(size_t index, const subtitles::Sentence& sentence, double mediaLength, TextShown shown);

// Rows shown above the current line when the list scrolls to keep it in view.
inline constexpr int kRowsAboveCurrent = 2;

struct SentenceListMenu {
  forms::MenuItem& show;           // checked while the list shows
  forms::MenuItem& revealCurrent;  // reveals the text of the sentence the learner is on
  forms::MenuItem& revealAll;      // checked while every text shows
};

class SentenceList {
 public:
  // Practises sentence `index`: makes it the region and plays it from its start.
  using Practise = std::function<void(size_t index)>;

  // `relayout` lays out the main window again once the list has appeared or gone.
  SentenceList(forms::ListBox& list, std::filesystem::path optionsFile, std::function<void()> relayout);

  // Connects the menu commands and the list's clicks, and shows the list if it was shown last time.
  void connect(SentenceListMenu menu, Practise practise);

  // At each tick, after the sentences have followed the item: fills the list when the sentences
  // change (found sentences arrive late) and marks the line of the sentence the learner is on.
  void follow(const std::vector<subtitles::Sentence>& sentences, const PracticeState& state,
              std::optional<double> position);

  void setShown(bool shown);
  bool shown() const { return list_.visible(); }
  // Reveals the current sentence's text, showing the list if it was hidden.
  void revealCurrent();
  void setRevealAll(bool all);
  std::optional<size_t> current() const { return current_; }

 private:
  void fill();
  void markCurrent();
  TextShown textShown(size_t index) const;
  void enableReveal();

  forms::ListBox& list_;
  std::filesystem::path optionsFile_;
  std::function<void()> relayout_;
  forms::MenuItem* showItem_ = nullptr;
  forms::MenuItem* revealCurrentItem_ = nullptr;
  forms::MenuItem* revealAllItem_ = nullptr;
  std::vector<subtitles::Sentence> sentences_;
  float mediaLength_ = 0;
  std::set<size_t> revealed_;
  bool revealAll_ = false;
  std::optional<size_t> current_;
};

}  // namespace loopora
