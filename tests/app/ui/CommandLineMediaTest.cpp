// SPDX-License-Identifier: GPL-3.0-or-later
// What a desktop hands the program: plain paths and file:// URIs, and the main window opening them.
#include "app/ui/media/CommandLineMedia.h"

#include "app/ui/desktop/CommandLineHelp.h"

#include <gtest/gtest.h>
#include <QUrl>

#include "platform/forms/ListControls.h"
#include "tests/app/ui/MainWindowFixture.h"
#include "tests/platform/components/player/TestMedia.h"
#include "tests/support/TempDir.h"

namespace {

using loopora::mediaPathOf;

// Plain paths come back normalised, without `.` and `..`. A `file` URI is percent-decoded,
// including UTF-8 bytes and %23 for '#', and may name localhost as its host. Any other scheme or
// host, and the empty string, give an empty path.
TEST(MediaPathOf, TakesPathsAndLocalFileUris) {
  struct Case {
    std::string argument;
    std::string path;
  };
  const std::vector<Case> cases{
      {"/m/lesson 1.wav", "/m/lesson 1.wav"},
      {"/m/../m/./a.wav", "/m/a.wav"},
      {"file:///m/lesson%201.wav", "/m/lesson 1.wav"},
      {"file:///m/%E7%AC%AC%E4%B8%80%E8%AF%BE.mp3", "/m/第一课.mp3"},
      {"file:///m/%E7%AC%AC%E4%B8%80%E8%AF%BE%20%231.mp3", "/m/第一课 #1.mp3"},
      {"file://localhost/m/a.wav", "/m/a.wav"},
      {"/m/100%25.wav", "/m/100%25.wav"},  // a plain path keeps its "%"
      {"https://example.org/a.mp3", ""},
      {"file://otherhost/m/a.wav", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(mediaPathOf(c.argument), c.path) << c.argument;
}

TEST(MediaPathOf, MakesARelativePathAbsolute) {
  // A relative name is joined to the current directory, so it does not depend on where the process
  // was started from.
  EXPECT_EQ(mediaPathOf("lesson.wav"), (std::filesystem::current_path() / "lesson.wav").string());
}

// A later --version still counts after a file name. When --version comes before --help, Version is
// the answer. After "--" every argument is a file name. An argument that only starts with "--help"
// is not an option.
TEST(InformationAsked, HelpAndVersionAreAnsweredUnlessAfterTheEndOfOptions) {
  using loopora::InformationAsked;
  struct Case {
    std::vector<std::string> arguments;
    InformationAsked asked;
  };
  const std::vector<Case> cases{
      {{}, InformationAsked::None},
      {{"lesson.wav"}, InformationAsked::None},
      {{"--help"}, InformationAsked::Help},
      {{"-h"}, InformationAsked::Help},
      {{"--version"}, InformationAsked::Version},
      {{"--new-window", "lesson.wav", "--version"}, InformationAsked::Version},
      {{"--version", "--help"}, InformationAsked::Version},
      {{"--", "--help"}, InformationAsked::None},  // a file named "--help"
      {{"--helpful.wav"}, InformationAsked::None},
  };
  for (const Case& c : cases) {
    std::string line;
    // The arguments are joined only to make the failure message readable; the call itself gets the
    // vector.
    for (const auto& argument : c.arguments) line += argument + " ";
    EXPECT_EQ(loopora::informationAsked(c.arguments), c.asked) << line;
  }
  // The help text must at least mention the --new-window option.
  EXPECT_NE(loopora::helpText().find("--new-window"), std::string::npos);
}

class OpeningFromTheDesktop : public loopora_test::MainWindowTest {
 protected:
  test_support::TempDir media;
};

TEST_F(OpeningFromTheDesktop, AUriWithSpacesAndChineseOpensTheFile) {
  start();
  const auto tone = test_media::makeTone(media.path(), "wav", 1.0);
  ASSERT_FALSE(tone.empty());
  // The name mixes Chinese, spaces and '#', all of which the fully encoded URI has to escape.
  const auto file = media / "第一课 听力 #1.wav";
  std::filesystem::rename(tone, file);
  const QString uri = QUrl::fromLocalFile(QString::fromStdString(file.string())).toString(QUrl::FullyEncoded);
  ASSERT_TRUE(window->openMedia(uri.toStdString()));
  EXPECT_EQ(form1().Mp0().URL(), "file://" + file.string());
  EXPECT_TRUE(test_media::waitForPlaying(form1().Mp0())) << "the player found the file";
  // The caption shows the decoded path after "Loopora - ".
  EXPECT_EQ(form1().caption(), "Loopora - " + file.string());
}

TEST_F(OpeningFromTheDesktop, AFolderOpensAsThePlayList) {
  start();
  for (const char* name : {"a.wav", "b.wav"}) {
    const auto tone = test_media::makeTone(media.path(), "wav", 1.0);
    std::filesystem::rename(tone, media / name);
  }
  ASSERT_TRUE(window->openMedia(media.path().string()));
  // The folder's files fill the play list by name, in the order a.wav, b.wav.
  EXPECT_EQ(form1().get<forms::ComboBox>("Combo1").items(), (std::vector<std::string>{"a.wav", "b.wav"}));
}

TEST_F(OpeningFromTheDesktop, AWebAddressIsRefusedAndNothingChanges) {
  start();
  EXPECT_FALSE(window->openMedia("https://example.org/a.mp3"));
  // Nothing is loaded in the player and the recent-files list stays empty, so the refusal leaves
  // no trace.
  EXPECT_EQ(form1().Mp0().URL(), "");
  EXPECT_TRUE(window->recentFiles().paths().empty());
}

}  // namespace
