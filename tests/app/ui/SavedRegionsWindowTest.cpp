// SPDX-License-Identifier: GPL-3.0-or-later
// Saved regions in the main window with the real player: the two keys of the repeat menu, the list's
// window with its jump, rename and remove, the list following the item playing, and a damaged file.
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/core/regions/RegionFile.h"
#include "tests/app/ui/MainWindowFixture.h"
#include "tests/platform/components/player/TestMedia.h"
#include "tests/support/TempDir.h"

namespace {

using namespace std::chrono_literals;
using regions::NamedRegion;

class SavedRegionsWindow : public loopora_test::MainWindowTest {
 protected:
  forms::Shortcut key(const char* text) { return *forms::Shortcut::parse(text); }
  loopora::PracticeState& practice() { return form1().practice(); }
  loopora::RegionListWindow& list() { return window->savedRegions().window(); }
  QTableWidget& table() { return *list().table(); }
  std::vector<NamedRegion> inFile(const std::filesystem::path& file) {
    return regions::parseRegionFile(test_support::TempDir::read(file)).list.regions();
  }
  std::vector<std::string> rows() {
    std::vector<std::string> shown;
    for (int row = 0; row < table().rowCount(); ++row) {
      shown.push_back(table().item(row, 0)->text().toStdString() + "|" + table().item(row, 1)->text().toStdString() +
                      "|" + table().item(row, 2)->text().toStdString());
    }
    return shown;
  }
  std::filesystem::path open(const test_support::TempDir& folder) {
    const auto tone = test_media::makeTone(folder.path(), "wav");
    window->openMedia(tone.string());
    EXPECT_TRUE(test_media::waitForPlaying(form1().Mp0()));
    runFor(60);
    return tone;
  }
  void keepRegion(float start, float end) {
    practice().repStart = start;
    practice().repEnd = end;
    ASSERT_TRUE(form1().pressShortcut(key("Ctrl+B")));
  }

