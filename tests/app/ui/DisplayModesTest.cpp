// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/media/DisplayModes.h"

#include "platform/components/player/MpvPlayer.h"
#include "platform/forms/Form.h"
#include "platform/forms/MenuItem.h"
#include "tests/app/ui/TestApplication.h"
#include "tests/platform/components/player/TestMedia.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using components::MediaOutput;
using components::MpvPlayer;
using loopora::DisplayModes;
namespace play_state = components::play_state;
using namespace std::chrono_literals;

// Form3 reduced to what the modes use: a real player of its own that exists once asked for.
class FakeSeparateWindow : public loopora::SeparateVideoWindow {
 public:
  // The player is made on first call, with null output, and kept. Later calls return the same
  // object, so tests can compare its address with modes().player(), and created() tells whether
  // anything ever asked for it.
  components::MediaPlayer& player() override {
    if (!player_) player_ = std::make_unique<MpvPlayer>(MediaOutput::Null);
    return *player_;
  }
  // show() makes the player exist before marking the window visible, and counts every call.
  // Showing an already visible window still raises `shows`.
  void show() override {
    player();
    visible = true;
    ++shows;
  }
  // Hiding keeps the player and whatever it has loaded.
  void hide() override { visible = false; }
  bool created() const { return player_ != nullptr; }

  bool visible = false;
  int shows = 0;

 private:
  std::unique_ptr<MpvPlayer> player_;
};

// Form1's mode menu rebuilt on a form of its own: three items under mnuMode, with audio checked at
// first.
struct ModeForm {
  forms::Form form{"Form1"};
  forms::MenuItem& mnuMode = form.add<forms::MenuItem>("mnuMode");
  forms::MenuItem& audio = form.add<forms::MenuItem>("mnuModeAudio", {}, &mnuMode);
  forms::MenuItem& video = form.add<forms::MenuItem>("mnuModeVideo", {}, &mnuMode);
  forms::MenuItem& separate = form.add<forms::MenuItem>("mnuIndV", {}, &mnuMode);

  ModeForm() {
    mnuMode.setCaption("模式(&M)");
    audio.setCaption("音频模式");
    video.setCaption("视频模式");
    separate.setCaption("分立视频模式");
    audio.setChecked(true);  // as designed
    form.show();
  }
  // Returns 0, 1 or 2 for the single checked item, and -1 when none or several are checked. If
  // audio and video were both left checked, count is 2 and the result is -1, so a switch that
  // forgets to uncheck the old item fails.
  int checkedMode() const {
    int found = -1, count = 0;
    for (auto [item, mode] : {std::pair{&audio, 0}, std::pair{&video, 1}, std::pair{&separate, 2}}) {
      if (item->checked()) {
        found = mode;
        ++count;
      }
    }
    return count == 1 ? found : -1;
  }
};

class DisplayModesTest : public ::testing::Test {
 protected:
  DisplayModesTest() { loopora_test::testApplication(); }

  // Built on first use, so each test decides when start-up binding happens. The layout callback
  // only counts its calls in `layouts`.
  DisplayModes& modes() {
    if (!modes_) {
      modes_ = std::make_unique<DisplayModes>(
          mp0, form3, loopora::ModeMenu{ui.audio, ui.video, ui.separate}, [this] { ++layouts; });
    }
    return *modes_;
  }

  // Writes a 6-second WAV into the temp folder and loads it into whichever player the current mode
  // uses. A failed ASSERT here returns only from this helper, not from the test.
  void playTone() {
    tone = test_media::makeTone(dir.path(), "wav", 6.0);
    ASSERT_FALSE(tone.empty());
    modes().player()->setURL("file://" + tone.string());
    ASSERT_TRUE(test_media::waitForPlaying(*modes().player()));
  }

  test_support::TempDir dir;
  std::filesystem::path tone;
  ModeForm ui;
  MpvPlayer mp0{MediaOutput::Null};
  FakeSeparateWindow form3;
  int layouts = 0;
  // Declared last so it is destroyed first, while mp0, form3 and ui, which it holds references to,
  // still exist.
  std::unique_ptr<DisplayModes> modes_;
};

TEST_F(DisplayModesTest, StartUpBindsThePlayerOfTheStoredMode) {
  struct Case {
    int stored;
    int mode;
    bool separate;
  };
  // Stored values outside 0–2 fall back to audio. For example, stored 7 gives mode 0, the audio
  // item checked, no separate window and mp0 bound.
  for (const Case& c : {Case{0, 0, false}, Case{1, 1, false}, Case{2, 2, true}, Case{7, 0, false},
                        Case{-1, 0, false}}) {
    // A fresh menu and window per case, so checks and visibility from one case cannot leak into
    // the next; only mp0 is shared.
    ModeForm form;
    FakeSeparateWindow window;
    DisplayModes startUp(mp0, window, {form.audio, form.video, form.separate}, [] {});
    startUp.bindAtStartUp(c.stored);
    EXPECT_EQ(startUp.playMode(), c.mode) << c.stored;
    EXPECT_EQ(form.checkedMode(), c.mode) << c.stored;
    EXPECT_EQ(window.visible, c.separate) << c.stored;
    // The cast gives both arms of the conditional the same pointer type.
    EXPECT_EQ(startUp.player(), c.separate ? &window.player() : static_cast<components::MediaPlayer*>(&mp0));
  }
}

