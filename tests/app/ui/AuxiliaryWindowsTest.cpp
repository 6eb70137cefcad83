// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/SharedFiles.h"
#include "app/ui/forms/Form2.h"
#include "app/ui/forms/frmShow.h"

#include "platform/display/forms/headless/HeadlessDisplay.h"
#include "platform/forms/Controls.h"
#include "tests/support/ScreenSize.h"

#include <gtest/gtest.h>

namespace {

class SplashTest : public ::testing::Test {
 protected:
  // Puts the screen at 1024 by 768 pixels while the fixture lives. The splash is centred on it.
  test_support::ScreenSize screenSize{1024, 768};
  forms::headless::HeadlessDisplay display;
  forms::DisplayScope scope{display};
  int mainShown = 0;
  // The callback only counts how often the main window would be shown, so the tests can check it
  // happens exactly once.
  loopora::frmShow splash{loopora::sharedFormDesign("frmShow"), [this] { ++mainShown; }};
};

TEST_F(SplashTest, ComesUpCentredWithItsPictureOutsideTheTaskBar) {
  splash.show();
  // 15360 and 11520 are the 1024 by 768 screen times 15. Centring leaves half of what remains on
  // each side, e.g. (15360 − 6825) / 2 = 4267 in integer division.
  EXPECT_EQ(splash.left(), (15360 - 6825) / 2);
  EXPECT_EQ(splash.top(), (11520 - 3285) / 2);
  EXPECT_EQ(splash.borderStyle(), forms::BorderStyle::None);
  EXPECT_FALSE(splash.showInTaskbar());
  EXPECT_EQ(splash.picture().width(), 448);
  EXPECT_EQ(splash.picture().height(), 214);
}

TEST_F(SplashTest, ClosesAtItsFourthTickAndShowsTheMainWindowOnce) {
  splash.show();
  struct Step {
    long long advanceMs;
    int ticks;
    bool open;
    int mainShown;
  };
  // The advances add up to 499, 500, 1500, 1999, 2000 and 7000 ms. One tick every 500 ms means the
  // fourth tick falls at exactly 2000 ms, when the window closes. The timer then stays still for
  // five more seconds.
  const Step steps[] = {{499, 0, true, 0}, {1, 1, true, 0}, {1000, 3, true, 0},
                        {499, 3, true, 0}, {1, 4, false, 1}, {5000, 4, false, 1}};
  for (const Step& step : steps) {
    display.advance(step.advanceMs);
    EXPECT_EQ(splash.ticks(), step.ticks) << "at " << display.now() << " ms";
    EXPECT_EQ(splash.loaded(), step.open) << "at " << display.now() << " ms";
    EXPECT_EQ(mainShown, step.mainShown) << "at " << display.now() << " ms";
  }
}

TEST_F(SplashTest, AnyMousePressBeforeTheFourthTickShowsTheMainWindowAtOnce) {
  // Each button gets a fresh splash, since the press closes it. The display's clock keeps running
  // across the passes.
  for (forms::MouseButton button : {forms::MouseButton::Left, forms::MouseButton::Right, forms::MouseButton::Middle}) {
    int shown = 0;
    loopora::frmShow early(loopora::sharedFormDesign("frmShow"), [&] { ++shown; });
    early.show();
    // At 600 ms exactly one tick has passed, so the press comes before the fourth tick.
    display.advance(600);
    EXPECT_EQ(early.ticks(), 1);
    forms::MouseEvent press;
    press.button = button;
    early.onMouseDown.raise(press);
    EXPECT_FALSE(early.loaded());
    EXPECT_EQ(shown, 1);
    // 3000 ms is well past the 2000 ms when the timer would have closed the window. A second call
    // would show up in `shown`.
    display.advance(3000);
    EXPECT_EQ(shown, 1) << "the timer died with the window";
  }
}

TEST(About, HoldsItsTextsAndClosesWithItsButton) {
  // Built without a display scope; the test only reads the form's design and clicks its button.
  loopora::Form2 about(loopora::sharedFormDesign("Form2"));
  about.show();
  EXPECT_EQ(about.caption(), "关于...");
  EXPECT_EQ(about.scaleWidth(), 4680);  // designed by its inside
  // Only a lower bound is checked for the height, while the width must match exactly.
  EXPECT_GE(about.scaleHeight(), 3045);
  EXPECT_FALSE(about.minButton());
  EXPECT_FALSE(about.maxButton());
  EXPECT_EQ(about.get<forms::Label>("Label1").caption(), "Loopora 1.00");
  EXPECT_EQ(about.get<forms::Label>("Label1").font().name, "Arial");
  EXPECT_EQ(about.get<forms::Label>("Label1").font().size, 12);
  const auto& text = about.get<forms::TextBox>("Text1");
  EXPECT_TRUE(text.locked());
  EXPECT_TRUE(text.multiLine());
  EXPECT_TRUE(text.text().starts_with("Linux下的英语听力练习工具\n承蒙Auralis英语论坛大力支持与斧正\n\n"));
  EXPECT_NE(text.text().find("\n2004-7-4\n"), std::string::npos);
  // The program's real terms: free software under the GPL, commercial use not excluded.
  EXPECT_TRUE(text.text().ends_with("\n分发时请保持程序完整，许可证：GPLv3+。"));
  EXPECT_EQ(about.get<forms::PictureBox>("Picture1").backColor(), 0xDAB798u);
  EXPECT_EQ(about.get<forms::PictureBox>("Picture2").backColor(), 0x1284F5u);
  // Only the width of Image1's picture is checked, not its height.
  EXPECT_EQ(about.get<forms::Image>("Image1").picture().width(), 153);

  auto& ok = about.get<forms::CommandButton>("Command1");
  EXPECT_EQ(ok.caption(), "确定");
  ok.click();
  EXPECT_FALSE(about.loaded());
}

// Everything shows: the button inside the client area, the bars below the text's last line.
void expectEverythingVisible(const forms::Form& about) {
  const auto& text = about.get<forms::TextBox>("Text1");
  const auto& bar = about.get<forms::PictureBox>("Picture1");
  const auto& lowerBar = about.get<forms::PictureBox>("Picture2");
  const auto& ok = about.get<forms::CommandButton>("Command1");
  EXPECT_GE(bar.top(), text.top() + text.height());
  EXPECT_GT(lowerBar.top(), bar.top());
  EXPECT_GE(ok.top(), lowerBar.top() + lowerBar.height());
  EXPECT_GE(ok.left(), 0);
  EXPECT_LE(ok.left() + ok.width(), about.scaleWidth());
  EXPECT_LE(ok.top() + ok.height(), about.scaleHeight());
}

TEST(About, EverythingLiesInsideTheWindow) {
  loopora::Form2 about(loopora::sharedFormDesign("Form2"));
  about.show();
  expectEverythingVisible(about);
}

TEST(About, EnterAndEscCloseIt) {
  forms::headless::HeadlessDisplay display;
  forms::DisplayScope scope(display);
  // A fresh form is made for each key, because the first key unloads it.
  for (forms::DialogKey key : {forms::DialogKey::Enter, forms::DialogKey::Escape}) {
    loopora::Form2 about(loopora::sharedFormDesign("Form2"));
    about.show();
    // pressDialogKey reports whether the form handled the key. Both Enter and Escape must be
    // handled and must close the form.
    EXPECT_TRUE(about.pressDialogKey(key));
    EXPECT_FALSE(about.loaded());
  }
}

}  // namespace
