// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/designhost/DesignHost.h"
#include "tools/designhost/PageServices.h"

#include "menuctl/Registration.h"
#include "menuctl/intercept/DesignEnvironment.h"
#include "menuctl/pages/pagBitmaps.h"
#include "platform/components/dialogs/ScriptedCommonDialog.h"
#include "platform/components/dialogs/ScriptedMessageBox.h"
#include "platform/display/forms/qt/FormWindow.h"
#include "platform/display/forms/qt/QtDisplay.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/UserControl.h"
#include "platform/ole/PictureConvert.h"
#include "tests/support/QtTestApplication.h"
#include "tests/support/TempDir.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <fstream>
#include <sstream>

namespace {

using namespace designhost;

// Loopora's main window as its form file holds it. Until that form places the control itself, the
// copy gets a Velomenu1 the way a developer drops one on the form: without saved data.
std::string looporaFormWithVelomenu() {
  // Read as bytes, so the copy written into the test's folder matches the committed file exactly.
  std::ifstream in(std::string(LOOPORA_FORMS_DIR) + "/Form1.frm", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::string form = text.str();
  // The control is added only when the form does not name its class yet, just before the first
  // menu block, at 120, 120 and with no saved properties.
  if (form.find("\"Orvane.Velomenu\"") == std::string::npos) {
    const std::size_t menus = form.find("  Begin Menu ");
    form.insert(menus, "  Begin UserControl Velomenu1 \"Orvane.Velomenu\"\n    Left = 120\n    Top = 120\n  End\n");
  }
  return form;
}

// A 24 x 24 icon drawing: a red disc whose corners are see-through.
QImage discPicture() {
  // The transparent fill leaves the corners see-through; the disc, 20 pixels across from offset 2,
  // covers the middle, so pixel (12, 12) is red and (0, 23) is see-through.
  QImage image(24, 24, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0xD0, 0x20, 0x20));
  painter.drawEllipse(2, 2, 20, 20);
  return image;
}

// Each test gets a fresh folder holding a copy of the form and the PNG, and a host that is made
// but has opened nothing yet.
class DesignHostTest : public test_support::QtTest {
 protected:
  // Registers the menu control once for the suite, before any host opens a form that names it.
  static void SetUpTestSuite() { orvane::registerControls(); }

  DesignHostTest() {
    formFile = folder.write("Form1.frm", looporaFormWithVelomenu());
    pngFile = folder / "disc.png";
    discPicture().save(QString::fromStdString(pngFile.string()));
  }

  // The host is wired to the scripted dialog and message box: file choices come from
  // dialog.answerFile, and the messages it shows collect in messages.requests().
  std::unique_ptr<DesignHost> makeHost() { return std::make_unique<DesignHost>(dialog, messages, services); }
  orvane::Velomenu& velomenu(DesignHost& h) {
    return h.editedForm()->get<forms::UserControlHost>("Velomenu1").controlAs<orvane::VelomenuControl>()->velomenu();
  }
  template <class T>
  T& onPage(DesignHost& h, const char* name) {
    // The first page is the bitmap page, where these tests find controls by name.
    return h.pages().front()->face().get<T>(name);
  }
  // Lines of lstMenus end with a tab and the menu's name, as in "...\tmnuExit"; this answers the
  // first such line's index, or -1 when none names it.
  int lineOf(DesignHost& h, const std::string& keyName) {
    auto& list = onPage<forms::ListBox>(h, "lstMenus");
    for (int i = 0; i < list.listCount(); ++i)
      if (list.list(i).ends_with("\t" + keyName)) return i;
    return -1;
  }

