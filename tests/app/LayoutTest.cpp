/*
 * Tests the main window's size rules and the control placement, using a bare form that holds only
 * the controls Resiz moves, placed where Form1's form file puts them. raisedToMinimum lifts each
 * side below 8160 x 7155 twips on its own. mainLayout gives no layout for the unknown modes tried.
 * Resiz applies both: the bar is hidden in modes 1 and 2 and the player in mode 2.
 */
#include "app/Layout.h"

#include "platform/forms/ComponentHost.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using forms::Bounds;
using loopora::TwipsSize;

TEST(Layout, RaisesASizeBelowTheMinimum) {
  struct Case {
    TwipsSize asked;
    TwipsSize kept;
  };
  // Each side is raised separately: 9000 x 5000 keeps its width and only its height becomes 7155.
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
    // Bounds are left, top, width and height in twips. The height 6660 is below the 7155 minimum.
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

// Two window sizes: the one the screenshots use, and one with an odd width, whose half in video mode
// is rounded as a property rounds a value (half to even), not cut.
TEST(Resiz, PlacesTheControlsOfEachModeForTheWindowSize) {
  struct Case {
    int width;
    int height;
    int mode;
    Bounds rtb;
    int labelsTop;
    bool bar;
    Bounds p1;
    int markerTop;
    bool player;
    Bounds Mp0;
  };
  // In mode 0 every value is an offset from the window size. At 9000 x 8000 the text box is 9000 −
  // 320 wide and 8000 − 2800 high, the labels sit at 8000 − 2000, the bar at 8000 − 1650 and 9000
  // − 1180 wide, the marker 32 below the bar, and the player at 8000 − 1440 and 9000 − 100 wide.
  // The 10003 x 9001 rows keep the same offsets.
  const Case cases[] = {
      {9000, 8000, 0, {90, 750, 8680, 5200}, 6000, true, {540, 6350, 7820, 180}, 6382, true, {0, 6560, 8900, 675}},
      {9000, 8000, 1, {4510, 750, 4340, 6000}, 6800, false, {}, 0, true, {90, 750, 4340, 6000}},
      {9000, 8000, 2, {90, 750, 8680, 6050}, 6850, false, {}, 0, false, {}},
      {10003, 9001, 0, {90, 750, 9683, 6201}, 7001, true, {540, 7351, 8823, 180}, 7383, true, {0, 7561, 9903, 675}},
      // 10003 / 2 + 10 = 5011.5 and 10003 / 2 - 160 = 4841.5 both round to the even neighbour.
      {10003, 9001, 1, {5012, 750, 4842, 7001}, 7801, false, {}, 0, true, {90, 750, 4842, 7001}},
      {10003, 9001, 2, {90, 750, 9683, 7051}, 7851, false, {}, 0, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + ", mode " + std::to_string(c.mode));
    LayoutForm ui;
    // The move must succeed, since Resiz lays out for the form's current size.
    ASSERT_TRUE(ui.form.move({1005, 1350, c.width, c.height}));
    loopora::Resiz(ui.form, c.mode);
    EXPECT_EQ(ui.rtb.bounds(), c.rtb);
    for (const forms::Label* label : {&ui.lblSE, &ui.cmd1, &ui.cmd2}) EXPECT_EQ(label->top(), c.labelsTop);
    EXPECT_EQ(ui.lblSE.left(), 240) << "no label moves sideways";
    EXPECT_EQ(ui.cmd1.left(), 3300);
    EXPECT_EQ(ui.cmd2.left(), 5640);
    EXPECT_EQ(ui.p1.visible(), c.bar);
    EXPECT_EQ(ui.pP.visible(), c.bar);
    if (c.bar) {
      EXPECT_EQ(ui.p1.bounds(), c.p1);
      EXPECT_EQ(ui.pP.top(), c.markerTop);
    }
    EXPECT_EQ(ui.Mp0.visible(), c.player);
    if (c.player) {
      EXPECT_EQ(ui.Mp0.bounds(), c.Mp0);
    }
  }
}

TEST(Resiz, SnapsASmallWindowBackToTheMinimumSize) {
  LayoutForm ui;
  ASSERT_TRUE(ui.form.move({1005, 1350, 6000, 5000}));
  // Resiz first raises 6000 x 5000 to 8160 x 7155, then lays out for that size: 8160 − 320 = 7840
  // and 7155 − 2800 = 4355.
  loopora::Resiz(ui.form, 0);
  EXPECT_EQ(ui.form.width(), 8160);
  EXPECT_EQ(ui.form.height(), 7155);
  EXPECT_EQ(ui.rtb.bounds(), (Bounds{90, 750, 7840, 4355}));
}

TEST(Resiz, LeavesAMinimizedWindowAndAnUnknownModeAlone) {
  LayoutForm ui;
  ui.form.setWindowState(forms::WindowState::Minimized);
  // A minimized window keeps every control where LayoutForm put it.
  loopora::Resiz(ui.form, 0);
  EXPECT_EQ(ui.rtb.bounds(), (Bounds{195, 750, 8535, 4830}));

  LayoutForm other;
  // Mode 5 has no layout, yet the height 6660 is still raised to 7155. The width 8700 is above the
  // minimum and is kept.
  loopora::Resiz(other.form, 5);
  EXPECT_EQ(other.form.width(), 8700);
  EXPECT_EQ(other.form.height(), 7155) << "the minimum still applies";
  EXPECT_EQ(other.rtb.bounds(), (Bounds{195, 750, 8535, 4830}));
  // The bar stays visible, as LayoutForm left it.
  EXPECT_TRUE(other.p1.visible());
}

}  // namespace
