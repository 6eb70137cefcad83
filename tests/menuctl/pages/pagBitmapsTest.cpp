// SPDX-License-Identifier: GPL-3.0-or-later
#include "PageFixture.h"

#include "platform/forms/FontPage.h"

namespace velomenu_test {
namespace {

constexpr std::uint32_t kMagentaRgb = 0xFF00FF;

// A size-by-size icon in one blue colour except its bottom-left pixel, which the tests set in
// order to choose the mask colour the page reads.
ole::PictureData solidIcon(int size, std::uint32_t bottomLeft) {
  return iconData(
      size, size, [&](int x, int y) { return x == 0 && y == size - 1 ? bottomLeft : 0x3366CCu; },
      [](int, int) { return false; });
}

// The fixture creates seven menu items. The list shows all of them, including the separator, which
// is added with index 0 and is named mnuSep:0. The chooser only holds items that are not
// separators.
TEST_F(PageTest, MenuListShowsEveryItemAndTheChooserOnlyTheNonSeparators) {
  frame.open();
  const struct {
    const char* keyName;
    const char* line;
    const char* choice;  // null: not offered
  } cases[] = {
      {"mnuFile", "\t文件(&F)\tmnuFile", "mnuFile (文件(&F))"},
      {"mnuOpen", "\t打开(&O)\\tCtrl+O\tmnuOpen", "mnuOpen (打开(&O)\tCtrl+O)"},
      {"mnuSep:0", "\t-\tmnuSep:0", nullptr},
      {"mnuAbout", "\t关于(&A)\tmnuAbout", "mnuAbout (关于(&A))"},
  };
  const auto& choices = on<forms::ComboBox>("cobMenus").items();
  for (const auto& c : cases) {
    EXPECT_EQ(list().list(lineOf(c.keyName)), c.line);
    // The match needs the key name followed by a space, so one key that begins another key's name
    // is not counted as offered.
    const bool offered = std::any_of(choices.begin(), choices.end(), [&](const std::string& item) {
      return item.starts_with(c.keyName + std::string(" "));
    });
    EXPECT_EQ(offered, c.choice != nullptr) << c.keyName;
    if (c.choice) {
      EXPECT_NE(std::find(choices.begin(), choices.end(), c.choice), choices.end()) << c.choice;
    }
  }
  EXPECT_EQ(list().listCount(), 7);
  // The tab stops place the mark, caption and key name columns.
  EXPECT_EQ(list().tabStops(), (std::vector<int>{10, 120}));
  EXPECT_EQ(on<forms::ComboBox>("cobMaskColor").items(),
            (std::vector<std::string>{"#FF00FF - Magenta", "#C0C0C0 - Grey"}));
  EXPECT_EQ(on<forms::ComboBox>("cobSize").items(), (std::vector<std::string>{"16", "20", "24", "28", "32"}));
  EXPECT_EQ(on<forms::Label>("labNum").caption(), "共有:0 个图标");
}

// An entry's key is the item's key name with "#" in front, and the working copy is indexed from 1.
// Item data on a marked line is the entry's position there: here 1.
TEST_F(PageTest, NewEntryHasNoPictureAndMagentaAndMarksItsLine) {
  frame.open();
  addEntry("mnuOpen");
  EXPECT_EQ(list().list(lineOf("mnuOpen")), "*\t打开(&O)\\tCtrl+O\tmnuOpen");
  EXPECT_EQ(list().itemData(lineOf("mnuOpen")), 1);
  EXPECT_TRUE(on<forms::Frame>("fraControls").visible());
  EXPECT_EQ(on<forms::ComboBox>("cobMenus").text(), "mnuOpen");
  EXPECT_EQ(on<forms::ComboBox>("cobMaskColor").text(), "#FF00FF");
  EXPECT_TRUE(on<forms::Image>("imgBmp").picture().empty());
  EXPECT_EQ(on<forms::Label>("labNum").caption(), "共有:1 个图标");
  EXPECT_TRUE(page.Modified());
  EXPECT_TRUE(frame.changed());
  ASSERT_EQ(page.WorkingCopy()->Count(), 1u);
  EXPECT_EQ(page.WorkingCopy()->At(1)->Picture, nullptr);
  EXPECT_EQ(page.WorkingCopy()->At(1)->MaskColor, kMagenta);
  // Every edit goes to the page's working copy. The control's own list stays empty until the frame
  // applies.
  EXPECT_TRUE(control->Bitmaps()->empty()) << "the control changes only when the page is applied";
}

// The chooser leaves separators out, but the list line of a separator still takes an entry.
TEST_F(PageTest, SeparatorsCanBeGivenAnEntry) {
  frame.open();
  addEntry("mnuSep:0");
  EXPECT_EQ(workingKeys(), (std::vector<std::string>{"#mnuSep:0"}));
}

TEST_F(PageTest, AddOnAMarkedLineDoesNothing) {
  frame.open();
  addEntry("mnuOpen");
  frame.apply();
  // Selecting the control again starts the page unmodified, so the assertion below can show that
  // cmdAdd changes nothing on a line that is already marked.
  frame.setSelection({&velomenuHost});
  ASSERT_FALSE(page.Modified());
  click("cmdAdd");
  EXPECT_EQ(workingKeys(), (std::vector<std::string>{"#mnuOpen"}));
  EXPECT_FALSE(page.Modified());
  EXPECT_FALSE(frame.changed());
}

// Each case loads into the same entry in turn. The mask text is the colour of the bottom-left
// pixel: red RGB 0xFF0000 becomes "#FF", because the value is 0x00BBGGRR.
TEST_F(PageTest, LoadedPictureTakesTheColourUnderItsBottomLeftCornerAsMask) {
  const struct {
    const char* what;
    ole::PictureData picture;
    const char* mask;
  } cases[] = {
      {"icon on magenta", solidIcon(24, kMagentaRgb), "#FF00FF"},
      {"icon on black", solidIcon(24, 0), "#0"},
      {"red bitmap", bitmapData(20, 12, [](int, int) { return 0xFF0000u; }), "#FF"},
      {"grey corner", bitmapData(20, 12, [](int x, int y) { return x == 0 && y == 11 ? 0xC0C0C0u : 0x123456u; }),
       "#C0C0C0"},
  };
  frame.open();
  addEntry("mnuSave");
  for (const auto& c : cases) {
    openPicture(std::string(c.what) + ".ico", c.picture);
    EXPECT_EQ(on<forms::ComboBox>("cobMaskColor").text(), c.mask) << c.what;
    EXPECT_EQ(on<forms::Image>("imgBmp").picture().width(), c.picture.width()) << c.what;
  }
  EXPECT_EQ(
      services.filters.back(),
      "Icons And Graphics (*.ico;*.bmp;*.gif;*.jpg;*.png)|*.ico;*.bmp;*.gif;*.jpg;*.jpeg;*.png|All files (*.*)|*.*");
  // The loader is asked for a magenta backdrop even on the last load, whose mask turned out grey.
  EXPECT_EQ(services.lastOptions.backdrop, kMagentaRgb);

  // The last picture loaded was the grey-corner bitmap, so the entry gets a bitmap picture and the
  // mask 0xC0C0C0.
  chooseLine("mnuExit");  // commits the entry
  const BitmapEntry& entry = *page.WorkingCopy()->At(1);
  ASSERT_NE(entry.Picture, nullptr);
  EXPECT_EQ(entry.Picture->Type(), ole::PICTYPE_BITMAP);
  EXPECT_EQ(entry.MaskColor, 0xC0C0C0);
}

// The first entry is committed by moving to mnuExit and then chosen again, so the page starts this
// check unmodified with a 16-pixel picture in the editor.
TEST_F(PageTest, CancelledOrUnreadableFileLeavesTheEntry) {
  frame.open();
  addEntry("mnuSave");
  openPicture("blue.ico", solidIcon(16, kMagentaRgb));
  chooseLine("mnuExit");
  chooseLine("mnuSave");
  ASSERT_FALSE(page.Modified());

  services.answers.push_back(std::nullopt);  // Cancel
  click("cmdOpen");
  EXPECT_FALSE(page.Modified());
  EXPECT_EQ(on<forms::Image>("imgBmp").picture().width(), 16);

  services.answers.push_back("notes.txt");  // no picture: the editor shows none, the entry keeps its own
  click("cmdOpen");
  // The failed load clears the editor's picture and puts the mask text back to magenta. The entry
  // itself is only written when the editor commits, so it still holds the earlier picture.
  EXPECT_TRUE(on<forms::Image>("imgBmp").picture().empty());
  EXPECT_EQ(on<forms::ComboBox>("cobMaskColor").text(), "#FF00FF");
  EXPECT_NE(page.WorkingCopy()->At(1)->Picture, nullptr);
}

TEST_F(PageTest, IconFilesAreAskedForAtTheControlsBitmapSize) {
  frame.open();
  addEntry("mnuSave");
  // The size typed here is the one passed as the icon size when the next file is loaded.
  on<forms::ComboBox>("cobSize").type("24");
  openPicture("a.ico", solidIcon(24, 0));
  EXPECT_EQ(services.lastOptions.iconSize, 24);
}

// Committing the editor after the chooser changes renames the entry where it stands. Entry 2
// becomes #mnuExit, the mnuSave line loses its mark, and the mnuExit line shows item data 2.
TEST_F(PageTest, ChoosingAnotherItemMovesTheEntryAndKeepsItsPosition) {
  frame.open();
  for (const char* name : {"mnuOpen", "mnuSave", "mnuAbout"}) addEntry(name);
  chooseLine("mnuSave");
  // Chooser index 3, counted from 0, is mnuExit: File, Open and Save come before it, and the
  // separator is not offered.
  ASSERT_TRUE(on<forms::ComboBox>("cobMenus").choose(3));  // "mnuExit (退出(&Q))"
  ASSERT_EQ(on<forms::ComboBox>("cobMenus").text(), "mnuExit (退出(&Q))");
  chooseLine("mnuFile");
  EXPECT_EQ(workingKeys(), (std::vector<std::string>{"#mnuOpen", "#mnuExit", "#mnuAbout"}));
  EXPECT_EQ(list().list(lineOf("mnuSave")).substr(0, 1), "\t");
  EXPECT_EQ(list().list(lineOf("mnuExit")).substr(0, 1), "*");
  EXPECT_EQ(list().itemData(lineOf("mnuExit")), 2);
  EXPECT_FALSE(on<forms::Label>("labRefused").visible());
}

TEST_F(PageTest, MoveOntoAnItemWithAnEntryIsRefusedAndKeepsTheEdits) {
  frame.open();
  for (const char* name : {"mnuOpen", "mnuSave", "mnuAbout"}) addEntry(name);
  chooseLine("mnuAbout");
  openPicture("red.bmp", bitmapData(16, 16, [](int, int) { return 0xFF0000u; }));
  // Only the part before " (" is taken as the key. "MNUOPEN" therefore matches the existing
  // #mnuOpen entry, and the move is refused.
  on<forms::ComboBox>("cobMenus").type("MNUOPEN (打开)");  // keys compare without regard to case
  chooseLine("mnuFile");
  EXPECT_EQ(workingKeys(), (std::vector<std::string>{"#mnuOpen", "#mnuSave", "#mnuAbout"}));
  const BitmapEntry& kept = *page.WorkingCopy()->At(3);
  EXPECT_NE(kept.Picture, nullptr) << "the edited picture is kept under the old key";
  // The red bitmap's corner gives the mask 0xFF, so the edits made before the refused move were
  // kept.
  EXPECT_EQ(kept.MaskColor, 0xFF);
  EXPECT_EQ(page.WorkingCopy()->At(1)->Picture, nullptr) << "the other entry is untouched";
  EXPECT_TRUE(on<forms::Label>("labRefused").visible());

  // mnuHelp has no entry, so this move is accepted and the refusal label is hidden again.
  chooseLine("mnuAbout");
  on<forms::ComboBox>("cobMenus").type("mnuHelp (帮助)");
  chooseLine("mnuFile");
  EXPECT_EQ(workingKeys(), (std::vector<std::string>{"#mnuOpen", "#mnuSave", "#mnuHelp"}));
  EXPECT_FALSE(on<forms::Label>("labRefused").visible());
}

// The mask typed for mnuOpen goes away with the entry. The entry that is left moves up to position
// 1, and its line's item data follows it.
TEST_F(PageTest, RemoveDropsTheEntryAndItsPendingEdits) {
  frame.open();
  for (const char* name : {"mnuOpen", "mnuSave"}) addEntry(name);
  chooseLine("mnuOpen");
  on<forms::ComboBox>("cobMaskColor").type("#C0C0C0");
  click("cmdRemove");
  EXPECT_EQ(workingKeys(), (std::vector<std::string>{"#mnuSave"}));
  EXPECT_FALSE(on<forms::Frame>("fraControls").visible());
  EXPECT_EQ(list().itemData(lineOf("mnuSave")), 1);
  EXPECT_EQ(on<forms::Label>("labNum").caption(), "共有:1 个图标");
  EXPECT_TRUE(frame.changed());
}

TEST_F(PageTest, ClearRemovesEveryEntryWithoutAsking) {
  frame.open();
  for (const char* name : {"mnuOpen", "mnuSave", "mnuAbout"}) addEntry(name);
  EXPECT_EQ(on<forms::Label>("labNum").caption(), "共有:3 个图标");
  // The page asks for no confirmation before clearing.
  click("cmdClear");
  EXPECT_TRUE(page.WorkingCopy()->empty());
  EXPECT_EQ(on<forms::Label>("labNum").caption(), "共有:0 个图标");
  EXPECT_FALSE(on<forms::Frame>("fraControls").visible());
  // No line keeps the "*" mark.
  for (int i = 0; i < list().listCount(); ++i) EXPECT_TRUE(list().list(i).starts_with("\t"));
}

TEST_F(PageTest, ApplyHandsTheWorkingCopyToTheControl) {
  frame.open();
  addEntry("mnuOpen");
  openPicture("magenta.ico", solidIcon(16, kMagentaRgb));
  frame.apply();
  EXPECT_EQ(controlKeys(), (std::vector<std::string>{"#mnuOpen"}));
  ASSERT_NE(control->Bitmaps()->At(1)->Picture, nullptr);
  // The .ico file was loaded as an icon, so the control receives an icon picture with the magenta
  // mask.
  EXPECT_EQ(control->Bitmaps()->At(1)->Picture->Type(), ole::PICTYPE_ICON);
  EXPECT_EQ(control->Bitmaps()->At(1)->MaskColor, kMagenta);
  EXPECT_FALSE(frame.changed());
  // Applying clears the frame's changed flag and marks the host's properties as needing to be
  // saved.
  EXPECT_TRUE(velomenuHost.propertiesDirty());
}

TEST_F(PageTest, EditsAfterAnApplyWaitForTheNextApply) {
  frame.open();
  addEntry("mnuOpen");
  frame.apply();
  // This entry is added after the apply, so only the next apply hands it to the control.
  addEntry("mnuSave");
  EXPECT_EQ(controlKeys(), (std::vector<std::string>{"#mnuOpen"}));
  EXPECT_TRUE(frame.changed());
  frame.apply();
  EXPECT_EQ(controlKeys(), (std::vector<std::string>{"#mnuOpen", "#mnuSave"}));
}

// The check box and the size box write to the control as soon as the editor commits, not at apply.
// Cancel does not undo them, but it does drop the bitmap list edits.
TEST_F(PageTest, ClosingWithoutApplyKeepsTheOptionsWrittenButNotTheBitmapEdits) {
  ASSERT_TRUE(control->SelectDisabled());
  ASSERT_EQ(control->BitmapSize(), 16);
  frame.open();
  on<forms::CheckBox>("chkDisabled").click();
  on<forms::ComboBox>("cobSize").type("24");
  addEntry("mnuOpen");  // commits the editor: the options reach the control
  EXPECT_FALSE(control->SelectDisabled());
  EXPECT_EQ(control->BitmapSize(), 24);
  frame.cancel();
  EXPECT_FALSE(control->SelectDisabled());
  EXPECT_EQ(control->BitmapSize(), 24);
  EXPECT_TRUE(control->Bitmaps()->empty());
}

TEST_F(PageTest, ReopenedPageStartsFromTheControl) {
  frame.open();
  addEntry("mnuOpen");
  frame.cancel();
  frame.open();
  // Opening the frame again reloads the working copy from the control, whose list was never
  // applied and is still empty.
  EXPECT_TRUE(page.WorkingCopy()->empty());
  EXPECT_FALSE(frame.changed());
}

// Dragging the picture in its viewport: an image larger than the viewport never shows a gap, one
// smaller is always centred. The viewport's inner size is 1212 x 624 twips.
TEST_F(PageTest, DraggedImageSnapsBackToCoverOrCentre) {
  const struct {
    const char* what;
    int widthPixels, heightPixels;
    double dx, dy;
    int left, top;
  } cases[] = {
      {"large, gap at the right and bottom", 100, 60, -2000, -2000, 1212 - 1500, 624 - 900},
      {"large, gap at the left and top", 100, 60, 3000, 3000, 0, 0},
      {"large, inside the limits", 100, 60, -90, -30, (1212 - 1500) / 2 - 90, (624 - 900) / 2 - 30},
      {"small", 16, 16, 400, -300, (1212 - 240) / 2, (624 - 240) / 2},
  };
  frame.open();
  addEntry("mnuOpen");
  auto& image = on<forms::Image>("imgBmp");
  for (const auto& c : cases) {
    openPicture(c.what, bitmapData(c.widthPixels, c.heightPixels, [](int, int) { return 0x808080u; }));
    const int startLeft = image.left();
    // A pixel is 15 twips here. A 100-pixel image is 1500 twips wide and starts centred at (1212 −
    // 1500) / 2 = −144.
    EXPECT_EQ(startLeft, (1212 - c.widthPixels * 15) / 2) << c.what;
    ASSERT_TRUE(image.pressMouse({forms::MouseButton::Left, 0, 30, 30}));
    image.moveMouse({forms::MouseButton::Left, 0, 30 + c.dx / 2, 30 + c.dy / 2});
    EXPECT_EQ(image.left(), startLeft + int(c.dx / 2)) << c.what << ": the grabbed point follows the pointer";
    image.releaseMouse({forms::MouseButton::Left, 0, 30 + c.dx / 2, 30 + c.dy / 2});
    // A large image is limited to lefts from 1212 − 1500 = −288 up to 0. A drag that ends at −144
    // − 1000 = −1144 snaps to −288. The small image, 240 twips wide, returns to 486 wherever it
    // was dropped.
    EXPECT_EQ(image.left(), c.left) << c.what;
    EXPECT_EQ(image.top(), c.top) << c.what;
  }
}

TEST_F(PageTest, ChangesMadeByThePageItselfDoNotMarkItModified) {
  frame.open();
  addEntry("mnuOpen");
  addEntry("mnuSave");
  chooseLine("mnuExit");
  ASSERT_FALSE(page.Modified());
  // The editor is filled by code and no user choice is involved, so the page stays unmodified. The
  // user's pick in the mask box below does mark it.
  chooseLine("mnuOpen");  // fills the editor: every box changes by code
  EXPECT_FALSE(page.Modified());
  on<forms::ComboBox>("cobMaskColor").choose(1);
  EXPECT_TRUE(page.Modified());
}

TEST_F(PageTest, StandardFontPageSetsTheControlsFont) {
  frameOwner.reset();  // the page goes into a frame with the font page instead
  forms::StandardFontPage fonts(std::vector<std::string>{"宋体", "Arial"});
  forms::PropertyPageFrame both({&page, &fonts});
  both.setSelection({&velomenuHost});
  both.open();
  // The frame's caption follows the page on show: the bitmap page first, then the font page after
  // showPage(1).
  EXPECT_EQ(both.pageArea().caption(), "设置菜单图标");
  both.showPage(1);
  EXPECT_EQ(both.pageArea().caption(), "字体");
  EXPECT_EQ(fonts.face().get<forms::ComboBox>("cboProperty").text(), "Font");
  // The font page opens showing the control's current font name, which is also the first name in
  // its list. Choosing index 1 selects Arial.
  EXPECT_EQ(fonts.face().get<forms::ComboBox>("cboName").text(), "宋体");
  fonts.face().get<forms::ComboBox>("cboName").choose(1);
  fonts.face().get<forms::ComboBox>("cboSize").type("12");
  fonts.face().get<forms::CheckBox>("chkBold").click();
  EXPECT_TRUE(both.changed());
  EXPECT_EQ(control->Font()->Name(), "宋体") << "nothing reaches the control before apply";
  // OK applies the font page's edits, and only then do they reach the control.
  both.ok();
  EXPECT_EQ(control->Font()->Name(), "Arial");
  EXPECT_EQ(control->Font()->Size(), 12);
  EXPECT_TRUE(control->Font()->Bold());
  EXPECT_TRUE(velomenuHost.propertiesDirty());
  both.cancel();
}

}  // namespace
}  // namespace velomenu_test