TEST_F(DisplayModesTest, SeparateVideoAndBackCarryTheMediaAndItsPosition) {
  modes().bindAtStartUp(0);
  playTone();
  ASSERT_TRUE(mp0.setCurrentPosition(2.5));

  // Switching to the separate window moves the URL and the 2.5 s position to the window's player,
  // stops mp0 and lays the form out once. Position is checked within 0.25 s because it moves while
  // playing.
  ui.separate.click();
  components::MediaPlayer& mp1 = form3.player();
  EXPECT_EQ(modes().playMode(), 2);
  EXPECT_EQ(ui.checkedMode(), 2);
  EXPECT_EQ(modes().player(), &mp1);
  EXPECT_TRUE(form3.visible);
  EXPECT_EQ(layouts, 1);
  EXPECT_EQ(mp1.URL(), "file://" + tone.string());
  EXPECT_NEAR(mp1.currentPosition().value_or(-1), 2.5, 0.25);
  EXPECT_EQ(mp0.playState(), play_state::kStopped);
  ASSERT_TRUE(test_media::waitForPlaying(mp1)) << "the new player plays on from the carried position";

  // The way back carries the new 4.0 s position, not the 2.5 s one carried out.
  ASSERT_TRUE(mp1.setCurrentPosition(4.0));
  ui.audio.click();
  EXPECT_EQ(modes().playMode(), 0);
  EXPECT_EQ(ui.checkedMode(), 0);
  EXPECT_EQ(modes().player(), &mp0);
  EXPECT_FALSE(form3.visible);
  EXPECT_EQ(layouts, 2);
  EXPECT_NEAR(mp0.currentPosition().value_or(-1), 4.0, 0.25);
  EXPECT_EQ(mp1.playState(), play_state::kStopped);
  EXPECT_TRUE(test_media::waitForPlaying(mp0));
}

TEST_F(DisplayModesTest, AudioAndVideoModeShareThePlayerUndisturbed) {
  modes().bindAtStartUp(0);
  playTone();
  ASSERT_TRUE(mp0.setCurrentPosition(3.0));
  // Lets playback run past 3.0 s, so the check below would notice if switching to video seeked
  // back.
  test_media::pump(100ms);

  ui.video.click();
  EXPECT_EQ(modes().playMode(), 1);
  EXPECT_EQ(ui.checkedMode(), 1);
  EXPECT_EQ(layouts, 1);
  EXPECT_EQ(mp0.playState(), play_state::kPlaying);
  EXPECT_GE(mp0.currentPosition().value_or(0), 3.0) << "the position was not moved back";
  EXPECT_FALSE(form3.created()) << "video mode needs no separate window";

  ui.audio.click();
  EXPECT_EQ(modes().playMode(), 0);
  EXPECT_EQ(mp0.playState(), play_state::kPlaying);
}

// Clicking the already checked audio item changes nothing. Clicking the checked separate item
// again only shows the window again (shows reaches 2) without another layout.
TEST_F(DisplayModesTest, ChoosingTheCheckedModeDoesNothingButBringsUpTheSeparateWindow) {
  modes().bindAtStartUp(0);
  ui.audio.click();
  EXPECT_EQ(layouts, 0);

  ui.separate.click();
  EXPECT_EQ(layouts, 1);
  form3.hide();  // as if covered or hidden
  ui.separate.click();
  EXPECT_TRUE(form3.visible);
  EXPECT_EQ(form3.shows, 2);
  EXPECT_EQ(layouts, 1);
  EXPECT_EQ(modes().playMode(), 2);
}

// Closing the separate window always falls back to audio mode (0), carrying media and position.
// The second close in mode 0 is ignored, and layouts stays at 1.
TEST_F(DisplayModesTest, ClosingTheSeparateWindowFallsBackToTheEmbeddedPlayer) {
  modes().bindAtStartUp(2);
  playTone();
  ASSERT_TRUE(form3.player().setCurrentPosition(1.5));

  modes().separateWindowClosing();
  EXPECT_EQ(modes().playMode(), 0);
  EXPECT_EQ(ui.checkedMode(), 0);
  EXPECT_EQ(modes().player(), &mp0);
  EXPECT_EQ(mp0.URL(), "file://" + tone.string());
  EXPECT_NEAR(mp0.currentPosition().value_or(-1), 1.5, 0.25);

  modes().separateWindowClosing();  // hidden in another mode: nothing changes
  EXPECT_EQ(modes().playMode(), 0);
  EXPECT_EQ(layouts, 1);
}

// With nothing loaded, switching leaves the new player's URL empty but still rebinds
// modes().player().
TEST_F(DisplayModesTest, SwitchingWithNothingLoadedMovesNothing) {
  modes().bindAtStartUp(0);
  ui.separate.click();
  EXPECT_EQ(form3.player().URL(), "");
  EXPECT_EQ(modes().player(), &form3.player());
  ui.video.click();
  EXPECT_EQ(mp0.URL(), "");
  EXPECT_EQ(modes().playMode(), 1);
}

}  // namespace
