// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display/forms/qt/FormWindow.h"
#include "platform/display/forms/qt/QtDisplay.h"
#include "platform/display/user/qt/QtMenuBarHost.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/ListControls.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/PlatformWindow.h"
#include "platform/forms/Timer.h"
#include "platform/user/Menu.h"
#include "platform/user/MenuTracking.h"
#include "platform/user/Window.h"
#include "platform/user/WindowPos.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

namespace {

using forms::qt::FormWindow;

// Returns the QApplication made in main, the one instance Qt allows per program.
QApplication& application() { return *static_cast<QApplication*>(QCoreApplication::instance()); }

QPoint centreIn(QWidget* widget, const win::RECT& screenRect) {
  // Platform rectangles are in screen pixels while QTest clicks take widget coordinates, so the
  // midpoint is mapped from global into the widget.
  return widget->mapFromGlobal(QPoint((screenRect.left + screenRect.right) / 2, (screenRect.top + screenRect.bottom) / 2));
}

// The one popup menu on screen, once it is shown; null until then.
win::HWND openPopup() {
  win::HWND popups[2] = {};
  // Returns a handle only when exactly one popup is open; asking for two lets a second popup show
  // up as no match.
  return user::GetOpenPopupMenus(popups, 2) == 1 ? popups[0] : 0;
}

class QtFormsTest : public ::testing::Test {
 protected:
  // Each event appends a tag to log, so tests compare which events fired and in which order. Model
  // positions are 15 units to a pixel: 3300, 5640, 2355 and 255 for cmd1 become 220, 376, 157 and
  // 17.
  QtFormsTest() {
    form.move({1005, 1350, 8700, 6660});
    form.setCaption("Loopora");
    cmd1.move({3300, 5640, 2355, 255});
    cmd1.setCaption("00:00.000");
    file.setCaption("文件(&F)");
    open.setCaption("打开听力文件...(&A)");
    open.setShortcut(*forms::Shortcut::parse("Ctrl+O"));
    exit.setCaption("退出(&Q)");
    cmd1.onClick.connect([this] { log.push_back("cmd1"); });
    // e.x is in model units: a click 10 pixels in logs "down 150".
    cmd1.onMouseDown.connect([this](const forms::MouseEvent& e) { log.push_back("down " + std::to_string(int(e.x))); });
    open.onClick.connect([this] { log.push_back("open"); });
    exit.onClick.connect([this] { log.push_back("exit"); });
    form.show();
  }
  // Runs before the members are destroyed, so the form unloads while display and scope still
  // exist.
  ~QtFormsTest() override { form.unload(); }

  FormWindow& window() { return *display.windowFor(form); }
  QWidget* widget(forms::Control& c) { return window().widgetFor(c); }
  user::qt::QtMenuBarHost& bar() { return window().menuBar(); }
  // The form's platform window handle, used with the user menu calls below.
  win::HWND hwnd() { return form.platformWindow()->hwnd(); }

  // The screen rectangle of a bar item (by position), or of an item of the open drop-down menu.
  win::RECT barItem(int position) {
    win::RECT r;
    // position picks a top-level item of the form's bar; 0 is File.
    user::GetMenuItemRect(hwnd(), user::GetMenu(hwnd()), win::UINT(position), &r);
    return r;
  }
  win::RECT dropDownItem(const forms::MenuItem& parent, int position) {
    win::RECT r;
    // Looks the item up in parent's drop-down by position: for file, 0 is Open and 1 is Exit.
    user::GetMenuItemRect(hwnd(), form.platformWindow()->subMenu(parent), win::UINT(position), &r);
    return r;
  }
  // Clicks a drop-down menu's item as soon as the menu is on screen.
  void clickWhenOpen(const forms::MenuItem& parent, int position) {
    // Checks every 50 ms and reschedules itself until a popup widget exists, so it works however
    // long the menu takes to show. parent is held by reference and must outlive the wait.
    QTimer::singleShot(50, [this, &parent, position] {
      // The popup's handle is mapped to the Qt widget that draws it; if there is no popup or no
      // widget yet, it tries again.
      QWidget* popup = openPopup() ? display.driver().widgetFor(openPopup()) : nullptr;
      if (!popup) return clickWhenOpen(parent, position);
      QTest::mouseClick(popup, Qt::LeftButton, {}, centreIn(popup, dropDownItem(parent, position)));
    });
  }

