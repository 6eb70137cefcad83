// SPDX-License-Identifier: GPL-3.0-or-later
// The About window as a real Qt window on the offscreen platform: all of it shows, and Enter and Esc
// close it from wherever the focus is.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

#include "app/ui/SharedFiles.h"
#include "app/ui/forms/Form2.h"
#include "platform/display/forms/qt/FormWindow.h"
#include "platform/display/forms/qt/QtDisplay.h"
#include "tests/app/ui/TestApplication.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/QtImage.h"

namespace {

using test_support::imageOf;

// Both events are sent with sendEvent, so they are delivered synchronously, and any handler has
// run by the time this returns.
void pressKey(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers);
  QCoreApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers);
  QCoreApplication::sendEvent(target, &release);
}

class AboutOnScreen : public testing::Test {
 protected:
  // Processing events after show() is what gives the display time to build the Qt window, so the
  // window can be looked up.
  forms::qt::FormWindow& open() {
    about.show();
    QCoreApplication::processEvents();
    forms::qt::FormWindow* window = display.windowFor(about);
    EXPECT_NE(window, nullptr);
    return *window;
  }

  QApplication& app = loopora_test::testApplication();  // before any widget
  // Members are built in declaration order and destroyed in reverse. The display exists before the
  // scope makes it current, and the form is built inside that scope and destroyed before it.
  forms::qt::QtDisplay display;
  forms::DisplayScope scope{display};
  loopora::Form2 about{loopora::sharedFormDesign("Form2")};
};

TEST_F(AboutOnScreen, TheButtonAndEveryLineOfTheTextShow) {
  forms::qt::FormWindow& window = open();
  auto* button = window.findChild<QPushButton*>();
  auto* text = window.findChild<QPlainTextEdit*>();
  ASSERT_NE(button, nullptr);
  ASSERT_NE(text, nullptr);
  // The button's geometry is in the client widget's coordinates, so containment means no part of
  // it is clipped.
  EXPECT_TRUE(window.client()->rect().contains(button->geometry())) << "the button is cut off";

  // The last line of the text ends above the coloured bar.
  QTextCursor end(text->document());
  end.movePosition(QTextCursor::End);
  // The cursor rectangle of the document's end lies within the viewport, so the last line shows
  // without scrolling.
  EXPECT_LE(text->cursorRect(end).bottom(), text->viewport()->height());
  QWidget* bar = display.windowFor(about)->widgetFor(about.get<forms::Control>("Picture1"));
  ASSERT_NE(bar, nullptr);
  // The coloured bar is looked up through the form's control named Picture1. Its top must not rise
  // above the bottom edge of the text.
  EXPECT_GE(bar->geometry().top(), text->geometry().bottom());

  // The grabbed window is compared with the stored golden image "app/about".
  EXPECT_TRUE(test_support::matchesGolden(imageOf(window.grab().toImage()), "app/about"));
}

TEST_F(AboutOnScreen, EnterOrEscClosesItWherever) {
  struct Case {
    const char* what;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool onButton;  // the key comes to the button, else to the text
  };
  const Case cases[] = {
      {"Enter in the text", Qt::Key_Return, Qt::NoModifier, false},
      {"Esc in the text", Qt::Key_Escape, Qt::NoModifier, false},
      {"keypad Enter on the button", Qt::Key_Enter, Qt::KeypadModifier, true},
      {"Esc on the button", Qt::Key_Escape, Qt::NoModifier, true},
  };
  // Each case closes the window, so it is opened again at the start of each pass.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    forms::qt::FormWindow& window = open();
    // The two casts give both branches of the conditional the same type. Otherwise QPushButton*
    // and QPlainTextEdit* have no common type here.
    QWidget* target = c.onButton ? static_cast<QWidget*>(window.findChild<QPushButton*>())
                                 : static_cast<QWidget*>(window.findChild<QPlainTextEdit*>());
    ASSERT_NE(target, nullptr);
    target->setFocus();
    pressKey(target, c.key, c.modifiers);
    // The form is already unloaded right after the key, before any events are processed, so the
    // close happens while the key is being handled.
    EXPECT_FALSE(about.loaded());
    // The events left over from the close are processed before the next case opens the window
    // again.
    QCoreApplication::processEvents();
  }
}

TEST_F(AboutOnScreen, OtherKeysLeaveItOpen) {
  forms::qt::FormWindow& window = open();
  auto* text = window.findChild<QPlainTextEdit*>();
  ASSERT_NE(text, nullptr);
  // Ctrl+Return, unlike plain Return in the previous test, must not close the window.
  pressKey(text, Qt::Key_Return, Qt::ControlModifier);
  pressKey(text, Qt::Key_Space);
  pressKey(text, Qt::Key_Down);
  EXPECT_TRUE(about.loaded());
}

}  // namespace
