// SPDX-License-Identifier: GPL-3.0-or-later
// How texts are cut into the words a dictation is compared by.
#include "app/core/dictation/check/Words.h"

#include <gtest/gtest.h>

namespace {

using dictationcheck::wordsOf;

// Collects only the keys, the normalised forms words are compared by; the spelling as written is
// checked separately.
std::vector<std::string> keys(std::string_view text) {
  std::vector<std::string> out;
  for (const auto& word : wordsOf(text)) out.push_back(word.key);
  return out;
}

struct WordsCase {
  const char* name;
  std::string text;
  std::vector<std::string> keys;
};

class WordsTable : public testing::TestWithParam<WordsCase> {};

TEST_P(WordsTable, Keys) { EXPECT_EQ(keys(GetParam().text), GetParam().keys); }

// Rows: case is folded, apostrophes inside words vanish, hyphens and dashes split words, and each
// Chinese character is its own word even beside Latin letters. Full-width letters and digits read
// as plain ones, accented letters are lowered but kept, and invalid byte sequences only separate
// words.
INSTANTIATE_TEST_SUITE_P(
    Texts, WordsTable,
    testing::Values(
        WordsCase{"Empty", "", {}}, WordsCase{"OnlyPunctuation", " ,.!? -- \n\t", {}},
        WordsCase{"CaseAndPunctuation", "Hello, World! HELLO...world?", {"hello", "world", "hello", "world"}},
        WordsCase{"ApostrophesInsideWordsDropped", "Don't it's dogs' \u2019tis", {"dont", "its", "dogs", "tis"}},
        WordsCase{"HyphensAndDashesSeparate", "well-known \u2014 re-use", {"well", "known", "re", "use"}},
        WordsCase{"Digits", "In 1999, 3rd place", {"in", "1999", "3rd", "place"}},
        WordsCase{"ChineseByCharacter", "我爱你。你好！", {"我", "爱", "你", "你", "好"}},
        WordsCase{"MixedChineseAndEnglish", "我用iPhone拍照", {"我", "用", "iphone", "拍", "照"}},
        WordsCase{"FullWidthLettersArePlain", "\uFF28\uFF49 \uFF11\uFF12\uFF0C", {"hi", "12"}},
        WordsCase{"AccentedLettersKeptAndLowered", "Caf\u00C9 na\u00EFve", {"caf\u00E9", "na\u00EFve"}},
        WordsCase{"InvalidBytesSeparate",
                  std::string("ab\xFF"
                              "cd\xC3"),
                  {"ab", "cd"}},
        WordsCase{"OverlongEncodingIsNotASlash",
                  std::string("a\xC0\xAF"
                              "b"),
                  {"a", "b"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Spelling keeps case and the inner apostrophe, but loses surrounding quotes, the comma, the
// semicolon and a trailing apostrophe before the period. The third word is not checked.
TEST(Words, SpellingIsAsWrittenWithoutSurroundingPunctuation) {
  const auto words = wordsOf("\"Don't,\" she said; dogs'.");
  ASSERT_EQ(words.size(), 4u);
  EXPECT_EQ(words[0].spelling, "Don't");
  EXPECT_EQ(words[1].spelling, "she");
  EXPECT_EQ(words[3].spelling, "dogs");
}

}  // namespace