  test_support::TempDir media;
  test_support::TempDir otherMedia;
};

TEST_F(SavedRegionsWindow, CtrlBKeepsTheRegionBesideTheMediaAndShowsItInTheList) {
  start();
  const auto tone = open(media);
  keepRegion(1.0f, 2.5f);
  EXPECT_EQ(inFile(tone.string() + ".regions"), (std::vector<NamedRegion>{{"00:01.0–00:02.5", 1, 2.5}}));
  // The list shows itself as the sign that it worked, and the new region is selected.
  EXPECT_TRUE(list().visible());
  EXPECT_EQ(rows(), (std::vector<std::string>{"00:01.0–00:02.5|00:01.000|00:02.500"}));
  keepRegion(3.0f, 3.5f);
  EXPECT_EQ(table().currentRow(), 1);
  EXPECT_EQ(list().itemText(), "听力文件: tone.wav");
  EXPECT_TRUE(messages.requests().empty());
}

// A media name of 248 bytes: the list is kept in the data folder without a word, and the window
// stays as wide as it was made, the name shortened in its middle with the whole of it at hand.
TEST_F(SavedRegionsWindow, AVeryLongMediaNameKeepsItsListAndTheWindowItsWidth) {
  start();
  const auto tone = test_media::makeTone(media.path(), "wav");
  const auto longName = media / (std::string(244, 'n') + ".wav");
  std::filesystem::rename(tone, longName);
  window->openMedia(longName.string());
  ASSERT_TRUE(test_media::waitForPlaying(form1().Mp0()));
  runFor(60);
  keepRegion(1.0f, 2.5f);
  runFor(60);
  EXPECT_TRUE(messages.requests().empty());
  EXPECT_TRUE(list().noticeText().empty()) << list().noticeText();
  EXPECT_EQ(rows(), (std::vector<std::string>{"00:01.0–00:02.5|00:01.000|00:02.500"}));
  ASSERT_TRUE(list().visible());
  EXPECT_LE(list().window()->width(), 440);
  EXPECT_NE(list().itemText().find("…"), std::string::npos) << list().itemText();
  EXPECT_TRUE(list().itemText().ends_with(".wav")) << list().itemText();
  EXPECT_EQ(list().itemToolTip(), "听力文件: " + longName.filename().string());
}

TEST_F(SavedRegionsWindow, JumpingFromTheListSetsTheRegionAndPlaysFromItsStart) {
  start();
  open(media);
  keepRegion(0.5f, 1.0f);
  keepRegion(2.0f, 3.0f);
  practice().repStart = 0;
  practice().repEnd = 4;
  form1().Mp0().pause();
  table().selectRow(1);
  list().jumpButton()->click();
  EXPECT_FLOAT_EQ(practice().repStart, 2.0f);
  EXPECT_FLOAT_EQ(practice().repEnd, 3.0f);
  EXPECT_EQ(form1().Mp0().playState(), components::play_state::kPlaying);
  // The engine keeps it in the region from there.
  runFor(300);
  const double position = form1().Mp0().currentPosition().value_or(-1);
  EXPECT_GE(position, 2.0 - 0.05);
  EXPECT_LE(position, 3.0 + 0.1);
  // Enter on a row jumps too.
  table().selectRow(0);
  QTest::keyClick(&table(), Qt::Key_Return);
  EXPECT_FLOAT_EQ(practice().repStart, 0.5f);
}

TEST_F(SavedRegionsWindow, RenamingInPlaceAndRemovingWithDeleteAreWrittenAtOnce) {
  start();
  const auto tone = open(media);
  keepRegion(0.5f, 1.0f);
  keepRegion(2.0f, 3.0f);
  // A name edited in its cell, as F2 or the rename button start it.
  table().item(1, 0)->setText(QString::fromUtf8(" 火车站\t"));
  EXPECT_EQ(inFile(tone.string() + ".regions"),
            (std::vector<NamedRegion>{{"00:00.5–00:01.0", 0.5, 1}, {"火车站", 2, 3}}));
  EXPECT_EQ(table().item(1, 0)->text().toStdString(), "火车站") << "shown as kept";
  table().selectRow(0);
  QTest::keyClick(&table(), Qt::Key_Delete);
  EXPECT_EQ(inFile(tone.string() + ".regions"), (std::vector<NamedRegion>{{"火车站", 2, 3}}));
  EXPECT_EQ(rows(), (std::vector<std::string>{"火车站|00:02.000|00:03.000"}));
  list().removeButton()->click();
  EXPECT_EQ(inFile(tone.string() + ".regions"), (std::vector<NamedRegion>{}));
  EXPECT_FALSE(list().removeButton()->isEnabled()) << "nothing left to remove";
}

TEST_F(SavedRegionsWindow, TheOpenListFollowsTheItemPlaying) {
  start();
  open(media);
  keepRegion(1.0f, 2.0f);
  otherMedia.write("tone.wav.regions", "regions 1\n0.250\t0.750\tOther item\n");
  open(otherMedia);
  EXPECT_EQ(rows(), (std::vector<std::string>{"Other item|00:00.250|00:00.750"}));
  open(media);
  EXPECT_EQ(rows(), (std::vector<std::string>{"00:01.0–00:02.0|00:01.000|00:02.000"}));
}

TEST_F(SavedRegionsWindow, ADamagedFileIsToldOnceAndKeptUntilTheLearnerChangesTheList) {
  start();
  const std::string damaged = "regions 1\n1.000\t2.000\tGood\nthis line is not a region\n";
  const auto file = media.write("tone.wav.regions", damaged);
  open(media);
  // Opening the item alone says nothing: the list is read when it is wanted.
  EXPECT_TRUE(messages.requests().empty());
  ASSERT_TRUE(form1().pressShortcut(key("Ctrl+Shift+B")));
  ASSERT_EQ(messages.requests().size(), 1u);
  EXPECT_NE(messages.requests()[0].text.find("tone.wav"), std::string::npos);
  EXPECT_EQ(rows(), (std::vector<std::string>{"Good|00:01.000|00:02.000"}));
  ASSERT_TRUE(form1().pressShortcut(key("Ctrl+Shift+B")));
  runFor(100);
  EXPECT_EQ(messages.requests().size(), 1u) << "told once";
  EXPECT_EQ(test_support::TempDir::read(file), damaged);
  // The first change writes the regions that could be read.
  keepRegion(3.0f, 3.5f);
  EXPECT_EQ(inFile(file), (std::vector<NamedRegion>{{"Good", 1, 2}, {"00:03.0–00:03.5", 3, 3.5}}));
  EXPECT_EQ(messages.requests().size(), 1u);
}

TEST_F(SavedRegionsWindow, ADamagedFileOfAnItemOpenedWhileTheListIsShownIsToldInTheList) {
  start();
  open(media);
  ASSERT_TRUE(form1().pressShortcut(key("Ctrl+Shift+B")));
  otherMedia.write("tone.wav.regions", "regions 1\n1\t2\tGood\n1\tbad\n");
  open(otherMedia);
  EXPECT_NE(list().noticeText().find("损坏"), std::string::npos) << list().noticeText();
  EXPECT_TRUE(messages.requests().empty()) << "no box pops up over playing";
  // Another item, another file: the notice goes.
  open(media);
  EXPECT_EQ(list().noticeText(), "");
}

}  // namespace
