// SPDX-License-Identifier: GPL-3.0-or-later
// The frame image of a popup taken over: box, bitmap column, joint with the bar item and the shadow,
// drawn over a plain background that stands for the screen behind the popup.
#include "VelomenuFixture.h"

#include "menuctl/PopupFrame.h"

#include <gtest/gtest.h>

namespace velomenu_test {
namespace {

constexpr OleColor kBehind = 0xC08040;  // what the screen showed behind the popup
constexpr OleColor kEdge = 0x000080;
constexpr OleColor kColumn = 0x00C0C0;
constexpr LONG kWidth = 60, kHeight = 40;
// With a dialog frame of 3 the box is 5 pixels narrower than the window and 3 pixels lower.
constexpr LONG kBoxWidth = kWidth - 5, kBoxHeight = kHeight - 3;
constexpr LONG kItemHeight = 10;
constexpr LONG kBarWidth = 20;

PopupFrameStyle style(PopupJoint joint = {}, bool plain = false) {
  PopupFrameStyle s;
  s.width = kWidth;
  s.height = kHeight;
  s.frameWidth = 3;
  s.itemHeight = kItemHeight;
  s.joint = joint;
  s.plainColors = plain;
  s.edge = kEdge;
  s.column = kColumn;
  return s;
}

COLORREF windowColour() { return user::GetSysColor(gdi::COLOR_WINDOW); }
COLORREF darkened(LONG weight) { return COLORREF(Velomenu::BlendColor(0, kBehind, weight)); }

class PopupFrameTest : public VelomenuTest {
 protected:
  void TearDown() override {
    image_.Destroy();
    VelomenuTest::TearDown();
  }
  // The frame painted over the background; the image is dropped with the test.
  cMemDC& painted(const PopupFrameStyle& s) {
    image_.Init(kWidth, kHeight);
    image_.FillRect(0, 0, kWidth, kHeight, kBehind);
    EXPECT_EQ(PaintPopupFrame(image_, s), kOk);
    return image_;
  }
  COLORREF at(LONG x, LONG y) const { return COLORREF(image_.GetPixel(x, y)); }

