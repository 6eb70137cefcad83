/*
 * Drives a form through the Qt display and checks what Qt shows and what user input raises back.
 * The fixture builds one form with a label and a File menu holding two commands, and wires each
 * event to append a tag to log. It then shows the form. Each test reads the Qt widgets through
 * window() and widget(), or sends them clicks and keys, and compares log.
 */
#include "platform/display/qt/FormWindow.h"
#include "platform/display/qt/QtDisplay.h"
#include "platform/display/qt/QtMenuBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/ListControls.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/Timer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using forms::qt::FormWindow;

// Returns the QApplication made in main, since Qt allows only one per program.
QApplication& application() { return *static_cast<QApplication*>(QCoreApplication::instance()); }

class QtFormsTest : public ::testing::Test {
 protected:
  QtFormsTest() {
    // Positions and sizes are in model units, 15 to a pixel: the label below at 3300, 5640, 2355
    // by 255 comes out at 220, 376, 157 by 17 pixels.
    form.move({1005, 1350, 8700, 6660});
    form.setCaption("Loopora");
    cmd1.move({3300, 5640, 2355, 255});
    cmd1.setCaption("00:00.000");
    file.setCaption("文件(&F)");
    open.setCaption("打开听力文件...(&A)");
    open.setShortcut(*forms::Shortcut::parse("Ctrl+O"));
    exit.setCaption("退出(&Q)");
    // Each handler appends a tag to log, so tests check both which events fired and in what order.
    cmd1.onClick.connect([this] { log.push_back("cmd1"); });
    // Logs the x the event carries in model units: a click 10 pixels into the label logs "down
    // 150".
    cmd1.onMouseDown.connect([this](const forms::MouseEvent& e) { log.push_back("down " + std::to_string(int(e.x))); });
    open.onClick.connect([this] { log.push_back("open"); });
    exit.onClick.connect([this] { log.push_back("exit"); });
    form.show();
  }
  // Runs before the members are destroyed, so the form is unloaded while display and scope still
  // exist.
  ~QtFormsTest() override { form.unload(); }

  FormWindow& window() { return *display.windowFor(form); }
  QWidget* widget(forms::Control& c) { return window().widgetFor(c); }

  // Members are built in declaration order: first the application, then the display, then the
  // scope that uses it, then the form and its controls.
  QApplication& app = application();  // before any widget
  forms::qt::QtDisplay display;
  forms::DisplayScope scope{display};
  forms::Form form{"Form1"};
  forms::Label& cmd1 = form.add<forms::Label>("cmd1");
  forms::MenuItem& file = form.add<forms::MenuItem>("mnuFile");
  // Passing file as the last argument makes open and exit entries of File's drop-down, in the
  // order they are added.
  forms::MenuItem& open = form.add<forms::MenuItem>("mnuOpenAudio", std::nullopt, &file);
  forms::MenuItem& exit = form.add<forms::MenuItem>("mnuExit", std::nullopt, &file);
  std::vector<std::string> log;
};

TEST_F(QtFormsTest, FormIsAWindowWithControlsInPixels) {
  ASSERT_NE(display.windowFor(form), nullptr);
  EXPECT_TRUE(window().isVisible());
  EXPECT_EQ(window().windowTitle(), "Loopora");
  auto* label = qobject_cast<QLabel*>(widget(cmd1));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->geometry(), QRect(220, 376, 157, 17));
  EXPECT_EQ(label->text(), "00:00.000");
  cmd1.setCaption("00:01.500");
  EXPECT_EQ(label->text(), "00:01.500");
}

TEST_F(QtFormsTest, ClickingALabelRaisesItsMouseAndClickEvents) {
  QTest::mouseClick(widget(cmd1), Qt::LeftButton, {}, QPoint(10, 5));
  EXPECT_EQ(log, (std::vector<std::string>{"down 150", "cmd1"}));
}

TEST_F(QtFormsTest, ChoosingAMenuItemRaisesClick) {
  QMenuBar* bar = window().menuBar();
  ASSERT_EQ(bar->actions().size(), 1);
  QAction* fileAction = bar->actions().first();
  EXPECT_EQ(fileAction->text(), "文件(&F)");
  QMenu* menu = fileAction->menu();
  ASSERT_NE(menu, nullptr);
  // menus() maps each menu item of the model to the QAction shown for it.
  QAction* exitAction = window().menus().actionFor(exit);
  ASSERT_NE(exitAction, nullptr);
  // The shortcut is appended to the caption after a tab.
  EXPECT_EQ(window().menus().actionFor(open)->text(), "打开听力文件...(&A)\tCtrl+O");

  menu->popup(QPoint(0, 0));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
  // Clicks the centre of Exit's row in the popped-up menu, which must raise only exit's Click.
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(exitAction).center());
  EXPECT_EQ(log, (std::vector<std::string>{"exit"}));
}

