// SPDX-License-Identifier: GPL-3.0-or-later
// Where a popup-menu window is put so that it joins the item that opened it.
#include "menuctl/PopupPlacement.h"

#include <gtest/gtest.h>

namespace velomenu_test {
namespace {

using namespace orvane;

// One parameterised row. Its name is streamed with each failed check so the failing row can be
// identified.
struct PlacementCase {
  const char* name;
  PopupPlacementRequest request;
  POINT expected;
};

// A bar item at (40, 20)-(80, 39) on a 640 × 480 screen; a cascading item at (200, 100)-(300, 120).
constexpr RECT kBarItem{40, 20, 80, 39};
constexpr RECT kCascadeItem{200, 100, 300, 120};
// The screen height passed in every request. The cases keep cascades and upward bar popups within
// 0 to 480.
constexpr LONG kScreenHeight = 480;

// Builds a request with the fixed screen height. rightJustify defaults to false, so most rows
// leave it out.
PopupPlacementRequest request(POINT requested, LONG height, PopupOrigin origin, RECT selected,
                              bool rightJustify = false) {
  return PopupPlacementRequest{requested, height, origin, selected, rightJustify, kScreenHeight};
}

// Worked numbers: a bar popup joins an item whose bottom is 39 at 38. An upward popup of height
// 100 from an item with top 400 starts at 304 and ends at 404. A cascade of height 79 at item top
// 400 ends at 479 and stays there. One of height 81 would end at 481, so it moves to 480 − 81 =
// 399. Right-justification adds 5 for a bar popup and 3 for a cascade. Origin None returns the
// request unchanged, even when it lies above the screen.
const PlacementCase kCases[] = {
    {"below the bar item, one row over it", request({40, 39}, 100, PopupOrigin::MenuBar, kBarItem), {40, 38}},
    {"well below the bar item, pulled up to it", request({40, 60}, 100, PopupOrigin::MenuBar, kBarItem), {40, 38}},
    {"upwards, four pixels into the item",
     request({40, 300}, 100, PopupOrigin::MenuBar, {40, 400, 80, 419}),
     {40, 304}},
    {"upwards from an item near the top, kept on the screen",
     request({40, -80}, 100, PopupOrigin::MenuBar, kBarItem),
     {40, 0}},
    {"right-justified bar item, five pixels right",
     request({560, 39}, 100, PopupOrigin::MenuBar, kBarItem, true),
     {565, 38}},
    {"cascade level with its item", request({300, 97}, 100, PopupOrigin::Cascade, kCascadeItem), {300, 100}},
    {"cascade ending at the screen's bottom",
     request({300, 380}, 100, PopupOrigin::Cascade, {200, 400, 300, 420}),
     {300, 380}},
    {"cascade that just fits below its item's top stays level with it",
     request({300, 380}, 79, PopupOrigin::Cascade, {200, 400, 300, 420}),
     {300, 400}},
    {"cascade that would end exactly at the screen's bottom is moved up to end there",
     request({300, 380}, 81, PopupOrigin::Cascade, {200, 400, 300, 420}),
     {300, 399}},
    {"cascade taller than the screen never goes above its top",
     request({300, 0}, 600, PopupOrigin::Cascade, kCascadeItem),
     {300, 0}},
    {"right-justified cascade, three pixels right",
     request({300, 97}, 100, PopupOrigin::Cascade, kCascadeItem, true),
     {303, 100}},
    {"a context menu of no bar item stays where asked",
     request({123, 234}, 100, PopupOrigin::None, kBarItem, true),
     {123, 234}},
    {"a context menu keeps even a place above the screen",
     request({10, -5}, 100, PopupOrigin::None, kBarItem),
     {10, -5}},
};

class PopupPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(PopupPlacementTest, PlacesThePopup) {
  const PlacementCase& c = GetParam();
  // Only the returned point is checked. x and y are compared separately so a failure names the
  // coordinate that is off.
  const POINT at = PlacePopup(c.request);
  EXPECT_EQ(at.x, c.expected.x) << c.name;
  EXPECT_EQ(at.y, c.expected.y) << c.name;
}

// Each row of kCases becomes its own test instance, named after Cases.
INSTANTIATE_TEST_SUITE_P(Cases, PopupPlacementTest, ::testing::ValuesIn(kCases));

}  // namespace
}  // namespace velomenu_test
