// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/sentences/SentenceList.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/core/practice/SentenceCommands.h"
#include "app/core/practice/TimeText.h"
#include "app/core/settings/OptionFile.h"

namespace loopora {
namespace {

constexpr const char* kShownOption = "list";
constexpr const char* kRevealAllOption = "reveal_all";
// Stands for a text that is there but not yet revealed.
constexpr const char* kHiddenText = "……";
// Where the time and the text begin, in dialog units (a quarter of an average character): room
// for a four-digit number, and for a time of ten minutes or more on both sides of the dash.
constexpr int kNumberColumn = 16;
constexpr int kTextColumn = 62;

bool hasOpenEnd(const std::vector<subtitles::Sentence>& sentences) {
  return std::any_of(sentences.begin(), sentences.end(),
                     [](const subtitles::Sentence& s) { return std::isinf(s.end); });
}

bool anyText(const std::vector<subtitles::Sentence>& sentences) {
  return std::any_of(sentences.begin(), sentences.end(), [](const subtitles::Sentence& s) { return !s.text.empty(); });
}

}  // namespace

std::string sentenceLine(size_t index, const subtitles::Sentence& sentence, double mediaLength, TextShown shown) {
  std::string line = std::to_string(index + 1) + "\t" + tenthsText(sentence.start) + "–";
  if (std::isfinite(sentence.end)) {
    line += tenthsText(sentence.end);
  } else if (mediaLength > 0) {
    line += tenthsText(mediaLength);
  }
  if (!sentence.text.empty()) {
    // A subtitle's line breaks would be lost in one line of the list; they become spaces.
    std::string text = sentence.text;
    std::replace(text.begin(), text.end(), '\n', ' ');
    line += "\t" + (shown == TextShown::Revealed ? text : std::string(kHiddenText));
  }
  return line;
}

SentenceList::SentenceList(forms::ListBox& list, std::filesystem::path optionsFile, std::function<void()> relayout)
    : list_(list), optionsFile_(std::move(optionsFile)), relayout_(std::move(relayout)) {
  revealAll_ = readOption(optionsFile_, kRevealAllOption) == "1";
  list_.setTabStops({kNumberColumn, kTextColumn});
  // A revealed text is read in full, on as many rows as the narrow column needs.
  list_.setWordWrap(true);
}

void SentenceList::connect(SentenceListMenu menu, Practise practise) {
  showItem_ = &menu.show;
  revealCurrentItem_ = &menu.revealCurrent;
  revealAllItem_ = &menu.revealAll;
  menu.show.onClick.connect([this] { setShown(!shown()); });
  menu.revealCurrent.onClick.connect([this] { revealCurrent(); });
  menu.revealAll.onClick.connect([this] { setRevealAll(!revealAll_); });
  menu.revealAll.setChecked(revealAll_);
  list_.onClick.connect([this, practise = std::move(practise)] {
    if (list_.listIndex() >= 0 && practise) practise(size_t(list_.listIndex()));
  });
  enableReveal();
  const bool wasShown = readOption(optionsFile_, kShownOption) == "1";
  list_.setVisible(wasShown);
  menu.show.setChecked(wasShown);
}

void SentenceList::setShown(bool shown) {
  if (shown == this->shown()) return;
  list_.setVisible(shown);
  if (showItem_) showItem_->setChecked(shown);
  // A folder that cannot be written loses the option at exit, nothing more.
  writeOption(optionsFile_, kShownOption, shown ? "1" : "0");
  if (relayout_) relayout_();
}

void SentenceList::setRevealAll(bool all) {
  revealAll_ = all;
  if (revealAllItem_) revealAllItem_->setChecked(all);
  writeOption(optionsFile_, kRevealAllOption, all ? "1" : "0");
  fill();
}

void SentenceList::revealCurrent() {
  if (!current_) return;
  setShown(true);
  if (!revealed_.insert(*current_).second || revealAll_) return;
  fill();
}

void SentenceList::follow(const std::vector<subtitles::Sentence>& sentences, const PracticeState& state,
                          std::optional<double> position) {
  const bool lengthMatters = hasOpenEnd(sentences) && state.mediaLength != mediaLength_;
  mediaLength_ = state.mediaLength;
  if (sentences != sentences_) {
    // Another item, or its sentences found at last: what was revealed belonged to the old ones.
    sentences_ = sentences;
    revealed_.clear();
    current_.reset();
    enableReveal();
    fill();
  } else if (lengthMatters) {
    fill();
  }
  std::optional<size_t> current = position ? currentSentence(sentences_, state, *position) : std::nullopt;
  if (current == current_) return;
  current_ = current;
  markCurrent();
}

TextShown SentenceList::textShown(size_t index) const {
  return revealAll_ || revealed_.count(index) ? TextShown::Revealed : TextShown::Hidden;
}

void SentenceList::fill() {
  std::vector<std::string> lines;
  lines.reserve(sentences_.size());
  for (size_t i = 0; i < sentences_.size(); ++i) lines.push_back(sentenceLine(i, sentences_[i], mediaLength_, textShown(i)));
  if (lines == list_.items()) return;
  list_.setItems(std::move(lines));
  markCurrent();
}

// Selected from code, which raises no Click: marking the line must not practise it again.
void SentenceList::markCurrent() {
  list_.setListIndex(current_ ? int(*current_) : -1);
  if (current_) list_.setTopIndex(std::max(int(*current_) - kRowsAboveCurrent, 0));
}

// Revealing means something only when a subtitle file gave the sentences their texts.
void SentenceList::enableReveal() {
  const bool texts = anyText(sentences_);
  if (revealCurrentItem_) revealCurrentItem_->setEnabled(texts);
  if (revealAllItem_) revealAllItem_->setEnabled(texts);
}

}  // namespace loopora
