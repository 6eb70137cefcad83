// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/forms/Form3.h"

#include "app/ui/SharedFiles.h"
#include "platform/display/forms/headless/HeadlessDisplay.h"
#include "tests/app/core/practice/FakeMediaPlayer.h"
#include "tests/support/ScreenSize.h"

#include <gtest/gtest.h>

namespace {

using loopora::PlaceLines;

// Gives a media player host a fake player as its hosted component, so Form3's player can be read
// back and its play count checked.
struct PlayerComponent : forms::HostedComponent {
  loopora_test::FakeMediaPlayer player;
};

// Attaches a component only when the host has none of this type yet, so every later call returns
// the same fake player and its counts carry over.
components::MediaPlayer& playerFor(forms::MediaPlayerHost& host) {
  if (!host.componentAs<PlayerComponent>()) host.attach(std::make_unique<PlayerComponent>());
  return host.componentAs<PlayerComponent>()->player;
}

class Form3Test : public ::testing::Test {
 protected:
  // The existence check is a lambda that reads the member when it is called, so a test may change
  // settingsFileExists after form3 is built and before it is shown; each close the form reports
  // adds one to closings.
  loopora::Form3Services services() {
    return {lines, [this] { return settingsFileExists; }, playerFor, [this] { ++closings; }};
  }
  // The four place lines in stored order, width, height, left, top, as the first test's bounds
  // {120, 240, 6000, 4000} show.
  PlaceLines stored() const { return {lines[15], lines[16], lines[17], lines[18]}; }

  forms::headless::HeadlessDisplay display;
  forms::DisplayScope scope{display};
  loopora::SettingLines lines{};
  bool settingsFileExists = true;
  int closings = 0;
  // Declared last so the display scope, the lines and the flags it is given are constructed before
  // it.
  loopora::Form3 form3{loopora::sharedFormDesign("Form3"), services()};
};

TEST_F(Form3Test, IsATopmostToolWindowOutsideTheTaskBar) {
  lines[15] = "6000";
  lines[16] = "4000";
  lines[17] = "120";
  lines[18] = "240";
  auto& player = static_cast<loopora_test::FakeMediaPlayer&>(form3.Mp1Player());
  EXPECT_TRUE(form3.loaded());
  EXPECT_EQ(form3.caption(), "Loopora - Dedicated to Orlavey");
  EXPECT_EQ(form3.borderStyle(), forms::BorderStyle::SizableToolWindow);
  EXPECT_FALSE(form3.showInTaskbar());
  EXPECT_TRUE(form3.topmost());
  EXPECT_EQ(player.playCount, 9999);
  EXPECT_EQ(form3.bounds(), (forms::Bounds{120, 240, 6000, 4000}));
}

// With the test's 15 per pixel the screen is 15360 x 11520, so the top is pulled up to 11520 -
// 3015 = 8505 and the window ends at the screen's bottom.
TEST_F(Form3Test, ADamagedSettingsFileCannotPutItOffTheScreen) {
  test_support::ScreenSize screen(1024, 768);
  lines[15] = "999999";
  lines[16] = "-5";
  lines[17] = "-2147483649";
  lines[18] = "99999999";
  form3.show();
  // At most the screen's width, the designed height for a refused one, and all of it on the screen.
  EXPECT_EQ(form3.bounds(), (forms::Bounds{0, 768 * 15 - 3015, 1024 * 15, 3015}));
}

TEST_F(Form3Test, WithoutASettingsFileOpensAtItsDesignedPlace) {
  settingsFileExists = false;
  lines[15] = "6000";
  form3.show();
  EXPECT_EQ(form3.bounds(), (forms::Bounds{5325, 330, 4680, 3015}));
  EXPECT_EQ(form3.placeForSettings(false), (PlaceLines{"4680", "3015", "5325", "330"}));
}

// After a move to 6200 x 4300 the player sits at left 45, top 0, and is 200 narrower and 300 lower
// than the window.
TEST_F(Form3Test, ThePlayerFollowsTheWindowSize) {
  form3.show();
  form3.userMove({100, 100, 6200, 4300});
  const auto& mp1 = form3.get<forms::MediaPlayerHost>("Mp1");
  EXPECT_EQ(mp1.bounds(), (forms::Bounds{45, 0, 6000, 4000}));
}

TEST_F(Form3Test, ClosingStoresItsPlaceAndItReopensThere) {
  lines[15] = "4680";
  lines[16] = "3015";
  lines[17] = "5325";
  lines[18] = "330";
  form3.show();
  form3.userMove({700, 800, 5000, 3500});
  EXPECT_EQ(form3.placeForSettings(true), (PlaceLines{"5000", "3500", "700", "800"}));

  form3.hide();  // a mode change hides it; it keeps its place and stays open
  EXPECT_EQ(form3.placeForSettings(true), (PlaceLines{"5000", "3500", "700", "800"}));
  EXPECT_EQ(stored(), (PlaceLines{"4680", "3015", "5325", "330"}));

  // Only this close writes the moved place into the lines, calls the closing callback once and
  // unloads the form; the next show reads the stored place back.
  form3.show();
  EXPECT_TRUE(form3.requestClose());
  EXPECT_EQ(closings, 1);
  EXPECT_EQ(stored(), (PlaceLines{"5000", "3500", "700", "800"}));
  EXPECT_FALSE(form3.loaded());
  EXPECT_EQ(form3.placeForSettings(false), (PlaceLines{"5000", "3500", "700", "800"}));

  form3.show();
  EXPECT_EQ(form3.bounds(), (forms::Bounds{700, 800, 5000, 3500}));
  EXPECT_EQ(static_cast<loopora_test::FakeMediaPlayer&>(form3.Mp1Player()).playCount, 9999);
}

}  // namespace