 private:
  cMemDC image_;
};

TEST_F(PopupFrameTest, BoxInTheMenuColoursWithTheColumnRunningThroughIt) {
  EXPECT_EQ(PopupBoxSize(style()), (SIZE{kBoxWidth, kBoxHeight}));
  painted(style());
  for (POINT corner :
       {POINT{0, 0}, POINT{kBoxWidth - 1, 0}, POINT{0, kBoxHeight - 1}, POINT{kBoxWidth - 1, kBoxHeight - 1}})
    EXPECT_EQ(at(corner.x, corner.y), COLORREF(kEdge)) << corner.x << "," << corner.y;
  EXPECT_EQ(at(kBoxWidth / 2, kBoxHeight / 2), windowColour());
  // The column starts at the top border's inner row plus one and stops two rows above the box's bottom.
  EXPECT_EQ(at(1, 2), COLORREF(kColumn));
  EXPECT_EQ(at(kItemHeight + 3, kBoxHeight - 3), COLORREF(kColumn));
  EXPECT_EQ(at(kItemHeight + 4, 10), windowColour());
  EXPECT_EQ(at(5, 1), windowColour());
  EXPECT_EQ(at(5, kBoxHeight - 2), windowColour());
  // The two columns beyond the shadow keep what lay behind.
  EXPECT_EQ(at(kWidth - 1, 20), COLORREF(kBehind));
  EXPECT_EQ(at(kWidth - 2, 20), COLORREF(kBehind));
}

struct JointCase {
  const char* name;
  PopupJoint joint;
  LONG row;                  // the border row that opens
  LONG firstOpen, lastOpen;  // the opening's columns
};

const JointCase kJoints[] = {
    {"top, left end", {JointEdge::Top, kBarWidth, false}, 0, 1, kBarWidth - 2},
    {"top, right end", {JointEdge::Top, kBarWidth, true}, 0, kBoxWidth - kBarWidth + 1, kBoxWidth - 2},
    {"bottom, left end", {JointEdge::Bottom, kBarWidth, false}, kBoxHeight - 1, 1, kBarWidth - 2},
    {"bottom, right end",
     {JointEdge::Bottom, kBarWidth, true},
     kBoxHeight - 1,
     kBoxWidth - kBarWidth + 1,
     kBoxWidth - 2},
};

class PopupJointTest : public PopupFrameTest, public ::testing::WithParamInterface<JointCase> {};

TEST_P(PopupJointTest, OpensTheBorderInTheColumnColourOverTheBarItemsWidth) {
  const JointCase& c = GetParam();
  painted(style(c.joint));
  EXPECT_EQ(at(c.firstOpen - 1, c.row), COLORREF(kEdge)) << c.name;
  for (LONG x = c.firstOpen; x <= c.lastOpen; ++x) EXPECT_EQ(at(x, c.row), COLORREF(kColumn)) << c.name << " x " << x;
  EXPECT_EQ(at(c.lastOpen + 1, c.row), COLORREF(kEdge)) << c.name;
  const LONG otherRow = c.row == 0 ? kBoxHeight - 1 : 0;
  EXPECT_EQ(at(kBoxWidth / 2, otherRow), COLORREF(kEdge)) << c.name << ": the other border stays closed";
}

INSTANTIATE_TEST_SUITE_P(Edges, PopupJointTest, ::testing::ValuesIn(kJoints));

TEST_F(PopupFrameTest, SoftShadowFadesInOverFourPixelsAndOutAtTheCorner) {
  painted(style());
  // Bottom row next to the box: weights 64 × fade-in × fade-out, rounded.
  const std::pair<LONG, LONG> bottom[] = {{2, -1},
                                          {3, 16},
                                          {4, 32},
                                          {5, 48},
                                          {6, 64},
                                          {30, 64},
                                          {kBoxWidth - 1, 64},
                                          {kBoxWidth, 48},
                                          {kBoxWidth + 1, 32},
                                          {kBoxWidth + 2, 16},
                                          {kBoxWidth + 3, -1}};
  for (auto [x, weight] : bottom)
    EXPECT_EQ(at(x, kBoxHeight), weight < 0 ? COLORREF(kBehind) : darkened(weight)) << "x " << x;
  // Further rows are fainter: 42.67 and 21.33 at full strength, 11 and 5 where the fade starts.
  EXPECT_EQ(at(30, kBoxHeight + 1), darkened(43));
  EXPECT_EQ(at(30, kBoxHeight + 2), darkened(21));
  EXPECT_EQ(at(3, kBoxHeight + 1), darkened(11));
  EXPECT_EQ(at(3, kBoxHeight + 2), darkened(5));
  // Right columns: the same fade-in from the top, no fade-out.
  const std::pair<LONG, LONG> right[] = {{2, -1}, {3, 16}, {6, 64}, {kBoxHeight - 1, 64}};
  for (auto [y, weight] : right)
    EXPECT_EQ(at(kBoxWidth, y), weight < 0 ? COLORREF(kBehind) : darkened(weight)) << "y " << y;
  EXPECT_EQ(at(kBoxWidth + 1, 20), darkened(43));
  EXPECT_EQ(at(kBoxWidth + 2, 20), darkened(21));
}

TEST_F(PopupFrameTest, BottomShadowStartsAfterABottomJoint) {
  painted(style({JointEdge::Bottom, kBarWidth, false}));
  EXPECT_EQ(at(kBarWidth - 1, kBoxHeight), COLORREF(kBehind)) << "under the joint the item's own shadow is drawn";
  EXPECT_EQ(at(kBarWidth, kBoxHeight), darkened(64)) << "full strength at once: the fade-in lies under the joint";
  painted(style({JointEdge::Bottom, kBarWidth, true}));
  const LONG lastShadow = kBoxWidth + 2 - (kBarWidth + 3);
  EXPECT_EQ(at(lastShadow, kBoxHeight), darkened(64));
  EXPECT_EQ(at(lastShadow + 1, kBoxHeight), COLORREF(kBehind));
}

TEST_F(PopupFrameTest, PlainSchemeShadowIsTwoSolidPixelsOfTheButtonShadowColour) {
  painted(style({}, true));
  const COLORREF shadow = user::GetSysColor(gdi::COLOR_BTNSHADOW);
  EXPECT_EQ(at(2, kBoxHeight), COLORREF(kBehind));
  EXPECT_EQ(at(3, kBoxHeight), shadow);
  EXPECT_EQ(at(kBoxWidth + 1, kBoxHeight + 1), shadow);
  EXPECT_EQ(at(kBoxWidth + 2, kBoxHeight), COLORREF(kBehind));
  EXPECT_EQ(at(3, kBoxHeight + 2), COLORREF(kBehind));
  EXPECT_EQ(at(kBoxWidth, 3), shadow);
  EXPECT_EQ(at(kBoxWidth + 1, kBoxHeight - 1), shadow);
  EXPECT_EQ(at(kBoxWidth, 2), COLORREF(kBehind));
  EXPECT_EQ(at(kBoxWidth + 2, 20), COLORREF(kBehind));
}

struct ChoiceCase {
  const char* name;
  RECT bar, first, last;
  bool rightJustify;
  PopupJoint expected;
};

constexpr LONG kScreen = 480;
const ChoiceCase kChoices[] = {
    {"room below the bar: top",
     {40, 20, 80, 39},
     {41, 40, 141, 60},
     {41, 160, 141, 180},
     false,
     {JointEdge::Top, 40, false}},
    {"exactly enough room below: top",
     {40, 20, 80, 39},
     {41, 40, 141, 60},
     {41, 40 + 415, 141, 40 + 435},
     false,
     {JointEdge::Top, 40, false}},
    {"one pixel short below, overlapping upwards: bottom",
     {40, 400, 80, 419},
     {41, 302, 141, 322},
     {41, 380, 141, 400},
     false,
     {JointEdge::Bottom, 40, false}},
    {"right-justified upwards: bottom at the right",
     {500, 400, 560, 419},
     {441, 302, 541, 322},
     {441, 380, 541, 400},
     true,
     {JointEdge::Bottom, 60, true}},
    {"wholly above the bar with a gap: none",
     {40, 400, 80, 419},
     {41, 200, 141, 220},
     {41, 380, 141, 399},
     false,
     PopupJoint{}},
    // Taller than the room below and above: pushed to the screen's top, it covers its bar item and
    // no longer ends at it, so its bottom border stays whole.
    {"pushed to the top over its bar item: none",
     {40, 20, 80, 39},
     {41, 3, 141, 34},
     {41, 444, 141, 475},
     false,
     PopupJoint{}},
    {"pushed to the top, right-justified: none",
     {500, 20, 560, 39},
     {441, 3, 541, 34},
     {441, 444, 541, 475},
     true,
     PopupJoint{}},
};

class PopupJointChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(PopupJointChoiceTest, ChoosesTheEdge) {
  const ChoiceCase& c = GetParam();
  EXPECT_EQ(ChoosePopupJoint(c.bar, c.first, c.last, kScreen, 3, c.rightJustify), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, PopupJointChoiceTest, ::testing::ValuesIn(kChoices));

}  // namespace
}  // namespace velomenu_test
