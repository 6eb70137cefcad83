// SPDX-License-Identifier: GPL-3.0-or-later
// Attaching to the host window: which items are converted and how, what the records keep, the
// messages the control answers and those it leaves to the host, and detaching.
#include "AttachFixture.h"

#include "menuctl/MenuHook.h"

#include "platform/user/SystemColors.h"
#include "platform/user/Version.h"

namespace velomenu_test {
namespace {

using user::MFT_OWNERDRAW;
using user::MFT_RIGHTJUSTIFY;
using user::MFT_SEPARATOR;

// Command identifiers 11 to 15 in order: kNew 11, kOpen 12, kRecentA 13, kExit 14, kAbout 15.
enum : UINT { kNew = 11, kOpen, kRecentA, kExit, kAbout };

// Handles of the menus that demoMenus builds. recent hangs under file at position 3.
struct DemoMenus {
  HMENU bar = 0, file = 0, recent = 0, help = 0;
};

// A bar with a drop-down menu holding spaced texts, two separators, a submenu and odd type flags,
// and a right-justified last item.
DemoMenus demoMenus() {
  // File's positions are: 0 New (padded with spaces), 1 Open (menu break), 2 separator, 3 Recent,
  // 4 separator, 5 Exit. The bar holds File at 0 and Help at 1.
  DemoMenus m;
  m.file = user::CreatePopupMenu();
  user::AppendMenu(m.file, user::MF_STRING, kNew, "  &New\tCtrl+N  ");
  user::AppendMenu(m.file, user::MF_STRING | user::MF_MENUBREAK, kOpen, "&Open...");
  user::AppendMenu(m.file, user::MF_SEPARATOR, 0, nullptr);
  m.recent = user::CreatePopupMenu();
  user::AppendMenu(m.recent, user::MF_STRING, kRecentA, "a.mp3");
  user::AppendMenu(m.file, user::MF_POPUP, user::UINT_PTR(m.recent), "&Recent");
  user::AppendMenu(m.file, user::MF_SEPARATOR, 0, nullptr);
  user::AppendMenu(m.file, user::MF_STRING, kExit, "E&xit");
  m.help = user::CreatePopupMenu();
  user::AppendMenu(m.help, user::MF_STRING, kAbout, "&About");
  m.bar = user::CreateMenu();
  user::AppendMenu(m.bar, user::MF_POPUP, user::UINT_PTR(m.file), "&File");
  user::AppendMenu(m.bar, user::MF_POPUP | user::MF_RIGHTJUSTIFY, user::UINT_PTR(m.help), "&Help");
  return m;
}

// lParam 0 stands for item position 0 and not the window menu, since the tests only need the menu
// handle.
LRESULT sendInitMenuPopup(HWND host, HMENU popup) {
  return user::SendMessage(host, user::WM_INITMENUPOPUP, WPARAM(popup), 0);
}

using VelomenuAttach = AttachTest;

TEST_F(VelomenuAttach, InitConvertsTheMenuBarAndMakesTheControlActive) {
  const DemoMenus m = demoMenus();
  const HWND host = hostWindow(m.bar);
  auto control = attached(host);
  EXPECT_EQ(control->hMenu(), m.bar);
  EXPECT_EQ(g_oActiveControl.lock(), control);
  ASSERT_EQ(control->ItemCount(), 2u);
  // Each converted item's data is its record number, counting from 1: File is record 1 and Help is
  // record 2.
  EXPECT_EQ(itemState(m.bar, 0).type, MFT_OWNERDRAW);
  EXPECT_EQ(itemState(m.bar, 0).data, 1u);
  EXPECT_EQ(itemState(m.bar, 1).type, MFT_OWNERDRAW | MFT_RIGHTJUSTIFY) << "a right-justified bar item stays so";
  EXPECT_EQ(itemState(m.bar, 1).data, 2u);
  const ItemRecord help = control->ItemAt(2);
  EXPECT_EQ(help.menu, m.bar);
  EXPECT_EQ(help.text, "&Help");
  // The record keeps the item's original type without the owner-draw flag.
  EXPECT_EQ(help.type, MFT_RIGHTJUSTIFY);
  EXPECT_TRUE(help.topLevel);
  EXPECT_EQ(control->ItemAt(3).menu, 0u) << "a record that does not exist reads as menu 0";
}

TEST_F(VelomenuAttach, APopupIsConvertedAfterTheHostsOwnHandlingWithTrimmedTextsAndKeptFlags) {
  const DemoMenus m = demoMenus();
  const HWND host = hostWindow(m.bar);
  auto control = attached(host);
  // The host names its command as the menu opens; that is the text recorded.
  onInitMenuPopup = [&](HMENU popup) { user::ModifyMenu(popup, kExit, user::MF_STRING, kExit, "E&xit Loopora  "); };
  // Records 1 and 2 belong to the bar, so File's six items become records 3 to 8 in position
  // order. New's spaces and the trailing spaces of the handler's Exit text are trimmed.
  sendInitMenuPopup(host, m.file);
  EXPECT_EQ(receivedCount(host, user::WM_INITMENUPOPUP), 1u);
  ASSERT_EQ(control->ItemCount(), 2u + 6u);
  const std::vector<ItemRecord> expected = {
      {m.file, "&New\tCtrl+N", 0, false, kNew},
      {m.file, "&Open...", user::MFT_MENUBREAK, false, kOpen},
      {m.file, "", MFT_SEPARATOR, false, 0},
      {m.file, "&Recent", 0, false, UINT(m.recent)},  // an item with a submenu has its handle as identifier
      {m.file, "", MFT_SEPARATOR, false, 0},
      {m.file, "E&xit Loopora", 0, false, kExit},
  };
  // For position i, the item data is record 3 + i. Of the original type, only MFT_SEPARATOR stays
  // on the item; the rest, such as Open's MFT_MENUBREAK, is kept only in the record.
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(control->ItemAt(3 + i), expected[i]) << "record " << 3 + i;
    const ItemState state = itemState(m.file, int(i));
    EXPECT_EQ(state.data, 3 + i);
    EXPECT_EQ(state.type, MFT_OWNERDRAW | (expected[i].type & MFT_SEPARATOR)) << "only the separator flag stays";
  }
  EXPECT_TRUE(user::GetSubMenu(m.file, 3)) << "the submenu stays attached";
  EXPECT_EQ(g_oActiveControl.lock(), control);
}

TEST_F(VelomenuAttach, ConvertingAPopupTwiceAddsNoRecordAndKeepsTheItemsData) {
  const DemoMenus m = demoMenus();
  const HWND host = hostWindow(m.bar);
  auto control = attached(host);
  sendInitMenuPopup(host, m.help);
  // Snapshot after the first conversion. A second WM_INITMENUPOPUP must recognise the owner-drawn
  // item and leave both the records and the item data alone.
  const std::vector<ItemState> once = itemStates(m.help);
  const std::size_t records = control->ItemCount();
  sendInitMenuPopup(host, m.help);
  EXPECT_EQ(control->ItemCount(), records);
  EXPECT_EQ(itemStates(m.help), once);
  // An item the host rebuilds is a new item: it is converted again with a record of its own.
  user::ModifyMenu(m.help, kAbout, user::MF_STRING, kAbout, "&About Loopora");
  sendInitMenuPopup(host, m.help);
  // The rebuilt About item gets the next record number, records + 1, holding the new text.
  EXPECT_EQ(control->ItemCount(), records + 1);
  EXPECT_EQ(control->ItemAt(records + 1).text, "&About Loopora");
}

TEST_F(VelomenuAttach, AWindowWithoutABarGetsItsLaterBarConvertedOnTheNextFrameCalculation) {
  const HWND host = hostWindow(0);
  auto control = attached(host);
  EXPECT_EQ(control->ItemCount(), 0u);
  EXPECT_EQ(control->hMenu(), 0u);
  const DemoMenus m = demoMenus();
  user::SetMenu(host, m.bar);  // recalculates the frame
  EXPECT_EQ(control->hMenu(), m.bar);
  EXPECT_EQ(control->ItemCount(), 2u);
  // ItemAt(1) is the first item of the new bar, marked as top level.
  EXPECT_TRUE(control->ItemAt(1).topLevel);
  EXPECT_EQ(itemState(m.bar, 0).type, MFT_OWNERDRAW);
}

TEST_F(VelomenuAttach, ABarThatReplacedADestroyedOneIsConvertedAsWell) {
  const DemoMenus first = demoMenus();
  const HWND host = hostWindow(first.bar);
  auto control = attached(host);
  const DemoMenus second = demoMenus();
  user::SetMenu(host, second.bar);
  EXPECT_EQ(control->hMenu(), first.bar) << "while the old bar lives it is the one the control serves";
  user::DestroyMenu(first.bar);
  // SWP_FRAMECHANGED forces a frame calculation, and in it the control picks up the new bar once
  // the old one is gone.
  user::SetWindowPos(host, 0, 0, 0, 0, 0,
                     user::SWP_NOMOVE | user::SWP_NOSIZE | user::SWP_NOZORDER | user::SWP_FRAMECHANGED);
  EXPECT_EQ(control->hMenu(), second.bar);
  EXPECT_EQ(itemState(second.bar, 1).type, MFT_OWNERDRAW | MFT_RIGHTJUSTIFY);
}

TEST_F(VelomenuAttach, MdiSetMenuWithTheSameMenuDoesNothingAndWithAnotherRestoresFirst) {
  const DemoMenus m = demoMenus();
  const HWND host = hostWindow(m.bar);
  auto control = attached(host);
  sendInitMenuPopup(host, m.help);
  const std::size_t records = control->ItemCount();
  // Sending the bar the control already serves adds no record. A 0 frame menu changes nothing
  // either.
  user::SendMessage(host, user::WM_MDISETMENU, WPARAM(m.bar), 0);
  EXPECT_EQ(control->ItemCount(), records);
  user::SendMessage(host, user::WM_MDISETMENU, 0, 0);
  EXPECT_EQ(control->hMenu(), m.bar) << "no frame menu given leaves the bar as it is";
  EXPECT_EQ(control->ItemCount(), records);

  const DemoMenus other = demoMenus();
  // With another bar, the old items are first restored to their text with type 0 and data 0.
  // Records then start again at 1 for the new bar, so only its two items remain.
  user::SendMessage(host, user::WM_MDISETMENU, WPARAM(other.bar), 0);
  EXPECT_EQ(control->hMenu(), other.bar);
  EXPECT_EQ(itemState(m.bar, 0), (ItemState{"&File", 0, 0}));
  EXPECT_EQ(itemState(m.help, 0), (ItemState{"&About", 0, 0}));
  ASSERT_EQ(control->ItemCount(), 2u);
  EXPECT_EQ(control->ItemAt(1).menu, other.bar);
  EXPECT_EQ(itemState(other.bar, 0).data, 1u);
  EXPECT_EQ(receivedCount(host, user::WM_MDISETMENU), 3u) << "the host's own procedure sees every one";
  user::DestroyMenu(other.bar);
}

TEST_F(VelomenuAttach, DestroyingTheHostRestoresEveryItemEmptiesTheListsAndLetsGo) {
  const DemoMenus m = demoMenus();
  const std::vector<ItemState> fileBefore = itemStates(m.file), barBefore = itemStates(m.bar),
                               recentBefore = itemStates(m.recent);
  const HMENU detached = user::CreatePopupMenu();  // survives the window: its items can be checked after
  // Right-justified with spaces around its text, to show that restoring keeps the flag but not the
  // spaces.
  user::AppendMenu(detached, user::MF_STRING | user::MF_RIGHTJUSTIFY, 77, " Context ");
  const HWND host = hostWindow(m.bar);
  auto control = attached(host);
  // A bitmap is set by caption so the test can check that the bitmap collection is emptied when
  // the host goes.
  control->SetBitmapByCaption("mnuOpen", picture(bitmapData(4, 4, [](int, int) { return 0x123456u; })));
  sendInitMenuPopup(host, m.file);
  sendInitMenuPopup(host, m.recent);
  sendInitMenuPopup(host, detached);
  // Before destruction, the second separator is owner-drawn and keeps the separator flag.
  EXPECT_EQ(itemState(m.file, 4).type, MFT_OWNERDRAW | MFT_SEPARATOR);
  // The bar goes with the window; restore what is left to look at first.
  user::SetMenu(host, 0);
  user::DestroyWindow(host);
  EXPECT_EQ(itemStates(m.bar), barBefore);
  std::vector<ItemState> fileRestored = fileBefore;
  // Restoring writes back the recorded, trimmed text, so New loses its spaces. Everything else
  // matches the state before attaching.
  fileRestored[0].text = "&New\tCtrl+N";  // as recorded
  EXPECT_EQ(itemStates(m.file), fileRestored) << "both separators, though they share identifier 0";
  EXPECT_EQ(itemStates(m.recent), recentBefore);
  EXPECT_EQ(itemState(detached, 0), (ItemState{"Context", MFT_RIGHTJUSTIFY, 0})) << "trimmed text stays trimmed";
  EXPECT_EQ(control->ItemCount(), 0u);
  EXPECT_EQ(control->Bitmaps()->Count(), 0u);
  EXPECT_FALSE(g_oActiveControl.lock());
  EXPECT_EQ(control.use_count(), 1) << "the subclassing objects hold the control no longer";
  user::DestroyMenu(m.bar);
  user::DestroyMenu(detached);
}

// Both item-information layouts convert and restore alike; the older one is used below version 4.10.
TEST_F(VelomenuAttach, BothItemInfoLayoutsConvertAndRestore) {
  struct Case {
    DWORD major, minor, platform;
  };
  // 4.0 on the non-NT platform is below 4.10 and takes the older layout. 4.10 and NT 5.1 take the
  // other one.
  for (const Case c : {Case{4, 0, user::VER_PLATFORM_WIN32_WINDOWS}, Case{4, 10, user::VER_PLATFORM_WIN32_WINDOWS},
                       Case{5, 1, user::VER_PLATFORM_WIN32_NT}}) {
    SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor));
    // Set before this round's menus and window are made, so each item call in the round uses the
    // chosen layout.
    user::SetReportedVersion(c.major, c.minor, 0, c.platform);
    const DemoMenus m = demoMenus();
    const std::vector<ItemState> before = itemStates(m.file);
    const HWND host = hostWindow(m.bar);
    auto control = attached(host);
    sendInitMenuPopup(host, m.file);
    // Record 3 is New with its text trimmed, and record 4 keeps Open's menu break.
    EXPECT_EQ(control->ItemAt(3).text, "&New\tCtrl+N");
    EXPECT_EQ(control->ItemAt(4).type, user::MFT_MENUBREAK);
    EXPECT_EQ(itemState(m.file, 1).type, MFT_OWNERDRAW);
    EXPECT_EQ(itemState(m.file, 2).type, MFT_OWNERDRAW | MFT_SEPARATOR);
    user::SetMenu(host, 0);
    user::DestroyWindow(host);
    std::vector<ItemState> expected = before;
    expected[0].text = "&New\tCtrl+N";
    EXPECT_EQ(itemStates(m.file), expected);
    user::DestroyMenu(m.bar);
  }
}

