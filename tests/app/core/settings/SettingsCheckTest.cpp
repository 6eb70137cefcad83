// SPDX-License-Identifier: GPL-3.0-or-later
// Which lines of a damaged Settings.set are not understood, and what the learner is told.
#include "app/core/settings/SettingsCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/settings/SettingsFile.h"
#include "tests/support/TempDir.h"

namespace {

using loopora::SettingLines;

// A file as the program writes it.
SettingLines soundLines() {
  // Nineteen lines in order, including the leading blank in " 1" and a negative last value.
  return {"9000", "8000", "0", "300", "450", "宋体", "False", "True", "10.5", "False", "False", "255", "-2147483643",
          "True", " 1", "4680", "3015", "5325", "-330"};
}

// Empty lines never count as not understood.
TEST(SettingsCheck, WhatTheProgramWritesAndEmptyLinesAreUnderstood) {
  EXPECT_TRUE(loopora::linesNotUnderstood(soundLines()).empty());
  EXPECT_TRUE(loopora::linesNotUnderstood(SettingLines{}).empty()) << "empty lines keep the designed values";
}

TEST(SettingsCheck, EachKindOfDamageIsFoundOnItsLine) {
  struct Case {
    int line;
    std::string value;
  };
  const Case cases[] = {
      {0, "zzz"},          {1, "-5"},         {0, "4294967296"}, {2, "3"},          {2, "1.5"},
      {3, "12abc"},        {4, "1e300"},      {5, std::string(3000, 'A')},          {5, "Arial\x01"},
      {6, "maybe"},        {8, "0"},          {8, "100000"},     {11, "4294967296"}, {11, "-5"},
      {12, "16777216"},    {13, "yes"},       {14, "7"},         {14, "zzz"},       {15, "-1"},
      {18, "nan"},
  };
  for (const Case& c : cases) {
    SettingLines lines = soundLines();
    lines[c.line] = c.value;
    EXPECT_EQ(loopora::linesNotUnderstood(lines), std::vector<int>{c.line}) << c.line << ": " << c.value.substr(0, 20);
  }
}

TEST(SettingsCheck, LinesNotUnderstoodTakeTheDesignedValueAndTheOthersAreKept) {
  SettingLines read = soundLines();
  read[0] = "zzz";
  read[5] = std::string(3000, 'x');
  SettingLines designed;
  designed[0] = "8700";
  designed[3] = "1005";
  const auto bad = loopora::linesNotUnderstood(read);
  const SettingLines kept = loopora::withDesignedValues(read, bad, designed);
  EXPECT_EQ(kept[0], "8700");
  EXPECT_EQ(kept[5], "");
  EXPECT_EQ(kept[3], "300") << "a good line is the learner's";
  const std::string told = loopora::notUnderstoodText(bad, "/home/a/Settings.set");
  EXPECT_NE(told.find("第 1、6 行"), std::string::npos) << told;
  EXPECT_NE(told.find("/home/a/Settings.set"), std::string::npos) << told;
  EXPECT_NE(told.find("默认值"), std::string::npos) << told;
}

// Text past the nineteenth line is ignored, so a trailing 1 MiB of junk changes nothing. An 8 MiB
// second line is cut to kLargestSettingsFile at most and then reported as not understood.
TEST(SettingsCheck, AHugeFileIsReadOnlyAsFarAsItsLinesGo) {
  test_support::TempDir dir;
  std::string text;
  for (const auto& line : soundLines()) text += line + "\r\n";
  text += std::string(1 << 20, 'x');
  const auto lines = loopora::readSettingLines(dir.write("Settings.set", text));
  ASSERT_TRUE(lines);
  EXPECT_EQ(*lines, soundLines());
  // One endless line: cut at the limit, and not understood.
  const auto endless = loopora::readSettingLines(dir.write("Settings.set", "9000\r\n" + std::string(8 << 20, '7')));
  ASSERT_TRUE(endless);
  EXPECT_LE((*endless)[1].size(), loopora::kLargestSettingsFile);
  EXPECT_EQ(loopora::linesNotUnderstood(*endless), std::vector<int>{1});
}

}  // namespace
