// SPDX-License-Identifier: GPL-3.0-or-later
// The unsaved dictation kept against a crash: written while changed, whole even when the program is
// killed in the middle (a real child process killed with SIGKILL), one file per dictation owned by
// the program that writes it, offered at a later start only once that program is gone and restored
// into the item it belongs to, and gone once saved or discarded.
#include "app/core/dictation/DictationRecovery.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>
#include <thread>
#include <utility>

#include "platform/components/textfile/SafeFile.h"
#include "tests/app/ui/MainWindowFixture.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;
using loopora::DictationRecovery;
using loopora::RecoveryItem;

constexpr const char* kChildFolder = "LOOPORA_RECOVERY_CHILD_FOLDER";
constexpr const char* kChildMedia = "LOOPORA_RECOVERY_CHILD_MEDIA";

// Starts this test program again with only `test` run and `variables` added to its environment.
pid_t startChild(const char* test, const std::vector<std::string>& variables) {
  std::vector<char*> env;
  for (char** e = environ; *e; ++e) env.push_back(*e);
  for (const auto& variable : variables) env.push_back(const_cast<char*>(variable.c_str()));
  env.push_back(nullptr);
  std::string self = std::filesystem::read_symlink("/proc/self/exe");
  std::string filter = std::string("--gtest_filter=") + test;
  std::string disabled = "--gtest_also_run_disabled_tests";
  char* argv[] = {self.data(), filter.data(), disabled.data(), nullptr};
  pid_t child = 0;
  if (posix_spawn(&child, self.c_str(), nullptr, nullptr, argv, env.data()) != 0) return 0;
  return child;
}

void killChild(pid_t child) {
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
}

// Kills the child when the test ends early, so that none is left running.
struct ChildGuard {
  pid_t& child;
  ~ChildGuard() {
    if (child != 0) killChild(std::exchange(child, 0));
  }
};

// The recovery files in `folder`, read.
std::vector<loopora::RecoveredText> recoveryTexts(const std::filesystem::path& folder) {
  std::vector<loopora::RecoveredText> found;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (it->path().extension() != ".txt") continue;
    if (auto bytes = safe_file::readAll(it->path().string(), 1 << 20))
      if (auto text = loopora::parseRecoveryFile(*bytes)) found.push_back(*text);
  }
  return found;
}

// Run only as the child of the test below: types a growing text and keeps it safe until killed.
TEST(DictationRecoveryChild, DISABLED_TypesUntilKilled) {
  const char* folder = std::getenv(kChildFolder);
  ASSERT_NE(folder, nullptr);
  std::string text;
  int version = 0;
  DictationRecovery recovery(folder, {[&] { return text; }, [] { return true; }, [] { return RecoveryItem{"/m/a.mp3", ""}; }},
                             0ms);
  for (;;) {
    text = "version " + std::to_string(++version) + "\n" + std::string(200000, 'x');
    recovery.follow(DictationRecovery::Clock::now());
  }
}

TEST(DictationRecovery, AKilledProgramLeavesAWholeTextToRecover) {
  test_support::TempDir folder;
  const pid_t child = startChild("DictationRecoveryChild.DISABLED_TypesUntilKilled",
                                 {std::string(kChildFolder) + "=" + folder.path().string()});
  ASSERT_NE(child, 0);
  // Killed while it goes on writing, once a few versions have been written.
  const auto limit = std::chrono::steady_clock::now() + 20s;
  bool written = false;
  while (!written && std::chrono::steady_clock::now() < limit) {
    const auto texts = recoveryTexts(folder.path());
    written = !texts.empty() && std::regex_search(texts[0].text, std::regex("^version ([3-9]|\\d\\d+)\n"));
    std::this_thread::sleep_for(5ms);
  }
  killChild(child);
  ASSERT_TRUE(written);

  DictationRecovery next(folder.path(), {[] { return std::string(); }, [] { return false; }, {}});
  const auto recovered = next.takeLeftOver();
  ASSERT_TRUE(recovered);
  EXPECT_EQ(recovered->item, (RecoveryItem{"/m/a.mp3", ""}));
  // One whole version: its first line and all of its body.
  const auto lineEnd = recovered->text.find('\n');
  ASSERT_NE(lineEnd, std::string::npos);
  EXPECT_TRUE(std::regex_match(recovered->text.substr(0, lineEnd), std::regex("version \\d+")));
  EXPECT_EQ(recovered->text.substr(lineEnd + 1), std::string(200000, 'x'));
  // Nothing half-written is left beside it.
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << entry.path();
}

