// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/media/MediaSources.h"

#include "app/core/media/MediaFormats.h"

#include "platform/components/dialogs/ScriptedCommonDialog.h"
#include "platform/components/dialogs/ScriptedMessageBox.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/ListControls.h"
#include "platform/forms/MenuItem.h"
#include "tests/app/core/practice/FakeMediaPlayer.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using components::MessageRequest;

// The rest of the main window, as plain values: the dictation boxes hold the loaded file's bytes.
class FakeHost : public loopora::MediaTargets {
 public:
  // Records each call as a plain field for the test to read. The starting values (a region of 3 to
  // 7, step 5, a dictation and an old path) differ from what a reset leaves, so both a reset and
  // an untouched field are visible.
  components::MediaPlayer* player() override { return &mp0; }
  void setCaption(const std::string& text) override { caption = text; }
  void clearRegion() override { repStart = repEnd = 0; }
  void resetOneKeyStep() override { oneKeyStep = 0; }
  // Counts each question and reports a cancel when cancelPrompt is set; a false return means the
  // media change must not go ahead.
  bool askSaveBeforeMediaChange() override {
    ++prompts;
    return !cancelPrompt;
  }
  std::string withoutExtension(const std::string& path) override {
    // Cuts at the last dot, so "/x/lesson1.mp3" becomes "/x/lesson1" and a path with no dot comes
    // back whole.
    const auto dot = path.rfind('.');
    return dot == std::string::npos ? path : path.substr(0, dot);
  }
  bool loadDictation(const std::string& file) override {
    // Takes the file's bytes as the dictation and always reports success.
    dictation = test_support::TempDir::read(file);
    return true;
  }
  void clearDictation() override { dictation.clear(); }
  void setHasDictPath(bool has) override { hasDictPath = has; }
  void setDictPath(const std::string& path) override { dictPath = path; }
  void focusDictation() override { ++focused; }
  int playMode() override { return mode; }
  // Counts the switch and moves to mode 2, which later playMode calls report.
  void switchToSeparateVideo() override {
    ++separateSwitches;
    mode = 2;
  }

  loopora_test::FakeMediaPlayer mp0;
  std::string caption = "Loopora";
  float repStart = 3, repEnd = 7;
  int oneKeyStep = 5;
  int prompts = 0;
  bool cancelPrompt = false;
  std::string dictation = "typed before";
  bool hasDictPath = false;
  std::string dictPath = "/old/dict.txt";
  int focused = 0;
  int mode = 0;
  int separateSwitches = 0;
};

// Form1's media controls, built as its form file designs them.
struct MediaForm {
  forms::Form form{"Form1"};
  forms::Label& Label2 = form.add<forms::Label>("Label2");
  forms::ComboBox& CDrv = form.add<forms::ComboBox>("CDrv");
  forms::ComboBox& Combo1 = form.add<forms::ComboBox>("Combo1");
  forms::FileListBox& File1 = form.add<forms::FileListBox>("File1");
  forms::MenuItem& mnuFile = form.add<forms::MenuItem>("mnuFile");
  forms::MenuItem& mnuOpenAudio = form.add<forms::MenuItem>("mnuOpenAudio", {}, &mnuFile);
  forms::MenuItem& mnuOpenDir = form.add<forms::MenuItem>("mnuOpenDir", {}, &mnuFile);
  forms::MenuItem& mnuPlayCD = form.add<forms::MenuItem>("mnuPlayCD", {}, &mnuFile);
  forms::MenuItem& mnuPlayVCD = form.add<forms::MenuItem>("mnuPlayVCD", {}, &mnuFile);

  MediaForm() {
    // Both combo boxes are drop-down lists, so an entry can only be chosen by index and not typed.
    CDrv.setStyle(forms::ComboStyle::DropdownList);
    Combo1.setStyle(forms::ComboStyle::DropdownList);
    mnuFile.setCaption("文件(&F)");
    for (forms::MenuItem* item : {&mnuOpenAudio, &mnuOpenDir, &mnuPlayCD, &mnuPlayVCD}) item->setCaption("item");
    form.show();
  }
};

