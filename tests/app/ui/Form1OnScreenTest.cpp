// SPDX-License-Identifier: GPL-3.0-or-later
// Form1 as a real Qt window on the offscreen platform: keys pressed in the window reach the menu
// commands, the form's timer runs the repeat engine, and the labels on screen follow.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>
#include <QTextEdit>

#include "app/core/practice/TimeText.h"
#include "platform/display/forms/qt/FormWindow.h"
#include "platform/display/forms/qt/QtDisplay.h"
#include "platform/forms/Timer.h"
#include "tests/app/ui/ScriptedMainWindow.h"
#include "tests/platform/components/player/TestMedia.h"
#include "tests/support/TempDir.h"

namespace {

using namespace std::chrono_literals;

void pressKey(QWidget* window, Qt::Key key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QCoreApplication::sendEvent(window, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QCoreApplication::sendEvent(window, &release);
}

// How far a position read just after a seek may lie before its target.
constexpr double kSeekSlack = 0.001;

double seconds(const QElapsedTimer& clock) { return double(clock.elapsed()) / 1000.0; }

std::string regionLabel(float start, float end) { return "复读区间: " + loopora::Ms2t(start) + "-" + loopora::Ms2t(end); }

bool labelOnScreen(QWidget* window, const QString& text) {
  for (auto* label : window->findChildren<QLabel*>())
    if (label->text() == text) return true;
  return false;
}

TEST(Form1OnScreen, F2AndF3ChangeTheRegionLabel) {
  loopora_test::ScriptedMainWindow main;
  forms::qt::QtDisplay display;
  forms::DisplayScope scope(display);
  test_support::TempDir dir;
  loopora::MainWindow& window1 = main.start();
  loopora::Form1& form = window1.form1();
  QWidget* window = display.windowFor(form);
  ASSERT_NE(window, nullptr);

  const auto tone = test_media::makeTone(dir.path(), "wav");
  ASSERT_FALSE(tone.empty());
  window1.openMedia(tone.string());
  const auto caption = [&] { return form.get<forms::Label>("lblSE").caption(); };
  ASSERT_TRUE(test_media::waitUntil([&] { return caption() == "复读区间: 00:00.000-00:04.000"; }, 5s)) << caption();

  // The item plays on after a seek, so a key sets the region where the player was when it came: at
  // the seek's target or as much later as has passed since. The label shows that region.
  QElapsedTimer sinceSeek;
  sinceSeek.start();
  form.Mp0().setCurrentPosition(1.0);
  pressKey(window, Qt::Key_F2);
  const float start = form.practice().repStart;
  EXPECT_GE(start, 1.0 - kSeekSlack);
  EXPECT_LE(start, 1.0 + seconds(sinceSeek) + kSeekSlack);
  ASSERT_TRUE(test_media::waitUntil([&] { return caption() == regionLabel(start, 4.0f); }, 2s)) << caption();

  sinceSeek.restart();
  form.Mp0().setCurrentPosition(2.5);
  pressKey(window, Qt::Key_F3);
  const float end = form.practice().repEnd;
  EXPECT_GE(end, 2.5 - kSeekSlack);
  EXPECT_LE(end, 2.5 + seconds(sinceSeek) + kSeekSlack);
  ASSERT_TRUE(test_media::waitUntil([&] { return caption() == regionLabel(start, end); }, 2s)) << caption();
  EXPECT_EQ(form.practice().repStart, start);
  EXPECT_TRUE(labelOnScreen(window, QString::fromStdString(regionLabel(start, end))));

  // The engine's next tick finds the player at the new end and sends it back to the region's start.
  ASSERT_TRUE(test_media::waitUntil([&] { return form.practice().jumpedBack; }, 5s)) << "playback was never sent back";
  const double position = form.Mp0().currentPosition().value();
  EXPECT_GE(position, start - 0.1);
  EXPECT_LT(position, end);
}

// Every key of the repeat menu, pressed while the learner types in the dictation area, reaches its
// command. The player is paused near 5 s in a 10 s item with the region 1 s to 7.9 s; each row says
// what the region rules make of that, with kHere standing for the position before the key. The
// form's own timer is stopped so only the key acts.
constexpr double kHere = -1;

struct KeyCase {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  double repStart;
  double repEnd;
  double position;  // where the player is after the key: a place, or kHere plus `moved`
  double moved;
  int playState;
};

namespace ps = components::play_state;

const KeyCase kRepeatKeys[] = {
    {"F1 one-key: start here", Qt::Key_F1, Qt::NoModifier, kHere, 7.9, kHere, 0, ps::kPlaying},
    {"F2 start here", Qt::Key_F2, Qt::NoModifier, kHere, 7.9, kHere, 0, ps::kPaused},
    {"Ctrl+F2 start earlier", Qt::Key_F2, Qt::ControlModifier, 0.9, 7.9, kHere, 0, ps::kPaused},
    {"F3 end here", Qt::Key_F3, Qt::NoModifier, 1.0, kHere, kHere, 0, ps::kPaused},
    {"Ctrl+F3 end later", Qt::Key_F3, Qt::ControlModifier, 1.0, 8.0, kHere, 0, ps::kPaused},
    {"F4 continue", Qt::Key_F4, Qt::NoModifier, 1.0, 7.9, kHere, 0, ps::kPlaying},
    {"Ctrl+F4 stop", Qt::Key_F4, Qt::ControlModifier, 1.0, 7.9, kHere, 0, ps::kStopped},
    {"F5 back to the start", Qt::Key_F5, Qt::NoModifier, 1.0, 7.9, 1.0, 0, ps::kPaused},
    {"F6 shift later, cut at the end", Qt::Key_F6, Qt::NoModifier, 7.9, 9.95, kHere, 0, ps::kPaused},
    {"Ctrl+F6 shift earlier, cut at the start", Qt::Key_F6, Qt::ControlModifier, 0.0, 1.0, kHere, 0, ps::kPaused},
    {"F7 back 2.5 s", Qt::Key_F7, Qt::NoModifier, 1.0, 7.9, kHere, -2.5, ps::kPaused},
    {"Ctrl+F7 forward 2.5 s", Qt::Key_F7, Qt::ControlModifier, 1.0, 7.9, kHere, 2.5, ps::kPaused},
    {"F11 clear", Qt::Key_F11, Qt::NoModifier, 0.0, 10.0, kHere, 0, ps::kPaused},
};

TEST(Form1OnScreen, EveryRepeatKeyReachesItsCommandWhileTheDictationAreaHasTheFocus) {
  loopora_test::ScriptedMainWindow main;
  forms::qt::QtDisplay display;
  forms::DisplayScope scope(display);
  test_support::TempDir dir;
  loopora::MainWindow& window = main.start();
  loopora::Form1& form = window.form1();
  form.get<forms::Timer>("Timer1").setEnabled(false);
  const auto tone = test_media::makeTone(dir.path(), "wav", 10.0);
  ASSERT_FALSE(tone.empty());
  window.openMedia(tone.string());
  ASSERT_TRUE(test_media::waitForPlaying(form.Mp0()));
  QTextEdit* typing = form.rtb().widget();
  ASSERT_NE(typing, nullptr);

  for (const KeyCase& c : kRepeatKeys) {
    SCOPED_TRACE(c.name);
    loopora::PracticeState& practice = form.practice();
    practice = loopora::PracticeState{};
    practice.repStart = 1.0f;
    practice.repEnd = 7.9f;
    practice.mediaLength = 10.0f;
    form.Mp0().play();
    QElapsedTimer sinceSeek;
    sinceSeek.start();
    form.Mp0().setCurrentPosition(5.0);
    // One-key works only while the item plays: a tick sets the command's availability.
    if (c.key != Qt::Key_F1) {
      form.Mp0().pause();
      test_media::pump(400ms);
    }
    window.Timer1_Timer();
    practice.mediaLength = 10.0f;
    typing->setFocus();
    QTest::keyClick(typing, 'a');
    ASSERT_TRUE(typing->toPlainText().endsWith("a")) << "the dictation area takes the typed letters";

    const QString typed = typing->toPlainText();
    QElapsedTimer sinceHere;
    sinceHere.start();
    const double here = form.Mp0().currentPosition().value_or(-100);
    // Until the pause the item played on from the seek, which, made just after playing again from a
    // stop, may land a little early.
    ASSERT_GE(here, 5.0 - 0.3);
    ASSERT_LE(here, 5.0 + seconds(sinceSeek) + 0.3);
    QTest::keyClick(typing, c.key, c.modifiers);
    // While playing, the position moves on between the read above and the key: a place taken from
    // it lies at `here` or as much later as has passed since.
    const double played = c.playState == ps::kPlaying ? seconds(sinceHere) : 0.0;
    const auto expectAt = [&](double value, double expected, const char* what) {
      if (expected == kHere) {
        EXPECT_GE(value, here - kSeekSlack) << what;
        EXPECT_LE(value, here + played + kSeekSlack) << what;
      } else {
        EXPECT_NEAR(value, expected, kSeekSlack) << what;
      }
    };
    expectAt(practice.repStart, c.repStart, "region start");
    expectAt(practice.repEnd, c.repEnd, "region end");
    EXPECT_EQ(form.Mp0().playState(), c.playState);
    if (c.playState == ps::kPaused) {
      const double target = (c.position == kHere ? here : c.position) + c.moved;
      EXPECT_NEAR(form.Mp0().currentPosition().value_or(-100), target, 0.05);
    }
    EXPECT_EQ(typing->toPlainText(), typed) << "the key changed the text";
  }
}

}  // namespace
