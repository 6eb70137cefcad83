// SPDX-License-Identifier: GPL-3.0-or-later
// The real Qt dialogs, driven as a learner would: a timer presses keys in the modal window.
#include "platform/components/dialogs/QtDialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QProgressDialog>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "platform/components/dialogs/WorkWithProgress.h"

#include "tests/support/QtTestApplication.h"
#include "tests/support/TempDir.h"

namespace {

using namespace components;

// Runs `action` on the modal window once it is open.
void whenModalOpens(std::function<void(QWidget*)> action) {
  // The timer is made on the heap because it must outlive this function. The dialog only opens
  // later, inside the modal show call, whose own event loop fires this timer every 10 ms.
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [timer, action] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      // Stopping first makes the action run only once. deleteLater postpones the deletion, so the
      // timer is not destroyed inside its own timeout handler.
      timer->stop();
      timer->deleteLater();
      action(modal);
    }
  });
  // This has to be called before the blocking show call, or the timer would not exist while the
  // dialog is open.
  timer->start(10);
}

// sendEvent delivers a single key press at once. It goes to the widget that has focus, or to the
// window itself if nothing has focus.
void press(QWidget* widget, Qt::Key key) {
  QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(widget->focusWidget() ? widget->focusWidget() : widget, &down);
}

class QtDialogsTest : public test_support::QtTest {};

// Return presses the default button: Second on a Yes/No box gives No, and First on a Yes/No/Cancel
// box gives Yes. The second action also checks that the caption became the window title.
TEST_F(QtDialogsTest, EnterPressesTheDefaultButton) {
  QtMessageBox box;
  whenModalOpens([](QWidget* modal) { press(modal, Qt::Key_Return); });
  EXPECT_EQ(box.show({"确认退出？", "Loopora", MessageButtons::YesNo, MessageIcon::Question, DefaultButton::Second}),
            MessageResult::No);
  whenModalOpens([](QWidget* modal) {
    EXPECT_EQ(modal->windowTitle(), "Loopora");
    press(modal, Qt::Key_Return);
  });
  EXPECT_EQ(box.show({"是否保存更改？", "Loopora", MessageButtons::YesNoCancel, MessageIcon::Question,
                      DefaultButton::First}),
            MessageResult::Yes);
}

// On a box that has Cancel, Escape gives Cancel whatever the default button is.
TEST_F(QtDialogsTest, EscapeClosesTheBox) {
  QtMessageBox box;
  whenModalOpens([](QWidget* modal) { press(modal, Qt::Key_Escape); });
  EXPECT_EQ(box.show({"是否保存更改？", "Loopora", MessageButtons::YesNoCancel, MessageIcon::Question,
                      DefaultButton::First}),
            MessageResult::Cancel);
}

// The name filters shown are the filterLabel forms of the filter string. Accepting at once takes
// the offered name as it stands.
TEST_F(QtDialogsTest, SaveDialogReturnsTheFullPathChosen) {
  test_support::TempDir dir;
  QtCommonDialog dialog;
  dialog.setCancelError(true);
  dialog.setFilter("文本文件(*.txt)|*.txt|RichText文件(*.rtf)|*.rtf");
  dialog.setFileName((dir / "lesson1").string());
  whenModalOpens([](QWidget* modal) {
    auto* files = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(files->nameFilters(), (QStringList{"文本文件 (*.txt)", "RichText文件 (*.rtf)"}));
    // Accepting the dialog takes the file name currently in it.
    static_cast<QDialog*>(files)->accept();
  });
  ASSERT_TRUE(dialog.showSave());
  EXPECT_EQ(dialog.fileName(), (dir / "lesson1").string());  // no extension is added
}

// The filter index counts from 1. Setting 2 preselects the RichText entry, and picking the first
// entry reads back as 1.
TEST_F(QtDialogsTest, SaveDialogOffersAndReturnsTheFilterEntryChosen) {
  test_support::TempDir dir;
  QtCommonDialog dialog;
  dialog.setCancelError(true);
  dialog.setFilter("文本文件(*.txt)|*.txt|RichText文件(*.rtf)|*.rtf");
  dialog.setFilterIndex(2);
  dialog.setFileName((dir / "lesson1").string());
  whenModalOpens([](QWidget* modal) {
    auto* files = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(files, nullptr);
    EXPECT_EQ(files->selectedNameFilter(), "RichText文件 (*.rtf)");
    files->selectNameFilter("文本文件 (*.txt)");
    static_cast<QDialog*>(files)->accept();
  });
  ASSERT_TRUE(dialog.showSave());
  EXPECT_EQ(dialog.filterIndex(), 1);
}

