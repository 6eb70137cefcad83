#include "app/Layout.h"

#include "platform/forms/ComponentHost.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

#include <gtest/gtest.h>

namespace {

using forms::Bounds;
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

// The controls Resiz places, where Form1's form file puts them.
struct LayoutForm {
  forms::Form form{"Form1"};
  forms::RichTextBoxHost& rtb = form.add<forms::RichTextBoxHost>("rtb");
  forms::Label& lblSE = form.add<forms::Label>("lblSE");
  forms::Label& cmd1 = form.add<forms::Label>("cmd1");
  forms::Label& cmd2 = form.add<forms::Label>("cmd2");
  forms::Image& p1 = form.add<forms::Image>("p1");
  forms::Image& pP = form.add<forms::Image>("pP");
  forms::MediaPlayerHost& Mp0 = form.add<forms::MediaPlayerHost>("Mp0");

  LayoutForm() {
    form.move({1005, 1350, 8700, 6660});
    rtb.move({195, 750, 8535, 4830});
    lblSE.move({240, 5640, 2955, 255});
    cmd1.move({3300, 5640, 2355, 255});
    cmd2.move({5640, 5640, 2355, 255});
    p1.setStretch(true);
    p1.move({540, 6030, 9555, 180});
    pP.setStretch(true);
    pP.move({540, 6090, 15, 115});
    Mp0.move({0, 6330, 10560, 675});
    form.show();
  }
};

TEST(Resiz, PlacesTheControlsOfEachModeAt9000By8000) {
  struct Case {
    int mode;
    Bounds rtb;
    int labelsTop;
    bool bar;
    Bounds p1;
    int markerTop;
    bool player;
    Bounds Mp0;
  };
  const Case cases[] = {
      {0, {90, 750, 8680, 5200}, 6000, true, {540, 6350, 7820, 180}, 6382, true, {0, 6560, 8900, 675}},
      {1, {4510, 750, 4340, 6000}, 6800, false, {}, 0, true, {90, 750, 4340, 6000}},
      {2, {90, 750, 8680, 6050}, 6850, false, {}, 0, false, {}},
  };
  for (const Case& c : cases) {
    LayoutForm ui;
    ASSERT_TRUE(ui.form.move({1005, 1350, 9000, 8000}));
    loopora::Resiz(ui.form, c.mode);
    EXPECT_EQ(ui.rtb.bounds(), c.rtb) << "mode " << c.mode;
    for (const forms::Label* label : {&ui.lblSE, &ui.cmd1, &ui.cmd2}) EXPECT_EQ(label->top(), c.labelsTop) << c.mode;
    EXPECT_EQ(ui.lblSE.left(), 240) << "no label moves sideways";
    EXPECT_EQ(ui.cmd1.left(), 3300);
    EXPECT_EQ(ui.cmd2.left(), 5640);
    EXPECT_EQ(ui.p1.visible(), c.bar) << c.mode;
    EXPECT_EQ(ui.pP.visible(), c.bar) << c.mode;
    if (c.bar) {
      EXPECT_EQ(ui.p1.bounds(), c.p1);
      EXPECT_EQ(ui.pP.top(), c.markerTop);
    }
    EXPECT_EQ(ui.Mp0.visible(), c.player) << c.mode;
    if (c.player) {
      EXPECT_EQ(ui.Mp0.bounds(), c.Mp0) << c.mode;
    }
  }
}

TEST(Resiz, SnapsASmallWindowBackToTheMinimumSize) {
  LayoutForm ui;
  ASSERT_TRUE(ui.form.move({1005, 1350, 6000, 5000}));
  loopora::Resiz(ui.form, 0);
  EXPECT_EQ(ui.form.width(), 8160);
  EXPECT_EQ(ui.form.height(), 7155);
  EXPECT_EQ(ui.rtb.bounds(), (Bounds{90, 750, 7840, 4355}));
}

TEST(Resiz, LeavesAMinimizedWindowAndAnUnknownModeAlone) {
  LayoutForm ui;
  ui.form.setWindowState(forms::WindowState::Minimized);
  loopora::Resiz(ui.form, 0);
  EXPECT_EQ(ui.rtb.bounds(), (Bounds{195, 750, 8535, 4830}));

  LayoutForm other;
  loopora::Resiz(other.form, 5);
  EXPECT_EQ(other.form.width(), 8700);
  EXPECT_EQ(other.form.height(), 7155) << "the minimum still applies";
  EXPECT_EQ(other.rtb.bounds(), (Bounds{195, 750, 8535, 4830}));
  EXPECT_TRUE(other.p1.visible());
}

}  // namespace
