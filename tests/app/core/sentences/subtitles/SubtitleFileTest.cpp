// SPDX-License-Identifier: GPL-3.0-or-later
// Subtitle files found beside the media and read in the encoding they were saved in.
#include <gtest/gtest.h>

#include "app/core/sentences/subtitles/SubtitleFile.h"
#include "tests/support/TempDir.h"

namespace subtitles {
namespace {

struct EncodingCase {
  const char* name;
  std::string bytes;
  std::string text;
};

class EncodedFile : public testing::TestWithParam<EncodingCase> {};

TEST_P(EncodedFile, TextComesOutAsUtf8) {
  test_support::TempDir folder;
  const auto file = folder.write("lesson.srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\n" + GetParam().bytes + "\r\n");
  const auto read = readSubtitleFile(file);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->sentences.size(), 1u);
  EXPECT_EQ(read->sentences[0].text, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, EncodedFile,
    testing::Values(EncodingCase{"Utf8", "\xE4\xBD\xA0\xE5\xA5\xBD world", "\xE4\xBD\xA0\xE5\xA5\xBD world"},
                    // GBK for 你好
                    EncodingCase{"Gbk", "\xC4\xE3\xBA\xC3 world", "\xE4\xBD\xA0\xE5\xA5\xBD world"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SubtitleFile, ByteOrderMarkIsNotPartOfTheFirstCue) {
  test_support::TempDir folder;
  // A BOM before the WEBVTT header must not hide the header (which would make it a stray line).
  const auto file = folder.write("lesson.vtt", "\xEF\xBB\xBFWEBVTT\n\n00:01.000 --> 00:02.000\nA\n");
  const auto read = readSubtitleFile(file);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->skipped, 0);
  EXPECT_EQ(read->sentences, (std::vector<Sentence>{{1, 2, "A"}}));
}

TEST(SubtitleFile, FoundBesideTheMediaInOrderSrtVttLrc) {
  test_support::TempDir folder;
  const auto media = folder / "lesson.mp3";
  EXPECT_FALSE(findSubtitleFile(media));
  folder.write("lesson.LRC", "[00:01.00]A\n");
  EXPECT_EQ(findSubtitleFile(media), folder / "lesson.LRC");
  folder.write("lesson.vtt", "WEBVTT\n");
  EXPECT_EQ(findSubtitleFile(media), folder / "lesson.vtt");
  folder.write("lesson.srt", "");
  EXPECT_EQ(findSubtitleFile(media), folder / "lesson.srt");
  // Another item's subtitles are not this one's.
  EXPECT_FALSE(findSubtitleFile(folder / "other.mp3"));
}

TEST(SubtitleFile, AFolderOrAMissingFileOrAnUnknownKindGivesNothing) {
  test_support::TempDir folder;
  std::filesystem::create_directory(folder / "odd.srt");
  EXPECT_FALSE(findSubtitleFile(folder / "odd.mp3"));
  EXPECT_FALSE(readSubtitleFile(folder / "odd.srt"));
  EXPECT_FALSE(readSubtitleFile(folder / "missing.srt"));
  EXPECT_FALSE(readSubtitleFile(folder.write("lesson.txt", "00:01.000 --> 00:02.000\nA\n")));
}

}  // namespace
}  // namespace subtitles