// A rejected open dialog returns false under CancelError and leaves fileName as it was set.
TEST_F(QtDialogsTest, CancelledOpenDialogFailsWithCancelError) {
  QtCommonDialog dialog;
  dialog.setCancelError(true);
  dialog.setFileName("unchanged");
  whenModalOpens([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
  EXPECT_FALSE(dialog.showOpen());
  EXPECT_EQ(dialog.fileName(), "unchanged");
}

// With CC_RGBINIT the dialog starts at the colour set, so accepting unchanged returns that same
// value.
TEST_F(QtDialogsTest, ColourDialogReturnsTheChosenColour) {
  QtCommonDialog dialog;
  dialog.setFlags(cdl::CC_FULLOPEN | cdl::CC_RGBINIT);
  dialog.setColor(0x00336699);
  whenModalOpens([](QWidget* modal) { qobject_cast<QDialog*>(modal)->accept(); });
  ASSERT_TRUE(dialog.showColor());
  EXPECT_EQ(dialog.color(), 0x00336699u);
}

// The size must come back as 10.5 after accepting unchanged, not rounded to a whole point. Bold
// and the colour also survive the round trip.
TEST_F(QtDialogsTest, FontDialogKeepsAHalfPointSizeLeftAlone) {
  QtCommonDialog dialog;
  dialog.setFlags(0x40303);
  dialog.setFontName("DejaVu Sans");
  dialog.setFontSize(10.5);
  dialog.setFontBold(true);
  dialog.setColor(0x0000FF);
  whenModalOpens([](QWidget* modal) { qobject_cast<QDialog*>(modal)->accept(); });
  ASSERT_TRUE(dialog.showFont());
  EXPECT_EQ(dialog.fontSize(), 10.5);
  EXPECT_TRUE(dialog.fontBold());
  EXPECT_EQ(dialog.color(), 0x0000FFu);
}

}  // namespace

namespace {

using components::WorkWithProgress;

// Waits on the worker for `done`, but never longer than ten seconds.
bool awaitOnWorker(const std::atomic<bool>& done) {
  // The ten-second deadline makes a broken run fail rather than hang. done is checked every 2 ms
  // until then.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  // This returns false only when the deadline passed before done was set.
  return done;
}

class WorkWithProgressTest : public test_support::QtTest {};

// The timer ticks on the interface thread while the work waits for five ticks. If run blocked the
// event loop, no ticks would come, and awaitOnWorker would give false after ten seconds.
TEST_F(WorkWithProgressTest, TimersKeepFiringWhileTheWorkRuns) {
  std::atomic<int> ticks = 0;
  std::atomic<bool> enough = false;
  QTimer tick;
  // enough turns true on the fifth tick.
  QObject::connect(&tick, &QTimer::timeout, [&] { enough = ++ticks >= 5; });
  tick.start(20);
  bool sawTicks = false;
  WorkWithProgress work;
  // run returns only after the work has finished, so sawTicks can be read right after it.
  work.run({"Loopora", "working"}, [&] { sawTicks = awaitOnWorker(enough); });
  EXPECT_TRUE(sawTicks) << "the interface thread stood still while the work ran";
}

// The work waits until the look timer has seen the progress window. This keeps it running long
// enough for the window to appear, while the timer copies the window's label and title.
TEST_F(WorkWithProgressTest, SlowWorkShowsAProgressWindowWithItsTextAndClosesIt) {
  std::atomic<bool> shown = false;
  QString label, title;
  QTimer look;
  QObject::connect(&look, &QTimer::timeout, [&] {
    if (auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget())) {
      label = progress->labelText();
      title = progress->windowTitle();
      shown = true;
    }
  });
  look.start(10);
  WorkWithProgress work;
  work.run({"Loopora", "正在载入听写文件：\n/tmp/a.txt"}, [&] { awaitOnWorker(shown); });
  // showedProgress reports whether the window actually appeared during this run.
  EXPECT_TRUE(work.showedProgress());
  EXPECT_EQ(label, "正在载入听写文件：\n/tmp/a.txt");
  EXPECT_EQ(title, "Loopora");
  // The events still queued are processed, so a window closed at the end of the work is gone
  // before the check.
  QApplication::processEvents();
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the window goes with the work";
}

// run calls the work exactly once, and an exception thrown by the work comes out of run.
TEST_F(WorkWithProgressTest, TheWorkRunsOnceAndItsFailureComesOut) {
  WorkWithProgress work;
  int runs = 0;
  work.run({"Loopora", "quick"}, [&] { ++runs; });
  EXPECT_EQ(runs, 1);
  EXPECT_THROW(work.run({"Loopora", "failing"}, [] { throw std::runtime_error("no memory"); }), std::runtime_error);
}

}  // namespace