  forms::qt::QtDisplay display;
  forms::DisplayScope scope{display};
  test_support::TempDir folder;
  std::filesystem::path formFile;
  std::filesystem::path pngFile;
  components::ScriptedCommonDialog dialog;
  components::ScriptedMessageBox messages;
  PageServices services{dialog};
  // Declared last, so the display, folder, dialog, messages and services it uses are already made
  // when makeHost runs.
  std::unique_ptr<DesignHost> host = makeHost();
};

TEST_F(DesignHostTest, ShowsTheFormInDesignModeAndListsItsControls) {
  // On failure the last message the host showed is printed, to tell why the form did not open.
  ASSERT_TRUE(host->open(formFile)) << (messages.requests().empty() ? "" : messages.requests().back().text);
  forms::Form& form = *host->editedForm();
  EXPECT_TRUE(form.designMode());
  EXPECT_TRUE(form.visible());
  EXPECT_NE(display.windowFor(form), nullptr);
  const orvane::EbModeProc ebMode = orvane::resolveEbMode();
  ASSERT_NE(ebMode, nullptr);
  EXPECT_EQ(ebMode(), orvane::kEbModeDesign);
  // In design mode the control's ambient userMode is false.
  EXPECT_FALSE(form.get<forms::UserControlHost>("Velomenu1").site().ambient().userMode);
  EXPECT_EQ(velomenu(*host).hWnd(), form.hwnd()) << "the control attached itself to the form's window";

  const auto& lines = host->window().get<forms::ListBox>("lstControls").items();
  // Controls are listed as name and class; menu entries are indented and carry their index, as for
  // element 0 of mnuFileSep.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Velomenu1 (Orvane.Velomenu)"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "  mnuFileSep:0 (Menu)"), lines.end());
  ASSERT_NE(host->selectedControl(), nullptr);
  EXPECT_EQ(host->selectedControl()->name(), "Velomenu1");
}

TEST_F(DesignHostTest, OffersTheBitmapPageFirstAndTheFontPageSecond) {
  ASSERT_TRUE(host->open(formFile));
  ASSERT_TRUE(host->openProperties());
  ASSERT_EQ(host->pages().size(), 2u);
  EXPECT_EQ(host->pages()[0]->caption(), "设置菜单图标");
  EXPECT_EQ(host->pages()[1]->caption(), "字体");
  forms::PropertyPageFrame& frame = *host->properties();
  EXPECT_TRUE(frame.dialog().visible());
  EXPECT_EQ(frame.pageArea().caption(), "设置菜单图标");
  // The parts named below add up to 87 lines.
  EXPECT_EQ(onPage<forms::ListBox>(*host, "lstMenus").listCount(), 47 + 18 + 5 + 3 + 1 + 7 + 4 + 2)
      << "every menu control of Form1, the practice plan's two submenus with their 16 items, the check and speed"
         " items, the saved-regions submenu with its two items, the speed and repeat-settings submenus, the settings item, the recent list's six"
         " hidden entries with their separator, and the sentence list items with their separator among them";
  // The face is shown inside the frame's dialog, not as a window of its own.
  forms::qt::FormWindow* face = display.windowFor(host->pages()[0]->face());
  // The face's window is the frame dialog's window; showing page 1 hides the first face inside
  // that same window.
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->window(), display.windowFor(frame.dialog()));
  EXPECT_TRUE(face->isVisibleTo(face->window()));
  frame.showPage(1);
  EXPECT_FALSE(face->isVisibleTo(face->window()));
}

TEST_F(DesignHostTest, IconFromAPngFileSurvivesApplySaveAndOpen) {
  ASSERT_TRUE(host->open(formFile));
  ASSERT_TRUE(host->select("Velomenu1"));
  ASSERT_TRUE(host->openProperties());
  // Picks mnuOpenAudio's line and adds an entry for it before a picture is opened.
  ASSERT_TRUE(onPage<forms::ListBox>(*host, "lstMenus").choose(lineOf(*host, "mnuOpenAudio")));
  ASSERT_TRUE(onPage<forms::CommandButton>(*host, "cmdAdd").click());
  // The file is queued before cmdOpen is clicked, so the open request that click makes gets the
  // PNG's path.
  dialog.answerFile(pngFile.string());
  ASSERT_TRUE(onPage<forms::CommandButton>(*host, "cmdOpen").click());
  EXPECT_EQ(onPage<forms::ComboBox>(*host, "cobMaskColor").text(), "#FF00FF") << "see-through corners are magenta";
  // The PNG is 24 pixels wide; the image control reports 24 × 15 = 360.
  EXPECT_EQ(onPage<forms::Image>(*host, "imgBmp").width(), 24 * 15);
  host->properties()->apply();
  EXPECT_TRUE(host->modified());
  ASSERT_TRUE(host->save());
  EXPECT_FALSE(host->modified());
  // No "Form1.frm.saving" is left beside the form after a successful save.
  EXPECT_FALSE(std::filesystem::exists(formFile.string() + ".saving"));

  auto reopened = makeHost();
  host.reset();
  ASSERT_TRUE(reopened->open(formFile));
  // Loopora's form holds an icon for 43 commands; the page replaced the first one.
  const auto bitmaps = velomenu(*reopened).Bitmaps();
  ASSERT_EQ(bitmaps->Count(), 43u);
  // Entries count from 1.
  const orvane::BitmapEntry& entry = *bitmaps->At(1);
  EXPECT_EQ(entry.Key, "#mnuOpenAudio");
  EXPECT_EQ(entry.MaskColor, orvane::kMagenta);
  ASSERT_NE(entry.Picture, nullptr);
  const auto data = ole::pictureToData(*entry.Picture);
  ASSERT_TRUE(data);
  ASSERT_EQ(data->width(), 24);
  // Colours are compared without their top byte: the disc's centre keeps its red, and the
  // see-through corner now reads magenta, the mask colour.
  EXPECT_EQ(data->color.at(12, 12) & 0xFFFFFF, 0xD02020u);
  EXPECT_EQ(data->color.at(0, 23) & 0xFFFFFF, 0xFF00FFu);
  // The rest of the form came through as it was.
  forms::Form& form = *reopened->editedForm();
  EXPECT_EQ(form.get<forms::MenuItem>("mnuOpenAudio").caption(), "打开听力文件...(&A)");
  // mnuFileSep is indexed; element 3 is a separator whose caption is "-".
  EXPECT_EQ(form.get<forms::MenuItem>("mnuFileSep", 3).caption(), "-");
  EXPECT_EQ(form.caption(), "Loopora");
}

