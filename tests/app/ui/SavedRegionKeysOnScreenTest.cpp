// SPDX-License-Identifier: GPL-3.0-or-later
// The saved-region keys on the real screen (Qt's offscreen platform) while the learner types in the
// dictation area: they reach their commands and type nothing.
#include <gtest/gtest.h>

#include <QTest>
#include <QTextEdit>

#include "app/core/regions/RegionFile.h"
#include "platform/display/forms/qt/QtDisplay.h"
#include "tests/app/ui/ScriptedMainWindow.h"
#include "tests/platform/components/player/TestMedia.h"
#include "tests/support/TempDir.h"

namespace {

TEST(SavedRegionKeysOnScreen, CtrlBAndCtrlShiftBWorkWhileTheDictationAreaHasTheFocus) {
  loopora_test::ScriptedMainWindow main;
  forms::qt::QtDisplay display;
  forms::DisplayScope scope(display);
  test_support::TempDir dir;
  const auto tone = test_media::makeTone(dir.path(), "wav");
  loopora::MainWindow& window = main.start();
  loopora::Form1& form = window.form1();
  window.openMedia(tone.string());
  ASSERT_TRUE(test_media::waitForPlaying(form.Mp0()));
  QTextEdit* typing = form.rtb().widget();
  ASSERT_NE(typing, nullptr);
  typing->setFocus();
  QTest::keyClick(typing, 'a');
  const QString typed = typing->toHtml();

  form.practice().repStart = 1.0f;
  form.practice().repEnd = 2.0f;
  QTest::keyClick(typing, Qt::Key_B, Qt::ControlModifier);
  const auto kept = regions::parseRegionFile(test_support::TempDir::read(tone.string() + ".regions")).list;
  EXPECT_EQ(kept.regions(), (std::vector<regions::NamedRegion>{{"00:01.0–00:02.0", 1, 2}}));
  // The list appeared without taking the keys from the dictation area.
  EXPECT_TRUE(window.savedRegions().window().visible());
  QTest::keyClick(typing, Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(window.savedRegions().window().visible());
  EXPECT_EQ(typing->toHtml(), typed) << "a region key changed the dictation";
}

}  // namespace