TEST(DictationRecovery, WritesWhileChangedAtMostEveryIntervalAndGoesOnceSaved) {
  test_support::TempDir folder;
  std::string text = "first";
  bool changed = false;
  DictationRecovery recovery(folder / "sub", {[&] { return text; }, [&] { return changed; }, [] { return RecoveryItem{}; }},
                             3s);
  const auto t0 = DictationRecovery::Clock::now();
  recovery.follow(t0);
  EXPECT_TRUE(recovery.file().empty()) << "an unchanged text needs no recovery";
  changed = true;
  recovery.follow(t0);
  const auto file = recovery.file();
  EXPECT_EQ(loopora::parseRecoveryFile(*safe_file::readAll(file.string()))->text, "first");
  text = "second";
  recovery.follow(t0 + 1s);
  EXPECT_EQ(loopora::parseRecoveryFile(*safe_file::readAll(file.string()))->text, "first");
  recovery.follow(t0 + 3s);
  EXPECT_EQ(loopora::parseRecoveryFile(*safe_file::readAll(file.string()))->text, "second");
  changed = false;  // saved
  recovery.follow(t0 + 4s);
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_TRUE(std::filesystem::is_empty(folder / "sub")) << "its lock goes too";
}

// The text is built only to be written: not on ticks between writes, not when nothing was typed
// since the last write; and a text typed back to the saved one needs no recovery.
TEST(DictationRecovery, BuildsTheTextOnlyToWriteItAndDropsATextTypedBackToTheSavedOne) {
  test_support::TempDir folder;
  std::string text = "first";
  std::uint64_t revision = 1;
  int builds = 0;
  DictationRecovery recovery(folder.path(),
                             {[&] {
                                ++builds;
                                return text;
                              },
                              [] { return true; }, [] { return RecoveryItem{}; }, [&] { return revision; },
                              [](const std::string& now) { return now == "saved"; }},
                             3s);
  const auto t0 = DictationRecovery::Clock::now();
  recovery.follow(t0);
  EXPECT_EQ(builds, 1) << "the first write";
  for (auto at : {0s, 1s, 2s}) recovery.follow(t0 + at);
  EXPECT_EQ(builds, 1) << "within the interval";
  recovery.follow(t0 + 3s);
  EXPECT_EQ(builds, 1) << "nothing typed since the write";
  text = "second";
  ++revision;
  recovery.follow(t0 + 4s);
  EXPECT_EQ(builds, 2);
  const auto file = recovery.file();
  EXPECT_EQ(loopora::parseRecoveryFile(*safe_file::readAll(file.string()))->text, "second");
  text = "saved";
  ++revision;
  recovery.follow(t0 + 8s);
  EXPECT_FALSE(std::filesystem::exists(file)) << "the saved text needs no recovery";
  EXPECT_TRUE(recovery.file().empty());
}