TEST_F(VelomenuAttach, InitMenuMsgIsAnsweredOneForEveryRequest) {
  const DemoMenus m = demoMenus();
  const HWND host = hostWindow(m.bar);
  auto control = attached(host);
  // The message number is looked up by the registered name, so it must match the one the control
  // registered.
  const UINT msg = user::RegisterWindowMessage("InitMenuMsg");
  EXPECT_EQ(control->InitMenuMsg(), msg);
  // Request codes used here: 3 enters the menu loop for the menu in lParam, 4 stores lParam as the
  // other window, 2 leaves the loop, 0 converts a menu as not top level, and 1 converts it as top
  // level. Each one, even the unknown 99, is answered with 1.
  EXPECT_EQ(user::SendMessage(host, msg, 3, LPARAM(m.help)), 1);
  EXPECT_TRUE(control->InMenuLoop());
  EXPECT_EQ(control->hMenu(), m.help);
  EXPECT_EQ(user::SendMessage(host, msg, 4, LPARAM(1234)), 1);
  EXPECT_EQ(control->hWndOther(), 1234u);
  EXPECT_EQ(user::SendMessage(host, msg, 2, 0), 1);
  EXPECT_FALSE(control->InMenuLoop());
  EXPECT_EQ(user::SendMessage(host, msg, 0, LPARAM(m.file)), 1);
  EXPECT_FALSE(control->ItemAt(3).topLevel);
  EXPECT_EQ(user::SendMessage(host, msg, 1, LPARAM(m.recent)), 1);
  // ItemAt(ItemCount()) is the newest record, which is the single item of Recent.
  EXPECT_TRUE(control->ItemAt(control->ItemCount()).topLevel);
  EXPECT_EQ(user::SendMessage(host, msg, 99, 0), 1);
  EXPECT_EQ(receivedCount(host, msg), 0u) << "the host's procedure never sees it";
}