class MediaSourcesTest : public ::testing::Test {
 protected:
  // Media files are empty: loading them here only sets the player's URL.
  fs::path media(const std::string& name) { return dir.write(name, ""); }

  // Drives are built first because MediaSources keeps the services and the host. connect wires the
  // menu and list events before any click, and ListCdDrives fills the drive list. With no folders
  // there are no drives and the disc commands are disabled.
  void makeSources(std::vector<fs::path> driveFolders = {}) {
    drives = std::make_unique<components::FolderDrives>(std::move(driveFolders));
    sources = std::make_unique<loopora::MediaSources>(loopora::MediaSourceControls::of(ui.form),
                                                      loopora::MediaSourceServices{cd, messages, folders, *drives},
                                                      host);
    sources->connect(ui.form);
    sources->ListCdDrives();
  }

  // Gathers the texts of all messages shown so far, in order.
  std::vector<std::string> messageTexts() const {
    std::vector<std::string> texts;
    for (const MessageRequest& request : messages.requests()) texts.push_back(request.text);
    return texts;
  }

  // Members are destroyed in reverse order, so sources goes before the drives, host and form it
  // refers to.
  test_support::TempDir dir;
  MediaForm ui;
  FakeHost host;
  components::ScriptedCommonDialog cd;
  components::ScriptedMessageBox messages;
  components::ScriptedFolderBrowser folders;
  std::unique_ptr<components::FolderDrives> drives;
  std::unique_ptr<loopora::MediaSources> sources;
};

TEST_F(MediaSourcesTest, LoadsTheDictationFileBesideTheMediaRtfFirst) {
  struct Case {
    const char* what;
    bool rtf;
    bool txt;
    const char* dictation;
    bool hasDictPath;
    const char* dictPath;  // the file the text came from, which the save command writes back to
    // The step is reset whenever no .rtf is found beside the media.
    int oneKeyStep;  // kept (5) only when the .rtf file was found
  };
  const Case cases[] = {
      {"rtf and txt", true, true, "{\\rtf1 rich}", true, "lesson1.rtf", 5},
      {"rtf only", true, false, "{\\rtf1 rich}", true, "lesson1.rtf", 5},
      {"txt only", false, true, "plain", true, "lesson1.txt", 0},
      {"neither", false, false, "", false, "", 0},
  };
  // Each case gets a fresh folder and host, and makeSources replaces the previous MediaSources.
  for (const Case& c : cases) {
    test_support::TempDir folder;
    const fs::path mp3 = folder.write("lesson1.mp3", "");
    if (c.rtf) folder.write("lesson1.rtf", "{\\rtf1 rich}");
    if (c.txt) folder.write("lesson1.txt", "plain");
    host = FakeHost();
    makeSources();
    sources->LoadAudio(mp3.string());

    EXPECT_EQ(host.mp0.URL(), "file://" + mp3.string()) << c.what;
    EXPECT_EQ(host.caption, "Loopora - " + mp3.string()) << c.what;
    EXPECT_EQ(host.repStart, 0) << c.what;
    EXPECT_EQ(host.repEnd, 0) << c.what;
    EXPECT_EQ(host.dictation, c.dictation) << c.what;
    EXPECT_EQ(host.hasDictPath, c.hasDictPath) << c.what;
    // When no dictation file is found, the path keeps its old value while hasDictPath becomes
    // false.
    EXPECT_EQ(host.dictPath, *c.dictPath ? (folder / c.dictPath).string() : "/old/dict.txt") << c.what;
    EXPECT_EQ(host.oneKeyStep, c.oneKeyStep) << c.what;
    EXPECT_GE(host.focused, 1) << c.what;
    EXPECT_EQ(host.prompts, 0) << c.what << ": LoadAudio itself never asks";
  }
}

