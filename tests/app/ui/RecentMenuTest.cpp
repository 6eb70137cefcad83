// SPDX-License-Identifier: GPL-3.0-or-later
// The recent list in the file menu: its captions, and the main window filling it as the learner
// opens files and folders, on the headless display with the real player.
#include "app/ui/desktop/RecentMenu.h"

#include <gtest/gtest.h>

#include "platform/forms/ListControls.h"
#include "tests/app/ui/MainWindowFixture.h"
#include "tests/platform/components/player/TestMedia.h"
#include "tests/support/TempDir.h"

namespace {

using loopora::recentCaption;
using loopora::shortenedInMiddle;
using Paths = std::vector<std::string>;

TEST(RecentCaption, NumbersTheEntryAndShowsItsName) {
  struct Case {
    Paths paths;
    std::size_t index;
    bool folder;
    std::string caption;
  };
  const std::vector<Case> cases{
      {{"/m/lesson1.wav"}, 0, false, "&1 lesson1.wav"},
      {{"/a", "/b", "/m/unit 2"}, 2, true, "&3 unit 2/"},
      {{"/m/unit 2/"}, 0, true, "&1 unit 2/"},                    // as a folder chooser may give it
      {{"/m/Tom & Jerry.mp3"}, 0, false, "&1 Tom && Jerry.mp3"},  // "&" shown, not an access key
      {{"/m/课文/第一课.mp3"}, 0, false, "&1 第一课.mp3"},
      // The same name twice: each says where it is.
      {{"/book1/unit1.mp3", "/book2/unit1.mp3"}, 1, false, "&2 unit1.mp3 (/book2)"},
  };
  for (const Case& c : cases) EXPECT_EQ(recentCaption(c.index, c.paths, c.folder), c.caption) << c.caption;
}

TEST(RecentCaption, LongNamesAreShortenedInTheMiddleByCharacters) {
  EXPECT_EQ(shortenedInMiddle("short.wav", 40), "short.wav");
  EXPECT_EQ(shortenedInMiddle("abcdefghij", 7), "abc…hij");
  // Chinese characters are never cut in half.
  EXPECT_EQ(shortenedInMiddle("一二三四五六七八九十", 7), "一二三…八九十");
  const std::string caption = recentCaption(0, {"/m/" + std::string(100, 'x') + ".wav"}, false);
  EXPECT_LT(caption.size(), 50u);
  EXPECT_TRUE(caption.ends_with("x.wav"));
}

class RecentListInTheMainWindow : public loopora_test::MainWindowTest {
 protected:
  // A short tone under `name` in the media folder.
  std::filesystem::path makeTone(const std::string& name) {
    const auto tone = test_media::makeTone(media.path(), "wav", 1.0);
    EXPECT_FALSE(tone.empty());
    std::filesystem::rename(tone, media / name);
    return media / name;
  }
  void openWithTheDialog(const std::filesystem::path& file) {
    dialog.answerFile(file.string());
    menu("mnuOpenAudio").click();
  }
  forms::MenuItem& recent(int index) { return form1().get<forms::MenuItem>("mnuRecent", index); }
  forms::MenuItem& separator() { return form1().get<forms::MenuItem>("mnuFileSep", 4); }
  // The captions of the recent items shown.
  Paths captions() {
    Paths shown;
    for (int i = 0; i < static_cast<int>(loopora::kRecentLimit); ++i)
      if (recent(i).visible()) shown.push_back(recent(i).caption());
    return shown;
  }

