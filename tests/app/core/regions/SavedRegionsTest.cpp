// SPDX-License-Identifier: GPL-3.0-or-later
// Saved regions of the item being played, on the fake player's clock and real files in temporary
// folders: the default name, the file written beside the media (or in the data folder when that
// folder is read-only), jumping, renaming and removing, one list per item, and damaged files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "app/core/regions/RegionFile.h"
#include "app/core/regions/SavedRegions.h"
#include "tests/app/core/practice/FakeMediaPlayer.h"
#include "tests/support/ReadOnlyFolder.h"
#include "tests/support/TempDir.h"

namespace {

using loopora::PracticeState;
using loopora::SavedRegions;
using regions::NamedRegion;
namespace ps = components::play_state;

struct NameCase {
  double start, end;
  const char* name;
};

class DefaultName : public testing::TestWithParam<NameCase> {};

TEST_P(DefaultName, IsTheRegionsTimesToATenth) {
  EXPECT_EQ(loopora::defaultRegionName(GetParam().start, GetParam().end), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Times, DefaultName,
                         testing::Values(NameCase{62.3, 65.8, "01:02.3–01:05.8"}, NameCase{0, 0.04, "00:00.0–00:00.0"},
                                         // Rounded, not cut: 59.96 s is a minute.
                                         NameCase{9.95, 59.96, "00:10.0–01:00.0"},
                                         // A region's times are single-precision: 5.95 is 5.9499998.
                                         NameCase{5.95f, 9.54f, "00:06.0–00:09.5"},
                                         // Over an hour the minutes go on counting.
                                         NameCase{3725.04, 3727.5, "62:05.0–62:07.5"}));

class SavedRegionsTest : public testing::Test {
 protected:
  std::filesystem::path mediaFile(const char* name) { return media.write(name, "not really audio"); }
  regions::RegionStore store() const { return regions::RegionStore(data.path()); }
  static std::vector<NamedRegion> inFile(const std::filesystem::path& file) {
    return regions::parseRegionFile(test_support::TempDir::read(file)).list.regions();
  }
  static PracticeState region(float start, float end) {
    return PracticeState{.repStart = start, .repEnd = end, .mediaLength = 10.0f};
  }

  test_support::TempDir media;
  test_support::TempDir data;
};

TEST_F(SavedRegionsTest, AddingWritesTheRegionBesideTheMediaNamedByItsTimes) {
  const auto lesson = mediaFile("lesson.mp3");
  SavedRegions saved(store());
  saved.follow(lesson);
  const auto change = saved.addCurrent(region(1.5f, 3.25f));
  EXPECT_TRUE(change.changed);
  EXPECT_EQ(change.problem, "");
  EXPECT_EQ(inFile(media / "lesson.mp3.regions"), (std::vector<NamedRegion>{{"00:01.5–00:03.3", 1.5, 3.25}}));
  EXPECT_FALSE(std::filesystem::exists(data / "regions"));
}

TEST_F(SavedRegionsTest, AClearedRegionIsTheWholeItemAndNothingLoadedIsRefused) {
  const auto lesson = mediaFile("lesson.mp3");
  SavedRegions saved(store());
  // Before the first tick after loading, the end is still unset: the region is the whole item.
  saved.follow(lesson);
  EXPECT_TRUE(saved.addCurrent(PracticeState{.repStart = 0, .repEnd = 0, .mediaLength = 10.0f}).changed);
  EXPECT_EQ(saved.list().regions(), (std::vector<NamedRegion>{{"00:00.0–00:10.0", 0, 10}}));
  // An item of no length yet has no region to keep, and says so.
  const auto empty = saved.addCurrent(PracticeState{});
  EXPECT_FALSE(empty.changed);
  EXPECT_NE(empty.problem, "");
  // No local file (a stream, nothing loaded): nowhere to keep it.
  saved.follow({});
  const auto none = saved.addCurrent(region(1, 2));
  EXPECT_FALSE(none.changed);
  EXPECT_NE(none.problem, "");
}

TEST_F(SavedRegionsTest, JumpingMakesTheRegionTheRepeatRegionAndPlaysFromItsStart) {
  const auto lesson = mediaFile("lesson.mp3");
  SavedRegions saved(store());
  saved.follow(lesson);
  saved.addCurrent(region(2.0f, 4.5f));
  saved.addCurrent(region(6.25f, 8.0f));

  loopora_test::FakeMediaPlayer player;
  player.load(10.0);
  player.forcePosition(1.0);
  player.forceState(ps::kPaused);
  PracticeState state = region(0, 10);
  ASSERT_TRUE(saved.jump(1, state, &player));
  EXPECT_FLOAT_EQ(state.repStart, 6.25f);
  EXPECT_FLOAT_EQ(state.repEnd, 8.0f);
  EXPECT_DOUBLE_EQ(player.currentPosition().value_or(-1), 6.25);
  EXPECT_EQ(player.playState(), ps::kPlaying);

  EXPECT_FALSE(saved.jump(2, state, &player));
  EXPECT_FALSE(saved.jump(0, state, nullptr));
  EXPECT_FLOAT_EQ(state.repStart, 6.25f) << "a jump that cannot be made leaves the region";
}

TEST_F(SavedRegionsTest, ARegionBeyondTheItemsEndIsCutOrRefused) {
  // Kept for a longer version of the file, which was since cut to 10 s.
  const auto lesson = media.write("lesson.mp3", "");
  media.write("lesson.mp3.regions", "regions 1\n8.000\t14.000\tcut\n12.000\t13.000\tgone\n");
  SavedRegions saved(store());
  saved.follow(lesson);
  loopora_test::FakeMediaPlayer player;
  player.load(10.0);
  PracticeState state = region(0, 10);
  ASSERT_TRUE(saved.jump(0, state, &player));
  EXPECT_FLOAT_EQ(state.repStart, 8.0f);
  EXPECT_FLOAT_EQ(state.repEnd, 10.0f);
  EXPECT_FALSE(saved.jump(1, state, &player));
  EXPECT_FLOAT_EQ(state.repStart, 8.0f);
}

TEST_F(SavedRegionsTest, RenamedAndRemovedRegionsAreReadBackSoByTheNextRun) {
  const auto lesson = mediaFile("lesson.mp3");
  {
    SavedRegions saved(store());
    saved.follow(lesson);
    saved.addCurrent(region(1, 2));
    saved.addCurrent(region(3, 4));
    saved.addCurrent(region(5, 6));
    EXPECT_TRUE(saved.rename(1, "  火车站\tthe station ").changed);
    EXPECT_TRUE(saved.remove(0).changed);
    // Nothing to do: no change, and nothing written.
    EXPECT_FALSE(saved.rename(0, "火车站 the station").changed);
    EXPECT_FALSE(saved.remove(7).changed);
  }
  SavedRegions nextRun(store());
  nextRun.follow(lesson);
  EXPECT_EQ(nextRun.list().regions(),
            (std::vector<NamedRegion>{{"火车站 the station", 3, 4}, {"00:05.0–00:06.0", 5, 6}}));
  EXPECT_FALSE(nextRun.takeProblem());
}

TEST_F(SavedRegionsTest, EachItemHasItsOwnList) {
  const auto first = mediaFile("one.mp3");
  const auto second = mediaFile("two.mp3");
  SavedRegions saved(store());
  saved.follow(first);
  saved.addCurrent(region(1, 2));
  saved.follow(second);
  EXPECT_EQ(saved.list().size(), 0u);
  saved.addCurrent(region(7, 8));
  saved.follow(first);
  EXPECT_EQ(saved.list().regions(), (std::vector<NamedRegion>{{"00:01.0–00:02.0", 1, 2}}));
  EXPECT_EQ(inFile(media / "two.mp3.regions"), (std::vector<NamedRegion>{{"00:07.0–00:08.0", 7, 8}}));
}

TEST_F(SavedRegionsTest, ADamagedFileIsToldOnceAndLeftAsItIsUntilTheListChanges) {
  const auto lesson = mediaFile("lesson.mp3");
  const std::string damaged = "regions 1\n1.000\t2.000\tA\n\x01garbage\n3.000\t4.000\tB\n";
  const auto file = media.write("lesson.mp3.regions", damaged);
  SavedRegions saved(store());
  saved.follow(lesson);
  EXPECT_EQ(saved.list().regions(), (std::vector<NamedRegion>{{"A", 1, 2}, {"B", 3, 4}}));
  const auto problem = saved.takeProblem();
  ASSERT_TRUE(problem);
  EXPECT_NE(problem->find("1 行"), std::string::npos) << *problem;
  EXPECT_FALSE(saved.takeProblem()) << "told once";
  // Reading, jumping and coming back to the item leave the file alone.
  loopora_test::FakeMediaPlayer player;
  player.load(10.0);
  PracticeState state = region(0, 10);
  saved.jump(0, state, &player);
  saved.follow({});
  saved.follow(lesson);
  EXPECT_EQ(test_support::TempDir::read(file), damaged);
  EXPECT_TRUE(saved.takeProblem()) << "read again, told again";

  // A change writes what was read, and the damaged bytes are kept beside it.
  EXPECT_EQ(saved.rename(1, "Bee").problem, "");
  EXPECT_EQ(inFile(file), (std::vector<NamedRegion>{{"A", 1, 2}, {"Bee", 3, 4}}));
  EXPECT_EQ(test_support::TempDir::read(media / "lesson.mp3.regions.damaged"), damaged);
}

TEST_F(SavedRegionsTest, AFileThatCannotBeReadIsNeverWrittenOver) {
  const auto lesson = mediaFile("lesson.mp3");
  // Not a file at all: it cannot be read, and a list saved in its place would lose it.
  std::filesystem::create_directory(media / "lesson.mp3.regions");
  SavedRegions saved(store());
  saved.follow(lesson);
  EXPECT_EQ(saved.list().size(), 0u);
  EXPECT_TRUE(saved.takeProblem());
  const auto change = saved.addCurrent(region(1, 2));
  EXPECT_FALSE(change.changed);
  EXPECT_NE(change.problem, "");
  EXPECT_TRUE(std::filesystem::is_directory(media / "lesson.mp3.regions"));
}

TEST_F(SavedRegionsTest, AReadOnlyMediaFolderKeepsTheListInTheDataFolder) {
  const auto lesson = mediaFile("lesson.mp3");
  SavedRegions saved(store());
  saved.follow(lesson);
  {
    test_support::ReadOnlyFolder readOnly(media.path());
    const auto change = saved.addCurrent(region(1, 2));
    EXPECT_TRUE(change.changed);
    EXPECT_EQ(change.problem, "");
  }
  EXPECT_FALSE(std::filesystem::exists(media / "lesson.mp3.regions"));
  EXPECT_EQ(inFile(store().inDataFolder(lesson)), (std::vector<NamedRegion>{{"00:01.0–00:02.0", 1, 2}}));
  SavedRegions nextRun(store());
  nextRun.follow(lesson);
  EXPECT_EQ(nextRun.list().size(), 1u);
}

TEST_F(SavedRegionsTest, AListThatCannotBeWrittenAnywhereSaysSoAndIsKeptForThisRun) {
  const auto lesson = mediaFile("lesson.mp3");
  // The data folder is a file: nothing can be made inside it.
  const test_support::TempDir blocked;
  const auto notAFolder = blocked.write("data", "");
  SavedRegions saved{regions::RegionStore(notAFolder)};
  saved.follow(lesson);
  test_support::ReadOnlyFolder readOnly(media.path());
  const auto change = saved.addCurrent(region(1, 2));
  EXPECT_TRUE(change.changed);
  EXPECT_NE(change.problem, "");
  EXPECT_EQ(saved.list().size(), 1u);
}

}  // namespace

namespace {

// A name of `bytes` bytes, of three-byte Chinese characters after an ASCII start, ending in ".mp3".
std::string longName(std::size_t bytes) {
  std::string name = "x";
  while (name.size() + 3 + 4 <= bytes) name += "听";
  name.append(bytes - 4 - name.size(), 'y');
  return name + ".mp3";
}

TEST_F(SavedRegionsTest, AMediaNameTooLongForTheFileBesideItKeepsTheListInTheDataFolder) {
  const auto lesson = media.write(longName(248), "not really audio");
  ASSERT_EQ(lesson.filename().string().size(), 248u);
  SavedRegions saved(store());
  saved.follow(lesson);
  const auto change = saved.addCurrent(region(1, 2));
  EXPECT_TRUE(change.changed);
  EXPECT_EQ(change.problem, "");
  const auto kept = store().inDataFolder(lesson);
  EXPECT_LE(kept.filename().string().size(), 200u);
  EXPECT_EQ(inFile(kept), (std::vector<NamedRegion>{{"00:01.0–00:02.0", 1, 2}}));

  SavedRegions nextRun(store());
  nextRun.follow(lesson);
  EXPECT_EQ(nextRun.list().regions(), (std::vector<NamedRegion>{{"00:01.0–00:02.0", 1, 2}}));
  EXPECT_FALSE(nextRun.takeProblem());
}

TEST_F(SavedRegionsTest, WhenNeitherPlaceCanBeWrittenTheLearnerIsToldWhyInChinese) {
  const auto lesson = media.write(longName(248), "");
  // The data folder's place is taken by a file, so its folder cannot be made.
  data.write("regions", "");
  SavedRegions saved(store());
  saved.follow(lesson);
  const auto change = saved.addCurrent(region(1, 2));
  EXPECT_TRUE(change.changed);
  EXPECT_NE(change.problem.find("区域列表没有保存（"), std::string::npos) << change.problem;
  EXPECT_TRUE(std::none_of(change.problem.begin(), change.problem.end(),
                           [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }))
      << "no English system text: " << change.problem;
}

}  // namespace
