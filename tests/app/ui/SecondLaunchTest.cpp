// SPDX-License-Identifier: GPL-3.0-or-later
// A second `loopora FILE` on a desktop where Loopora runs already: the real program, started twice
// on a session bus of the test's own (offscreen, with a fresh home folder). The second launch hands
// its file to the running window and ends; with --new-window it opens a window of its own. What
// each window plays is read from its media-player object on the bus.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDBusVariant>
#include <QUrl>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/MprisClient.h"
#include "tests/support/PrivateSessionBus.h"
#include "tests/support/QtTestApplication.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// One run of the program; killed when the object goes, unless it has ended.
class Launch {
 public:
  Launch(const fs::path& program, const fs::path& folder, std::vector<std::string> arguments,
         const std::vector<std::string>& environment) {
    std::vector<std::string> argv{program.string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> args, env;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    std::vector<std::string> envCopy = environment;
    for (auto& e : envCopy) env.push_back(e.data());
    env.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, args.data(), env.data()) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Launch() {
    if (pid_ == 0 || exitCode_) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  pid_t pid() const { return pid_; }
  // The exit code once it has ended within `limit`.
  std::optional<int> waitForExit(std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!exitCode_ && std::chrono::steady_clock::now() < end) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
      else std::this_thread::sleep_for(20ms);
    }
    return exitCode_;
  }

 private:
  pid_t pid_ = 0;
  std::optional<int> exitCode_;
};

class SecondLaunch : public test_support::QtTest {
 protected:
  void SetUp() override {
    bus = test_support::PrivateSessionBus::start();
    if (!bus) GTEST_SKIP() << "dbus-daemon is not installed";
    // The program in a folder of its own, so that its settings and recovery files stay in the test.
    fs::create_directories(install / "bin");
    fs::create_directories(install / "share");
    fs::copy_file(LOOPORA_PROGRAM, program);
    fs::create_directory_symlink(LOOPORA_SHARE, install / "share" / "loopora");
    fs::create_directories(home.path());
    environment = {"DBUS_SESSION_BUS_ADDRESS=" + bus->address(), "HOME=" + home.path().string(),
                   "XDG_RUNTIME_DIR=" + home.path().string(), "QT_QPA_PLATFORM=offscreen",
                   "PATH=/usr/bin:/bin", "LANG=C.UTF-8"};
    for (const char* name : {"a.wav", "b.wav", "c.wav"}) media.write(name, "");
  }

  std::unique_ptr<Launch> launch(std::vector<std::string> arguments) {
    return std::make_unique<Launch>(program, media.path(), std::move(arguments), environment);
  }

  // The local file that the player named `service` has loaded; empty while none.
  std::string playing(const QString& service) {
    test_support::MprisClient client(bus->address(), service);
    const QVariantMap metadata = qdbus_cast<QVariantMap>(client.property(QStringLiteral("Metadata")));
    return QUrl(metadata.value(QStringLiteral("xesam:url")).toString()).toLocalFile().toStdString();
  }
  bool waitUntilPlaying(const QString& service, const fs::path& file) {
    return test_support::MprisClient::waitFor([&] { return playing(service) == file.string(); }, 30000);
  }
  QStringList players() {
    test_support::MprisClient client(bus->address(), QString());
    QStringList found;
    for (const QString& name : client.namesOnBus())
      if (name.startsWith(QStringLiteral("org.mpris.MediaPlayer2.loopora"))) found << name;
    return found;
  }

  std::unique_ptr<test_support::PrivateSessionBus> bus;
  test_support::TempDir root;
  fs::path install = root / "install";
  fs::path program = install / "bin" / "loopora";
  test_support::TempDir home;
  test_support::TempDir media;
  std::vector<std::string> environment;
};

const QString kFirst = QStringLiteral("org.mpris.MediaPlayer2.loopora");

TEST_F(SecondLaunch, HandsItsFileToTheRunningWindowAndEnds) {
  auto first = launch({"a.wav"});
  ASSERT_TRUE(waitUntilPlaying(kFirst, media / "a.wav"));

  // A relative name, as a terminal in the media folder gives it; the running copy lives elsewhere.
  auto second = launch({"b.wav"});
  EXPECT_EQ(second->waitForExit(30s), 0);
  EXPECT_TRUE(waitUntilPlaying(kFirst, media / "b.wav"));
  EXPECT_EQ(players(), QStringList{kFirst}) << "still one window";

  // Without a file the launch only brings the window forward.
  auto third = launch({});
  EXPECT_EQ(third->waitForExit(30s), 0);
  EXPECT_EQ(playing(kFirst), (media / "b.wav").string());
}

TEST_F(SecondLaunch, NewWindowOpensAWindowOfItsOwn) {
  auto first = launch({"a.wav"});
  ASSERT_TRUE(waitUntilPlaying(kFirst, media / "a.wav"));
  auto second = launch({"--new-window", "c.wav"});
  const QString own = kFirst + QStringLiteral(".instance") + QString::number(second->pid());
  EXPECT_TRUE(waitUntilPlaying(own, media / "c.wav"));
  EXPECT_FALSE(second->waitForExit(200ms)) << "it stays, with a window of its own";
  EXPECT_EQ(playing(kFirst), (media / "a.wav").string());
}

TEST_F(SecondLaunch, OnceTheRunningWindowIsGoneTheNextLaunchIsTheWindow) {
  {
    auto first = launch({"a.wav"});
    ASSERT_TRUE(waitUntilPlaying(kFirst, media / "a.wav"));
  }  // killed
  auto next = launch({"b.wav"});
  EXPECT_TRUE(waitUntilPlaying(kFirst, media / "b.wav"));
  EXPECT_FALSE(next->waitForExit(200ms));
}

TEST_F(SecondLaunch, AnOptionNotUnderstoodIsSaidAndNothingStarts) {
  auto launchWithTypo = launch({"--new-windw", "a.wav"});
  EXPECT_EQ(launchWithTypo->waitForExit(30s), 2);
  EXPECT_TRUE(players().isEmpty());
}

}  // namespace
