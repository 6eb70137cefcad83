// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display/forms/headless/HeadlessDisplay.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/ListControls.h"
#include "platform/forms/Timer.h"
#include "tests/support/ScreenSize.h"

#include <gtest/gtest.h>

namespace {

using forms::Bounds;
using forms::Form;
using forms::WindowState;

// Each test gets a fresh headless display, installed by the scope for the fixture's lifetime;
// members are built in declaration order and destroyed in reverse, so the display is created
// before the scope that refers to it and outlives it.
class FormTest : public ::testing::Test {
 protected:
  forms::headless::HeadlessDisplay display;
  forms::DisplayScope scope{display};
};

TEST_F(FormTest, MaximizedOrMinimizedWindowRefusesMoveAndSize) {
  Form form("Form1");
  // ASSERT rather than EXPECT, because the restore check after leaving Maximized compares against
  // exactly these bounds.
  ASSERT_TRUE(form.move({1005, 1350, 8700, 6660}));
  // Maximizing fills this screen, so 1280 by 1024 pixels becomes 19200 by 15360 twips at 15 twips
  // per pixel.
  const test_support::ScreenSize screen(1280, 1024);
  form.setWindowState(WindowState::Maximized);
  EXPECT_EQ(form.bounds(), (Bounds{0, 0, 1280 * 15, 1024 * 15}));
  // While maximized, and later while minimized, the setters return false instead of changing the
  // form.
  EXPECT_FALSE(form.setLeft(0));
  EXPECT_FALSE(form.setHeight(7155));
  form.setWindowState(WindowState::Minimized);
  EXPECT_FALSE(form.setWidth(8160));
  // Going back to Normal brings back the bounds from before maximizing, and the setters work
  // again.
  form.setWindowState(WindowState::Normal);
  EXPECT_EQ(form.bounds(), (Bounds{1005, 1350, 8700, 6660}));  // restored where it was
  EXPECT_TRUE(form.setWidth(8160));
}

TEST_F(FormTest, CenterScreenFormIsCentredWhenFirstShown) {
  const test_support::ScreenSize screen(1024, 768);
  Form form("PropertyPageFrame");
  form.move({0, 0, 6000, 4000});
  form.setStartUpPosition(forms::StartUpPosition::CenterScreen);
  form.show();
  // A 1024 by 768 screen is 15360 by 11520 twips, so the 6000 by 4000 form lands at left 4680, top
  // 3760.
  EXPECT_EQ(form.bounds(), (Bounds{(15360 - 6000) / 2, (11520 - 4000) / 2, 6000, 4000}));
  // Centring happens only on the first show; this later move must survive the hide and show that
  // follow.
  form.setLeft(0);
  form.hide();
  form.show();  // shown again while loaded: stays where it was put
  EXPECT_EQ(form.left(), 0);
}

TEST_F(FormTest, CenterOwnerFormIsCentredOnItsOwnerOrElseOnTheScreen) {
  const test_support::ScreenSize screen(1024, 768);
  Form owner("Form1");
  owner.move({1500, 1500, 9000, 6000});
  // Builds a fresh dialog on each call, shows it modelessly over the given owner and returns where
  // it was placed; the dialog is destroyed when the lambda returns.
  auto shownOver = [](const Form* by) {
    Form dialog("Form2");
    dialog.move({0, 0, 3000, 2000});
    dialog.setStartUpPosition(forms::StartUpPosition::CenterOwner);
    dialog.show(forms::ShowMode::Modeless, by);
    return dialog.bounds();
  };
  // Screen centre for the 3000 by 2000 dialog: left (15360 - 3000) / 2 = 6180, top (11520 - 2000)
  // / 2 = 4760.
  const Bounds onScreen{(15360 - 3000) / 2, (11520 - 2000) / 2, 3000, 2000};
  EXPECT_EQ(shownOver(&owner), onScreen);  // a hidden owner is no place to centre on
  owner.show();
  // Centred in the owner's 9000 by 6000 box at 1500,1500: left 1500 + (9000 - 3000) / 2 = 4500,
  // top 1500 + (6000 - 2000) / 2 = 3500.
  EXPECT_EQ(shownOver(&owner), (Bounds{1500 + 3000, 1500 + 2000, 3000, 2000}));
  // With no owner at all, CenterOwner falls back to the screen centre.
  EXPECT_EQ(shownOver(nullptr), onScreen);
}

TEST_F(FormTest, LifeCycleEventsAndUnloadCancel) {
  Form form("Form1");
  std::vector<std::string> log;
  bool cancelUnload = true;
  form.onLoad.connect([&] { log.push_back("Load"); });
  form.onResize.connect([&] { log.push_back("Resize"); });
  form.onActivate.connect([&] { log.push_back("Activate"); });
  // The unload mode is logged as a number: the requestClose attempt logs 0 and the unload call
  // logs 1.
  form.onQueryUnload.connect([&](bool&, forms::UnloadMode mode) { log.push_back("QueryUnload" + std::to_string(int(mode))); });
  form.onUnload.connect([&](bool& cancel) {
    log.push_back("Unload");
    // Whether the unload goes ahead is decided here, through the cancel flag that Unload sets.
    cancel = cancelUnload;
  });

  form.show();
  EXPECT_TRUE(form.loaded());
  EXPECT_TRUE(form.visible());
  // requestClose returns false because Unload cancelled, and the form stays loaded.
  EXPECT_FALSE(form.requestClose());
  EXPECT_TRUE(form.loaded());
  cancelUnload = false;
  EXPECT_TRUE(form.unload());
  EXPECT_FALSE(form.loaded());
  EXPECT_FALSE(form.visible());
  // show raises Load, Resize and Activate in that order, and each close attempt raises QueryUnload
  // before Unload.
  EXPECT_EQ(log, (std::vector<std::string>{"Load", "Resize", "Activate", "QueryUnload0", "Unload", "QueryUnload1", "Unload"}));
}

TEST_F(FormTest, ResizeIsRaisedWhenTheSizeChangesOnALoadedForm) {
  Form form("Form1");
  int resizes = 0;
  form.onResize.connect([&] { ++resizes; });
  form.setWidth(5000);  // not loaded: no event
  form.load();
  form.setLeft(10);  // a move is no resize
  EXPECT_EQ(resizes, 0);
  // The width goes from 5000 to 6000, which is the first Resize; maximizing changes the size
  // again, which is the second.
  form.userMove({10, 10, 6000, 5000});
  form.setWindowState(WindowState::Maximized);
  EXPECT_EQ(resizes, 2);
}

TEST_F(FormTest, ModalShowReturnsAfterTheDriverClosesTheForm) {
  Form dialog("Form2");
  auto& ok = dialog.add<forms::CommandButton>("Command1");
  ok.onClick.connect([&] { dialog.unload(); });
  bool sawVisible = false;
  // show(Modal) hands the shown form to this driver and returns once it is done; the driver clicks
  // the button, whose handler unloads the dialog.
  display.setModalDriver([&](Form& f) {
    // Records visibility while the driver runs, which proves the form is already shown during the
    // modal wait.
    sawVisible = f.visible();
    f.get<forms::CommandButton>("Command1").click();
  });
  dialog.show(forms::ShowMode::Modal);
  EXPECT_TRUE(sawVisible);
  EXPECT_FALSE(dialog.loaded());
}

TEST_F(FormTest, TimersTickWhileEnabledOnALoadedForm) {
  Form form("frmShow");
  auto& timer = form.add<forms::Timer>("Timer1");
  timer.setInterval(500);
  int ticks = 0;
  timer.onTimer.connect([&] {
    // The handler unloads the form from inside its own tick on the fourth call.
    if (++ticks == 4) form.unload();
  });
  display.advance(1000);
  EXPECT_EQ(ticks, 0);  // not loaded yet
  form.show();
  // Counting from show, a 500 ms interval ticks at 500, 1000 and 1500 within 1999 ms: three ticks,
  // with the fourth due at 2000.
  display.advance(1999);
  EXPECT_EQ(ticks, 3);
  // Ten more seconds yield only one tick, because the fourth tick unloads the form and the timer
  // stops with it.
  display.advance(10000);
  EXPECT_EQ(ticks, 4);  // the fourth tick unloaded the form
  EXPECT_FALSE(form.loaded());
}

TEST_F(FormTest, OptionButtonsInOneContainerFormAGroup) {
  Form form("Form1");
  auto& o1 = form.add<forms::OptionButton>("O1");
  auto& o2 = form.add<forms::OptionButton>("O2");
  auto& frame = form.add<forms::Frame>("fra");
  // O3 sits in the frame rather than directly on the form, so it forms a separate group from O1
  // and O2.
  auto& inner = form.add<forms::OptionButton>("O3", std::nullopt, &frame);
  form.show();
  o1.setValue(true);
  inner.setValue(true);
  int clicks = 0;
  o2.onClick.connect([&] { ++clicks; });
  // A click selects O2, clears O1 in the same group and raises Click once.
  EXPECT_TRUE(o2.click());
  EXPECT_FALSE(o1.value());
  EXPECT_TRUE(o2.value());
  EXPECT_TRUE(inner.value());  // another container, another group
  EXPECT_EQ(clicks, 1);
  o1.setValue(true);  // from code: no Click
  EXPECT_FALSE(o2.value());
  EXPECT_EQ(clicks, 1);
  o1.setEnabled(false);
  // A disabled option button refuses the click and returns false.
  EXPECT_FALSE(o1.click());
}

TEST_F(FormTest, ComboSelectionFromCodeRaisesNoClick) {
  Form form("Form1");
  auto& combo = form.add<forms::ComboBox>("Combo1");
  combo.setStyle(forms::ComboStyle::DropdownList);
  // The item data 7 and 8 pair with the two items by position.
  combo.setItems({"a.WMA", "b.mp3"}, {7, 8});
  int clicks = 0;
  combo.onClick.connect([&] { ++clicks; });
  form.show();
  // setListIndex selects from code and raises no Click; choose acts like a user choice and raises
  // one.
  EXPECT_TRUE(combo.setListIndex(1));
  EXPECT_EQ(combo.text(), "b.mp3");
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(combo.choose(0));
  EXPECT_EQ(combo.text(), "a.WMA");
  EXPECT_EQ(combo.itemData(0), 7);
  EXPECT_EQ(clicks, 1);
  // With two items, index 2 is out of range and is refused.
  EXPECT_FALSE(combo.setListIndex(2));
  combo.clear();
  EXPECT_EQ(combo.listIndex(), -1);
  EXPECT_EQ(combo.text(), "");
}

TEST_F(FormTest, EditableComboRaisesChangeOnTextChanges) {
  Form form("pag");
  auto& combo = form.add<forms::ComboBox>("cobSize");
  combo.setItems({"16", "24"});
  int changes = 0;
  combo.onChange.connect([&] { ++changes; });
  // Change is raised only when the text really differs, so the second identical setText adds
  // nothing, even before the form is shown.
  combo.setText("20");
  combo.setText("20");
  EXPECT_EQ(changes, 1);
  form.show();
  // Choosing an item from the list puts its text into the edit part.
  combo.choose(1);
  EXPECT_EQ(combo.text(), "24");
}

TEST_F(FormTest, ListKeepsSelectionOnItsItem) {
  Form form("pag");
  auto& list = form.add<forms::ListBox>("lstMenus");
  list.setItems({"a", "b", "c"});
  list.setListIndex(1);
  // Inserting at position 0 moves "b" to index 2, and the selection moves with it.
  list.addItem("first", 0);
  EXPECT_EQ(list.text(), "b");
  // Removing the new first item shifts "b" back to index 1.
  list.removeItem(0);
  EXPECT_EQ(list.listIndex(), 1);
  // Removing the selected item leaves no selection.
  list.removeItem(1);
  EXPECT_EQ(list.listIndex(), -1);
}

TEST_F(FormTest, AutoSizeLabelTakesItsTextSize) {
  Form form("Form1");
  auto& label = form.add<forms::Label>("lblSE");
  label.move({240, 5640, 2955, 255});
  label.setAutoSize(true);
  label.setCaption("00:01.000 - 00:02.000");
  int shortWidth = label.width();
  label.setCaption("00:01.000 - 00:02.000 - 00:03.000");
  // AutoSize grows the width for the longer caption, keeps the left edge and gives a nonzero
  // height.
  EXPECT_GT(label.width(), shortWidth);
  EXPECT_EQ(label.left(), 240);
  EXPECT_GT(label.height(), 0);
}

TEST_F(FormTest, InputIsIgnoredOnHiddenOrDisabledControls) {
  Form form("Form1");
  auto& frame = form.add<forms::Frame>("fra");
  auto& label = form.add<forms::Label>("cmd1", std::nullopt, &frame);
  int clicks = 0;
  label.onClick.connect([&] { ++clicks; });
  EXPECT_TRUE(label.click());
  // Disabling the frame blocks clicks on the label inside it, though the label itself stays
  // enabled.
  frame.setEnabled(false);
  EXPECT_FALSE(label.click());
  frame.setEnabled(true);
  frame.setVisible(false);
  // Hiding the frame makes the mouse press on its child return false; the click count stays at 1.
  EXPECT_FALSE(label.pressMouse({}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(FormTest, GetNamesTheMissingControl) {
  Form form("Form1");
  form.add<forms::Label>("Label1");
  EXPECT_NE(form.find<forms::Label>("label1"), nullptr);  // names ignore letter case
  // find returns null when the name matches but the control has another type.
  EXPECT_EQ(form.find<forms::Image>("Label1"), nullptr);
  try {
    // get throws std::logic_error whose message names the missing control, so reaching FAIL means
    // no exception was thrown.
    form.get<forms::Label>("Label9");
    FAIL();
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("Label9"), std::string::npos);
  }
}

// A form with an OK button (Default) and a Cancel button (Cancel); each click is counted.
struct DialogKeysForm {
  Form form{"Form2"};
  // The button references are bound after form is built, so form must remain the first member.
  forms::CommandButton& ok = form.add<forms::CommandButton>("cmdOK");
  forms::CommandButton& cancel = form.add<forms::CommandButton>("cmdCancel");
  // cmdOther is neither Default nor Cancel and is never counted; it is here so that Enter has
  // another button it could wrongly pick.
  forms::CommandButton& other = form.add<forms::CommandButton>("cmdOther");
  int okClicks = 0;
  int cancelClicks = 0;
  DialogKeysForm() {
    ok.setDefault(true);
    cancel.setCancel(true);
    ok.onClick.connect([this] { ++okClicks; });
    cancel.onClick.connect([this] { ++cancelClicks; });
  }
};

TEST_F(FormTest, EnterAndEscapeClickTheDefaultAndCancelButtonsOfAModelessForm) {
  DialogKeysForm dialog;
  EXPECT_FALSE(dialog.form.pressDialogKey(forms::DialogKey::Enter));  // not loaded: no window to take keys
  dialog.form.show();
  // Once shown, Enter clicks the Default button and Escape clicks the Cancel button, once each.
  EXPECT_TRUE(dialog.form.pressDialogKey(forms::DialogKey::Enter));
  EXPECT_TRUE(dialog.form.pressDialogKey(forms::DialogKey::Escape));
  EXPECT_EQ(dialog.okClicks, 1);
  EXPECT_EQ(dialog.cancelClicks, 1);
}

TEST_F(FormTest, DialogKeysSkipButtonsThatCannotTakeInput) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because each case lambda captures nothing.
    void (*change)(DialogKeysForm&);
  };
  const Case cases[] = {
      {"default disabled", [](DialogKeysForm& d) { d.ok.setEnabled(false); }},
      {"default hidden", [](DialogKeysForm& d) { d.ok.setVisible(false); }},
      {"no default at all", [](DialogKeysForm& d) { d.ok.setDefault(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh form for each case, so the click counters start at zero and earlier changes do not
    // carry over.
    DialogKeysForm dialog;
    dialog.form.show();
    c.change(dialog);
    // With the Default button unable to take input, or with none at all, Enter has no button, and
    // pressDialogKey returns false.
    EXPECT_EQ(dialog.form.dialogKeyButton(forms::DialogKey::Enter), nullptr);
    EXPECT_FALSE(dialog.form.pressDialogKey(forms::DialogKey::Enter));
    EXPECT_EQ(dialog.okClicks, 0);
    // The Cancel button is not the Enter key's.
    EXPECT_EQ(dialog.cancelClicks, 0);
  }
}

TEST_F(FormTest, EscapeClosesAModalFormThroughItsCancelButton) {
  DialogKeysForm dialog;
  dialog.cancel.onClick.connect([&] {
    ++dialog.cancelClicks;
    dialog.form.unload();
  });
  // The driver presses Escape on the shown form; the Cancel button's handler unloads it, which
  // ends the modal show.
  display.setModalDriver([](Form& shown) { shown.pressDialogKey(forms::DialogKey::Escape); });
  dialog.form.show(forms::ShowMode::Modal);
  EXPECT_FALSE(dialog.form.loaded());
  EXPECT_EQ(dialog.cancelClicks, 1);
}

}  // namespace
