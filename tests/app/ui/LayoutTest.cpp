// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/settings/SentenceListPlace.h"
#include "app/ui/forms/Layout.h"

#include "platform/forms/ComponentHost.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Display.h"
#include "platform/forms/Form.h"
#include "platform/forms/ListControls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using forms::Bounds;
using loopora::TwipsSize;

// Each side is raised on its own to at least 8160 wide and 7155 high and kept when larger: 9000 x
// 5000 becomes 9000 x 7155, and 0 x 0 becomes the minimum.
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

// The Resiz cases lay out modes 0 to 2; -1, 3 and 255 get no layout at all.
TEST(Layout, AnUnknownModeLeavesTheControlsWhereTheyAre) {
  for (int mode : {-1, 3, 255}) EXPECT_FALSE(loopora::mainLayout(mode, {9000, 8000}).has_value()) << mode;
}

// The controls Resiz places, where Form1's form file puts them.
struct LayoutForm {
  // Declared first so every add below has a form to put its control in; the references stay valid
  // while the LayoutForm lives.
  forms::Form form{"Form1"};
  forms::RichTextBoxHost& rtb = form.add<forms::RichTextBoxHost>("rtb");
  forms::Label& lblSE = form.add<forms::Label>("lblSE");
  forms::Label& cmd1 = form.add<forms::Label>("cmd1");
  forms::Label& cmd2 = form.add<forms::Label>("cmd2");
  forms::Image& p1 = form.add<forms::Image>("p1");
  forms::Image& pP = form.add<forms::Image>("pP");
  forms::MediaPlayerHost& Mp0 = form.add<forms::MediaPlayerHost>("Mp0");