// The host tells the developer when there is something to save: not after merely opening Loopora's
// form and looking through the bitmap page (which writes its unchanged options back to the control
// whenever a line is chosen), but after an icon was changed, and no longer once it was saved and
// opened again.
TEST_F(DesignHostTest, ModifiedOnlyOnceAnIconChangedAndUntilSaved) {
  ASSERT_TRUE(host->open(formFile));
  QTest::qWait(100);  // the form's first paints and timers
  EXPECT_FALSE(host->modified()) << "just opened";
  ASSERT_TRUE(host->openProperties());
  // Choosing a line writes the page's unchanged options back to the control; applying them must
  // still leave modified() false.
  ASSERT_TRUE(onPage<forms::ListBox>(*host, "lstMenus").choose(lineOf(*host, "mnuExit")));
  host->properties()->apply();
  EXPECT_FALSE(host->modified()) << "pages looked through, nothing changed";

  dialog.answerFile(pngFile.string());
  ASSERT_TRUE(onPage<forms::CommandButton>(*host, "cmdOpen").click());
  host->properties()->apply();
  EXPECT_TRUE(host->modified()) << "an icon changed";
  ASSERT_TRUE(host->save());
  EXPECT_FALSE(host->modified()) << "saved";

  auto reopened = makeHost();
  host.reset();
  ASSERT_TRUE(reopened->open(formFile));
  QTest::qWait(100);
  EXPECT_FALSE(reopened->modified()) << "saved, then opened again";
  // The count stays 43 after the reopen, so the icon changed here made no new entry.
  EXPECT_EQ(velomenu(*reopened).Bitmaps()->Count(), 43u);
}

TEST_F(DesignHostTest, CancelKeepsTheFileAsItWas) {
  ASSERT_TRUE(host->open(formFile));
  // Collects the keys in order, counting from 1, each time it is called, so the list after cancel
  // is read afresh.
  const auto keys = [&] {
    std::vector<std::string> list;
    const auto bitmaps = velomenu(*host).Bitmaps();
    for (std::size_t n = 1; n <= bitmaps->Count(); ++n) list.push_back(bitmaps->At(n)->Key);
    return list;
  };
  const std::vector<std::string> before = keys();
  ASSERT_TRUE(host->openProperties());
  ASSERT_TRUE(onPage<forms::ListBox>(*host, "lstMenus").choose(lineOf(*host, "mnuPause2")));
  ASSERT_TRUE(onPage<forms::CommandButton>(*host, "cmdAdd").click());
  // Cancel discards the entry cmdAdd made for mnuPause2 without applying it.
  host->properties()->cancel();
  EXPECT_EQ(keys(), before);
}

TEST_F(DesignHostTest, UnreadableFormFileIsReportedWithFileAndLine) {
  const struct {
    const char* name;
    const char* text;
    const char* where;
  } cases[] = {
      {"broken.frm", "FormFile 1\nBegin Form Form1\n  Caption = \"x\n", "broken.frm:3:"},
      {"unknown.frm", "FormFile 1\nBegin Form Form1\n  Begin Gadget g\n  End\nEnd\n", "unknown.frm:3:"},
      {"empty.frm", "", "empty.frm:"},
  };
  // A good form is opened first, so each failure can be checked to leave that form as the one
  // being edited.
  ASSERT_TRUE(host->open(formFile));
  for (const auto& c : cases) {
    EXPECT_FALSE(host->open(folder.write(c.name, c.text))) << c.name;
    ASSERT_FALSE(messages.requests().empty());
    EXPECT_NE(messages.requests().back().text.find(c.where), std::string::npos) << messages.requests().back().text;
    EXPECT_EQ(messages.requests().back().title, kTitle);
    EXPECT_EQ(host->file(), formFile) << "the form edited until then stays";
  }
  // A file that does not exist is reported by its name too.
  EXPECT_FALSE(host->open(folder / "missing.frm"));
  EXPECT_NE(messages.requests().back().text.find("missing.frm"), std::string::npos);
}

TEST_F(DesignHostTest, FileThatCannotBeReplacedIsReported) {
  ASSERT_TRUE(host->open(formFile));
  std::filesystem::remove(formFile);
  std::filesystem::create_directory(formFile);  // a folder now stands where the file was
  // Saving fails because a folder now stands at the path, and the message names the file.
  EXPECT_FALSE(host->save());
  ASSERT_FALSE(messages.requests().empty());
  EXPECT_NE(messages.requests().back().text.find("Form1.frm"), std::string::npos);
}

}  // namespace
