// SPDX-License-Identifier: GPL-3.0-or-later
// A damaged Settings.set on the whole main window: the learner is told once which lines were not
// understood, those take the designed values, the good lines are kept, and the exit writes a sound
// file that the next start reads without a word.
#include "tests/app/ui/MainWindowFixture.h"

#include <string>
#include <vector>

#include "app/core/settings/SettingsCheck.h"
#include "app/core/settings/SettingsFile.h"
#include "app/ui/FormSettingsWindow.h"
#include "tests/support/TempDir.h"

namespace {

using components::MessageResult;
using loopora_test::MainWindowTest;

std::string fileOfLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text + "\r\n";
}

TEST_F(MainWindowTest, ADamagedSettingsFileIsToldOnceAndWrittenBackSound) {
  writeSettings(fileOfLines({"zzz", "-5", "0", "300", "450", std::string(3000, 'F'), "False", "False", "12", "False",
                             "False", "4294967296", "-2147483643", "True", "zzz", "4680", "3015", "5325", "330",
                             "garbage after the last line"}));
  start();
  ASSERT_EQ(messages.requests().size(), 1u);
  const auto& told = messages.requests()[0];
  EXPECT_EQ(told.title, "Loopora");
  EXPECT_EQ(told.icon, components::MessageIcon::Information);
  EXPECT_NE(told.text.find("第 1、2、6、12、15 行"), std::string::npos) << told.text;
  EXPECT_NE(told.text.find(settingsFile().string()), std::string::npos) << told.text;

  loopora::FormSettingsWindow placed(form1());
  EXPECT_EQ(placed.width(), 8700) << "the designed width, not one squeezed to the minimum";
  EXPECT_EQ(placed.left(), 300) << "a good line is kept";
  EXPECT_TRUE(menu("mnuPause2").checked());

  messages.answer(MessageResult::Yes);
  window->UEnd();
  ASSERT_EQ(terminations, 1);
  const auto written = loopora::readSettingLines(settingsFile());
  ASSERT_TRUE(written);
  EXPECT_TRUE(loopora::linesNotUnderstood(*written).empty());
  EXPECT_EQ((*written)[0], "8700");
  EXPECT_EQ((*written)[3], "300");
  EXPECT_EQ((*written)[5], "") << "the designed font";
  EXPECT_EQ((*written)[8], "12");
  EXPECT_EQ((*written)[13], "True");
  EXPECT_EQ((*written)[14], " 0");

  // The next start has nothing to say.
  window.reset();
  start();
  EXPECT_EQ(messages.requests().size(), 2u) << "only the exit's question since";
}

}  // namespace
