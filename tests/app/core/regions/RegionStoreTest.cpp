// SPDX-License-Identifier: GPL-3.0-or-later
// Saved regions: the list's rules, the file round-tripped, damaged files read leniently, and a
// read-only media folder.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>

#include "app/core/regions/RegionStore.h"
#include "tests/support/ReadOnlyFolder.h"
#include "tests/support/TempDir.h"

namespace regions {
namespace {

// add returns the new index, or an empty result for a stretch whose end is not after its start,
// that starts below zero, or that has a NaN time; names have whitespace runs collapsed and their
// ends trimmed. With two regions kept, freshName gives "Region 3". The second remove fails because
// the list has shrunk to one.
TEST(RegionList, AddsRenamesRemovesAndRefusesEmptyStretches) {
  RegionList list;
  EXPECT_EQ(list.add("The station", 1.5, 4.25), 0u);
  EXPECT_EQ(list.add("  two\tlines\nname ", 5, 6), 1u);
  EXPECT_EQ(list[1].name, "two lines name");
  EXPECT_FALSE(list.add("backwards", 6, 5));
  EXPECT_FALSE(list.add("empty", 6, 6));
  EXPECT_FALSE(list.add("negative", -1, 2));
  EXPECT_FALSE(list.add("nan", std::nan(""), 2));
  EXPECT_TRUE(list.rename(0, "Platform four"));
  EXPECT_FALSE(list.rename(2, "nobody"));
  EXPECT_EQ(list.find("Platform four"), 0u);
  EXPECT_EQ(list.freshName("Region"), "Region 3");
  EXPECT_TRUE(list.remove(0));
  EXPECT_FALSE(list.remove(1));
  EXPECT_EQ(list.regions(), (std::vector<NamedRegion>{{"two lines name", 5, 6}}));
}

// Names in any script, an empty name, quotes, and times to a thousandth all come back unchanged
// through formatRegionFile and parseRegionFile.
TEST(RegionFile, RoundTripsNamesOfAnyScriptAndMillisecondTimes) {
  RegionList list;
  list.add("火车站 — the station", 0.001, 3599.999);
  list.add("", 10, 12.5);
  list.add("Tom's \"question\"", 7.25, 8);
  const RegionFileRead read = parseRegionFile(formatRegionFile(list));
  EXPECT_EQ(read.damagedLines, 0);
  EXPECT_FALSE(read.headerMissing);
  EXPECT_EQ(read.list.regions(), list.regions());
}

// A row gives the file text, the regions it should keep, how many lines count as damaged, and
// whether the header line was missing.
struct DamagedCase {
  const char* name;
  std::string text;
  std::vector<NamedRegion> kept;
  int damagedLines;
  bool headerMissing;
};

class DamagedFile : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedFile, KeepsEveryReadableRegionAndCountsTheRest) {
  const RegionFileRead read = parseRegionFile(GetParam().text);
  EXPECT_EQ(read.list.regions(), GetParam().kept);
  EXPECT_EQ(read.damagedLines, GetParam().damagedLines);
  EXPECT_EQ(read.headerMissing, GetParam().headerMissing);
}

// BadLinesAmongGood counts three damaged lines: text without tabs, a time that is not a number,
// and a backwards stretch. A byte order mark and CRLF endings cost nothing. A lost header is
// flagged, but the lines after it are still read. The lambda names each case for gtest.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFile,
    testing::Values(
        DamagedCase{"BadLinesAmongGood",
                    "regions 1\n1.000\t2.000\tA\nnot a region\n3.0\tx\tB\n4.000\t3.000\tBackwards\n5\t6\tC\n",
                    {{"A", 1, 2}, {"C", 5, 6}},
                    3,
                    false},
        DamagedCase{"CutOffMidLine", "regions 1\n1.000\t2.000\tA\n3.000\t4.0", {{"A", 1, 2}}, 1, false},
        DamagedCase{"CrLfAndBom", "\xEF\xBB\xBFregions 1\r\n1\t2\tA\r\n", {{"A", 1, 2}}, 0, false},
        DamagedCase{"HeaderLost", "1\t2\tA\n", {{"A", 1, 2}}, 0, true},
        DamagedCase{"NameNotUtf8", "regions 1\n1\t2\t\xC4\xE3\n3\t4\tB\n", {{"B", 3, 4}}, 1, false},
        DamagedCase{"InfiniteTime", "regions 1\n1\tinf\tA\n", {}, 1, false},
        DamagedCase{"Binary", std::string("\0\x01\xff\n\t\t\n", 7), {}, 2, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Each test gets fresh media and data folders. store and lesson are built from those folders,
// which are declared above them and so are made first.
class RegionStoreTest : public testing::Test {
 protected:
  test_support::TempDir media;
  test_support::TempDir data;
  RegionStore store{data.path()};
  std::filesystem::path lesson = media.write("lesson.mp3", "not really audio");

  static RegionList twoRegions() {
    RegionList list;
    list.add("first", 1, 2);
    list.add("second", 3, 4.5);
    return list;
  }
};

// save returns an error value that is false on success. Loading before anything is saved gives an
// empty list and no error, and the file is then written as the media's name plus ".regions" beside
// it.
TEST_F(RegionStoreTest, SavesBesideTheMediaAndLoadsBack) {
  std::error_code error;
  EXPECT_TRUE(store.load(lesson, error).list.regions().empty());
  EXPECT_FALSE(error);
  ASSERT_FALSE(store.save(lesson, twoRegions()));
  EXPECT_TRUE(std::filesystem::exists(media / "lesson.mp3.regions"));
  const RegionFileRead read = store.load(lesson, error);
  EXPECT_FALSE(error);
  EXPECT_EQ(read.list.regions(), twoRegions().regions());
}

// ReadOnlyFolder keeps the media folder unwritable only until the end of this block.
TEST_F(RegionStoreTest, AReadOnlyMediaFolderKeepsTheListInTheDataFolder) {
  {
    test_support::ReadOnlyFolder readOnly(media.path());
    ASSERT_FALSE(store.save(lesson, twoRegions()));
    EXPECT_FALSE(std::filesystem::exists(media / "lesson.mp3.regions"));
    EXPECT_TRUE(std::filesystem::exists(store.inDataFolder(lesson)));
    std::error_code error;
    EXPECT_EQ(store.load(lesson, error).list.regions(), twoRegions().regions());
  }
  // Once the folder can be written again the list goes back beside the media, and the data folder's
  // copy, older now, is gone.
  RegionList three = twoRegions();
  three.add("third", 5, 6);
  ASSERT_FALSE(store.save(lesson, three));
  EXPECT_FALSE(std::filesystem::exists(store.inDataFolder(lesson)));
  std::error_code error;
  EXPECT_EQ(store.load(lesson, error).list.regions(), three.regions());
}

// The data folder's copy gets newer content and the beside-media file is dated an hour older, so
// load must choose by modification time, not by place.
TEST_F(RegionStoreTest, TheNewerOfTwoCopiesWins) {
  ASSERT_FALSE(store.save(lesson, twoRegions()));
  std::filesystem::create_directories(store.inDataFolder(lesson).parent_path());
  RegionList newer;
  newer.add("newer", 7, 8);
  data.write(std::filesystem::relative(store.inDataFolder(lesson), data.path()).string(), formatRegionFile(newer));
  std::filesystem::last_write_time(
      store.besideMedia(lesson), std::filesystem::last_write_time(store.inDataFolder(lesson)) - std::chrono::hours(1));
  std::error_code error;
  EXPECT_EQ(store.load(lesson, error).list.regions(), newer.regions());
}

// A file named "regions" takes the data folder's place and the media folder is read-only, so save
// has nowhere to write and returns an error.
TEST_F(RegionStoreTest, NowhereToWriteIsReportedAndChangesNothing) {
  data.write("regions", "a file where the folder should be");
  test_support::ReadOnlyFolder readOnly(media.path());
  EXPECT_TRUE(store.save(lesson, twoRegions()));
  EXPECT_FALSE(std::filesystem::exists(media / "lesson.mp3.regions"));
}

// Saving over a file that loaded with a damaged line first keeps its old bytes in
// ".regions.damaged"; the rewritten file then loads with no damaged lines.
TEST_F(RegionStoreTest, ADamagedListIsKeptAsACopyBeforeItIsReplaced) {
  const std::string damaged = "regions 1\n1\t2\tA\nsomething the learner typed by hand\n";
  media.write("lesson.mp3.regions", damaged);
  std::error_code error;
  const RegionFileRead read = store.load(lesson, error);
  EXPECT_EQ(read.damagedLines, 1);
  ASSERT_FALSE(store.save(lesson, read.list));
  EXPECT_EQ(test_support::TempDir::read(media / "lesson.mp3.regions.damaged"), damaged);
  EXPECT_EQ(store.load(lesson, error).damagedLines, 0);
}

// A folder where the file should be sets the error, unlike a missing file, which loads as an empty
// list.
TEST_F(RegionStoreTest, ARegionsFolderInsteadOfAFileIsAnErrorNotAnEmptyList) {
  std::filesystem::create_directory(media / "lesson.mp3.regions");
  std::error_code error;
  store.load(lesson, error);
  EXPECT_TRUE(error);
}

}  // namespace
}  // namespace regions
