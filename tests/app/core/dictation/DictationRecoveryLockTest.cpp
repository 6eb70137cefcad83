// SPDX-License-Identifier: GPL-3.0-or-later
// The lock that tells a running owner of a recovery file from one that is gone: held by a real
// second process until it ends, however it ends.
#include "app/core/dictation/FileLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "tests/support/TempDir.h"

namespace {

using loopora::FileLock;

TEST(FileLock, OneHolderAtATimeAndTheFileGoesWithRemoveAndRelease) {
  test_support::TempDir dir;
  const auto file = dir / "a.lock";
  // tryTake gives an empty result when the lock is already held or cannot be made.
  auto first = FileLock::tryTake(file);
  ASSERT_TRUE(first);
  EXPECT_FALSE(FileLock::tryTake(file)) << "held, even within the same program";
  {
    // Moving the lock into this scope keeps it held, and the moved-from object does not free it.
    // When the scope ends, the lock is released, so the next tryTake succeeds.
    FileLock moved = std::move(*first);
    EXPECT_FALSE(FileLock::tryTake(file));
  }
  auto second = FileLock::tryTake(file);
  ASSERT_TRUE(second) << "free once its holder is gone";
  second->removeAndRelease();
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_FALSE(FileLock::tryTake(dir / "no folder" / "b.lock")) << "a lock that cannot be made is not had";
}

TEST(FileLock, AProcessHoldsItUntilItIsKilled) {
  test_support::TempDir dir;
  const auto file = dir / "a.lock";
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  // The child takes the lock, reports over the pipe with one byte whether it got it, then pauses
  // forever, so only the signal ends it. The parent waits for that byte, so it never tests before
  // the child's take.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto lock = FileLock::tryTake(file);
    const char byte = lock ? 1 : 0;
    (void)!write(ready[1], &byte, 1);
    for (;;) pause();
  }
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  ASSERT_EQ(byte, 1);
  EXPECT_FALSE(FileLock::tryTake(file)) << "its owner runs";
  kill(child, SIGKILL);
  // Reaping the child guarantees its process has ended before the lock is tried again.
  waitpid(child, nullptr, 0);
  EXPECT_TRUE(FileLock::tryTake(file)) << "its owner is gone";
  close(ready[0]);
  close(ready[1]);
}

}  // namespace