TEST_F(VelomenuAttach, MenuLoopMessagesSetTheFlagAndStillReachTheHost) {
  const HWND host = hostWindow(demoMenus().bar);
  auto control = attached(host);
  // The flag follows the loop messages, and the host still receives each of them once.
  user::SendMessage(host, user::WM_ENTERMENULOOP, 0, 0);
  EXPECT_TRUE(control->InMenuLoop());
  user::SendMessage(host, user::WM_EXITMENULOOP, 0, 0);
  EXPECT_FALSE(control->InMenuLoop());
  EXPECT_EQ(receivedCount(host, user::WM_ENTERMENULOOP), 1u);
  EXPECT_EQ(receivedCount(host, user::WM_EXITMENULOOP), 1u);
}

TEST_F(VelomenuAttach, ASystemColourChangeRefreshesTheScheme) {
  const HWND host = hostWindow(demoMenus().bar);
  auto control = attached(host);
  // ColorSlots is compared as a whole. Changing one system colour is enough to make it differ.
  const Velomenu::ColorSlots before = control->Colors();
  const int index = gdi::COLOR_HIGHLIGHT;
  const COLORREF green = 0x00A000;
  user::SetSysColors(1, &index, &green);  // tells every top-level window
  EXPECT_NE(control->Colors(), before);
  EXPECT_EQ(receivedCount(host, user::WM_SYSCOLORCHANGE), 1u);
}

