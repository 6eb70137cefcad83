// SPDX-License-Identifier: GPL-3.0-or-later
// The item's sentences from a subtitle file beside it, else from its pauses, found without waiting.
#include <gtest/gtest.h>

#include <chrono>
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
  item.follow(media);
  EXPECT_EQ(item.source(), SentenceSource::SubtitleFile);
  ASSERT_EQ(item.sentences().size(), 1u);
  EXPECT_EQ(item.sentences()[0].text, "Hello.");
  EXPECT_EQ(item.problem(), "lesson.srt: 1 unreadable entries skipped");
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
