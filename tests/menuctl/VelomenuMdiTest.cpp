// SPDX-License-Identifier: GPL-3.0-or-later
// An MDI frame's control and the active child's control: the frame offers every conversion,
// measurement, drawing, menu-loop change and selection to the active child first, and does the work
// itself when the child has no control of its own.
#include "AttachFixture.h"

#include "menuctl/MenuHook.h"

namespace velomenu_test {
namespace {

enum : UINT { kOpen = 21, kClose };

// Builds a File popup holding Open and Close, puts it on a bar, hosts the bar in a frame with an
// MDI client and two MDI children, and attaches controls to the frame and to only one child. Each
// test picks the active child by setting activeChild.
class VelomenuMdi : public AttachTest {
 protected:
  void SetUp() override {
    AttachTest::SetUp();
    file = user::CreatePopupMenu();
    user::AppendMenu(file, user::MF_STRING, kOpen, "&Open");
    user::AppendMenu(file, user::MF_STRING, kClose, "&Close\tCtrl+W");
    bar = user::CreateMenu();
    user::AppendMenu(bar, user::MF_POPUP, user::UINT_PTR(file), "&File");
    frame = hostWindow(bar);
    client = mdiClient(frame);
    withControl = childWindow(client, user::WS_EX_MDICHILD);
    withoutControl = childWindow(client, user::WS_EX_MDICHILD);
    frameControl = attached(frame);
    childControl = attached(withControl);
  }

  // Fills the item's id and itemData from the live menu item, so the control handling the message
  // can match its own records. It returns what the window answered, where 1 means handled.
  LRESULT measure(HWND to, HMENU menu, int position, user::MEASUREITEMSTRUCT& mis) {
    mis.CtlType = user::ODT_MENU;
    mis.itemID = user::GetMenuItemID(menu, position);
    mis.itemData = itemState(menu, position).data;
    return user::SendMessage(to, user::WM_MEASUREITEM, 0, LPARAM(&mis));
  }