  // Members are built in declaration order: application, display, the scope that uses it, then the
  // form and its controls.
  QApplication& app = application();  // before any widget
  forms::qt::QtDisplay display;
  forms::DisplayScope scope{display};
  forms::Form form{"Form1"};
  forms::Label& cmd1 = form.add<forms::Label>("cmd1");
  forms::MenuItem& file = form.add<forms::MenuItem>("mnuFile");
  forms::MenuItem& open = form.add<forms::MenuItem>("mnuOpenAudio", std::nullopt, &file);
  // Open and exit are entries of File's drop-down, in the order they are added.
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

TEST_F(QtFormsTest, LabelMnemonicsAreUnderlinedAndMarkupIsShownAsText) {
  struct Case {
    const char* caption;
    Qt::TextFormat format;
    const char* shown;
  };
  // A caption with an & mnemonic is shown as rich text, with the letter underlined and any markup
  // escaped, so "<b>&x</b> && y" shows its tags as text around an underlined x. Without a mnemonic
  // the caption stays plain text and && shows as a single &.
  const Case cases[] = {
      {"00:00.000", Qt::PlainText, "00:00.000"},
      {"Tom && Jerry", Qt::PlainText, "Tom & Jerry"},
      {"光驱选择(&D):", Qt::RichText, "光驱选择(<u>D</u>):"},
      {"<b>&x</b> && y", Qt::RichText, "&lt;b&gt;<u>x</u>&lt;/b&gt; &amp; y"},
  };
  auto* label = qobject_cast<QLabel*>(widget(cmd1));
  for (const Case& c : cases) {
    cmd1.setCaption(c.caption);
    EXPECT_EQ(label->textFormat(), c.format) << c.caption;
    EXPECT_EQ(label->text(), QString::fromUtf8(c.shown)) << c.caption;
  }
}

TEST_F(QtFormsTest, ClickingALabelRaisesItsMouseAndClickEvents) {
  QTest::mouseClick(widget(cmd1), Qt::LeftButton, {}, QPoint(10, 5));
  EXPECT_EQ(log, (std::vector<std::string>{"down 150", "cmd1"}));
}

TEST_F(QtFormsTest, ThePlatformMenuBarLiesInTheWindowAboveTheControls) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
  EXPECT_TRUE(bar().isVisible());
  // The bar belongs to the form's platform window, not to a window of its own.
  EXPECT_EQ(bar().handle(), hwnd());
  EXPECT_GT(bar().height(), 10);
  const QPoint barOnScreen = bar().mapToGlobal(QPoint(0, 0));
  const win::RECT file = barItem(0);
  // Item 0's screen rectangle begins where the bar begins.
  EXPECT_EQ(QPoint(file.left, file.top), barOnScreen);
  // The client widget starts right under the bar.
  EXPECT_EQ(window().client()->mapTo(&window(), QPoint(0, 0)).y(), bar().height());
  // The platform window measures what the learner sees below the bar.
  win::RECT client;
  user::GetClientRect(hwnd(), &client);
  EXPECT_EQ(client.width(), window().client()->width());
  EXPECT_EQ(client.height(), window().client()->height());
}

TEST_F(QtFormsTest, ChoosingAMenuItemWithTheMouseRaisesClick) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
  // Queued before the bar click, so it picks item 1 of File, Exit, once the drop-down is up.
  clickWhenOpen(file, 1);
  QTest::mouseClick(&bar(), Qt::LeftButton, {}, centreIn(&bar(), barItem(0)));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !log.empty(); }, 5000));
  EXPECT_EQ(log, (std::vector<std::string>{"exit"}));
  // Choosing a command ends the menu loop.
  EXPECT_FALSE(user::IsMenuLoopActive());
}

TEST_F(QtFormsTest, AltAndAMnemonicOpenTheMenuFromAnyControl) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
  window().activateWindow();
  // Presses Return only if Alt+F has opened a popup, which chooses its selected first item, Open.
  QTimer::singleShot(50, [this] {
    if (openPopup()) QTest::keyClick(widget(cmd1), Qt::Key_Return);  // the first item is selected
  });
  QTest::keyClick(widget(cmd1), Qt::Key_F, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !log.empty(); }, 5000));
  EXPECT_EQ(log, (std::vector<std::string>{"open"}));
}

