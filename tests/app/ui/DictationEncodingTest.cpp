// SPDX-License-Identifier: GPL-3.0-or-later
// A plain-text file is written back in the encoding it was read in, byte for byte, and a text that
// no longer fits that encoding is written as UTF-8 with a word to the learner rather than lose
// characters.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/ui/DictationTestFixture.h"

namespace {

using namespace std::string_literals;
using components::MessageIcon;
using loopora_test::DictationTest;

// "听写练习\r\n第二行" in each encoding, and the line end the save command adds.
struct EncodingCase {
  const char* name;
  // Built with the `s` literal so the embedded zero bytes of the UTF-16 cases stay in the string;
  // a plain `const char*` would end at the first `\x00`.
  std::string bytes;
  // Written in the case's own encoding: two bytes for UTF-8 and GBK, four for UTF-16, in the same
  // byte order as the BOM at the start of `bytes`.
  std::string lineEnd;
};

// Each of the five cases runs through both parameterized tests below.
const EncodingCase kEncodings[] = {
    {"Utf8", "听写练习\r\n第二行"s, "\r\n"s},
    {"Utf8WithBom", "\xEF\xBB\xBF听写练习\r\n第二行"s, "\r\n"s},
    {"Gbk", "\xCC\xFD\xD0\xB4\xC1\xB7\xCF\xB0\x0D\x0A\xB5\xDA\xB6\xFE\xD0\xD0"s, "\r\n"s},
    {"Utf16LittleEndian",
     "\xFF\xFE\x2C\x54\x99\x51\xC3\x7E\x60\x4E\x0D\x00\x0A\x00\x2C\x7B\x8C\x4E\x4C\x88"s, "\x0D\x00\x0A\x00"s},
    {"Utf16BigEndian",
     "\xFE\xFF\x54\x2C\x51\x99\x7E\xC3\x4E\x60\x00\x0D\x00\x0A\x7B\x2C\x4E\x8C\x88\x4C"s, "\x00\x0D\x00\x0A"s},
};

class EncodingRoundTripTest : public DictationTest, public testing::WithParamInterface<EncodingCase> {};

TEST_P(EncodingRoundTripTest, SaveWritesTheFileBackInItsEncoding) {
  Cd.answerFile(dir.write("notes.txt", GetParam().bytes).string());
  document.mnuLoadTxt_Click();
  // Every encoding must decode to the same text; the test stops here if it does not, because the
  // byte check after the save would then be meaningless.
  ASSERT_EQ(rtb.text(), "听写练习\r\n第二行");
  document.mnuSave_Click();
  // The save command adds one line end to what the file held, and changes nothing else.
  EXPECT_EQ(file("notes.txt"), GetParam().bytes + GetParam().lineEnd);
  // A text that still fits its encoding is saved without any message box.
  EXPECT_TRUE(messages.requests().empty());
}

TEST_P(EncodingRoundTripTest, TheMediaItemsTextFileKeepsItsEncodingToo) {
  dir.write("lesson1.txt", GetParam().bytes);
  ASSERT_TRUE(document.loadBoth(path("lesson1.txt")));
  // With a dictation path set, the save goes straight to `lesson1.txt` and opens no dialog.
  document.setHasDictPath(true);
  document.setDictPath(path("lesson1.txt"));
  // The added characters must fit every encoding in the table; otherwise the save would switch to
  // UTF-8, as in the GBK test below, and the prefix check would fail.
  rtb.setText(rtb.text() + "第三行");
  document.mnuSave_Click();
  components::QtRichTextBox reread;
  const auto load = reread.loadFile(path("lesson1.txt"));
  ASSERT_TRUE(load);
  // The trailing `\r\n` is the line end the save adds.
  EXPECT_EQ(reread.text(), "听写练习\r\n第二行第三行\r\n");
  // The old bytes are a prefix because the added text and its line end follow them in the same
  // encoding.
  EXPECT_TRUE(file("lesson1.txt").starts_with(GetParam().bytes)) << "same encoding, same bytes for the same text";
}

INSTANTIATE_TEST_SUITE_P(Encodings, EncodingRoundTripTest, testing::ValuesIn(kEncodings),
                         [](const auto& info) { return info.param.name; });

TEST_F(DictationTest, TextThatNoLongerFitsGbkIsWrittenAsUtf8AndTheLearnerIsTold) {
  Cd.answerFile(dir.write("notes.txt", "\xCC\xFD\xD0\xB4").string());  // "听写" in GBK
  document.mnuLoadTxt_Click();
  // An emoji, which GBK cannot encode, forces the switch to UTF-8.
  rtb.setText(rtb.text() + " 😀");
  document.mnuSave_Click();
  // The whole file is rewritten as UTF-8 with no BOM, including the part that was GBK before.
  EXPECT_EQ(file("notes.txt"), "听写 😀\r\n");
  ASSERT_EQ(messages.requests().size(), 1u);
  const auto& told = messages.requests()[0];
  EXPECT_EQ(told.title, "Loopora");
  EXPECT_EQ(told.icon, MessageIcon::Information);
  EXPECT_NE(told.text.find("GBK"), std::string::npos) << told.text;
  EXPECT_NE(told.text.find("UTF-8"), std::string::npos) << told.text;
  EXPECT_NE(told.text.find(path("notes.txt")), std::string::npos) << told.text;
  // The switch still counts as a completed save.
  EXPECT_FALSE(document.changed());

  document.mnuSave_Click();
  EXPECT_EQ(messages.requests().size(), 1u) << "told once: the file is UTF-8 from now on";
}

// Save As writes UTF-8 even though the loaded file was GBK.
TEST_F(DictationTest, AnotherFileIsWrittenAsANewOneWhateverTheLoadedFilesEncoding) {
  Cd.answerFile(dir.write("notes.txt", "\xCC\xFD\xD0\xB4").string());
  document.mnuLoadTxt_Click();
  Cd.answerFile(path("copy.txt"));
  document.mnuSaveAs_Click();
  EXPECT_EQ(file("copy.txt"), "听写\r\n");
}

}  // namespace