TEST_F(MediaSourcesTest, OpenCommandShowsTheMediaFilterAndLoadsTheChoice) {
  makeSources();
  const fs::path mp3 = media("lesson 2.mp3");
  // The dialog's earlier file name is left in place and seen as it was when the dialog opens.
  cd.setFileName("/previous/name.mp3");
  cd.answerFile(mp3.string());
  ui.mnuOpenAudio.click();

  ASSERT_EQ(cd.shown().size(), 1u);
  EXPECT_EQ(cd.shown()[0].kind, components::DialogKind::Open);
  EXPECT_EQ(cd.shown()[0].filter, loopora::openDialogFilter());
  EXPECT_EQ(cd.shown()[0].fileName, "/previous/name.mp3") << "the file name is not reset";
  // The filter parses into three entries: audio first, then video. .rm and .ram appear in both.
  const auto entries = components::parseFilter(cd.shown()[0].filter);
  ASSERT_EQ(entries.size(), 3u);
  const std::vector<std::string> audio{"*.wma", "*.mp3", "*.wav", "*.au", "*.rm", "*.ram", "*.cda", "*.ogg", "*.oga",
                                       "*.opus", "*.flac", "*.m4a", "*.aac", "*.mka", "*.ra"};
  const std::vector<std::string> video{"*.rm", "*.ram", "*.mp*g", "*.dat", "*.avi", "*.mp4", "*.m4v", "*.webm", "*.mkv"};
  EXPECT_EQ(entries[0].patterns, audio);
  EXPECT_EQ(entries[1].patterns, video);
  // The open command asks about unsaved text once, before showing the dialog.
  EXPECT_EQ(host.prompts, 1);
  EXPECT_EQ(host.mp0.URL(), "file://" + mp3.string());
}

TEST_F(MediaSourcesTest, CancelledPromptsChangeNothing) {
  makeSources();
  const fs::path mp3 = media("a.mp3");

  host.cancelPrompt = true;
  cd.answerFile(mp3.string());
  ui.mnuOpenAudio.click();
  EXPECT_TRUE(cd.shown().empty()) << "Cancel at the save prompt ends the command before the dialog";

  host.cancelPrompt = false;
  // A fresh dialog drops the answer the cancelled command never used, so only the new Cancel is
  // scripted.
  cd = components::ScriptedCommonDialog();
  cd.answerCancel();
  ui.mnuOpenAudio.click();
  EXPECT_EQ(cd.shown().size(), 1u);

  folders.answerCancel();
  ui.mnuOpenDir.click();
  // The folder command shows its prompt text, and Cancel leaves the play list empty.
  ASSERT_EQ(folders.prompts().size(), 1u);
  EXPECT_EQ(folders.prompts()[0], "请选择音频文件存放路径:");

  EXPECT_EQ(host.mp0.URL(), "");
  EXPECT_EQ(host.caption, "Loopora");
  EXPECT_EQ(host.dictation, "typed before");
  EXPECT_EQ(ui.Combo1.listCount(), 0);
}

TEST_F(MediaSourcesTest, AFolderBecomesAPlayListOfItsMediaFilesInNameOrder) {
  makeSources();
  media("b.mp3");
  media("a.WMA");
  media("notes.txt");
  media("c.mpeg");
  media("d.mpg");
  // A hidden file and a folder with a media extension are left out. Matching ignores case (a.WMA),
  // and both .mpeg and .mpg are kept.
  media(".hidden.mp3");
  fs::create_directories(dir / "folder.mp3");
  folders.answerFolder(dir.path().string());
  ui.mnuOpenDir.click();

  EXPECT_EQ(ui.Combo1.items(), (std::vector<std::string>{"a.WMA", "b.mp3", "c.mpeg", "d.mpg"}));
  // Listing a folder chooses no entry, so the index stays at -1.
  EXPECT_EQ(ui.Combo1.listIndex(), -1);
  EXPECT_EQ(host.mp0.URL(), "") << "listing a folder loads nothing";
  EXPECT_EQ(host.dictation, "typed before");
  EXPECT_EQ(host.prompts, 0);
}

