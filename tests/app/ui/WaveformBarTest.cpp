// SPDX-License-Identifier: GPL-3.0-or-later
// The waveform on the progress bar of the whole main window, with the real player and real
// decoding: it appears for an item with sound, the bar's clicks keep their meaning under it, and an
// item that cannot be decoded keeps (or gets back) the plain bar.
#include <gtest/gtest.h>

#include "app/ui/SharedFiles.h"
#include "tests/app/ui/MainWindowFixture.h"
#include "tests/platform/components/player/TestMedia.h"
#include "tests/support/MadeTones.h"

namespace loopora_test {
namespace {

class WaveformBarTest : public MainWindowTest {
 protected:
  // Four seconds: a loud second, a silent one, a quieter second, a silent one.
  void openTones() {
    const auto file = media / "tones.wav";
    ASSERT_TRUE(test_support::writeTones(file, {{1, 0.5}, {1, 0}, {1, 0.1}, {1, 0}}));
    window->openMedia(file.string());
    ASSERT_TRUE(test_media::waitForPlaying(form1().Mp0()));
    ASSERT_TRUE(runUntil([&] { return window->waveform().showsWaveform(); }, std::chrono::seconds(20)))
        << "no waveform: " << window->waveform().problem();
  }
  forms::Image& bar() { return form1().get<forms::Image>("p1"); }
  forms::Image& marker() { return form1().get<forms::Image>("pP"); }
  // The bar's pixel in the middle row at `fraction` of its width, as 0x00RRGGBB.
  std::uint32_t middleAt(double fraction) {
    const image::Image& picture = bar().picture().color;
    return picture.at(int(fraction * picture.width), picture.height / 2) & 0xFFFFFFu;
  }

  test_support::TempDir media;
};

TEST_F(WaveformBarTest, ShowsTheItemsSoundWithGapsForItsSilencesAtTheBarsOwnSize) {
  start();
  openTones();
  runFor(40);
  const forms::Picture& picture = bar().picture();
  EXPECT_EQ(picture.width(), forms::pixelsFromTwips(bar().width()));
  EXPECT_EQ(picture.height(), forms::pixelsFromTwips(bar().height()));
  // The whole item is the region until the learner sets one.
  const auto colours = loopora::waveformColours(false);
  for (const double sounding : {0.1, 0.2, 0.6, 0.7}) {
    EXPECT_TRUE(middleAt(sounding) == colours.regionWave || middleAt(sounding) == colours.regionPlayed) << sounding;
  }
  for (const double silent : {0.35, 0.4, 0.85, 0.9}) EXPECT_EQ(middleAt(silent), colours.regionBackground) << silent;
  EXPECT_EQ(marker().picture().type, ole::PictureType::Icon) << "the marker is left clear over the waveform";
}

struct BarClick {
  const char* control;
  forms::MouseButton button;
  double at;  // seconds on the bar where the click lands
  float repStart;
  float repEnd;
};

class WaveformBarClicks : public WaveformBarTest, public testing::WithParamInterface<BarClick> {};

// The region is [1, 3] of the four-second item before each click.
TEST_P(WaveformBarClicks, SetTheRegionAsOnThePlainBar) {
  const BarClick click = GetParam();
  start();
  openTones();
  form1().practice().repStart = 1.0f;
  form1().practice().repEnd = 3.0f;
  runFor(40);
  ASSERT_TRUE(window->waveform().showsWaveform());
  const double barX = click.at * bar().width() / 4.0;
  forms::Image& target = std::string(click.control) == "p1" ? bar() : marker();
  const double x = &target == &bar() ? barX : barX - (marker().left() - loopora::kBarLeft);
  target.pressMouse({click.button, forms::kShiftNone, x, 30});
  EXPECT_NEAR(form1().practice().repStart, click.repStart, 0.01);
  EXPECT_NEAR(form1().practice().repEnd, click.repEnd, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Table, WaveformBarClicks,
                         testing::Values(BarClick{"p1", forms::MouseButton::Left, 2.0, 2.0f, 3.0f},
                                         BarClick{"p1", forms::MouseButton::Right, 3.5, 1.0f, 3.5f},
                                         // A start at or after the end makes the region run to the item's end.
                                         BarClick{"p1", forms::MouseButton::Left, 3.6, 3.6f, 4.0f},
                                         // An end before the start makes the region start at the beginning.
                                         BarClick{"p1", forms::MouseButton::Right, 0.5, 0.0f, 0.5f},
                                         BarClick{"p1", forms::MouseButton::Middle, 2.0, 1.0f, 3.0f},
                                         BarClick{"pP", forms::MouseButton::Left, 2.0, 2.0f, 3.0f},
                                         BarClick{"pP", forms::MouseButton::Right, 1.5, 1.0f, 1.5f}),
                         [](const auto& info) {
                           return std::string(info.param.control) + "Button" + std::to_string(int(info.param.button)) +
                                  "At" + std::to_string(int(info.param.at * 10));
                         });

TEST_F(WaveformBarTest, AnItemThatCannotBeDecodedGetsThePlainBarBack) {
  start();
  const forms::Picture plainBar = bar().picture();
  const forms::Picture plainMarker = marker().picture();
  ASSERT_FALSE(plainBar.empty());
  openTones();
  ASSERT_NE(bar().picture(), plainBar);

  window->openMedia(media.write("broken.wav", "RIFF but nothing a decoder can read").string());
  runFor(40);
  EXPECT_EQ(bar().picture(), plainBar) << "the previous item's waveform goes at once";
  ASSERT_TRUE(runUntil([&] { return !window->waveform().problem().empty(); }, std::chrono::seconds(20)));
  runFor(100);
  EXPECT_FALSE(window->waveform().showsWaveform());
  EXPECT_EQ(bar().picture(), plainBar);
  EXPECT_EQ(marker().picture(), plainMarker);
}

}  // namespace
}  // namespace loopora_test
