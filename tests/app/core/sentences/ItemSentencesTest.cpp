// SPDX-License-Identifier: GPL-3.0-or-later
// The item's sentences from a subtitle file beside it, else from its pauses, found without waiting.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "app/core/sentences/ItemSentences.h"
#include "tests/app/core/sentences/pauses/MadeSpeech.h"
#include "tests/support/TempDir.h"

namespace {

using loopora::ItemSentences;
using loopora::SentenceSource;

// Follows `media` as the tick would until the search is over.
void followUntilFound(ItemSentences& item, const std::filesystem::path& media) {
  for (int i = 0; i < 1000 && (item.follow(media), item.source() == SentenceSource::Finding); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

std::filesystem::path makeBursts(const test_support::TempDir& folder, const std::string& name, int count) {
  const auto file = folder / name;
  EXPECT_TRUE(made_speech::run("sox -n -r 8000 -c 1 '" + file.string() + "' synth 1 sine 300 pad 0 0.5 repeat " +
                               std::to_string(count - 1)));
  return file;
}

TEST(ItemSentences, ASubtitleFileBesideTheItemComesFirst) {
  test_support::TempDir folder;
  const auto media = makeBursts(folder, "lesson.wav", 3);
  folder.write("lesson.srt", "1\n00:00:00,500 --> 00:00:02,000\nHello.\n\nbroken\n");
  ItemSentences item(pauses::SentenceCache(folder / "cache"));
  followUntilFound(item, media);
  EXPECT_EQ(item.source(), SentenceSource::SubtitleFile);
  ASSERT_EQ(item.sentences().size(), 1u);
  EXPECT_EQ(item.sentences()[0].text, "Hello.");
  EXPECT_EQ(item.problem(), "lesson.srt: 1 unreadable entries skipped");
}

// The subtitle file is read on a worker: a read that cannot finish until the test lets it must not
// hold up the tick, neither for the item being read nor when the learner moves on to another.
TEST(ItemSentences, TheTickGoesOnWhileTheSubtitleFileIsRead) {
  test_support::TempDir folder;
  const auto first = folder.write("first.wav", "");
  const auto second = folder.write("second.wav", "");
  folder.write("first.lrc", "[00:01.00]One\n[00:02.00]Two\n");
  folder.write("second.lrc", "[00:03.00]Three\n");
  std::promise<void> letRead;
  const std::shared_future<void> reading = letRead.get_future().share();
  ItemSentences item(pauses::SentenceCache(folder / "cache"), [reading](const std::filesystem::path& media) {
    // Should the tick wait for this read, the test ends (failing) rather than hangs.
    reading.wait_for(std::chrono::seconds(60));
    return loopora::readSubtitlesBeside(media);
  });
  int ticks = 0;
  for (; ticks < 10; ++ticks) {
    item.follow(first);
    ASSERT_EQ(item.source(), SentenceSource::Finding) << "tick " << ticks;
  }
  item.follow(second);  // the first file's read is still under way: left to finish on its own
  EXPECT_EQ(item.source(), SentenceSource::Finding);
  letRead.set_value();
  followUntilFound(item, second);
  EXPECT_EQ(item.source(), SentenceSource::SubtitleFile);
  ASSERT_EQ(item.sentences().size(), 1u);
  EXPECT_EQ(item.sentences()[0].text, "Three");
}

TEST(ItemSentences, ARefusedSubtitleFileIsNamedWithItsLimitAndThePausesAreFound) {
  test_support::TempDir folder;
  const auto media = makeBursts(folder, "lesson.wav", 2);
  std::string lyrics;
  for (int minute = 0; minute < 20000; ++minute) lyrics += "[" + std::to_string(minute) + ":00]";
  folder.write("lesson.lrc", lyrics + std::string(4000, 'x') + "\n");
  ItemSentences item(pauses::SentenceCache(folder / "cache"));
  followUntilFound(item, media);
  EXPECT_EQ(item.source(), SentenceSource::Pauses);
  EXPECT_EQ(item.problem(),
            "lesson.lrc: not read, its repeated lines would take more than 16 bytes of memory for each byte of the file");
}

TEST(ItemSentences, WithoutSubtitlesThePausesAreFoundWhileTheTickGoesOn) {
  test_support::TempDir folder;
  const auto media = makeBursts(folder, "lesson.wav", 4);
  // A subtitle file with nothing readable in it is no source.
  folder.write("lesson.vtt", "WEBVTT\n\nnothing here\n");
  ItemSentences item(pauses::SentenceCache(folder / "cache"));
  item.follow(media);
  EXPECT_EQ(item.source(), SentenceSource::Finding);
  followUntilFound(item, media);
  EXPECT_EQ(item.source(), SentenceSource::Pauses);
  EXPECT_EQ(item.sentences().size(), 4u);
  EXPECT_TRUE(item.problem().empty());
}

TEST(ItemSentences, ANewItemReplacesTheOldOnesSentences) {
  test_support::TempDir folder;
  const auto first = makeBursts(folder, "first.wav", 2);
  const auto second = makeBursts(folder, "second.wav", 3);
  ItemSentences item(pauses::SentenceCache(folder / "cache"));
  item.follow(first);
  item.follow(second);  // before the first was found: its search is dropped
  followUntilFound(item, second);
  EXPECT_EQ(item.sentences().size(), 3u);
  item.follow({});
  EXPECT_EQ(item.source(), SentenceSource::None);
  EXPECT_TRUE(item.sentences().empty());
}

TEST(ItemSentences, AnUndecodableItemSaysWhy) {
  test_support::TempDir folder;
  const auto media = folder.write("lesson.mp3", "not audio at all");
  ItemSentences item(pauses::SentenceCache(folder / "cache"));
  followUntilFound(item, media);
  EXPECT_EQ(item.source(), SentenceSource::None);
  EXPECT_FALSE(item.problem().empty());
}

TEST(LocalFileOf, PlayerUrlsToPaths) {
  EXPECT_EQ(loopora::localFileOf("file:///music/my lesson.mp3"), "/music/my lesson.mp3");
  EXPECT_EQ(loopora::localFileOf("/music/100%25.mp3"), "/music/100%25.mp3");
  EXPECT_EQ(loopora::localFileOf("cdda://1"), "");
  EXPECT_EQ(loopora::localFileOf(""), "");
}

}  // namespace
