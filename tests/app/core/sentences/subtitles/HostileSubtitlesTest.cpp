// SPDX-License-Identifier: GPL-3.0-or-later
// Subtitle and lyrics files shaped to make a reader slow or greedy: many identical or distinct time
// tags, tags that never close, millions of empty lines. Each is made here, small enough to read in a
// moment, and read within a bound on memory that does not depend on the machine: the most heap the
// reader held at once, per byte of the file. (How time grows as such a file doubles is measured by
// bench/app/core/reader_growth_bench.)
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/core/sentences/subtitles/SubtitleFile.h"
#include "app/core/sentences/subtitles/SubtitleReaders.h"
#include "tests/support/HeapCount.h"
#include "tests/support/TempDir.h"

namespace subtitles {
namespace {

std::string repeated(std::string_view piece, size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (size_t i = 0; i < times; ++i) out += piece;
  return out;
}

// "[m:00]" for every minute from 0 to count - 1.
std::string distinctTags(size_t count) {
  std::string out;
  for (size_t minute = 0; minute < count; ++minute) out += "[" + std::to_string(minute) + ":00]";
  return out;
}

struct HostileCase {
  const char* name;
  SentenceRead (*reader)(std::string_view);
  std::function<std::string()> input;
  size_t sentences;
  std::string firstText;
  bool refused;
};

void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }

// The heap a reader may hold per byte of its file, and a floor for files too small to compare.
constexpr size_t kBytesPerInputByte = 20;
constexpr size_t kFloorBytes = 256 * 1024;

class HostileSubtitles : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileSubtitles, ReadWithinTheMemoryBound) {
  const HostileCase& c = GetParam();
  const std::string input = c.input();
  heap_count::PeakScope heap;
  const SentenceRead read = c.reader(input);
  const size_t peak = heap.peakBytes();
  EXPECT_LE(peak, kFloorBytes + kBytesPerInputByte * input.size()) << peak << " bytes for " << input.size();
  EXPECT_EQ(read.sentences.size(), c.sentences);
  if (!read.sentences.empty()) {
    EXPECT_EQ(read.sentences.front().text, c.firstText);
  }
  EXPECT_EQ(!read.refusal.empty(), c.refused) << read.refusal;
}

INSTANTIATE_TEST_SUITE_P(
    Files, HostileSubtitles,
    testing::Values(
        // A time given again and again on one line is one sentence.
        HostileCase{"IdenticalTagsOnOneLine", readLrc, [] { return repeated("[00:01.00]", 80000) + "Hello\n"; }, 1,
                    "Hello", false},
        HostileCase{"IdenticalTagsOnEveryLine", readLrc, [] { return repeated("[00:01.00]Hello\n", 40000); }, 40000,
                    "Hello", false},
        HostileCase{"DistinctTagsSharingAShortLine", readLrc, [] { return distinctTags(40000) + "Hi\n"; }, 40000,
                    "Hi", false},
        // Sentences that would take far more memory than the file: refused, not read.
        HostileCase{"DistinctTagsSharingALongLine", readLrc,
                    [] { return distinctTags(20000) + std::string(4000, 'x') + "\n"; }, 0, "", true},
        HostileCase{"TagsThatNeverClose", readSrt,
                    [] { return "1\n00:00:01,000 --> 00:00:02,000\n" + repeated("<", 200000) + "\n"; }, 1,
                    repeated("<", 200000), false},
        HostileCase{"OverridesThatNeverClose", readVtt,
                    [] { return "WEBVTT\n\n00:01.000 --> 00:02.000\n" + repeated("{\\", 100000) + "\n"; }, 1,
                    repeated("{\\", 100000), false},
        HostileCase{"OnlyEmptyLines", readSrt, [] { return std::string(2'000'000, '\n'); }, 0, "", false},
        HostileCase{"CuesWithoutBlankLines", readSrt,
                    [] { return repeated("0:0-->0:1\nword\n", 40000); }, 40000, "word", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HostileSubtitleFile, AFileTooLargeIsRefusedNamingTheLimitWithoutReadingIt) {
  test_support::TempDir folder;
  const auto file = folder.write("lesson.lrc", std::string((16u << 20) + 1, '\n'));
  heap_count::PeakScope heap;
  const auto read = readSubtitleFile(file);
  EXPECT_LT(heap.peakBytes(), 1u << 20);
  ASSERT_TRUE(read.has_value());
  EXPECT_TRUE(read->sentences.empty());
  EXPECT_EQ(read->refusal, "it is larger than 16 MB");
}

}  // namespace
}  // namespace subtitles
