// SPDX-License-Identifier: GPL-3.0-or-later
// The main window on Qt's offscreen platform in each display mode, against reviewed golden images.
#include "platform/display/forms/qt/FormWindow.h"
#include "platform/display/forms/qt/QtDisplay.h"
#include "tests/app/ui/ScriptedMainWindow.h"
#include "tests/platform/components/player/TestMedia.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/QtImage.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace {

using test_support::imageOf;

TEST(MainWindowScreenshot, EachDisplayModeLaysOutTheWindow) {
  loopora_test::ScriptedMainWindow main;
  forms::qt::QtDisplay display;
  forms::DisplayScope scope(display);
  test_support::TempDir discs;
  main.useDrives({discs.path(), discs.path()});
  loopora::Form1& form = main.start().form1();
  ASSERT_TRUE(form.move({0, 0, 9000, 8000}));
  QWidget* window = display.windowFor(form);
  ASSERT_NE(window, nullptr);

  struct Mode {
    forms::MenuItem& item;
    const char* golden;
  };
  const Mode modes[] = {{form.get<forms::MenuItem>("mnuModeVideo"), "app/main-window-video"},
                        {form.get<forms::MenuItem>("mnuIndV"), "app/main-window-separate-video"},
                        {form.get<forms::MenuItem>("mnuModeAudio"), "app/main-window-audio"}};
  for (const Mode& mode : modes) {
    mode.item.click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(test_support::matchesGolden(imageOf(window->grab().toImage()), mode.golden)) << mode.golden;
  }
}

// The strip above the dictation area: logo, drive list, play list and its options over the
// decoration, at the designed width and at the narrowest the window allows.
TEST(MainWindowScreenshot, TopStripAtTheDesignedAndTheMinimumSize) {
  loopora_test::ScriptedMainWindow main;
  forms::qt::QtDisplay display;
  forms::DisplayScope scope(display);
  test_support::TempDir discs;
  main.useDrives({discs.path(), discs.path()});
  loopora::Form1& form = main.start().form1();
  forms::qt::FormWindow* window = display.windowFor(form);
  ASSERT_NE(window, nullptr);

  struct Size {
    int width;
    int height;
    const char* golden;
  };
  const Size sizes[] = {{8700, 6660, "app/top-strip-designed"}, {8160, 7155, "app/top-strip-minimum"}};
  for (const Size& size : sizes) {
    ASSERT_TRUE(form.move({0, 0, size.width, size.height}));
    QCoreApplication::processEvents();
    // From the window's top to a few pixels into the dictation area.
    const QWidget* rtb = window->widgetFor(form.get<forms::Control>("rtb"));
    ASSERT_NE(rtb, nullptr);
    const int bottom = rtb->mapTo(window, QPoint(0, 0)).y() + 6;
    const QImage shot = window->grab().toImage().copy(0, 0, window->width(), bottom);
    EXPECT_TRUE(test_support::matchesGolden(imageOf(shot), size.golden)) << size.golden;
  }
}

// A file that cannot be played: the notice below the dictation area, the labels of an empty item.
TEST(MainWindowScreenshot, TheNoticeAboutAFileThatCannotBePlayed) {
  loopora_test::ScriptedMainWindow main;
  forms::qt::QtDisplay display;
  forms::DisplayScope scope(display);
  test_support::TempDir media;
  loopora::MainWindow& window = main.start();
  loopora::Form1& form = window.form1();
  ASSERT_TRUE(form.move({0, 0, 9000, 8000}));
  window.openMedia(media.write("notes.mp3", "Lesson one: listen twice.\n").string());
  ASSERT_TRUE(test_media::waitUntil([&] { return window.unplayableNotice().shown(); }, std::chrono::seconds(5)));
  // The caret blinks in the dictation area, which a load gives the focus.
  if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
  QCoreApplication::processEvents();
  EXPECT_TRUE(test_support::matchesGolden(imageOf(display.windowFor(form)->grab().toImage()), "app/main-window-unplayable"));
}

}  // namespace

// The sentence strip between the dictation area and the labels, as the practice plan fills it.
TEST(MainWindowScreenshot, SentenceStripBelowTheDictationArea) {
  loopora_test::ScriptedMainWindow main;
  forms::qt::QtDisplay display;
  forms::DisplayScope scope(display);
  test_support::TempDir discs;
  main.useDrives({discs.path(), discs.path()});
  loopora::Form1& form = main.start().form1();
  auto& strip = form.get<forms::Label>("lblSentence");
  strip.setCaption("第3/41句，第2/5遍");
  strip.setVisible(true);
  ASSERT_TRUE(form.move({0, 0, 9010, 8000}));  // a resize lays the window out with the strip
  ASSERT_TRUE(form.move({0, 0, 9000, 8000}));
  QWidget* window = display.windowFor(form);
  ASSERT_NE(window, nullptr);
  QCoreApplication::processEvents();
  EXPECT_TRUE(test_support::matchesGolden(imageOf(window->grab().toImage()), "app/main-window-sentence-strip"));
}
