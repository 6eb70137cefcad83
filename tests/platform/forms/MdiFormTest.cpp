// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display/forms/headless/HeadlessDisplay.h"
#include "platform/forms/MdiForm.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/PlatformWindow.h"
#include "platform/user/Mdi.h"
#include "platform/user/Menu.h"
#include "platform/user/Message.h"
#include "platform/user/Window.h"
#include "platform/user/WindowClass.h"

#include <gtest/gtest.h>

namespace {

using forms::MenuItem;

// An MDI form with a menu of its own, a document with menus and a document without.
class MdiFormTest : public ::testing::Test {
 protected:
  // frameNew and copy share Ctrl+N on purpose, so the shortcut test can show that the key follows
  // whichever menus the bar shows.
  void SetUp() override {
    frameFile.setCaption("文件(&F)");
    frameNew.setCaption("新建(&N)");
    frameNew.setShortcut(*forms::Shortcut::parse("Ctrl+N"));
    edit.setCaption("编辑(&E)");
    copy.setCaption("复制(&C)");
    copy.setShortcut(*forms::Shortcut::parse("Ctrl+N"));
    frameNew.onClick.connect([this] { log.push_back("frame new"); });
    copy.onClick.connect([this] { log.push_back("copy"); });
    edit.onClick.connect([this] { log.push_back("edit opens"); });
    docA.move({0, 0, 4500, 3000});
    docB.move({1500, 1500, 4500, 3000});
    // Both documents are attached as MDI children of frame; no test sees them on screen until they
    // are shown.
    docA.setMdiParent(&frame);
    docB.setMdiParent(&frame);
  }
  // Unloading the MDI form takes its documents with it; the live window and menu counts must then
  // match those taken when the fixture was built.
  void TearDown() override {
    frame.unload();
    EXPECT_EQ(user::CountLiveWindows(), windowsAtStart);
    EXPECT_EQ(user::CountLiveMenus(), menusAtStart);
  }

  // shownBar is the menu attached to the MDI window right now, and ownBar is the bar a form built
  // from its own menu controls; comparing them tells whose menus are on screen.
  win::HMENU shownBar() const { return user::GetMenu(frame.hwnd()); }
  win::HMENU ownBar(const forms::Form& form) const { return form.platformWindow()->menuBar(); }
  // Reads the caption of a top-level item of the shown bar by position, into a zeroed 64-byte
  // buffer.
  std::string barText(int position) const {
    char buffer[64] = {};
    user::GetMenuString(shownBar(), win::UINT(position), buffer, sizeof buffer, user::MF_BYPOSITION);
    return buffer;
  }
  // Sends the MDI window the command id that the owner's platform window gave the item, as
  // choosing it from the bar would.
  void chooseFromBar(const forms::Form& owner, const MenuItem& item) {
    user::SendMessage(frame.hwnd(), user::WM_COMMAND, owner.platformWindow()->commandId(item), 0);
  }

