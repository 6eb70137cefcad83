// SPDX-License-Identifier: GPL-3.0-or-later
// Loopora's menus are Orvane's: Form1 holds Velomenu1 from its form file, with an icon for every
// command, attached to the main window without a call of Loopora's own; and a main window that
// closes gives back every window, menu, GDI object and heap block it took.
#include "tests/app/ui/MainWindowFixture.h"

#include <string>
#include <vector>

#include <QApplication>
#include <QPalette>

#include "platform/display/forms/qt/QtDisplay.h"
#include "platform/forms/MenuItem.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/Menu.h"
#include "platform/user/Process.h"
#include "platform/user/SystemColors.h"
#include "platform/user/Window.h"

namespace {

using loopora_test::MainWindowTest;

// The menu control's entries, in the order its saved data numbers them.
const std::vector<std::string> kIconKeys{
    "#mnuOpenAudio", "#mnuOpenDir",      "#mnuLoadTxt",     "#mnuSave",      "#mnuSaveAs",    "#mnuPrint",
    "#mnuSetup",     "#mnuExit",         "#mnuStset",       "#mnuLeftMove",  "#mnuEdset",     "#mnuPause",
    "#mnuStop",      "#mnuBack",         "#mnuBackwardseek", "#mnuForwardseek", "#mnupForward", "#mnupBackward",
    "#mnuRightMove", "#mnuClearR",       "#mnuSetBackC",    "#mnuOneKey",    "#mnuPlayCD",    "#mnuPlayVCD",
    "#mnuModeAudio", "#mnuModeVideo",    "#mnuIndV",        "#mnuAbout",     "#mnuHelp",      "#mnuDaily",
    "#mnuBBS",       "#mnuPrevSentence", "#mnuNextSentence", "#mnuRepeatSentence",
    "#mnuSlower",    "#mnuFaster",       "#mnuNormalSpeed", "#mnuCheckDictation",
    "#mnuAddRegion", "#mnuRegionList",   "#mnuOptions",     "#mnuSentenceList", "#mnuRevealSentence"};

TEST_F(MainWindowTest, Form1LoadsVelomenu1WithAnIconForEveryCommand) {
  start();
  orvane::Velomenu* menus = form1().Velomenu1();
  ASSERT_NE(menus, nullptr) << "liborvane.so gives forms the class Orvane.Velomenu";
  EXPECT_EQ(menus->BitmapSize(), 24);
  EXPECT_TRUE(menus->SelectDisabled());
  EXPECT_TRUE(menus->UseSystemFont());
  EXPECT_EQ(menus->Font()->Name(), "宋体");
  EXPECT_EQ(menus->Font()->Size(), 9.0);
  EXPECT_EQ(menus->Font()->Charset(), 134);

  const auto bitmaps = menus->Bitmaps();
  std::vector<std::string> keys;
  for (std::size_t n = 1; n <= bitmaps->Count(); ++n) {
    const orvane::BitmapEntry& entry = *bitmaps->At(n);
    keys.push_back(entry.Key);
    ASSERT_NE(entry.Picture, nullptr) << entry.Key;
    EXPECT_EQ(entry.Picture->Type(), ole::PICTYPE_ICON) << entry.Key;
    EXPECT_EQ(entry.MaskColor, 0) << entry.Key;
  }
  EXPECT_EQ(keys, kIconKeys);

  // Every command finds its icon through its caption, as the painting looks it up; the pause,
  // sentence-edge, reveal-all and practice-plan options are drawn with a check box instead, and the
  // recent list's entries are files, shown by their names alone.
  int commands = 0;
  for (forms::Control* control : form1().controls()) {
    auto* item = dynamic_cast<forms::MenuItem*>(control);
    if (!item || !item->children().empty() || item->isSeparator()) continue;
    ++commands;
    const auto entry = menus->FindBitmapByCaption(item->caption());
    const bool planChoice = item->name() == "mnuPlanRepeatsItem" || item->name() == "mnuPlanGapItem";
    const bool option = item->name() == "mnuPause2" || item->name() == "mnuSnapEdges" || item->name() == "mnuRevealAll";
    if (option || planChoice || item->name() == "mnuRecent") {
      EXPECT_FALSE(entry) << item->name();
      continue;
    }
    ASSERT_TRUE(entry) << item->name();
    EXPECT_EQ(entry->Key, "#" + item->name());
    EXPECT_NE(entry->Picture, nullptr) << item->name();
  }
  // With the plan's plays and gaps, the check, the three speeds, the two saved-region commands, the
  // settings dialog, the six recent entries and the sentence list's three items.
  EXPECT_EQ(commands, 36 + 11 + 5 + 4 + 2 + 1 + 6 + 3);

  // It attached itself to the main window: the bar's items are its own to draw.
  EXPECT_EQ(menus->hWnd(), form1().hwnd());
  const win::HMENU bar = user::GetMenu(form1().hwnd());
  ASSERT_NE(bar, 0u);
  ASSERT_EQ(user::GetMenuItemCount(bar), 4);
  for (int i = 0; i < 4; ++i) {
    user::MENUITEMINFOA info;
    info.fMask = user::MIIM_FTYPE;
    ASSERT_TRUE(user::GetMenuItemInfoA(bar, win::UINT(i), win::TRUE, &info));
    EXPECT_TRUE(info.fType & user::MFT_OWNERDRAW) << i;
  }
}

struct LiveCounts {
  std::size_t windows = user::CountLiveWindows();
  std::size_t menus = user::CountLiveMenus();
  int gdiObjects = gdi::liveObjects().total();
  std::size_t heapBlocks = user::HeapLiveBlocks(user::GetProcessHeap());
  friend bool operator==(const LiveCounts&, const LiveCounts&) = default;
};

void PrintTo(const LiveCounts& c, std::ostream* out) {
  *out << c.windows << " windows, " << c.menus << " menus, " << c.gdiObjects << " GDI objects, " << c.heapBlocks
       << " heap blocks";
}

TEST_F(MainWindowTest, AClosedMainWindowGivesBackItsWindowsMenusGdiObjectsAndHeapBlocks) {
  // The first window of the thread makes what lives for the whole run (the thread's popup-menu hook,
  // stock objects, fonts); the counts are taken after one window came and went.
  start();
  runFor(40);
  window.reset();
  const LiveCounts before;

  for (int round = 0; round < 2; ++round) {
    start();
    runFor(40);
    ASSERT_NE(form1().Velomenu1(), nullptr);
    // The menus of each mode, measured and drawn.
    for (const char* mode : {"mnuModeVideo", "mnuModeAudio"}) menu(mode).click();
    user::DrawMenuBar(form1().hwnd());
    EXPECT_NE(LiveCounts(), before);
    window.reset();
    EXPECT_EQ(LiveCounts(), before) << "round " << round;
  }
}

// The desktop turning high contrast on reaches the menu control at once: its next drawing is in the
// plain system colours, without any menu being opened first.
TEST(Form1HighContrast, TheMenusTakeThePlainSchemeAtOnce) {
  loopora_test::ScriptedMainWindow main;
  forms::qt::QtDisplay display;
  forms::DisplayScope scope(display);
  main.start();
  orvane::Velomenu* menus = main.form1().Velomenu1();
  ASSERT_NE(menus, nullptr);
  const QPalette normal = QApplication::palette();
  ASSERT_FALSE(menus->PlainColors());

  QPalette contrast = normal;
  for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
    contrast.setColor(role, Qt::black);
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    contrast.setColor(role, Qt::white);
  QApplication::setPalette(contrast);
  QCoreApplication::processEvents();
  EXPECT_TRUE(menus->PlainColors());
  EXPECT_EQ(menus->Colors().Column, orvane::SystemColor(user::COLOR_BTNFACE));
  EXPECT_EQ(menus->Colors().SelBorder, orvane::SystemColor(user::COLOR_BTNTEXT));

  QApplication::setPalette(normal);
  QCoreApplication::processEvents();
  EXPECT_FALSE(menus->PlainColors());
}

}  // namespace
