#include "app/Layout.h"

#include <gtest/gtest.h>

namespace {

using loopora::MainLayout;
using loopora::TwipsRect;
using loopora::TwipsSize;

TEST(Layout, RaisesASizeBelowTheMinimum) {
  struct Case {
    TwipsSize asked;
    TwipsSize kept;
  };
  const Case cases[] = {
      {{6000, 5000}, {8160, 7155}},
      {{9000, 5000}, {9000, 7155}},
      {{6000, 9000}, {8160, 9000}},
      {{8160, 7155}, {8160, 7155}},
      {{0, 0}, {8160, 7155}},
      {{12000, 9000}, {12000, 9000}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(loopora::raisedToMinimum(c.asked), c.kept) << c.asked.width << " x " << c.asked.height;
  }
}

TEST(Layout, PlacesEveryControlAt9000By8000InEachMode) {
  struct Case {
    int mode;
    MainLayout expected;
  };
  MainLayout audio;
  audio.rtbLeft = 90;
  audio.rtbWidth = 8680;
  audio.rtbHeight = 5200;
  audio.labelsTop = 6000;
  audio.barTop = 6350;
  audio.barWidth = 7820;
  audio.markerTop = 6382;
  audio.player = TwipsRect{0, 6560, 8900, 675};

  MainLayout video;
  video.rtbLeft = 4510;
  video.rtbWidth = 4340;
  video.rtbHeight = 6000;
  video.labelsTop = 6800;
  video.player = TwipsRect{90, 750, 4340, 6000};

  MainLayout separate;
  separate.rtbLeft = 90;
  separate.rtbWidth = 8680;
  separate.rtbHeight = 6050;
  separate.labelsTop = 6850;

  const Case cases[] = {{0, audio}, {1, video}, {2, separate}};
  for (const Case& c : cases) {
    const auto layout = loopora::mainLayout(c.mode, {9000, 8000});
    ASSERT_TRUE(layout.has_value()) << c.mode;
    EXPECT_EQ(*layout, c.expected) << "mode " << c.mode;
  }
}

TEST(Layout, AnUnknownModeLeavesTheControlsWhereTheyAre) {
  for (int mode : {-1, 3, 255}) EXPECT_FALSE(loopora::mainLayout(mode, {9000, 8000}).has_value()) << mode;
}

}  // namespace