TEST(DictationRecovery, EachDictationHasItsOwnFileAndARunningOwnersTextIsNeverTaken) {
  test_support::TempDir folder;
  const auto document = [](const char* text, RecoveryItem item) {
    return DictationRecovery::Document{[text] { return std::string(text); }, [] { return true; },
                                       [item] { return item; }};
  };
  DictationRecovery a(folder.path(), document("typed for a", {"/m/a.mp3", "/m/a.txt"}), 0s);
  DictationRecovery b(folder.path(), document("typed for b", {"/m/b.mp3", ""}), 0s);
  // The same dictation open twice: each copy writes a file of its own.
  DictationRecovery a2(folder.path(), document("a again", {"/m/a.mp3", "/m/a.txt"}), 0s);
  const auto now = DictationRecovery::Clock::now();
  for (auto* recovery : {&a, &b, &a2}) recovery->follow(now);
  EXPECT_NE(a.file(), b.file());
  EXPECT_NE(a.file(), a2.file());
  EXPECT_EQ(recoveryTexts(folder.path()).size(), 3u);

  DictationRecovery starting(folder.path(), document("", {}), 0s);
  EXPECT_FALSE(starting.takeLeftOver()) << "every owner still runs";

  // b's program ends without saving (its lock goes with it, its file stays): b's text alone is offered.
  std::filesystem::path bFile = b.file();
  {
    DictationRecovery gone = std::move(b);
  }
  ASSERT_TRUE(std::filesystem::exists(bFile)) << "a program that ends without saving leaves its file";
  const auto left = starting.takeLeftOver();
  ASSERT_TRUE(left);
  EXPECT_EQ(left->item, (RecoveryItem{"/m/b.mp3", ""}));
  EXPECT_EQ(left->text, "typed for b");
  EXPECT_EQ(starting.file(), bFile) << "taken over, it is the starting program's now";
}

TEST(DictationRecovery, OnlyTheTextOfAProgramThatIsGoneIsOfferedAndThenItBelongsToTheTaker) {
  test_support::TempDir folder;
  // A text left by a program that ended without cleaning up (its lock file is there, unlocked).
  const std::string name = "0123456789abcdef-1";
  folder.write(name + ".txt", loopora::recoveryFileText({"/m/b.mp3", ""}, "typed for b"));
  folder.write(name + ".lock", "");
  auto running = loopora::FileLock::tryTake(folder / "fedcba9876543210-1.lock");
  ASSERT_TRUE(running);
  folder.write("fedcba9876543210-1.txt", loopora::recoveryFileText({"/m/a.mp3", ""}, "typed for a"));

  DictationRecovery first(folder.path(), {[] { return std::string(); }, [] { return false; }, {}}, 0s);
  const auto left = first.takeLeftOver();
  ASSERT_TRUE(left);
  EXPECT_EQ(left->item, (RecoveryItem{"/m/b.mp3", ""}));
  EXPECT_EQ(left->text, "typed for b");
  // A second program starting now finds nothing: one is taken, the other's owner runs.
  DictationRecovery second(folder.path(), {[] { return std::string(); }, [] { return false; }, {}}, 0s);
  EXPECT_FALSE(second.takeLeftOver());

  first.discard();
  EXPECT_FALSE(std::filesystem::exists(folder / (name + ".txt")));
  EXPECT_TRUE(std::filesystem::exists(folder / "fedcba9876543210-1.txt"));
}

