// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/Lifecycle.h"

#include <gtest/gtest.h>

#include <limits>

#include "app/core/settings/ScreenFit.h"
#include "platform/components/dialogs/ScriptedMessageBox.h"
#include "tests/app/ui/FakeRichTextBox.h"
#include "tests/support/TempDir.h"

namespace {

using loopora::SettingLines;
namespace ws = loopora::window_state;

// A window that, like a real one, cannot be moved or sized while maximized and refuses bad values.
class FakeWindow final : public loopora::SettingsWindow {
 public:
  int width() const override { return width_; }
  int height() const override { return height_; }
  int left() const override { return left_; }
  int top() const override { return top_; }
  int windowState() const override { return state_; }
  bool setWidth(int twips) override { return set(width_, twips); }
  bool setHeight(int twips) override { return set(height_, twips); }
  // setLeft and setTop refuse only while maximized and, unlike width and height, accept negative
  // values; the && short-circuits, so a refused call leaves the field unchanged, and otherwise the
  // comma expression stores the value and yields true.
  bool setLeft(int twips) override { return state_ != ws::kMaximized && (left_ = twips, true); }
  bool setTop(int twips) override { return state_ != ws::kMaximized && (top_ = twips, true); }
  bool setWindowState(int state) override {
    // Only the three states 0 to 2 are accepted; anything else returns false and keeps the current
    // state.
    if (state < 0 || state > 2) return false;
    state_ = state;
    return true;
  }

 private:
  // Shared guard for width and height: a negative size, or any change while maximized, is refused
  // and leaves the field as it was.
  bool set(int& field, int twips) {
    if (twips < 0 || state_ == ws::kMaximized) return false;
    field = twips;
    return true;
  }
  // The designed place.
  int width_ = 8700, height_ = 6660, left_ = 1005, top_ = 1350, state_ = ws::kNormal;
};

// Fills lines from index 0 in the order given; indices not reached keep their default value.
SettingLines linesOf(std::initializer_list<const char*> values) {
  SettingLines lines;
  int i = 0;
  for (const char* value : values) lines[i++] = value;
  return lines;
}

// Nineteen lines: width, height, state, left and top; seven font lines from index 5 to 11; back
// colour; pause; play mode with its leading blank; and four separate-window lines. The back colour
// -2147483643 is 0x80000005 as a 32-bit value, since -2147483643 + 2^32 = 2147483653.
const SettingLines kStored = linesOf({"9000", "8000", "0", "300", "450", "Arial", "True", "False", "10.5", "False",
                                      "True", "255", "-2147483643", "True", " 1", "5000", "3200", "6000", "400"});

class Lifecycle : public testing::Test {
 protected:
  // Returns what applySettingLines reads from the mode line: 1 for " 1", 2 for "  2  ", and 0 when
  // that line is bad.
  int startUp(const SettingLines& lines) {
    loopora::StartUpTargets targets{window, rtb, [this](bool on) { pauseChecked = on; }, screen};
    return loopora::applySettingLines(lines, targets);
  }
  // The lines are taken by value, so any line collectSettingLines leaves alone, such as the font
  // lines when the area is empty, keeps the value the caller passed.
  SettingLines exitWith(SettingLines lines, int playMode, const std::array<std::string, 4>& separate) {
    loopora::collectSettingLines(lines, {window, rtb, pauseChecked, playMode, separate});
    return lines;
  }

