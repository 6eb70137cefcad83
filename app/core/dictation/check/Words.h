// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The words of a text as a dictation is checked by them: English and other spaced scripts by word,
// ignoring case and punctuation; Chinese (and Japanese kana) by character, since those texts do not
// put spaces between words and a learner's word breaks would not match the transcript's anyway.
#include <string>
#include <string_view>
#include <vector>

namespace dictationcheck {

struct Word {
  std::string key;       // what is compared: lower case, without apostrophes, full-width forms made plain
  std::string spelling;  // as written in the text, for showing
  bool operator==(const Word&) const = default;
};

// Invalid UTF-8 bytes are taken as punctuation: they separate words and are not compared.
std::vector<Word> wordsOf(std::string_view utf8);

}  // namespace dictationcheck
