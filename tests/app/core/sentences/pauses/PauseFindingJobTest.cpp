// SPDX-License-Identifier: GPL-3.0-or-later
// Decoding on the worker thread, with its errors, progress, cancelling and cache.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/core/sentences/pauses/PauseFindingJob.h"
#include "tests/app/core/sentences/pauses/MadeSpeech.h"
#include "tests/support/TempDir.h"

namespace pauses {
namespace {

// Polls every 5 ms until the worker is done, then checks that the result is handed out exactly
// once. A missing result becomes an empty FoundSentences so the caller can keep checking.
FoundSentences waitFor(PauseFindingJob& job) {
  while (!job.finished()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  auto result = job.takeResult();
  EXPECT_TRUE(result);
  EXPECT_FALSE(job.takeResult()) << "the result is given once";
  return result.value_or(FoundSentences{});
}

// Tone bursts of one second with half a second of silence between them, made by sox.
std::filesystem::path makeBursts(const test_support::TempDir& folder, int count,
                                 const std::string& name = "bursts.wav") {
  const auto file = folder / name;
  // At 8000 Hz in two channels, each burst is one second of 300 Hz sine followed by 0.5 s of
  // silence. repeat adds count - 1 copies, so the file lasts 1.5 × count seconds: 4.5 s for three.
  std::string command =
      "sox -n -r 8000 -c 2 '" + file.string() + "' synth 1 sine 300 pad 0 0.5 repeat " + std::to_string(count - 1);
  EXPECT_TRUE(made_speech::run(command));
  return file;
}

TEST(LevelTrack, StereoBurstsBecomeOneLevelPerWindowWithTheirSilences) {
  test_support::TempDir folder;
  const auto file = makeBursts(folder, 3);
  std::vector<double> reported;
  // The callback collects progress fractions, which must never go down and must end at exactly
  // 1.0.
  const auto levels = readLevelTrack(file, {}, [&](double fraction) { reported.push_back(fraction); });
  ASSERT_TRUE(levels.track) << levels.error;
  EXPECT_NEAR(levels.track->length(), 4.5, 0.02);
  const auto found = findPauses(*levels.track);
  // Three bursts give three pauses: one starting at 1.0, one starting at 2.5, and the trailing one
  // ending at 4.5. There is no leading silence.
  ASSERT_EQ(found.size(), 3u);
  EXPECT_NEAR(found[0].start, 1.0, 0.02);
  EXPECT_NEAR(found[1].start, 2.5, 0.02);
  EXPECT_NEAR(found[2].end, 4.5, 0.02);
  ASSERT_FALSE(reported.empty());
  EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));
  EXPECT_EQ(reported.back(), 1.0);
}

struct BadInputCase {
  const char* name;
  std::string content;  // empty: no file at all
};

class UnreadableMedia : public testing::TestWithParam<BadInputCase> {};

TEST_P(UnreadableMedia, GivesAReasonAndNoSentences) {
  test_support::TempDir folder;
  const auto file = GetParam().content.empty() ? folder / "missing.mp3" : folder.write("bad.mp3", GetParam().content);
  const SentenceCache cache(folder / "cache");
  PauseFindingJob job(file, cache);
  const FoundSentences found = waitFor(job);
  EXPECT_TRUE(found.sentences.empty());
  EXPECT_FALSE(found.error.empty());
  EXPECT_FALSE(std::filesystem::exists(cache.entryFile(file)));
}

// The string is built with an explicit length of 16, so the header keeps its embedded zero bytes.
// Cases are named by index because their names hold spaces.
INSTANTIATE_TEST_SUITE_P(Files, UnreadableMedia,
                         testing::Values(BadInputCase{"missing", ""},
                                         BadInputCase{"text", "These are not the sounds you are looking for.\n"},
                                         BadInputCase{"truncated wav header",
                                                      std::string("RIFF\x24\0\0\0WAVEfmt ", 16)}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST(PauseFindingJob, FindsOnTheWorkerThenServesFromTheCacheUntilTheFileChanges) {
  test_support::TempDir folder;
  const auto file = makeBursts(folder, 3);
  const SentenceCache cache(folder / "cache");

  PauseFindingJob first(file, cache);
  const FoundSentences fresh = waitFor(first);
  ASSERT_TRUE(fresh.error.empty()) << fresh.error;
  EXPECT_FALSE(fresh.fromCache);
  ASSERT_EQ(fresh.sentences.size(), 3u);
  EXPECT_EQ(first.progress(), 1.0);

  // A second job on the unchanged file is answered from the cache and matches the first result to
  // within a millisecond.
  PauseFindingJob second(file, cache);
  const FoundSentences cached = waitFor(second);
  EXPECT_TRUE(cached.fromCache);
  ASSERT_EQ(cached.sentences.size(), fresh.sentences.size());
  for (size_t i = 0; i < cached.sentences.size(); ++i) {
    EXPECT_NEAR(cached.sentences[i].start, fresh.sentences[i].start, 0.001);
    EXPECT_NEAR(cached.sentences[i].end, fresh.sentences[i].end, 0.001);
  }

  // The same name now holds another recording: its own sentences are found.
  std::filesystem::remove(file);
  // The same path now holds five bursts (7.5 s), so the old entry no longer matches and the job
  // decodes again.
  makeBursts(folder, 5);
  PauseFindingJob third(file, cache);
  const FoundSentences renewed = waitFor(third);
  EXPECT_FALSE(renewed.fromCache);
  EXPECT_EQ(renewed.sentences.size(), 5u);
}

TEST(PauseFindingJob, CancelledJobEndsWithoutAResultInTheCache) {
  test_support::TempDir folder;
  // Long enough that decoding is still under way when the job is cancelled.
  const auto file = makeBursts(folder, 1200);
  const SentenceCache cache(folder / "cache");
  PauseFindingJob job(file, cache);
  // The job is cancelled right after construction. It still finishes, with the error "cancelled"
  // and no sentences.
  job.cancel();
  const FoundSentences found = waitFor(job);
  EXPECT_TRUE(found.sentences.empty());
  EXPECT_EQ(found.error, "cancelled");
  EXPECT_FALSE(std::filesystem::exists(cache.entryFile(file)));
}

TEST(PauseFindingJob, DestroyedWhileDecodingStopsItsThread) {
  test_support::TempDir folder;
  // 1200 bursts make 1800 s of audio, so leaving the scope below destroys the job while it is
  // still decoding.
  const auto file = makeBursts(folder, 1200);
  { PauseFindingJob job(file, SentenceCache(folder / "cache")); }
  // Reaching here means the worker stopped and was joined; nothing of it was left in the cache.
  EXPECT_FALSE(std::filesystem::exists(SentenceCache(folder / "cache").entryFile(file)));
}

// The entry with its first sentence line (the third line) replaced.
std::string replaceFirstSentence(const std::string& entry, const std::string& line) {
  // start is the first character of the third line, just past the second newline. The text up to
  // the next newline is swapped and that newline kept: for "a\nb\nc\nd" and "X" the result is
  // "a\nb\nX\nd".
  const size_t start = entry.find('\n', entry.find('\n') + 1) + 1;
  return entry.substr(0, start) + line + entry.substr(entry.find('\n', start));
}

struct DamageCase {
  const char* name;
  std::string (*damage)(std::string);
};

class DamagedCacheEntry : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedCacheEntry, IsNotTrustedAndTheItemIsAnalysedAgain) {
  test_support::TempDir folder;
  const auto file = makeBursts(folder, 2);
  const SentenceCache cache(folder / "cache");
  // The two stored sentences, 0.0–1.1 and 1.4–3.0, fit the 3.0 s file of two bursts, so only the
  // damage can make the entry unreadable.
  ASSERT_TRUE(cache.store(file, {{0.0, 1.1, {}}, {1.4, 3.0, {}}}));
  const auto entry = cache.entryFile(file);
  const std::string damaged = GetParam().damage(test_support::TempDir::read(entry));
  // The entry lies inside the temporary folder, so it is overwritten through a path relative to
  // it.
  folder.write(std::filesystem::relative(entry, folder.path()).string(), damaged);
  EXPECT_FALSE(cache.find(file));
  PauseFindingJob job(file, cache);
  const FoundSentences found = waitFor(job);
  EXPECT_FALSE(found.fromCache);
  EXPECT_EQ(found.sentences.size(), 2u);
}

// Backwards puts an end before its start, and AfterTheEnd adds a sentence beyond the 3.0 s file.
// OtherVersion rewrites the first line with version 0 and keeps the rest.
INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedCacheEntry,
    testing::Values(DamageCase{"Truncated", [](std::string s) { return s.substr(0, s.size() - 4); }},
                    DamageCase{"Garbage", [](std::string s) { return replaceFirstSentence(s, "12 abc"); }},
                    DamageCase{"Backwards", [](std::string s) { return replaceFirstSentence(s, "5.000 4.000"); }},
                    DamageCase{"AfterTheEnd", [](std::string s) { return s + "5.000 6.000\n"; }},
                    DamageCase{"OtherVersion",
                               [](std::string s) { return "loopora-sentences 0" + s.substr(s.find('\n')); }},
                    DamageCase{"Empty", [](std::string) { return std::string(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SentenceCache, AnUnwritableCacheFolderIsNoFailureOfTheJob) {
  test_support::TempDir folder;
  const auto file = makeBursts(folder, 2);
  // A file where the cache folder should be: nothing can be created under it.
  folder.write("cache", "in the way");
  PauseFindingJob job(file, SentenceCache(folder / "cache" / "sentences"));
  const FoundSentences found = waitFor(job);
  // Storing cannot succeed here, yet the job reports no error and both sentences.
  EXPECT_TRUE(found.error.empty());
  EXPECT_EQ(found.sentences.size(), 2u);
}

TEST(SentenceCache, LivesInTheUsersCacheFolder) {
  test_support::TempDir folder;
  const char* previous = std::getenv("XDG_CACHE_HOME");
  // setenv may invalidate the pointer getenv returned, so the old value is copied first. Whether
  // it existed decides between restoring and unsetting.
  const std::string saved = previous ? previous : "";
  setenv("XDG_CACHE_HOME", folder.path().c_str(), 1);
  // The entry path is taken while the variable points at the temporary folder. The variable is put
  // back before the check, so later tests never see the change.
  const auto entry = SentenceCache().entryFile("/music/lesson.mp3");
  if (previous) {
    setenv("XDG_CACHE_HOME", saved.c_str(), 1);
  } else {
    unsetenv("XDG_CACHE_HOME");
  }
  EXPECT_EQ(entry.parent_path(), folder / "loopora" / "sentences");
}

}  // namespace
}  // namespace pauses
