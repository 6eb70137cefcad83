// SPDX-License-Identifier: GPL-3.0-or-later
// Typing in the main window's dictation area with the typing pause on: the real player (no sound)
// pauses at the first key and goes on a little earlier once the keys have stopped; moving the caret
// does not count. Bounds are generous: these check behaviour, not timing.
#include <gtest/gtest.h>

#include <QTest>
#include <QTextEdit>

#include "app/core/practice/TypingOptions.h"
#include "tests/app/ui/MainWindowFixture.h"
#include "tests/platform/components/player/TestMedia.h"

namespace {

using namespace std::chrono_literals;
namespace ps = components::play_state;

class TypingOnTheRealPlayer : public loopora_test::MainWindowTest {
 protected:
  void SetUp() override {
    askTypingOptions = [](const loopora::TypingOptions&) {
      loopora::TypingOptions options;
      options.pauseWhileTyping = true;
      return options;
    };
    start();
    menu("mnuOptions").click();
    ASSERT_TRUE(window->typing().options().pauseWhileTyping);
    const auto media = test_media::makeTone(settingsFolder.path(), "wav", 8.0);
    ASSERT_FALSE(media.empty());
    window->openMedia(media.string());
    ASSERT_TRUE(runUntil([&] { return playState() == ps::kPlaying && position() > 2.0; }, 10s));
  }

  int playState() { return window->player()->playState().value_or(-1); }
  double position() { return window->player()->currentPosition().value_or(-1); }
  QTextEdit* dictation() { return form1().rtb().widget(); }
};

TEST_F(TypingOnTheRealPlayer, TheFirstKeyPausesAndStillnessResumesOneSecondEarlier) {
  QTest::keyClicks(dictation(), "a");
  ASSERT_EQ(playState(), ps::kPaused);
  const double pausedAt = position();
  runFor(400);
  QTest::keyClicks(dictation(), "b");
  runFor(400);
  EXPECT_EQ(playState(), ps::kPaused) << "0.4 s after the last key";
  ASSERT_TRUE(runUntil([&] { return playState() == ps::kPlaying; }, 5s));
  EXPECT_LT(position(), pausedAt - 0.5);
  EXPECT_GT(position(), pausedAt - 1.5);
  EXPECT_EQ(form1().rtb().text(), "ab");
}

TEST_F(TypingOnTheRealPlayer, MovingTheCaretKeepsPlaying) {
  form1().rtb().setText("some words");
  for (Qt::Key key : {Qt::Key_Left, Qt::Key_Home, Qt::Key_End}) QTest::keyClick(dictation(), key);
  QTest::keyClick(dictation(), Qt::Key_Left, Qt::ShiftModifier);
  runFor(100);
  EXPECT_EQ(playState(), ps::kPlaying);
}

TEST_F(TypingOnTheRealPlayer, ThePauseKeyDuringTheTypingPauseKeepsThePlayerPaused) {
  QTest::keyClicks(dictation(), "a");
  menu("mnuPause").click();
  runFor(2000);
  EXPECT_EQ(playState(), ps::kPaused);
  menu("mnuPause").click();
  EXPECT_EQ(playState(), ps::kPlaying);
}

}  // namespace
