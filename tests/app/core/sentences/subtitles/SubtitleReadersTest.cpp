// SPDX-License-Identifier: GPL-3.0-or-later
// The three readers on files of the shapes learners really have: cues out of order or overlapping,
// no final newline, CR LF, missing blank lines, markup, broken entries among good ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/sentences/subtitles/SubtitleReaders.h"
#include "app/core/sentences/subtitles/TimedTextLines.h"

namespace subtitles {
namespace {

// One table row: the reader under test, the raw text handed to it, the sentences expected in
// output order, and the count the reader must report in skipped.
struct ReaderCase {
  const char* name;
  SentenceRead (*reader)(std::string_view);
  std::string input;
  std::vector<Sentence> sentences;
  int skipped;
};

// Google Test prints a failing parameter through this overload; printing only the name keeps long
// inputs full of line ends out of the failure output.
void PrintTo(const ReaderCase& c, std::ostream* out) { *out << c.name; }

class ReaderTable : public testing::TestWithParam<ReaderCase> {};

// The size check is an ASSERT so the loop below never indexes past the shorter list. Times are
// compared within 1e-9 because they are built from decimal text, for example 01:02:03,450 gives
// 3600 + 120 + 3.45 = 3723.45.
TEST_P(ReaderTable, ReadsTheSentences) {
  const ReaderCase& c = GetParam();
  const SentenceRead read = c.reader(c.input);
  ASSERT_EQ(read.sentences.size(), c.sentences.size());
  for (size_t i = 0; i < c.sentences.size(); ++i) {
    // Tags every failure inside this loop iteration with the sentence index, so a mismatch in a
    // long case shows which cue it came from.
    SCOPED_TRACE("sentence " + std::to_string(i));
    EXPECT_NEAR(read.sentences[i].start, c.sentences[i].start, 1e-9);
    // An open end is a marker rather than a measured time, so it is compared exactly instead of
    // within a tolerance.
    if (c.sentences[i].end == kUntilItemEnd) {
      EXPECT_EQ(read.sentences[i].end, kUntilItemEnd);
    } else {
      EXPECT_NEAR(read.sentences[i].end, c.sentences[i].end, 1e-9);
    }
    EXPECT_EQ(read.sentences[i].text, c.sentences[i].text);
  }
  EXPECT_EQ(read.skipped, c.skipped);
}

// A short alias for the open end, so the LRC rows stay readable.
const double kOpen = kUntilItemEnd;

// In the broken case, four entries are counted as skipped: the backwards timing, the xx digits,
// the whole garbage block counted once, and minute 61. An out-of-range number counts as one
// skipped cue and not as a time. The out-of-order rows come back sorted by start with their
// overlaps kept, and settings after the timing and markup inside the text are dropped.
INSTANTIATE_TEST_SUITE_P(
    Srt, ReaderTable,
    testing::Values(
        ReaderCase{"plain",
                   readSrt,
                   "1\n00:00:01,000 --> 00:00:02,500\nHello there.\n\n2\n00:00:03,000 --> 00:00:04,000\nBye.\n",
                   {{1.0, 2.5, "Hello there."}, {3.0, 4.0, "Bye."}},
                   0},
        ReaderCase{"crlf, no final newline, two text lines joined",
                   readSrt,
                   "1\r\n00:00:01,000 --> 00:00:02,000\r\nFirst line\r\nsecond line\r\n\r\n2\r\n"
                   "01:02:03,450 --> 01:02:04,000\r\nLast",
                   {{1.0, 2.0, "First line second line"}, {3723.45, 3724.0, "Last"}},
                   0},
        ReaderCase{"missing blank line between cues",
                   readSrt,
                   "1\n00:00:01,000 --> 00:00:02,000\nOne\n2\n00:00:03,000 --> 00:00:04,000\nTwo\n",
                   {{1.0, 2.0, "One"}, {3.0, 4.0, "Two"}},
                   0},
        ReaderCase{"out of order and overlapping cues sorted by start",
                   readSrt,
                   "2\n00:00:05,000 --> 00:00:07,000\nB\n\n1\n00:00:01,000 --> 00:00:06,000\nA\n\n"
                   "3\n00:00:05,500 --> 00:00:06,000\nC\n",
                   {{1.0, 6.0, "A"}, {5.0, 7.0, "B"}, {5.5, 6.0, "C"}},
                   0},
        ReaderCase{"markup, entities and position settings",
                   readSrt,
                   "1\n00:00:01.000 --> 00:00:02.000 X1:10 X2:20\n{\\an8}<i>Tom &amp; <b>Jerry</b></i>\n",
                   {{1.0, 2.0, "Tom & Jerry"}},
                   0},
        ReaderCase{"broken timings and stray lines skipped, the rest kept",
                   readSrt,
                   "1\n00:00:01,000 --> 00:00:00,500\nBackwards\n\n2\n00:00:xx,000 --> 00:00:03,000\nBad\n\n"
                   "garbage line\nmore garbage\n\n3\n00:00:04,000 --> 00:00:05,000\nGood\n\n"
                   "4\n00:00:06,000 --> 00:61:00,000\nMinutes out of range\n",
                   {{4.0, 5.0, "Good"}},
                   4},
        ReaderCase{"empty and whitespace-only files", readSrt, "\n \r\n\t\n", {}, 0},
        ReaderCase{"huge numbers are not times",
                   readSrt,
                   "1\n99999999999999999999:00:00,000 --> 99999999999999999999:00:01,000\nX\n",
                   {},
                   1}));

// The header, the NOTE and STYLE blocks and the identifier line intro are not counted as skipped.
// Both the minutes form and the hours form of a timing are accepted, and inline timestamps and
// tags are removed from the text.
INSTANTIATE_TEST_SUITE_P(
    Vtt, ReaderTable,
    testing::Values(
        ReaderCase{"header, note, style and identifiers",
                   readVtt,
                   "WEBVTT - a lesson\nKind: captions\n\nNOTE made by hand\nstill the note\n\n"
                   "STYLE\n::cue { color: red }\n\nintro\n00:01.000 --> 00:02.000 align:start\n"
                   "<v Tom>Hi <c.loud>you</c></v>\n\n00:00:03.250 --> 00:00:04.000\nThere &lt;3\n",
                   {{1.0, 2.0, "Hi you"}, {3.25, 4.0, "There <3"}},
                   0},
        ReaderCase{"inline word timestamps removed",
                   readVtt,
                   "WEBVTT\n\n00:01.000 --> 00:03.000\nOne <00:01.500>two <00:02.000>three",
                   {{1.0, 3.0, "One two three"}},
                   0},
        ReaderCase{"without a header is still read", readVtt, "00:01.000 --> 00:02.000\nA\n", {{1.0, 2.0, "A"}}, 0},
        ReaderCase{"a bad cue among good ones",
                   readVtt,
                   "WEBVTT\n\n00:01.000 --> 00:02.000\nA\n\n00:0x.000 --> 00:03.000\nB\n\n"
                   "00:04.000 --> 00:05.000\nC\n",
                   {{1.0, 2.0, "A"}, {4.0, 5.0, "C"}},
                   1}));

INSTANTIATE_TEST_SUITE_P(
    Lrc, ReaderTable,
    testing::Values(ReaderCase{"each line ends where the next begins; the last runs on",
                               readLrc,
                               "[ti:Lesson]\n[ar:Someone]\n[00:01.00]One\n[00:03.50]Two\n[00:07]Three",
                               {{1.0, 3.5, "One"}, {3.5, 7.0, "Two"}, {7.0, kOpen, "Three"}},
                               0},
                    ReaderCase{"several time tags on one line, out of order",
                               readLrc,
                               "[00:10.00][00:02.00]Chorus\n[00:05.00]Verse\n",
                               {{2.0, 5.0, "Chorus"}, {5.0, 10.0, "Verse"}, {10.0, kOpen, "Chorus"}},
                               0},
                    ReaderCase{"an empty timed line ends the sentence before it",
                               readLrc,
                               "[00:01.00]One\n[00:02.00]\n[00:05.00]Two\n",
                               {{1.0, 2.0, "One"}, {5.0, kOpen, "Two"}},
                               0},
                    ReaderCase{"positive offset brings lines sooner, clamped at zero",
                               readLrc,
                               "[00:00.20]Zero\n[00:02.00]One\n[offset:+500]\n",
                               {{0.0, 1.5, "Zero"}, {1.5, kOpen, "One"}},
                               0},
                    ReaderCase{"negative offset delays lines",
                               readLrc,
                               "[offset:-250]\n[00:01.00]One\n[00:02.00]Two\n",
                               {{1.25, 2.25, "One"}, {2.25, kOpen, "Two"}},
                               0},
                    ReaderCase{"hundredths after a colon, milliseconds, enhanced word tags",
                               readLrc,
                               "[00:01:50]A <00:01.80>b\r\n[01:02.345]C\r\n",
                               {{1.5, 62.345, "A b"}, {62.345, kOpen, "C"}},
                               0},
                    ReaderCase{
                        "bad lines skipped, the rest kept",
                        readLrc,
                        "plain text without a time\n[0a:01.00]Broken\n[00:99.00]Seconds out of range\n[00:01.00]Good\n",
                        {{1.0, kOpen, "Good"}},
                        3}));

// A seconds value of nullopt means the text must be refused.
struct ClockCase {
  const char* text;
  std::optional<double> seconds;
};

class ClockTable : public testing::TestWithParam<ClockCase> {};

// Comparing has_value first makes the dereference below valid only when both sides hold a number.
TEST_P(ClockTable, ParsesOrRefuses) {
  const auto parsed = detail::parseClock(GetParam().text);
  ASSERT_EQ(parsed.has_value(), GetParam().seconds.has_value()) << GetParam().text;
  if (parsed) {
    EXPECT_NEAR(*parsed, *GetParam().seconds, 1e-9) << GetParam().text;
  }
}

// "125:30.25" shows that the first field may pass 59: 125 * 60 + 30.25 = 7530.25. A comma also
// works as the decimal mark. These are refused: no colon ("07"), seconds of 60 or more, a negative
// field, a trailing dot, four fields, and a blank inside the text.
INSTANTIATE_TEST_SUITE_P(Times, ClockTable,
                         testing::Values(ClockCase{"00:00:01,5", 1.5}, ClockCase{"1:00:00.001", 3600.001},
                                         ClockCase{"125:30.25", 7530.25}, ClockCase{"0:07", 7.0},
                                         ClockCase{"07", std::nullopt}, ClockCase{"00:60.000", std::nullopt},
                                         ClockCase{"00:-1.000", std::nullopt}, ClockCase{"00:01.", std::nullopt},
                                         ClockCase{"1:2:3:4", std::nullopt}, ClockCase{"", std::nullopt},
                                         ClockCase{"00: 01.000", std::nullopt}));

// With a length of 10, the open end of b and the end 12 of c are both cut to 10. d is dropped
// because its start equals the length, so a start at exactly the item's length counts as after it.
TEST(ClampToLength, EndsAtTheItemAndDropsWhatStartsAfterIt) {
  const auto clamped = clampToLength({{1, 2, "a"}, {2, kUntilItemEnd, "b"}, {9, 12, "c"}, {10, 11, "d"}}, 10.0);
  EXPECT_EQ(clamped, (std::vector<Sentence>{{1, 2, "a"}, {2, 10, "b"}, {9, 10, "c"}}));
}

}  // namespace
}  // namespace subtitles