TEST_F(MediaSourcesTest, TheFormatsTheDesktopOffersJoinThePlayListInNameOrder) {
  makeSources();
  for (const char* name : {"h.mp4", "b.opus", "g.mkv", "a.ogg", "notes.srt", "c.FLAC", "lesson.wav", "d.m4a",
                           "f.webm", "e.aac", "lesson.txt", "cover.jpg"})
    media(name);
  folders.answerFolder(dir.path().string());
  ui.mnuOpenDir.click();

  EXPECT_EQ(ui.Combo1.items(), (std::vector<std::string>{"a.ogg", "b.opus", "c.FLAC", "d.m4a", "e.aac", "f.webm",
                                                         "g.mkv", "h.mp4", "lesson.wav"}));
}

TEST_F(MediaSourcesTest, ChoosingAPlayListEntryAsksThenLoadsItUnlessCancelled) {
  makeSources();
  media("a.mp3");
  media("b.mp3");
  sources->LoadDir(dir.path().string());

  ui.Combo1.choose(1);
  EXPECT_EQ(host.mp0.URL(), "file://" + (dir / "b.mp3").string());
  EXPECT_EQ(host.prompts, 1);

  host.cancelPrompt = true;
  ui.Combo1.choose(0);
  // A cancelled question still leaves the list showing the new choice, while the player keeps the
  // old item.
  EXPECT_EQ(ui.Combo1.text(), "a.mp3") << "the list shows the newly chosen entry";
  EXPECT_EQ(host.mp0.URL(), "file://" + (dir / "b.mp3").string()) << "the old item stays loaded";
}

TEST_F(MediaSourcesTest, DriveListDependsOnHowManyDrivesThereAre) {
  struct Case {
    int drives;
    bool menusEnabled;
    bool listShown;
  };
  // No drives disables both disc commands but leaves the list shown. One drive hides the list and
  // its label. Two or more show them.
  const Case cases[] = {{0, false, true}, {1, true, false}, {2, true, true}, {3, true, true}};
  for (const Case& c : cases) {
    MediaForm form;
    // Every drive is the same folder; only the number of drives matters here.
    std::vector<fs::path> folders(std::size_t(c.drives), dir.path());
    components::FolderDrives source(folders);
    // This instance is never connected, so only ListCdDrives acts on the form.
    loopora::MediaSources media(loopora::MediaSourceControls::of(form.form),
                                loopora::MediaSourceServices{cd, messages, this->folders, source}, host);
    media.ListCdDrives();
    EXPECT_EQ(form.CDrv.listCount(), c.drives);
    EXPECT_EQ(form.mnuPlayCD.enabled(), c.menusEnabled) << c.drives;
    EXPECT_EQ(form.mnuPlayVCD.enabled(), c.menusEnabled) << c.drives;
    EXPECT_EQ(form.CDrv.visible(), c.listShown) << c.drives;
    EXPECT_EQ(form.Label2.visible(), c.listShown) << c.drives;
    EXPECT_EQ(form.CDrv.listIndex(), -1);
  }
}

TEST_F(MediaSourcesTest, WithOneDriveTheDiscCommandsUseItWithoutAsking) {
  test_support::TempDir disc;
  disc.write("track01.mp3", "");
  disc.write("track02.mp3", "");
  makeSources({disc.path()});
  ui.mnuPlayCD.click();

  EXPECT_TRUE(messages.requests().empty());
  const std::string root = disc.path().string() + "/";
  EXPECT_EQ(host.caption, "Loopora - " + root + "track01.mp3");
  // The CD command lists the disc's two tracks and loads entry 0, the first by name.
  EXPECT_EQ(ui.Combo1.listIndex(), 0);
  EXPECT_EQ(ui.Combo1.listCount(), 2);
  EXPECT_EQ(host.prompts, 0) << "the disc commands never ask about unsaved text";
}