namespace {

TEST_F(DictationTest, OneStrayByteIsReplacedAloneAndTheUnchangedFileIsNeverWrittenOver) {
  // The byte `0xFF` never occurs in UTF-8, while the rest of the text decodes as UTF-8, so only
  // that one byte is replaced.
  const std::string bytes = "听写\xFF练习\r\n第二行";
  Cd.answerFile(dir.write("notes.txt", bytes).string());
  document.mnuLoadTxt_Click();
  EXPECT_EQ(rtb.text(), "听写\uFFFD练习\r\n第二行");
  ASSERT_EQ(messages.requests().size(), 1u);
  const auto& told = messages.requests()[0];
  EXPECT_EQ(told.icon, MessageIcon::Information);
  EXPECT_NE(told.text.find(path("notes.txt")), std::string::npos) << told.text;
  // The message states the count of replaced bytes, here 1.
  EXPECT_NE(told.text.find(" 1 个字节"), std::string::npos) << told.text;

  document.mnuSave_Click();
  EXPECT_EQ(file("notes.txt"), bytes) << "nothing typed: the stray byte stays on disk";

  rtb.setText(rtb.text() + "第三行");
  document.mnuSave_Click();
  // The replacement mark is written as its UTF-8 bytes where the single stray byte was.
  EXPECT_EQ(file("notes.txt"), "听写\uFFFD练习\r\n第二行第三行\r\n") << "still UTF-8, the mark where the byte was";
  EXPECT_FALSE(document.changed());
  EXPECT_EQ(messages.requests().size(), 1u);
}

TEST_F(DictationTest, AFileReadWithoutReplacementsSaysNothing) {
  Cd.answerFile(dir.write("notes.txt", "\xCC\xFD\xD0\xB4").string());
  document.mnuLoadTxt_Click();
  EXPECT_EQ(rtb.text(), "听写");
  EXPECT_TRUE(messages.requests().empty());
}

}  // namespace