TEST(DictationRecovery, TheRecoveryFileNamesItsItem) {
  const RecoveryItem items[] = {{}, {"/m/a b.mp3", ""}, {"", "/n/notes.rtf"}, {"/m/a.mp3", "/m/a.txt"}};
  for (const auto& item : items) {
    const auto read = loopora::parseRecoveryFile(loopora::recoveryFileText(item, "line 1\r\nline 2"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->item, item);
    EXPECT_EQ(read->text, "line 1\r\nline 2");
  }
  EXPECT_FALSE(loopora::parseRecoveryFile("just some text"));
  EXPECT_FALSE(loopora::parseRecoveryFile("loopora recovery 1\nmedia\t/a"));
}

class MainWindowRecovery : public loopora_test::MainWindowTest {};

TEST_F(MainWindowRecovery, AnEarlierVersionsRecoveryFileIsStillOfferedAndAnExitThatDiscardsItRemovesIt) {
  settingsFolder.write("Dictation.recovery.txt", "I was typing when it crashed");
  messages.answer(components::MessageResult::Yes);
  start();
  ASSERT_EQ(messages.requests().size(), 1u);
  EXPECT_EQ(messages.requests()[0].title, "Loopora");
  EXPECT_EQ(messages.requests()[0].text, "Loopora 上次没有正常退出，找到了未保存的听写内容。要恢复这些内容吗？");
  EXPECT_EQ(messages.requests()[0].buttons, components::MessageButtons::YesNo);
  EXPECT_EQ(form1().rtb().text(), "I was typing when it crashed");
  EXPECT_TRUE(window->dictation().changed());
  EXPECT_FALSE(std::filesystem::exists(settingsFolder / "Dictation.recovery.txt"));
  runFor(100);
  EXPECT_EQ(recoveryTexts(settingsFolder / "Recovery").size(), 1u);

  // At exit the learner does not save: the text is discarded, and so is its recovery.
  messages.answer(components::MessageResult::No);
  window->UEnd();
  EXPECT_EQ(terminations, 1);
  EXPECT_TRUE(recoveryTexts(settingsFolder / "Recovery").empty());
}

TEST_F(MainWindowRecovery, DecliningTheRecoveredTextRemovesIt) {
  settingsFolder.write("Dictation.recovery.txt", "old words");
  messages.answer(components::MessageResult::No);
  start();
  EXPECT_EQ(form1().rtb().text(), "");
  EXPECT_TRUE(recoveryTexts(settingsFolder / "Recovery").empty());
}

// Run only as the child of the test below: a whole main window with unsaved text for an item,
// kept safe until the process is killed.
TEST_F(MainWindowRecovery, DISABLED_HoldsUnsavedTextUntilKilled) {
  const char* folder = std::getenv(kChildFolder);
  const char* item = std::getenv(kChildMedia);
  ASSERT_TRUE(folder && item);
  window = std::make_unique<loopora::MainWindow>(loopora::MainWindowServices{
      dialog, messages, folders, *drives, shell, std::filesystem::path(folder) / "Settings.set", [] {},
      components::MediaOutput::Null, settingsFolder / "cache", settingsFolder / "data", askTypingOptions});
  window->show();
  ASSERT_TRUE(window->openMedia(item));
  form1().rtb().setText("typed in the other window");
  for (;;) runFor(100);
}

TEST_F(MainWindowRecovery, AnotherRunningCopysTextIsNotOfferedAndOnceItIsGoneItReturnsToItsItem) {
  test_support::TempDir media;
  const auto theirs = media.write("theirs.mp3", "");
  media.write("theirs.txt", "yesterday\r\n");
  pid_t other = startChild("MainWindowRecovery.DISABLED_HoldsUnsavedTextUntilKilled",
                           {std::string(kChildFolder) + "=" + settingsFolder.path().string(),
                            std::string(kChildMedia) + "=" + theirs.string()});
  ChildGuard guard{other};
  ASSERT_NE(other, 0);
  ASSERT_TRUE(runUntil([&] { return !recoveryTexts(settingsFolder / "Recovery").empty(); }, 30s));

  // This copy starts beside the running one: nothing to offer, and its own text stays its own.
  start();
  EXPECT_TRUE(messages.requests().empty());
  const auto mine = media.write("mine.mp3", "");
  ASSERT_TRUE(window->openMedia(mine.string()));
  form1().rtb().setText("typed here");
  runFor(100);
  const auto texts = recoveryTexts(settingsFolder / "Recovery");
  ASSERT_EQ(texts.size(), 2u);
  for (const auto& text : texts)
    EXPECT_EQ(text.text, text.item.media == mine.string() ? "typed here" : "typed in the other window") << text.item.media;
  messages.answer(components::MessageResult::No);
  window->UEnd();
  window.reset();

  // The other copy is killed: the next start offers its text and puts it back into its item.
  killChild(std::exchange(other, 0));
  messages.answer(components::MessageResult::Yes);
  start();
  ASSERT_EQ(messages.requests().size(), 2u);
  EXPECT_NE(messages.requests()[1].text.find("theirs.mp3"), std::string::npos) << messages.requests()[1].text;
  EXPECT_EQ(form1().Mp0().URL(), "file://" + theirs.string());
  EXPECT_EQ(window->dictation().dictPath(), (media / "theirs.txt").string());
  EXPECT_EQ(form1().rtb().text(), "typed in the other window");
  EXPECT_TRUE(window->dictation().changed());
}

}  // namespace
