// SPDX-License-Identifier: GPL-3.0-or-later
// The unsaved dictation kept against a crash: written while changed, whole even when the program is
// killed in the middle (a real child process killed with SIGKILL), offered at the next start, and
// gone once saved or discarded.
#include "app/core/dictation/DictationRecovery.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <regex>
#include <thread>

#include "platform/components/textfile/SafeFile.h"
#include "tests/app/ui/MainWindowFixture.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;
using loopora::DictationRecovery;

constexpr const char* kChildFile = "LOOPORA_RECOVERY_CHILD_FILE";

// Run only as the child of the test below: types a growing text and keeps it safe until killed.
TEST(DictationRecoveryChild, DISABLED_TypesUntilKilled) {
  const char* file = std::getenv(kChildFile);
  ASSERT_NE(file, nullptr);
  std::string text;
  int version = 0;
  DictationRecovery recovery(file, {[&] { return text; }, [] { return true; }}, 0ms);
  for (;;) {
    text = "version " + std::to_string(++version) + "\n" + std::string(200000, 'x');
    recovery.follow(DictationRecovery::Clock::now());
  }
}

TEST(DictationRecovery, AKilledProgramLeavesAWholeTextToRecover) {
  test_support::TempDir folder;
  const auto file = folder / "Dictation.recovery.txt";
  const std::string variable = std::string(kChildFile) + "=" + file.string();
  std::vector<char*> env;
  for (char** e = environ; *e; ++e) env.push_back(*e);
  env.push_back(const_cast<char*>(variable.c_str()));
  env.push_back(nullptr);
  std::string self = std::filesystem::read_symlink("/proc/self/exe");
  std::string filter = "--gtest_filter=DictationRecoveryChild.DISABLED_TypesUntilKilled";
  std::string disabled = "--gtest_also_run_disabled_tests";
  char* argv[] = {self.data(), filter.data(), disabled.data(), nullptr};
  pid_t child = 0;
  ASSERT_EQ(posix_spawn(&child, self.c_str(), nullptr, nullptr, argv, env.data()), 0);
  // Killed while it goes on writing, once a few versions have been written.
  const auto limit = std::chrono::steady_clock::now() + 20s;
  bool written = false;
  while (!written && std::chrono::steady_clock::now() < limit) {
    const auto text = safe_file::readAll(file.string(), 1 << 20);
    written = text && std::regex_search(*text, std::regex("^version ([3-9]|\\d\\d+)\n"));
    std::this_thread::sleep_for(5ms);
  }
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(written);
  ASSERT_TRUE(WIFSIGNALED(status));

  DictationRecovery next(file, {[] { return std::string(); }, [] { return false; }});
  const auto recovered = next.recovered();
  ASSERT_TRUE(recovered);
  // One whole version: its first line and all of its body.
  const auto lineEnd = recovered->find('\n');
  ASSERT_NE(lineEnd, std::string::npos);
  EXPECT_TRUE(std::regex_match(recovered->substr(0, lineEnd), std::regex("version \\d+")));
  EXPECT_EQ(recovered->substr(lineEnd + 1), std::string(200000, 'x'));
  // Nothing half-written is left beside it.
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    EXPECT_EQ(entry.path().filename(), "Dictation.recovery.txt");
}

TEST(DictationRecovery, WritesWhileChangedAtMostEveryIntervalAndGoesOnceSaved) {
  test_support::TempDir folder;
  const auto file = folder / "sub" / "Dictation.recovery.txt";
  std::string text = "first";
  bool changed = false;
  DictationRecovery recovery(file, {[&] { return text; }, [&] { return changed; }}, 3s);
  const auto t0 = DictationRecovery::Clock::now();
  recovery.follow(t0);
  EXPECT_FALSE(std::filesystem::exists(file)) << "an unchanged text needs no recovery";
  changed = true;
  recovery.follow(t0);
  EXPECT_EQ(safe_file::readAll(file.string()), "first");
  text = "second";
  recovery.follow(t0 + 1s);
  EXPECT_EQ(safe_file::readAll(file.string()), "first");
  recovery.follow(t0 + 3s);
  EXPECT_EQ(safe_file::readAll(file.string()), "second");
  changed = false;  // saved
  recovery.follow(t0 + 4s);
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_FALSE(recovery.recovered());
}

class MainWindowRecovery : public loopora_test::MainWindowTest {};

TEST_F(MainWindowRecovery, TheNextStartOffersTheTextAndAnExitThatDiscardsItRemovesIt) {
  settingsFolder.write("Dictation.recovery.txt", "I was typing when it crashed");
  messages.answer(components::MessageResult::Yes);
  start();
  ASSERT_EQ(messages.requests().size(), 1u);
  EXPECT_EQ(messages.requests()[0].title, "Loopora");
  EXPECT_EQ(messages.requests()[0].buttons, components::MessageButtons::YesNo);
  EXPECT_EQ(form1().rtb().text(), "I was typing when it crashed");
  EXPECT_TRUE(window->dictation().changed());
  runFor(100);
  EXPECT_TRUE(std::filesystem::exists(settingsFolder / "Dictation.recovery.txt"));

  // At exit the learner does not save: the text is discarded, and so is its recovery.
  messages.answer(components::MessageResult::No);
  window->UEnd();
  EXPECT_EQ(terminations, 1);
  EXPECT_FALSE(std::filesystem::exists(settingsFolder / "Dictation.recovery.txt"));
}

TEST_F(MainWindowRecovery, DecliningTheRecoveredTextRemovesIt) {
  settingsFolder.write("Dictation.recovery.txt", "old words");
  messages.answer(components::MessageResult::No);
  start();
  EXPECT_EQ(form1().rtb().text(), "");
  EXPECT_FALSE(std::filesystem::exists(settingsFolder / "Dictation.recovery.txt"));
}

}  // namespace