TEST_F(QtFormsTest, MenuPropertyChangesReachTheBarOnScreen) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
  const QImage before = bar().grab().toImage();
  file.setCaption("文件夹(&F)");
  const QImage renamed = bar().grab().toImage();
  EXPECT_NE(renamed, before);
  EXPECT_GT(barItem(0).width(), 0);
  file.setVisible(false);
  // Hiding File, the only bar item, hides the whole bar; showing it again draws the same image as
  // before it was hidden.
  EXPECT_FALSE(bar().isVisible());
  file.setVisible(true);
  EXPECT_TRUE(bar().isVisible());
  EXPECT_EQ(bar().grab().toImage(), renamed);
}

TEST_F(QtFormsTest, ShortcutKeysFireEnabledCommandsWithTheMenuClosedOrOpen) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
  window().activateWindow();
  QTest::keyClick(widget(cmd1), Qt::Key_O, Qt::ControlModifier);
  open.setEnabled(false);
  QTest::keyClick(widget(cmd1), Qt::Key_O, Qt::ControlModifier);
  open.setEnabled(true);
  // Only the first Ctrl+O is logged: the one sent while open was disabled raised nothing.
  EXPECT_EQ(log, (std::vector<std::string>{"open"}));
  bool menuWasOpen = false;
  // Runs while the File menu opened by the click below is up: it records that a popup was open and
  // sends Ctrl+O into it.
  QTimer::singleShot(50, [&] {
    menuWasOpen = openPopup() != 0;
    QTest::keyClick(widget(cmd1), Qt::Key_O, Qt::ControlModifier);
  });
  QTest::mouseClick(&bar(), Qt::LeftButton, {}, centreIn(&bar(), barItem(0)));
  EXPECT_TRUE(QTest::qWaitFor([&] { return log.size() == 2; }, 5000));
  EXPECT_TRUE(menuWasOpen);
  EXPECT_EQ(log, (std::vector<std::string>{"open", "open"}));
  EXPECT_EQ(openPopup(), win::HWND(0));  // the menu closed before the command ran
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
  // Emitting activated stands in for a user's choice: listIndex follows and Click is raised once.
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
  // Going back to the first stops redraws the same image, so drawing depends only on the current
  // stops.
  EXPECT_EQ(widget(list)->grab().toImage(), wide);
}

// A click on an item raises Click once, also a click on the item already selected (asking for it
// again); selecting from code raises none, and a key that moves the selection raises one.
TEST_F(QtFormsTest, EveryClickOnAListItemRaisesClickOnce) {
  auto& list = form.add<forms::ListBox>("lstSentences");
  list.move({0, 0, 4500, 1500});
  list.setItems({"one", "two", "three"});
  std::vector<int> clicks;
  // Logs the selected index at each Click, so the record shows both how many Clicks there were and
  // where.
  list.onClick.connect([&] { clicks.push_back(list.listIndex()); });
  auto* view = qobject_cast<QListWidget*>(widget(list));
  ASSERT_NE(view, nullptr);
  const auto clickRow = [&](int row) {
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(view->item(row)).center());
    // Lets queued signals reach the model before the next check.
    QCoreApplication::processEvents();
  };
  clickRow(1);
  EXPECT_EQ(clicks, (std::vector<int>{1}));
  clickRow(1);
  EXPECT_EQ(clicks, (std::vector<int>{1, 1}));
  list.setListIndex(2);
  QCoreApplication::processEvents();
  EXPECT_EQ(clicks, (std::vector<int>{1, 1}));
  clickRow(2);
  clickRow(0);
  EXPECT_EQ(clicks, (std::vector<int>{1, 1, 2, 0}));
  QTest::keyClick(view, Qt::Key_Down);
  QCoreApplication::processEvents();
  clickRow(1);
  // Down from row 0 selected row 1 and raised Click, then the click on row 1, already selected,
  // raised another.
  EXPECT_EQ(clicks, (std::vector<int>{1, 1, 2, 0, 1, 1}));
}

