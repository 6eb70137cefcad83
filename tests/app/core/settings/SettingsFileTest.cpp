// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/settings/SettingsFile.h"

#include <gtest/gtest.h>

#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDir.h"

namespace {

using loopora::SettingLines;
namespace fs = std::filesystem;

struct NumberCase {
  const char* text;
  double value;
};

class LeadingNumber : public testing::TestWithParam<NumberCase> {};

// Leading blanks and tabs are skipped, an "e" with no digits after it ends the number, and text
// with no digits gives 0.
TEST_P(LeadingNumber, ReadsTheLongestNumericPrefix) {
  EXPECT_DOUBLE_EQ(loopora::leadingNumber(GetParam().text), GetParam().value) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Texts, LeadingNumber,
                         testing::Values(NumberCase{"8820", 8820}, NumberCase{" 1", 1}, NumberCase{"10.5", 10.5},
                                         NumberCase{"", 0}, NumberCase{"abc", 0}, NumberCase{"12abc", 12},
                                         NumberCase{"-945", -945}, NumberCase{"1e3", 1000}, NumberCase{"1e", 1},
                                         NumberCase{".5", 0.5}, NumberCase{"\t 2.5e-1x", 0.25}, NumberCase{"-", 0},
                                         NumberCase{".", 0}, NumberCase{"7.", 7}, NumberCase{"+3", 3}));

// Whole values are written without a decimal point, so 16777216 comes out as exact digits. Truth
// values are written as True and False.
TEST(NumberText, PlainDecimalOfASingle) {
  EXPECT_EQ(loopora::numberText(8820), "8820");
  EXPECT_EQ(loopora::numberText(10.5f), "10.5");
  EXPECT_EQ(loopora::numberText(-120), "-120");
  EXPECT_EQ(loopora::numberText(0.1f), "0.1");
  EXPECT_EQ(loopora::numberText(0), "0");
  EXPECT_EQ(loopora::numberText(16777216), "16777216");
  EXPECT_EQ(loopora::truthText(true), "True");
  EXPECT_EQ(loopora::truthText(false), "False");
}

// Whatever single is saved reads back as that single, so saving again writes the same text.
TEST(NumberText, ReadsBackAsTheSameSingle) {
  // The list includes the largest float and the smallest normal float. Each value must read back
  // exactly, and writing it again must give the same text, so repeated saves do not drift.
  for (const float value : {8820.0f, 10.5f, 0.1f, 16777216.0f, 1.00000006e28f, 9.999999e27f, 3.4028235e38f,
                            1.17549435e-38f, -945.25f, 123456.789f}) {
    const std::string text = loopora::numberText(value);
    EXPECT_EQ(float(loopora::leadingNumber(text)), value) << text;
    EXPECT_EQ(loopora::numberText(float(loopora::leadingNumber(text))), text);
  }
}

// Every line gets a different value, so a line read into the wrong place shows up.
SettingLines numberedLines() {
  SettingLines lines;
  for (int i = 0; i < loopora::kSettingLineCount; ++i) lines[i] = "v" + std::to_string(i);
  return lines;
}

// The expected file is nineteen CR LF lines plus one more empty CR LF line. Exactly one folder
// entry means no temporary file was left behind.
TEST(SettingLinesFile, IsNineteenLinesAndAnEmptyOneWithCrLf) {
  test_support::TempDir dir;
  const auto file = dir / "Settings.set";
  ASSERT_TRUE(loopora::writeSettingLines(file, numberedLines()));
  std::string expected;
  for (int i = 0; i < 19; ++i) expected += "v" + std::to_string(i) + "\r\n";
  expected += "\r\n";
  EXPECT_EQ(test_support::TempDir::read(file), expected);
  EXPECT_EQ(loopora::readSettingLines(file), numberedLines());
  // Only the file itself is left in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

// A missing file reads as nullopt, which is different from a file of empty lines.
TEST(SettingLinesFile, NoFileReadsAsNothing) {
  test_support::TempDir dir;
  EXPECT_EQ(loopora::readSettingLines(dir / "Settings.set"), std::nullopt);
}

// A last line with no line end is still read, and every line after it reads as empty.
TEST(SettingLinesFile, AShortFileLeavesTheMissingLinesEmpty) {
  test_support::TempDir dir;
  const auto lines = loopora::readSettingLines(dir.write("Settings.set", "9000\r\n\r\n2"));
  ASSERT_TRUE(lines);
  EXPECT_EQ((*lines)[0], "9000");
  EXPECT_EQ((*lines)[1], "");
  EXPECT_EQ((*lines)[2], "2");
  for (int i = 3; i < 19; ++i) EXPECT_EQ((*lines)[i], "") << i;
}

// Line ends rotate through \n, \r and \r\n: v0, v1 and v2 each use a different one. Of the 25
// lines, only the first nineteen are kept.
TEST(SettingLinesFile, ReadsAtMostNineteenLinesWithAnyLineEnd) {
  test_support::TempDir dir;
  std::string text;
  for (int i = 0; i < 25; ++i) text += "v" + std::to_string(i) + (i % 3 == 0 ? "\n" : i % 3 == 1 ? "\r" : "\r\n");
  EXPECT_EQ(loopora::readSettingLines(dir.write("Settings.set", text)), numberedLines());
}

// The write reports false, the folder in the file's place stays, and no temporary file remains
// beside it.
TEST(SettingLinesFile, AFailedWriteKeepsWhatWasThereAndLeavesNoTemporaryFile) {
  test_support::TempDir dir;
  // A folder where the file should go makes the final rename fail.
  const auto file = dir / "Settings.set";
  fs::create_directory(file);
  dir.write("Settings.set/keep", "x");
  EXPECT_FALSE(loopora::writeSettingLines(file, numberedLines()));
  EXPECT_TRUE(fs::is_directory(file));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

// The size limit lasts only for this scope. The failed write leaves the old text byte for byte and
// leaves no second file in the folder.
TEST(SettingLinesFile, AWriteCutShortByAFullDiskKeepsTheOldFileByteForByte) {
  test_support::TempDir dir;
  const std::string old = "8820\r\n7470\r\n0\r\n945\r\n600\r\n\r\n";
  const auto file = dir.write("Settings.set", old);
  {
    // Room for the start of the new text only, as on a disk that fills up during the write.
    test_support::FileSizeLimit limit(old.size() / 2);
    EXPECT_FALSE(loopora::writeSettingLines(file, numberedLines()));
  }
  EXPECT_EQ(test_support::TempDir::read(file), old);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1) << "a stray file is left";
}

// The font line's bytes are kept as bytes and not converted. Writing the lines back gives the
// original file exactly, including the blank in " 2" and the trailing empty line.
TEST(SettingLinesFile, AFileFromAChineseWindowsSystemIsWrittenBackUnchanged) {
  test_support::TempDir dir;
  // Line 5 holds the font name 宋体 in GBK, as a Chinese Windows system writes it.
  const std::string gbk = "\xCB\xCE\xCC\xE5";
  const std::string text = "8820\r\n7470\r\n0\r\n945\r\n600\r\n" + gbk +
                           "\r\nFalse\r\nFalse\r\n10.5\r\nFalse\r\nFalse\r\n0\r\n-2147483643\r\nTrue\r\n 2\r\n"
                           "4680\r\n3015\r\n5325\r\n330\r\n\r\n";
  const auto file = dir.write("Settings.set", text);
  const auto lines = loopora::readSettingLines(file);
  ASSERT_TRUE(lines);
  EXPECT_EQ((*lines)[5], gbk);
  ASSERT_TRUE(loopora::writeSettingLines(file, *lines));
  EXPECT_EQ(test_support::TempDir::read(file), text);
}

// The missing config/loopora parent folders are created by the write.
TEST(SettingLinesFile, CreatesTheConfigurationFolder) {
  test_support::TempDir dir;
  const auto file = dir / "config/loopora/Settings.set";
  ASSERT_TRUE(loopora::writeSettingLines(file, numberedLines()));
  EXPECT_EQ(loopora::readSettingLines(file), numberedLines());
}

}  // namespace