  FakeWindow window;
  loopora_test::FakeRichTextBox rtb;
  bool pauseChecked = false;
  loopora::TwipsSize screen;  // unknown unless a test sets it
};

// A damaged file with numbers of every size: the window lands on the visible screen, no larger
// than it and no smaller than the minimum, and nothing overflows on the way.
struct DamagedGeometryCase {
  const char* name;
  SettingLines lines;
  int width, height, left, top;
};

class DamagedGeometry : public Lifecycle, public testing::WithParamInterface<DamagedGeometryCase> {};

TEST_P(DamagedGeometry, KeepsTheWindowOnTheScreen) {
  // A 1280×1024-pixel screen at 15 twips per pixel gives 19200×15360 twips.
  screen = {1280 * 15, 1024 * 15};
  startUp(GetParam().lines);
  EXPECT_EQ(window.width(), GetParam().width);
  EXPECT_EQ(window.height(), GetParam().height);
  EXPECT_EQ(window.left(), GetParam().left);
  EXPECT_EQ(window.top(), GetParam().top);
}

// Huge values are cut to the screen size at the origin, and negative or non-numeric values are
// raised to the 8160×7155 minimum. A window past the edges is pulled back: left 19200 − 9000 =
// 10200, top 15360 − 8000 = 7360.
INSTANTIATE_TEST_SUITE_P(
    Numbers, DamagedGeometry,
    testing::Values(
        DamagedGeometryCase{"Huge", linesOf({"1e308", "491505", "0", "1e308", "2147483648"}), 19200, 15360, 0, 0},
        DamagedGeometryCase{"Negative", linesOf({"-1e308", "-2147483649", "0", "-2147483649", "-30000"}), 8160, 7155,
                            0, 0},
        DamagedGeometryCase{"OffTheRightAndBottom", linesOf({"9000", "8000", "0", "30000", "30000"}), 9000, 8000,
                            19200 - 9000, 15360 - 8000},
        DamagedGeometryCase{"NotNumbers", linesOf({"nan", "inf", "0", "-inf", "x"}), 8160, 7155, 0, 0},
        DamagedGeometryCase{"OnScreenIsKept", linesOf({"9000", "8000", "0", "300", "450"}), 9000, 8000, 300, 450}),
    [](const auto& info) { return info.param.name; });

// Here the screen (6000×4000) is smaller than the minimum, so the minimum size wins over fitting
// and the window is placed at 0,0.
TEST(ScreenFit, AScreenSmallerThanTheMinimumKeepsTheMinimumAtTheTopLeft) {
  EXPECT_EQ(loopora::keptOnScreen({500, 500, 9000, 9000}, {6000, 4000}, {8160, 7155}),
            (loopora::TwipsRect{0, 0, 8160, 7155}));
}

// Finite numbers that are too large or too small are clamped to ±kLargestTwips, NaN gives 0, and
// 1234.5 rounds up to 1235.
TEST(ScreenFit, NumbersBecomeTwipsWithoutOverflow) {
  EXPECT_EQ(loopora::twipsFromNumber(1e308), loopora::kLargestTwips);
  EXPECT_EQ(loopora::twipsFromNumber(-1e308), -loopora::kLargestTwips);
  EXPECT_EQ(loopora::twipsFromNumber(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(loopora::twipsFromNumber(1234.5), 1235);
}

TEST_F(Lifecycle, AppliesEveryLine) {
  EXPECT_EQ(startUp(kStored), 1);
  EXPECT_EQ(window.width(), 9000);
  EXPECT_EQ(window.height(), 8000);
  EXPECT_EQ(window.left(), 300);
  EXPECT_EQ(window.top(), 450);
  const auto& typing = rtb.typingFormat();
  EXPECT_EQ(typing.name, "Arial");
  EXPECT_TRUE(typing.bold);
  EXPECT_FALSE(typing.italic);
  EXPECT_DOUBLE_EQ(typing.size, 10.5);
  EXPECT_TRUE(typing.underline);
  // The colour for new text arrives through the placeholder, which leaves the area empty.
  EXPECT_EQ(typing.colour, 255u);
  EXPECT_EQ(rtb.text(), "");
  EXPECT_EQ(rtb.backColor(), 0x80000005u);
  EXPECT_TRUE(pauseChecked);
}

// Setting text gives the area a first character, so the font lines are read back from it rather
// than kept from the input. The file ends every line with CRLF and adds one empty line at the end.
TEST_F(Lifecycle, ARoundTripWritesTheSameBytes) {
  startUp(kStored);
  rtb.setText("Hello");
  const auto written = exitWith(kStored, 1, {"5000", "3200", "6000", "400"});
  EXPECT_EQ(loopora::settingsText(written), loopora::settingsText(kStored));
  test_support::TempDir dir;
  ASSERT_TRUE(loopora::writeSettingLines(dir / "Settings.set", written));
  EXPECT_EQ(test_support::TempDir::read(dir / "Settings.set"),
            "9000\r\n8000\r\n0\r\n300\r\n450\r\nArial\r\nTrue\r\nFalse\r\n10.5\r\nFalse\r\nTrue\r\n255\r\n"
            "-2147483643\r\nTrue\r\n 1\r\n5000\r\n3200\r\n6000\r\n400\r\n\r\n");
}

// FakeWindow refuses moves while maximized, so left and top stay at the designed 1005 and 1350.
// The written place lines match the minimized case's numbers, and only the state line differs.
TEST_F(Lifecycle, AMaximizedWindowOpensMaximizedAtItsDesignedPlaceAndIsStoredAsSuch) {
  auto lines = kStored;
  lines[2] = "2";
  startUp(lines);
  EXPECT_EQ(window.windowState(), ws::kMaximized);
  EXPECT_EQ(window.left(), 1005);
  EXPECT_EQ(window.top(), 1350);
  const auto written = exitWith(lines, 0, {});
  EXPECT_EQ(std::vector<std::string>(written.begin(), written.begin() + 5),
            (std::vector<std::string>{"8820", "7470", "2", "945", "600"}));
}

// A minimized window writes state 0, while its place lines are the same as those of the maximized
// case.
TEST_F(Lifecycle, AMinimizedWindowIsStoredAsANormalOne) {
  window.setWindowState(ws::kMinimized);
  const auto written = exitWith(kStored, 0, {});
  EXPECT_EQ(std::vector<std::string>(written.begin(), written.begin() + 5),
            (std::vector<std::string>{"8820", "7470", "0", "945", "600"}));
}

TEST_F(Lifecycle, AnEmptyDictationAreaKeepsTheStoredFontLines) {
  auto lines = kStored;
  lines[5] = "No Such Font";
  lines[8] = "odd";
  lines[11] = "";
  const auto written = exitWith(lines, 0, {});
  for (int i = 5; i <= 11; ++i) EXPECT_EQ(written[i], lines[i]) << i;
}

// The selection covers the one character while its format is set, and then the caret moves past
// it. Colour RGB(10, 20, 30) is 10 + 20·256 + 30·65536 = 1971210. After collection, the selection
// is back at 0 with length 0.
TEST_F(Lifecycle, TheFontLinesComeFromTheFirstCharacter) {
  rtb.setText("x");
  rtb.setSelStart(0);
  rtb.setSelLength(1);
  rtb.setSelFontName("宋体");
  rtb.setSelFontSize(9);
  rtb.setSelItalic(true);
  rtb.setSelColor(win::RGB(10, 20, 30));
  rtb.setSelStart(1);
  const auto written = exitWith(kStored, 2, {});
  EXPECT_EQ(std::vector<std::string>(written.begin() + 5, written.begin() + 12),
            (std::vector<std::string>{"宋体", "False", "True", "9", "False", "False", "1971210"}));
  EXPECT_EQ(written[14], " 2");
  EXPECT_EQ(rtb.selLength(), 0);
  EXPECT_EQ(rtb.selStart(), 0);
}

// Each bad line falls back on its own default. "abc" and "7000" give the minimum size, "7" gives a
// normal state, and "12x" gives left 12 from its leading digits. The empty name gives 宋体, "maybe"
// gives not bold, "0" gives size 9, "blue" gives colour 0, the empty back colour gives 0x80000005,
// and "x" gives mode 0.
TEST_F(Lifecycle, BadLinesSpoilOnlyThemselves) {
  const auto lines = linesOf({"abc", "7000", "7", "12x", "", "", "maybe", "True", "0", "", "", "blue", "",
                              "", "x"});
  EXPECT_EQ(startUp(lines), 0);
  EXPECT_EQ(window.width(), loopora::kMinWindowWidth);  // raised to the minimum
  EXPECT_EQ(window.height(), loopora::kMinWindowHeight);
  EXPECT_EQ(window.windowState(), ws::kNormal);
  EXPECT_EQ(window.left(), 12);
  EXPECT_EQ(window.top(), 0);
  EXPECT_EQ(rtb.typingFormat().name, "宋体");
  EXPECT_FALSE(rtb.typingFormat().bold);
  EXPECT_TRUE(rtb.typingFormat().italic);
  EXPECT_DOUBLE_EQ(rtb.typingFormat().size, 9);
  EXPECT_EQ(rtb.typingFormat().colour, 0u);
  EXPECT_EQ(rtb.backColor(), 0x80000005u);
  EXPECT_FALSE(pauseChecked);
}

// Writing mode 1 yields " 1", and reading ignores the blanks around a mode, so "  2  " gives 2.
TEST_F(Lifecycle, TheModeLineHasALeadingBlankAndReadsBack) {
  auto written = exitWith(SettingLines{}, 1, {});
  EXPECT_EQ(written[14], " 1");
  EXPECT_EQ(startUp(written), 1);
  written[14] = "  2  ";
  EXPECT_EQ(startUp(written), 2);
}

// The four separate-window lines fill indices 15 to 18, the last four of the lines.
TEST_F(Lifecycle, TheSeparateWindowLinesAreWrittenAsGiven) {
  const auto written = exitWith(SettingLines{}, 0, loopora::placeLines(loopora::kSeparateWindowDesigned));
  EXPECT_EQ(std::vector<std::string>(written.begin() + 15, written.end()),
            (std::vector<std::string>{"4680", "3015", "5325", "330"}));
}

// When confirmation is set, the scripted box gives that answer to the one question expected; when
// it is nullopt, no question may be asked.
struct ExitCase {
  loopora::SaveAnswer answer;
  std::optional<components::MessageResult> confirmation;
  loopora::ExitOutcome outcome;
};

class ExitDecision : public testing::TestWithParam<ExitCase> {};

TEST_P(ExitDecision, FollowsThePromptsAnswer) {
  components::ScriptedMessageBox box;
  if (GetParam().confirmation) box.answer(*GetParam().confirmation);
  EXPECT_EQ(loopora::exitDecision(GetParam().answer, box), GetParam().outcome);
  // This is an ASSERT, so front() below is never reached on an empty request list.
  ASSERT_EQ(box.requests().size(), GetParam().confirmation ? 1u : 0u);
  if (GetParam().confirmation) {
    const auto& question = box.requests().front();
    EXPECT_EQ(question.text, "确认退出？");
    EXPECT_EQ(question.title, "Loopora");
    EXPECT_EQ(question.buttons, components::MessageButtons::YesNo);
    EXPECT_EQ(question.icon, components::MessageIcon::Question);
    EXPECT_EQ(question.defaultButton, components::DefaultButton::Second);  // No
  }
}

using loopora::ExitOutcome;
using loopora::SaveAnswer;
using components::MessageResult;
// Only Unchanged asks for confirmation, and its answer decides. Yes and Cancel keep the program
// running, and No ends it without asking.
INSTANTIATE_TEST_SUITE_P(Answers, ExitDecision,
                         testing::Values(ExitCase{SaveAnswer::Unchanged, MessageResult::Yes, ExitOutcome::Terminate},
                                         ExitCase{SaveAnswer::Unchanged, MessageResult::No, ExitOutcome::KeepRunning},
                                         ExitCase{SaveAnswer::Yes, std::nullopt, ExitOutcome::KeepRunning},
                                         ExitCase{SaveAnswer::No, std::nullopt, ExitOutcome::Terminate},
                                         ExitCase{SaveAnswer::Cancel, std::nullopt, ExitOutcome::KeepRunning}));

}  // namespace