  // The designed 6660 height is below the 7155 minimum, so every Resiz of this form raises it,
  // even for a mode that lays nothing out.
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

// Two window sizes: the one the screenshots use, and one with an odd width, whose half in video mode
// is rounded as a property rounds a value (half to even), not cut.
TEST(Resiz, PlacesTheControlsOfEachModeForTheWindowSize) {
  // bar says whether p1 and pP show, markerTop is pP's top, and player says whether Mp0 shows; the
  // bounds of a hidden control are not checked.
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
  // At 9000 x 8000 in mode 0 the dictation area is 9000 - 320 = 8680 wide and 8000 - 2800 = 5200
  // high, the labels sit at 750 + 5200 + 50 = 6000, and the bar is 1180 narrower than the window;
  // mode 1 splits the width into halves at 9000 / 2 + 10 and 9000 / 2 - 160 wide, 2000 less than
  // the window high.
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
    // A fresh form for each case, so no earlier Resiz leaves its sizes behind.
    LayoutForm ui;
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

// 6000 x 5000 is raised to 8160 x 7155, and the dictation area follows the raised size: 8160 - 320
// = 7840 wide, 7155 - 2800 = 4355 high.
TEST(Resiz, SnapsASmallWindowBackToTheMinimumSize) {
  LayoutForm ui;
  ASSERT_TRUE(ui.form.move({1005, 1350, 6000, 5000}));
  loopora::Resiz(ui.form, 0);
  EXPECT_EQ(ui.form.width(), 8160);
  EXPECT_EQ(ui.form.height(), 7155);
  EXPECT_EQ(ui.rtb.bounds(), (Bounds{90, 750, 7840, 4355}));
}

// A minimized window keeps every control's designed bounds; with mode 5 the height still rises
// from 6660 to 7155, the 8700 width stays because it is above its minimum, and no control moves.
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

// Strict comparisons: rectangles that only share an edge do not overlap, and one with no width or
// height overlaps nothing.
bool overlap(const Bounds& a, const Bounds& b) {
  return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
         b.top < a.top + a.height;
}

// The sentence list, while it shows, takes a column at the right of the dictation area's place; the
// dictation area and the strip below it give up its width, and nothing overlaps at the designed size,
// at the minimum, or wide. Hidden, the layout is the one without it.
TEST(Resiz, TheSentenceListTakesAColumnBesideTheDictationArea) {
  struct Case {
    int width;
    int height;
    int mode;
  };
  const Case cases[] = {{8700, 7155, 0}, {8700, 7155, 1}, {8700, 7155, 2}, {8160, 7155, 0}, {8160, 7155, 1},
                        {8160, 7155, 2}, {9000, 8000, 0}, {16000, 11000, 0}, {16000, 11000, 1}};
  // Two forms per case: hidden, with no notice strip, is the reference layout; shown adds the list
  // and lblNotice, so its dictation area and notice together fill the height that hidden's area
  // fills alone.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + ", mode " + std::to_string(c.mode));
    LayoutForm hidden;
    forms::ListBox& hiddenList = hidden.form.add<forms::ListBox>("lstSentences");
    hiddenList.setVisible(false);
    const Bounds designedList = hiddenList.bounds();
    ASSERT_TRUE(hidden.form.move({1005, 1350, c.width, c.height}));
    loopora::Resiz(hidden.form, c.mode);
    EXPECT_EQ(hiddenList.bounds(), designedList) << "a hidden list is left where it is";

    LayoutForm shown;
    forms::ListBox& list = shown.form.add<forms::ListBox>("lstSentences");
    forms::Label& notice = shown.form.add<forms::Label>("lblNotice");
    ASSERT_TRUE(shown.form.move({1005, 1350, c.width, c.height}));
    loopora::Resiz(shown.form, c.mode);

    const Bounds full = hidden.rtb.bounds();
    const Bounds rtb = shown.rtb.bounds();
    EXPECT_EQ(rtb.left, full.left);
    EXPECT_EQ(rtb.width, full.width - list.width() - loopora::kSentenceListGap);
    EXPECT_GE(list.width(), loopora::kSentenceListMinWidth);
    EXPECT_GT(rtb.width, 1000) << "the dictation area stays usable";
    // The list spans the dictation area's place: its top, the right edge and the bottom of the strip.
    EXPECT_EQ(list.top(), loopora::kRtbTop);
    EXPECT_EQ(list.left() + list.width(), full.left + full.width);
    EXPECT_EQ(list.top() + list.height(), notice.top() + notice.height());
    EXPECT_EQ(notice.bounds(), (Bounds{rtb.left, rtb.top + rtb.height, rtb.width, notice.height()}));
    EXPECT_EQ(rtb.height + notice.height(), full.height);
    EXPECT_LE(list.left() + list.width(), c.width) << "inside the window";

    // p1 and Mp0 join the check only when shown, since a hidden one keeps bounds that the layout
    // does not set.
    std::vector<const forms::Control*> others = {&shown.rtb, &notice, &shown.lblSE, &shown.cmd1, &shown.cmd2};
    if (shown.p1.visible()) others.push_back(&shown.p1);
    if (shown.Mp0.visible()) others.push_back(&shown.Mp0);
    for (const forms::Control* other : others) EXPECT_FALSE(overlap(list.bounds(), other->bounds())) << other->name();
    // The rest of the window is laid out as without the list.
    EXPECT_EQ(shown.cmd1.top(), hidden.cmd1.top());
    EXPECT_EQ(shown.Mp0.bounds(), hidden.Mp0.bounds());
    EXPECT_EQ(shown.p1.bounds(), hidden.p1.bounds());
  }
}

// A strip that wraps its text takes the lines its caption fills, the dictation area the rest; the
// sentence strip above it keeps its one line.
TEST(Resiz, AStripThatWrapsTakesTheLinesItsTextNeeds) {
  LayoutForm plain;
  ASSERT_TRUE(plain.form.move({1005, 1350, 9000, 8000}));
  loopora::Resiz(plain.form, 0);
  // The dictation area's height with no strips; each case below splits it between the area and the
  // two strips.
  const int fullHeight = plain.rtb.height();

  // Captions of about `strips` times the strip's width, whatever the font measures.
  const auto captionOf = [&](double strips) {
    // The caption grows a word at a time until the display measures it at the wanted multiple of
    // the area's width, so the line counts hold whatever the font's widths; the probe label only
    // supplies a label's default font.
    std::string caption;
    const forms::Font font = plain.form.add<forms::Label>("probe" + std::to_string(strips)).font();
    while (forms::currentDisplay().measureText(font, caption).width < strips * plain.rtb.width()) caption += "word ";
    return caption;
  };
  struct Case {
    std::string caption;
    bool wraps;
    int fewestLines, mostLines;
  };
  // Without wrapping, even a long caption takes one line; wrapped, 2.5 widths take three lines,
  // and 20 widths are cut to kMostStripLines.
  const Case cases[] = {{captionOf(2.5), false, 1, 1},
                        {"short", true, 1, 1},
                        {captionOf(2.5), true, 3, 3},
                        {captionOf(20), true, loopora::kMostStripLines, loopora::kMostStripLines}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.caption.size()) + (c.wraps ? " wrapping" : " on one line"));
    LayoutForm shown;
    forms::Label& notice = shown.form.add<forms::Label>("lblNotice");
    forms::Label& sentence = shown.form.add<forms::Label>("lblSentence");
    notice.setCaption(c.caption);
    notice.setWordWrap(c.wraps);
    ASSERT_TRUE(shown.form.move({1005, 1350, 9000, 8000}));
    loopora::Resiz(shown.form, 0);
    // Counted at the notice's own width after the layout.
    const int lines = loopora::stripLines(notice, notice.width());
    EXPECT_GE(lines, c.fewestLines);
    EXPECT_LE(lines, c.mostLines);
    EXPECT_EQ(notice.height(), lines * loopora::kStripHeight);
    EXPECT_EQ(sentence.height(), loopora::kStripHeight);
    // The area gives up exactly the two strips' heights, so the notice's bottom stays where the
    // plain area's bottom was.
    EXPECT_EQ(shown.rtb.height() + sentence.height() + notice.height(), fullHeight);
    EXPECT_EQ(sentence.top() + sentence.height(), notice.top());
    EXPECT_EQ(notice.top() + notice.height(), plain.rtb.top() + fullHeight);
  }
}

// The list takes two fifths of the area's width, clamped: 8680 gives 3472, 3920 would give 1568
// and gets the minimum, and 20000 gets the maximum; the area keeps the rest less the gap, never
// below 0, as the 100 wide case checks, and the list starts just past the area and the gap.
TEST(SentenceListPlace, TwoFifthsOfTheWidthWithinLimits) {
  struct Case {
    int rtbWidth;
    int listWidth;
  };
  const Case cases[] = {{8680, 3472}, {3920, loopora::kSentenceListMinWidth}, {20000, loopora::kSentenceListMaxWidth},
                        {100, loopora::kSentenceListMinWidth}};
  for (const Case& c : cases) {
    const loopora::BesideDictation split = loopora::sentenceListBeside(90, c.rtbWidth, 5000);
    EXPECT_EQ(split.list.width, c.listWidth) << c.rtbWidth;
    EXPECT_EQ(split.rtbWidth, std::max(c.rtbWidth - c.listWidth - loopora::kSentenceListGap, 0)) << c.rtbWidth;
    EXPECT_EQ(split.list.left, 90 + split.rtbWidth + loopora::kSentenceListGap);
  }
}

}  // namespace