  // Both baselines are taken first, in declaration order, before the display and forms below
  // create any window or menu.
  std::size_t windowsAtStart = user::CountLiveWindows();
  std::size_t menusAtStart = user::CountLiveMenus();
  forms::headless::HeadlessDisplay display;
  forms::DisplayScope scope{display};
  forms::MdiForm frame{"MDIForm1"};
  MenuItem& frameFile = frame.add<MenuItem>("mnuFile");
  MenuItem& frameNew = frame.add<MenuItem>("mnuNew", std::nullopt, &frameFile);
  forms::Form docA{"frmDocA"};
  MenuItem& edit = docA.add<MenuItem>("mnuEdit");
  MenuItem& copy = docA.add<MenuItem>("mnuCopy", std::nullopt, &edit);
  forms::Form docB{"frmDocB"};
  std::vector<std::string> log;
};

TEST_F(MdiFormTest, DocumentsAreMdiChildrenInTheClientOfTheMdiFormsWindow) {
  docA.show();
  ASSERT_TRUE(frame.loaded()) << "a document loads its MDI form";
  char cls[32] = {};
  // The client window's class name identifies it as the MDI client.
  user::GetClassName(frame.clientHwnd(), cls, sizeof cls);
  EXPECT_STREQ(cls, "MDIClient");
  EXPECT_EQ(user::GetParent(frame.clientHwnd()), frame.hwnd());
  EXPECT_EQ(user::GetParent(docA.hwnd()), frame.clientHwnd());
  // Documents carry the MDI child extended style.
  EXPECT_TRUE(user::GetWindowLong(docA.hwnd(), user::GWL_EXSTYLE) & user::WS_EX_MDICHILD);
  EXPECT_EQ(frame.activeDocument(), &docA);
}

TEST_F(MdiFormTest, TheActiveDocumentsMenusReplaceTheBarAndTheOwnBarComesBack) {
  frame.show();
  const win::HMENU frameBar = ownBar(frame);
  ASSERT_EQ(shownBar(), frameBar);
  docA.show();
  EXPECT_EQ(shownBar(), ownBar(docA));
  EXPECT_EQ(barText(0), "编辑(&E)");
  docB.show();
  EXPECT_EQ(frame.activeDocument(), &docB);
  EXPECT_EQ(shownBar(), frameBar) << "a document without menus shows the MDI form's";
  frame.activate(docA);
  EXPECT_EQ(shownBar(), ownBar(docA));
  // Hiding the active document makes docB active, and docB has no menus, so the MDI form's own bar
  // comes back.
  docA.hide();
  EXPECT_EQ(frame.activeDocument(), &docB);
  EXPECT_EQ(shownBar(), frameBar);
  docA.show();
  ASSERT_EQ(shownBar(), ownBar(docA));
  // With both documents unloaded, none is active and the bar is the MDI form's again.
  docB.unload();
  docA.unload();
  EXPECT_EQ(frame.activeDocument(), nullptr);
  EXPECT_EQ(shownBar(), frameBar) << "no document left";
  EXPECT_EQ(barText(0), "文件(&F)");
}

TEST_F(MdiFormTest, ObserversHearWhenTheBarShowsAnotherMenu) {
  struct Counter : forms::FormObserver {
    int swaps = 0;
    // Adds 1 only for MenuBar notifications and 0 for any other property.
    void formChanged(forms::Form&, forms::Property what) override { swaps += what == forms::Property::MenuBar; }
  } counter;
  frame.show();
  frame.addObserver(counter);
  docA.show();
  docB.show();
  // docA's show puts its bar up, then docB's show puts the MDI form's bar back: two swaps.
  EXPECT_EQ(counter.swaps, 2);
  frame.removeObserver(counter);
}

TEST_F(MdiFormTest, CommandsAndMenuOpeningsFromTheBarGoToTheFormWhoseMenusItShows) {
  frame.show();
  docA.show();
  // Both forms number their commands alike; the bar decides whose command it is.
  ASSERT_EQ(frame.platformWindow()->commandId(frameNew), docA.platformWindow()->commandId(copy));
  chooseFromBar(docA, copy);
  // Opening docA's Edit submenu through the MDI window raises Edit's Click, after the copy
  // command.
  user::SendMessage(frame.hwnd(), user::WM_INITMENUPOPUP, win::WPARAM(docA.platformWindow()->subMenu(edit)), 0);
  EXPECT_EQ(log, (std::vector<std::string>{"copy", "edit opens"}));
  log.clear();
  docB.show();
  // With docB active, its lack of menus leaves the MDI form's bar on screen, so the same command
  // id now reaches New.
  chooseFromBar(frame, frameNew);
  EXPECT_EQ(log, (std::vector<std::string>{"frame new"}));
}

TEST_F(MdiFormTest, ShortcutsBelongToTheMenusInTheBar) {
  frame.show();
  const auto key = *forms::Shortcut::parse("Ctrl+N");
  EXPECT_EQ(frame.shortcutCommand(key), &frameNew);
  docA.show();
  // Ctrl+N resolves to copy while docA's menus are on the bar, and back to New once docB is
  // active.
  EXPECT_EQ(frame.shortcutCommand(key), &copy);
  docB.show();
  EXPECT_EQ(frame.shortcutCommand(key), &frameNew);
}

TEST_F(MdiFormTest, ChangingTheActiveDocumentsMenusUpdatesTheBar) {
  docA.show();
  // A caption change on the active document's item reaches the shown bar, followed by the shortcut
  // text after a tab.
  copy.setCaption("全部复制(&A)");
  char text[64] = {};
  user::GetMenuString(user::GetSubMenu(shownBar(), 0), 0, text, sizeof text, user::MF_BYPOSITION);
  EXPECT_STREQ(text, "全部复制(&A)\tCtrl+N");
  const win::HMENU before = shownBar();
  // Adding a top-level item makes a new bar: the handle changes, the old menu is destroyed and the
  // new one has two top-level items.
  MenuItem& view = docA.add<MenuItem>("mnuView");
  view.setCaption("视图(&V)");
  EXPECT_NE(shownBar(), before) << "rebuilt";
  EXPECT_EQ(shownBar(), ownBar(docA));
  EXPECT_FALSE(user::IsMenu(before)) << "the replaced bar is gone";
  EXPECT_EQ(user::GetMenuItemCount(shownBar()), 2);
}

TEST_F(MdiFormTest, UnloadingTheMdiFormUnloadsItsDocumentsFirstAndADocumentMayCancel) {
  std::vector<std::string> order;
  bool refuse = true;
  frame.onQueryUnload.connect([&](bool&, forms::UnloadMode) { order.push_back("frame query"); });
  frame.onUnload.connect([&](bool&) { order.push_back("frame unload"); });
  docA.onUnload.connect([&](bool& cancel) {
    order.push_back("A unload");
    cancel = refuse;
  });
  docB.onUnload.connect([&](bool&) { order.push_back("B unload"); });
  docB.show();
  docA.show();
  // docA's Unload refuses, so the whole unload fails and the MDI form stays loaded.
  EXPECT_FALSE(frame.unload());
  EXPECT_TRUE(frame.loaded());
  EXPECT_TRUE(docA.loaded());
  EXPECT_TRUE(docB.loaded()) << "documents after the one that refused are left alone";
  refuse = false;
  order.clear();
  EXPECT_TRUE(frame.unload());
  // The MDI form's QueryUnload runs first, then each document's Unload (A before B here), then the
  // MDI form's own Unload.
  EXPECT_EQ(order, (std::vector<std::string>{"frame query", "A unload", "B unload", "frame unload"}));
  EXPECT_FALSE(docA.loaded());
  EXPECT_FALSE(docB.loaded());
}

TEST_F(MdiFormTest, ClosingADocumentWindowUnloadsTheDocument) {
  docA.show();
  docB.show();
  // Closing the document window unloads docB, makes docA active and puts docA's menus on the bar.
  user::SendMessage(docB.hwnd(), user::WM_CLOSE, 0, 0);
  EXPECT_FALSE(docB.loaded());
  EXPECT_EQ(frame.activeDocument(), &docA);
  EXPECT_EQ(shownBar(), ownBar(docA));
}

TEST_F(MdiFormTest, ActivatingADocumentRaisesItsActivate) {
  int activations = 0;
  docA.onActivate.connect([&] { ++activations; });
  docA.show();
  docB.show();
  // Activations raised by the shows are discarded, so only the activate call below is counted.
  activations = 0;
  frame.activate(docA);
  EXPECT_EQ(activations, 1);
}

}  // namespace