  HMENU bar = 0, file = 0;
  HWND frame = 0, client = 0, withControl = 0, withoutControl = 0;
  std::shared_ptr<Velomenu> frameControl, childControl;
};

TEST_F(VelomenuMdi, TheFrameFindsItsActiveChildThroughTheClientsOwnProcedure) {
  // With no active child the frame reports 0. A child's control reports 0 even once a child is
  // active, because only the frame has a client to ask.
  EXPECT_EQ(frameControl->ActiveMdiChild(), 0u);
  activeChild = withControl;
  EXPECT_EQ(frameControl->ActiveMdiChild(), withControl);
  EXPECT_EQ(childControl->ActiveMdiChild(), 0u) << "a child has no MDI client";
}

TEST_F(VelomenuMdi, AChildWithAControlConvertsMeasuresAndTracksForTheFrame) {
  activeChild = withControl;
  // The popup's two items become records of the child's control, so the frame's count must stay
  // where it was. ItemAt is 1-based here: with two records, ItemAt(2) is Close.
  const std::size_t frameRecords = frameControl->ItemCount();
  user::SendMessage(frame, user::WM_INITMENUPOPUP, WPARAM(file), 0);
  EXPECT_EQ(frameControl->ItemCount(), frameRecords);
  ASSERT_EQ(childControl->ItemCount(), 2u);
  EXPECT_EQ(childControl->ItemAt(2), (ItemRecord{file, "&Close\tCtrl+W", 0, false, kClose}));
  EXPECT_EQ(g_oActiveControl.lock(), childControl);

  user::MEASUREITEMSTRUCT mis;
  // Neither window's own procedure sees the message, so the measurement was answered entirely
  // inside the controls.
  EXPECT_EQ(measure(frame, file, 1, mis), 1);
  EXPECT_EQ(mis.itemHeight, UINT(childControl->ItemHeight())) << "measured by the child's control";
  EXPECT_EQ(receivedCount(frame, user::WM_MEASUREITEM) + receivedCount(withControl, user::WM_MEASUREITEM), 0u);

  // The loop state and the frame's bar and window go to the child's control, while the frame's
  // control stays out of the loop.
  user::SendMessage(frame, user::WM_ENTERMENULOOP, 0, 0);
  EXPECT_TRUE(childControl->InMenuLoop());
  EXPECT_FALSE(frameControl->InMenuLoop());
  EXPECT_EQ(childControl->hMenu(), bar) << "the child learns the frame's bar";
  EXPECT_EQ(childControl->hWndOther(), frame) << "and the frame's window";
  EXPECT_EQ(receivedCount(frame, user::WM_ENTERMENULOOP), 0u) << "the child took it";

  // A bar item lies in the frame's window, which the child's control then knows.
  user::SendMessage(frame, user::WM_MENUSELECT, MAKELONG(0, user::MF_POPUP | user::MF_HILITE), LPARAM(bar));
  // The message named item 0 of bar, so the selection rectangle must match GetMenuItemRect for
  // position 0 in the frame. Both controls end up holding it.
  RECT fileItem{};
  ASSERT_TRUE(user::GetMenuItemRect(frame, bar, 0, &fileItem));
  EXPECT_EQ(childControl->Selection().menu, bar);
  EXPECT_EQ(childControl->Selection().rect, fileItem);
  EXPECT_EQ(childControl->Selection().subMenu, file);
  EXPECT_EQ(frameControl->Selection().rect, fileItem);

  user::SendMessage(frame, user::WM_EXITMENULOOP, 0, 0);
  EXPECT_FALSE(childControl->InMenuLoop());
}

// The child without a control lets every request through to its own procedure and then to the
// frame's control. The frame's records grow by the two File items (frameRecords + 2), and the
// frame becomes the active control.
TEST_F(VelomenuMdi, EveryRequestFallsBackToTheFrameWhenTheChildHasNoControl) {
  activeChild = withoutControl;
  const std::size_t frameRecords = frameControl->ItemCount();
  user::SendMessage(frame, user::WM_INITMENUPOPUP, WPARAM(file), 0);
  EXPECT_EQ(frameControl->ItemCount(), frameRecords + 2);
  EXPECT_EQ(childControl->ItemCount(), 0u);
  EXPECT_EQ(g_oActiveControl.lock(), frameControl);
  user::MEASUREITEMSTRUCT mis;
  EXPECT_EQ(measure(frame, file, 0, mis), 1);
  EXPECT_EQ(mis.itemHeight, UINT(frameControl->ItemHeight()));
  // Exactly one WM_MEASUREITEM reached the child's procedure, showing that the child was tried
  // before the frame measured.
  EXPECT_EQ(receivedCount(withoutControl, user::WM_MEASUREITEM), 1u) << "offered to the child first";
  user::SendMessage(frame, user::WM_ENTERMENULOOP, 0, 0);
  EXPECT_TRUE(frameControl->InMenuLoop());
  EXPECT_EQ(receivedCount(frame, user::WM_ENTERMENULOOP), 1u);
  user::SendMessage(frame, user::WM_EXITMENULOOP, 0, 0);
  EXPECT_FALSE(frameControl->InMenuLoop());
}

TEST_F(VelomenuMdi, AnItemTheChildDoesNotKnowIsMeasuredByTheFrame) {
  // The records are made while the frame has no active child, so only the frame's control holds
  // them when the child becomes active afterwards.
  user::SendMessage(frame, user::WM_INITMENUPOPUP, WPARAM(file), 0);  // no active child: the frame's records
  activeChild = withControl;
  user::MEASUREITEMSTRUCT mis;
  EXPECT_EQ(measure(frame, file, 0, mis), 1);
  // The child's control, finding no record of its own, lets the message reach its window once; the
  // frame then measures it and still answers 1.
  EXPECT_EQ(receivedCount(withControl, user::WM_MEASUREITEM), 1u) << "the child's control passed it on";
}

// The new bar is sent to the client rather than to the frame, and the frame's control must still
// follow it. The old bar's File item goes back to its unconverted state, while the new bar's item
// is recorded as ItemAt(1).
TEST_F(VelomenuMdi, SettingTheFramesMenuThroughTheClientConvertsTheNewBar) {
  const HMENU childBar = user::CreateMenu();
  user::AppendMenu(childBar, user::MF_STRING, 31, "&Window");
  user::SendMessage(client, user::WM_MDISETMENU, WPARAM(childBar), 0);
  EXPECT_EQ(frameControl->hMenu(), childBar);
  EXPECT_EQ(itemState(bar, 0), (ItemState{"&File", 0, 0})) << "the frame's own bar is restored";
  EXPECT_EQ(frameControl->ItemAt(1), (ItemRecord{childBar, "&Window", 0, true, 31}));
  // The test created this menu, so it destroys it itself to keep the fixture's GDI leak check
  // balanced.
  user::DestroyMenu(childBar);
}

}  // namespace
}  // namespace velomenu_test
