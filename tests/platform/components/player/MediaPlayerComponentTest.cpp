// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/components/player/MediaPlayerComponent.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QSlider>
#include <QToolButton>
#include <set>

#include "platform/forms/Form.h"
#include "tests/platform/components/player/TestMedia.h"
#include "tests/support/TempDir.h"

// Each test calls this first, so a QApplication exists before any form, widget or player is made.
QApplication& application();

namespace {

using components::MediaOutput;
namespace play_state = components::play_state;
using namespace std::chrono_literals;

// place_ is a reference into form_, so form_ must be declared above it: members are built in the
// order they are declared.
class MediaPlayerComponentTest : public testing::Test {
 protected:
  void SetUp() override { application(); }
  forms::Form form_{"Form1"};
  forms::MediaPlayerHost& place_ = form_.add<forms::MediaPlayerHost>("Mp0");
};

TEST_F(MediaPlayerComponentTest, APlaceGetsOnePlayerAndKeepsIt) {
  // Two calls on one place give the same object, and the first call also attaches the component to
  // the host; a new player starts at volume 50.
  auto& first = components::playerOf(place_, MediaOutput::Null);
  auto& again = components::playerOf(place_, MediaOutput::Null);
  EXPECT_EQ(&first, &again);
  EXPECT_NE(place_.componentAs<components::MediaPlayerComponent>(), nullptr);
  EXPECT_EQ(first.volume(), 50);
}

TEST_F(MediaPlayerComponentTest, ANewViewReplacesTheOldOne) {
  components::playerOf(place_, MediaOutput::Null);
  auto* component = place_.componentAs<components::MediaPlayerComponent>();
  QWidget window;
  // QPointer turns null when its widget is deleted, so once the second view is made, first going
  // null shows that the old view was destroyed and not just hidden.
  QPointer<QWidget> first = component->createView(&window);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->parentWidget(), &window);
  QPointer<QWidget> second = component->createView(&window);
  EXPECT_FALSE(first);
  EXPECT_TRUE(second);
}

TEST_F(MediaPlayerComponentTest, TheControlBarPausesAndPlays) {
  test_support::TempDir dir;
  const auto tone = test_media::makeTone(dir.path(), "wav");
  ASSERT_FALSE(tone.empty());
  auto& player = components::playerOf(place_, MediaOutput::Null);
  player.setURL("file://" + tone.string());
  ASSERT_TRUE(test_media::waitForPlaying(player));
  QWidget window;
  QWidget* view = place_.componentAs<components::MediaPlayerComponent>()->createView(&window);
  // The test relies on findChildren listing play/pause before stop; a click on the first button
  // toggles between kPaused and kPlaying.
  auto buttons = view->findChildren<QToolButton*>();
  ASSERT_EQ(buttons.size(), 2);  // play/pause and stop
  buttons[0]->click();
  EXPECT_EQ(player.playState(), play_state::kPaused);
  buttons[0]->click();
  EXPECT_EQ(player.playState(), play_state::kPlaying);
  buttons[1]->click();
  EXPECT_EQ(player.playState(), play_state::kStopped);
  const auto sliders = view->findChildren<QSlider*>();
  ASSERT_EQ(sliders.size(), 2);  // position and volume
  // The second slider is volume, and setting it passes the value straight to the player.
  sliders[1]->setValue(30);
  EXPECT_EQ(player.volume(), 30);
}

// Each new icon a refresh sets is a new entry in Qt's pixmap cache once painted: a bar that made
// its icons anew every 250 ms grew the heap by over 20 MB an hour.
TEST_F(MediaPlayerComponentTest, TheControlBarKeepsShowingTheSameIconsWhileItRefreshes) {
  test_support::TempDir dir;
  const auto tone = test_media::makeTone(dir.path(), "wav");
  ASSERT_FALSE(tone.empty());
  auto& player = components::playerOf(place_, MediaOutput::Null);
  player.setURL("file://" + tone.string());
  ASSERT_TRUE(test_media::waitForPlaying(player));
  QWidget window;
  QWidget* view = place_.componentAs<components::MediaPlayerComponent>()->createView(&window);
  // The window is sized and shown so that the buttons are actually painted; an icon only enters
  // the pixmap cache once it is drawn.
  window.resize(400, 200);
  view->resize(400, 200);
  window.show();
  auto buttons = view->findChildren<QToolButton*>();
  ASSERT_EQ(buttons.size(), 2);
  // A cacheKey is the same for copies of one icon and differs for an icon made anew, so each set
  // collects the distinct icons seen over 4 rounds of 3 refreshes.
  std::set<qint64> playIcons, stopIcons;
  for (int round = 0; round < 4; ++round) {
    for (int refresh = 0; refresh < 3; ++refresh) {
      test_media::pump(300ms);  // past the bar's refresh
      playIcons.insert(buttons[0]->icon().cacheKey());
      stopIcons.insert(buttons[1]->icon().cacheKey());
    }
    // Four clicks alternate between pause and play, so the first button must show both of its
    // icons and no more than those two.
    buttons[0]->click();  // pause, play, pause, play
  }
  EXPECT_EQ(playIcons.size(), 2u) << "one icon for play and one for pause";
  EXPECT_EQ(stopIcons.size(), 1u);
}

TEST_F(MediaPlayerComponentTest, ThePictureIsDrawnIntoTheView) {
  test_support::TempDir dir;
  const auto video = test_media::makeVideo(dir.path());
  ASSERT_FALSE(video.empty());
  // Picture output, unlike the Null output of the other tests, and the view is made before the URL
  // is set, so the first frames are drawn into it.
  auto& player = components::playerOf(place_, MediaOutput::Picture);
  QWidget window;
  window.resize(320, 300);
  QWidget* view = place_.componentAs<components::MediaPlayerComponent>()->createView(&window);
  view->resize(320, 300);
  window.show();
  player.setURL("file://" + video.string());
  ASSERT_TRUE(test_media::waitForPlaying(player));
  // The test picture is colour bars: some pixel of the video area turns clearly non-black.
  const auto coloured = [&] {
    // Only the top 320 by 150 pixels are grabbed, and every 8th pixel in each direction is
    // sampled; a grey value above 80 counts as clearly non-black.
    const QImage shot = view->grab(QRect(0, 0, 320, 150)).toImage();
    for (int y = 0; y < shot.height(); y += 8)
      for (int x = 0; x < shot.width(); x += 8)
        if (qGray(shot.pixel(x, y)) > 80) return true;
    return false;
  };
  // The check is repeated until it passes or 3 s go by, because frames keep arriving after
  // playback starts.
  EXPECT_TRUE(test_media::waitUntil(coloured, 3s));
}

TEST_F(MediaPlayerComponentTest, UnloadingThePlaceLetsGoOfTheMedia) {
  test_support::TempDir dir;
  const auto tone = test_media::makeTone(dir.path(), "wav");
  auto& player = components::playerOf(place_, MediaOutput::Null);
  player.setURL("file://" + tone.string());
  ASSERT_TRUE(test_media::waitForPlaying(player));
  // Unloading clears the URL to empty and the play state to kUndefined, and the player reference
  // taken earlier can still be read afterwards.
  place_.unloading();
  EXPECT_EQ(player.URL(), "");
  EXPECT_EQ(player.playState(), play_state::kUndefined);
}

}  // namespace