  test_support::TempDir media;
};

TEST_F(RecentListInTheMainWindow, AFirstRunShowsNoListAndNoExtraSeparator) {
  start();
  EXPECT_TRUE(captions().empty());
  EXPECT_FALSE(separator().visible());
}

// A new learner's first run: the folder of the program's own files is not there yet. The first file
// opened is kept all the same, and so is a choice such as showing the sentence list.
TEST_F(RecentListInTheMainWindow, AFirstRunWithoutTheProgramsFolderKeepsTheFirstFileOpened) {
  const auto first = makeTone("lesson1.wav");
  std::filesystem::remove_all(settingsFolder.path());
  start();
  openWithTheDialog(first);
  menu("mnuSentenceList").click();
  EXPECT_EQ(captions(), (Paths{"&1 lesson1.wav"}));
  window.reset();
  start();
  EXPECT_EQ(captions(), (Paths{"&1 lesson1.wav"}));
  EXPECT_TRUE(menu("mnuSentenceList").checked());
}

TEST_F(RecentListInTheMainWindow, OpenedFilesAndFoldersAppearNewestFirst) {
  start();
  const auto first = makeTone("lesson1.wav");
  const auto second = makeTone("第二课 对话.wav");
  openWithTheDialog(first);
  openWithTheDialog(second);
  folders.answerFolder(media.path().string());
  menu("mnuOpenDir").click();
  EXPECT_EQ(captions(),
            (Paths{"&1 " + media.path().filename().string() + "/", "&2 第二课 对话.wav", "&3 lesson1.wav"}));
  EXPECT_TRUE(separator().visible());
  EXPECT_EQ(recent(1).toolTipText(), second.string()) << "the full path is at hand";

  // Opening one again moves it to the front instead of listing it twice.
  openWithTheDialog(first);
  EXPECT_EQ(captions().front(), "&1 lesson1.wav");
  EXPECT_EQ(captions().size(), 3u);
}

TEST_F(RecentListInTheMainWindow, PlayListItemsAndCancelledDialogsAreNotListed) {
  start();
  makeTone("a.wav");
  makeTone("b.wav");
  dialog.answerCancel();
  menu("mnuOpenAudio").click();
  EXPECT_TRUE(captions().empty());
  folders.answerFolder(media.path().string());
  menu("mnuOpenDir").click();
  ASSERT_TRUE(form1().get<forms::ComboBox>("Combo1").choose(1));
  EXPECT_EQ(captions().size(), 1u) << "only the folder";
}

TEST_F(RecentListInTheMainWindow, ChoosingAnEntryOpensItAsTheOpenCommandDoes) {
  start();
  const auto first = makeTone("a.wav");
  const auto second = makeTone("b.wav");
  openWithTheDialog(first);
  openWithTheDialog(second);
  ASSERT_TRUE(recent(1).click());
  EXPECT_EQ(form1().Mp0().URL(), "file://" + first.string());
  EXPECT_EQ(form1().caption(), "Loopora - " + first.string());
  EXPECT_EQ(captions(), (Paths{"&1 a.wav", "&2 b.wav"}));
}

TEST_F(RecentListInTheMainWindow, AChosenFolderBecomesThePlayList) {
  start();
  makeTone("a.wav");
  folders.answerFolder(media.path().string());
  menu("mnuOpenDir").click();
  form1().get<forms::ComboBox>("Combo1").clear();
  ASSERT_TRUE(recent(0).click());
  EXPECT_EQ(form1().get<forms::ComboBox>("Combo1").items(), Paths{"a.wav"});
}

TEST_F(RecentListInTheMainWindow, TheListComesBackAtTheNextStartWithMissingFilesGreyed) {
  const auto kept = makeTone("kept.wav");
  const auto gone = makeTone("gone.wav");
  start();
  openWithTheDialog(kept);
  openWithTheDialog(gone);
  window.reset();
  std::filesystem::remove(gone);

  start();
  EXPECT_EQ(captions(), (Paths{"&1 gone.wav", "&2 kept.wav"}));
  EXPECT_FALSE(recent(0).enabled());
  EXPECT_FALSE(recent(0).click()) << "a greyed entry cannot be chosen";
  EXPECT_TRUE(recent(1).enabled());
}

TEST_F(RecentListInTheMainWindow, ChoosingAnEntryAsksAboutUnsavedDictationFirst) {
  start();
  const auto first = makeTone("a.wav");
  openWithTheDialog(first);
  openWithTheDialog(makeTone("b.wav"));
  form1().rtb().setText("typed");
  messages.answer(components::MessageResult::Cancel);
  recent(1).click();
  EXPECT_EQ(form1().Mp0().URL(), "file://" + (media / "b.wav").string()) << "cancelled: b.wav stays";
  EXPECT_EQ(messages.requests().size(), 1u);
}

}  // namespace