// A list that wraps words shows a line too long for its width on more rows of the same item, and
// lays it out again when its width changes; without wrapping a line keeps to one row.
TEST_F(QtFormsTest, AListThatWrapsWordsShowsLongLinesInFull) {
  auto& list = form.add<forms::ListBox>("lstSentences");
  list.move({0, 0, 1800, 3000});
  // 1800 units make the list 120 pixels wide.
  list.setTabStops({16, 40});
  list.setItems({"1\tshort", "2\tA line of many words that cannot fit in a narrow list at all"});
  auto* view = qobject_cast<QListWidget*>(widget(list));
  ASSERT_NE(view, nullptr);
  QCoreApplication::processEvents();
  const auto rowHeight = [&](int row) { return view->visualItemRect(view->item(row)).height(); };
  EXPECT_EQ(rowHeight(1), rowHeight(0));

  list.setWordWrap(true);
  QCoreApplication::processEvents();
  EXPECT_GE(rowHeight(1), 3 * rowHeight(0) - 6) << "three rows or more at 120 pixels";
  EXPECT_EQ(view->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  const int narrow = rowHeight(1);
  // 6000 units are 400 pixels; the wait lets the list lay out again at the new width.
  list.move({0, 0, 6000, 3000});
  QTRY_VERIFY_WITH_TIMEOUT(rowHeight(1) < narrow, 2000);
  EXPECT_LT(rowHeight(1), narrow);
}

TEST_F(QtFormsTest, ClosingTheWindowAsksTheForm) {
  bool cancel = true;
  // The handler's bool says whether to cancel: true keeps the form loaded, while false lets it
  // unload and removes its window.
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
  // Spins the event loop for up to 2000 ms until two 10 ms ticks have arrived.
  QTRY_VERIFY_WITH_TIMEOUT(ticks >= 2, 2000);
  EXPECT_GE(ticks, 2);
}

// A form's Default and Cancel buttons answer Enter and Esc in a plain window, modal or not; a text
// that takes several typed lines keeps Enter, and a focused button takes it itself.
TEST_F(QtFormsTest, EnterAndEscReachTheDefaultAndCancelButtonsOfAnyForm) {
  forms::Form dialog("frmAsk");
  auto& ok = dialog.add<forms::CommandButton>("cmdOK");
  auto& cancel = dialog.add<forms::CommandButton>("cmdCancel");
  auto& other = dialog.add<forms::CommandButton>("cmdOther");
  auto& notes = dialog.add<forms::TextBox>("txtNotes");
  ok.setDefault(true);
  cancel.setCancel(true);
  notes.setMultiLine(true);
  ok.move({120, 120, 1200, 375});
  cancel.move({1440, 120, 1200, 375});
  other.move({2760, 120, 1200, 375});
  notes.move({120, 600, 3000, 900});
  std::vector<std::string> clicks;
  ok.onClick.connect([&] { clicks.push_back("ok"); });
  cancel.onClick.connect([&] { clicks.push_back("cancel"); });
  other.onClick.connect([&] { clicks.push_back("other"); });
  dialog.show();
  FormWindow& shown = *display.windowFor(dialog);

  struct Case {
    forms::Control& focus;
    Qt::Key key;
    std::vector<std::string> clicked;
  };
  // Each case focuses one control, presses one key and lists the Clicks expected; Esc goes to
  // Cancel from every control.
  const Case cases[] = {
      {ok, Qt::Key_Escape, {"cancel"}},
      {cancel, Qt::Key_Return, {"cancel"}},  // the focused button, not the Default one
      {other, Qt::Key_Return, {"other"}},
      {other, Qt::Key_Escape, {"cancel"}},
      {notes, Qt::Key_Return, {}},  // a new line in the text
      {notes, Qt::Key_Escape, {"cancel"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.focus.name() + " " + QKeySequence(c.key).toString().toStdString());
    // clicks is cleared for each case, so each case sees only the result of its own key.
    clicks.clear();
    QWidget* target = shown.widgetFor(c.focus);
    ASSERT_NE(target, nullptr);
    target->setFocus();
    QTest::keyClick(target, c.key);
    EXPECT_EQ(clicks, c.clicked);
  }
  // The one Return typed into notes left a single new line; Esc added nothing.
  EXPECT_EQ(notes.text(), "\n");
  notes.setText("");
  // A read-only text passes Enter on to the Default button.
  notes.setLocked(true);
  clicks.clear();
  QTest::keyClick(shown.widgetFor(notes), Qt::Key_Return);
  EXPECT_EQ(clicks, std::vector<std::string>{"ok"});
  dialog.unload();

  // Shown modally, Esc ends the modal loop through the Cancel button.
  cancel.onClick.connect([&] {
    clicks.push_back("cancel");
    dialog.hide();
  });
  QTimer::singleShot(50, [&] {
    // The window is looked up when the timer fires, since the modal show creates it; Esc then
    // reaches it inside the modal loop.
    if (FormWindow* modal = display.windowFor(dialog)) QTest::keyClick(modal, Qt::Key_Escape);
  });
  clicks.clear();
  dialog.show(forms::ShowMode::Modal);
  EXPECT_EQ(clicks, std::vector<std::string>{"cancel"});
  EXPECT_FALSE(dialog.visible());
  dialog.unload();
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