TEST_F(VelomenuAttach, OwnerDrawRequestsOfControlsAndOfUnknownItemsReachTheHost) {
  const DemoMenus m = demoMenus();
  const HWND host = hostWindow(m.bar);
  auto control = attached(host);
  user::MEASUREITEMSTRUCT mis;
  mis.CtlType = user::ODT_MENU;
  // Item data 1 names an existing record, File, but identifier 999 does not match it, so the
  // request is passed on to the host.
  mis.itemID = 999;
  mis.itemData = 1;
  EXPECT_EQ(user::SendMessage(host, user::WM_MEASUREITEM, 0, LPARAM(&mis)), 0);
  EXPECT_EQ(mis.itemWidth, 50u) << "a request that matches no record";
  EXPECT_EQ(receivedCount(host, user::WM_MEASUREITEM), 1u);
  user::MEASUREITEMSTRUCT button;
  button.CtlType = 4;  // a button's, with its control identifier
  // wParam 7 is the button's identifier. A request that is not for a menu goes on to the host as
  // well.
  user::SendMessage(host, user::WM_MEASUREITEM, 7, LPARAM(&button));
  EXPECT_EQ(receivedCount(host, user::WM_MEASUREITEM), 2u);
}

TEST_F(VelomenuAttach, InitCanBeCalledAgainWithAnotherWindow) {
  const DemoMenus m = demoMenus();
  const HWND first = hostWindow(m.bar);
  auto control = attached(first);
  const DemoMenus other = demoMenus();
  const HWND second = hostWindow(other.bar);
  // After Init on a second window, messages to the first window no longer change the control's
  // state.
  ASSERT_EQ(control->Init(second), kOk);
  user::SendMessage(first, user::WM_ENTERMENULOOP, 0, 0);
  EXPECT_FALSE(control->InMenuLoop()) << "the first window is let go";
  user::SendMessage(second, user::WM_ENTERMENULOOP, 0, 0);
  EXPECT_TRUE(control->InMenuLoop());
}