TEST_F(QtFormsTest, MenuPropertyChangesReachTheMenuBar) {
  QAction* action = window().menus().actionFor(open);
  open.setEnabled(false);
  EXPECT_FALSE(action->isEnabled());
  open.setChecked(true);
  EXPECT_TRUE(action->isChecked());
  open.setCaption("打开...");
  EXPECT_EQ(action->text(), "打开...\tCtrl+O");
  exit.setVisible(false);
  EXPECT_FALSE(window().menus().actionFor(exit)->isVisible());
}

TEST_F(QtFormsTest, ShortcutKeysFireEnabledCommands) {
  window().activateWindow();
  // Ctrl+O fires once while open is enabled, not while it is disabled, and again with the menu
  // popped up, giving two entries.
  QTest::keyClick(widget(cmd1), Qt::Key_O, Qt::ControlModifier);
  open.setEnabled(false);
  QTest::keyClick(widget(cmd1), Qt::Key_O, Qt::ControlModifier);
  open.setEnabled(true);
  QMenu* menu = window().menuBar()->actions().first()->menu();
  menu->popup(QPoint(0, 0));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
  QTest::keyClick(menu, Qt::Key_O, Qt::ControlModifier);  // with the menu open
  menu->close();
  EXPECT_EQ(log, (std::vector<std::string>{"open", "open"}));
}

TEST_F(QtFormsTest, UserInputReachesTheModel) {
  auto& check = form.add<forms::CheckBox>("chk");
  auto& combo = form.add<forms::ComboBox>("Combo1");
  combo.setStyle(forms::ComboStyle::DropdownList);
  combo.setItems({"a.WMA", "b.mp3"});
  check.move({0, 0, 1500, 300});
  QTest::mouseClick(widget(check), Qt::LeftButton, {}, QPoint(8, 10));  // on the box itself
  EXPECT_EQ(check.value(), forms::CheckState::Checked);
  auto* box = qobject_cast<QComboBox*>(widget(combo));
  ASSERT_EQ(box->count(), 2);
  int clicks = 0;
  combo.onClick.connect([&] { ++clicks; });
  combo.setListIndex(1);  // from code: shown, no Click
  EXPECT_EQ(box->currentIndex(), 1);
  EXPECT_EQ(clicks, 0);
  // Emitting activated stands in for a user's choice: it sets listIndex and raises one Click.
  emit box->activated(0);
  EXPECT_EQ(combo.listIndex(), 0);
  EXPECT_EQ(clicks, 1);
}

TEST_F(QtFormsTest, ListLinesAreDrawnAtTheirTabStops) {
  auto& list = form.add<forms::ListBox>("lstMenus");
  list.move({0, 0, 4500, 1500});
  list.setItems({"*\t文件(&F)\tmnuFile"});
  list.setTabStops({10, 120});
  QImage wide = widget(list)->grab().toImage();
  list.setTabStops({10, 40});
  QImage narrow = widget(list)->grab().toImage();
  EXPECT_NE(wide, narrow);  // the last column moved with its tab stop
  list.setTabStops({10, 120});
  // Setting the first stops again gives the same picture, so what is drawn depends only on the
  // current stops.
  EXPECT_EQ(widget(list)->grab().toImage(), wide);
}

TEST_F(QtFormsTest, ClosingTheWindowAsksTheForm) {
  bool cancel = true;
  // The handler's bool answers whether to cancel: true keeps the form loaded, while false lets it
  // unload and drops its window.
  form.onUnload.connect([&](bool& c) { c = cancel; });
  window().close();
  EXPECT_TRUE(form.loaded());
  cancel = false;
  window().close();
  EXPECT_FALSE(form.loaded());
  EXPECT_EQ(display.windowFor(form), nullptr);
}

TEST_F(QtFormsTest, TimersRunOnTheEventLoop) {
  auto& timer = form.add<forms::Timer>("Timer1");
  int ticks = 0;
  timer.onTimer.connect([&] { ++ticks; });
  timer.setInterval(10);
  QTRY_VERIFY_WITH_TIMEOUT(ticks >= 2, 2000);
  EXPECT_GE(ticks, 2);
}

}  // namespace

// One QApplication for the whole program, as Qt requires, made and ended inside main so it never
// outlives Qt's own thread data.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  int result = RUN_ALL_TESTS();
  // Deletes objects whose deletion was posted with deleteLater, before app is destroyed at return.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return result;
}