TEST_F(MediaSourcesTest, WithSeveralDrivesTheLearnerMustChooseOne) {
  test_support::TempDir empty;
  test_support::TempDir disc;
  disc.write("lesson.wav", "");
  makeSources({empty.path(), disc.path()});

  ui.mnuPlayCD.click();
  ui.mnuPlayVCD.click();
  EXPECT_EQ(messageTexts(), (std::vector<std::string>{"请选择一个光驱！", "请选择一个光驱！"}));
  for (const MessageRequest& request : messages.requests()) {
    EXPECT_EQ(request.title, "Loopora");
    EXPECT_EQ(request.icon, components::MessageIcon::Information);
    EXPECT_EQ(request.buttons, components::MessageButtons::Ok);
  }

  ui.CDrv.choose(0);
  // The chosen drive is kept with a trailing slash.
  EXPECT_EQ(sources->cdDrive(), empty.path().string() + "/");
  ui.mnuPlayCD.click();
  // A drive with no media gives the not-found message and leaves the player and the dictation as
  // they were.
  EXPECT_EQ(messageTexts().back(), "指定的驱动器未找到CD或标准MP3光盘");
  EXPECT_EQ(host.mp0.URL(), "");
  EXPECT_EQ(host.dictation, "typed before") << "nothing loaded, the dictation text stays";

  ui.CDrv.choose(1);
  ui.mnuPlayCD.click();
  EXPECT_EQ(host.mp0.URL(), "file://" + disc.path().string() + "/lesson.wav");
}

TEST_F(MediaSourcesTest, AVcdInAudioModeSwitchesToSeparateVideo) {
  struct Case {
    int mode;
    int switches;
  };
  for (const Case& c : {Case{0, 1}, Case{1, 0}, Case{2, 0}}) {
    test_support::TempDir disc;
    // The lower-case folder and name must still be found; readme.txt is not taken as video.
    disc.write("mpegav/avseq01.dat", "");  // a Linux ISO 9660 mount shows the names in lower case
    disc.write("readme.txt", "");
    host = FakeHost();
    host.mode = c.mode;
    makeSources({disc.path()});
    ui.mnuPlayVCD.click();
    EXPECT_EQ(host.mp0.URL(), "file://" + disc.path().string() + "/mpegav/avseq01.dat") << c.mode;
    // Only audio mode (0) switches to separate video; modes 1 and 2 stay as they are.
    EXPECT_EQ(host.separateSwitches, c.switches) << c.mode;
    EXPECT_TRUE(messages.requests().empty());
  }
}

TEST_F(MediaSourcesTest, AVcdCommandOnADiscWithoutTheVideoFolderSaysSo) {
  test_support::TempDir disc;
  disc.write("track01.mp3", "");
  makeSources({disc.path()});
  ui.mnuPlayVCD.click();
  // Without the video folder the VCD command shows one message, loads nothing and does not switch
  // modes.
  EXPECT_EQ(messageTexts(), std::vector<std::string>{"指定的驱动器未找到VCD光盘"});
  EXPECT_EQ(host.mp0.URL(), "");
  EXPECT_EQ(host.separateSwitches, 0);
}

TEST(MediaSourcesPaths, JoinsFolderAndEntryWithOneSlash) {
  // joinPath adds a slash only when the folder lacks one. vcdFolderOf appends MPEGAV/ to the drive
  // root without checking that it exists.
  EXPECT_EQ(loopora::joinPath("/media/cdrom/", "a.mp3"), "/media/cdrom/a.mp3");
  EXPECT_EQ(loopora::joinPath("/home/me/listen", "a.mp3"), "/home/me/listen/a.mp3");
  EXPECT_EQ(loopora::vcdFolderOf("/nonexistent/"), "/nonexistent/MPEGAV/");
}

}  // namespace