TEST(ItemRecords, AreFiveFieldsJoinedByCharacterOneAndReadBack) {
  // The fields are menu, text, type, top level and identifier, in that order, written in decimal:
  // 0x10024 becomes 65572, 0x4000 becomes 16384 and true becomes 1.
  const ItemRecord record{0x10024, "&Open\tCtrl+O", 0x4000, true, 1002};
  EXPECT_EQ(FormatItemRecord(record),
            "65572\x01&Open\tCtrl+O\x01"
            "16384\x01"
            "1\x01"
            "1002");
  EXPECT_EQ(ParseItemRecord(FormatItemRecord(record)), record);
  // The text holds character 1, so splitting at every character 1 would give six fields here, yet
  // the record reads back whole.
  const ItemRecord odd{5,
                       "a\x01"
                       "b",
                       0, false, 3};
  EXPECT_EQ(ParseItemRecord(FormatItemRecord(odd)), odd) << "a text holding the separator";
  // These are rejected: an empty string, one or two fields, a menu that is not a number, and a
  // record whose identifier field is empty.
  for (const char* broken : {"", "12", "12\x01text",
                             "x\x01t\x01"
                             "0\x01"
                             "0\x01"
                             "1",
                             "1\x01t\x01"
                             "0\x01"
                             "0\x01"})
    EXPECT_FALSE(ParseItemRecord(broken)) << broken;
}

TEST(ItemRecords, TextsAreCutAtTheFirstNulAndTrimmedOfSpaces) {
  // Each raw text is cut at its first NUL, then spaces at both ends are removed. Inner spaces and
  // a leading tab are kept, and a text of only spaces becomes empty.
  const std::pair<std::string_view, std::string> cases[] = {
      {"  &Open  ", "&Open"},
      {std::string_view("Exit\0junk", 9), "Exit"},
      {std::string_view(" Save\t Ctrl+S \0\0", 16), "Save\t Ctrl+S"},
      {"   ", ""},
      {"\tTab", "\tTab"},
  };
  for (const auto& [raw, clean] : cases) EXPECT_EQ(CleanItemText(raw), clean);
}

}  // namespace
}  // namespace velomenu_test
