// A folder play list played in turn on Form1 with the real player (no sound, no picture): Timer1,
// driven by the headless display's clock, moves the list on when an item has played to its end.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <thread>

#include "app/Form1Shell.h"
#include "app/SharedFiles.h"
#include "platform/components/dialogs/ScriptedCommonDialog.h"
#include "platform/components/dialogs/ScriptedMessageBox.h"
#include "platform/forms/HeadlessDisplay.h"
#include "platform/forms/ListControls.h"
#include "tests/app/TestApplication.h"
#include "tests/platform/components/player/TestMedia.h"
#include "tests/support/TempDir.h"

namespace {

using namespace std::chrono_literals;
namespace ps = components::play_state;

class NoShell : public components::Shell {
 public:
  bool open(const std::string&) override { return true; }
};

class RealPlayerPlayList : public testing::Test {
 protected:
  // Construction order matters. The test application comes first. Form1 is built with the null
  // media output. The dictation document takes Form1's two rich-text boxes and asks Form1's player
  // for its URL only when called. Form1Shell then joins the form and the document.
  RealPlayerPlayList() {
    loopora_test::testApplication();
    form1_ = std::make_unique<loopora::Form1>(
        loopora::sharedFormDesign("Form1"),
        loopora::Form1Services{dialog_, messages_, settings_ / "Settings.set", [] {}, components::MediaOutput::Null});
    dictation_ = std::make_unique<loopora::DictationDocument>(loopora::DictationServices{
        form1_->rtb(), form1_->rtb2(), dialog_, messages_, [this] { return form1_->player()->URL(); }});
    shell_ = std::make_unique<loopora::Form1Shell>(
        *form1_, *dictation_,
        loopora::Form1ShellServices{folders_, drives_, web_, [] { return false; }, components::MediaOutput::Null});
    form1_->show();
  }

  // Short tones named as the play list shows them.
  void makeItems(const std::vector<std::string>& names) {
    for (const auto& name : names) {
      // A one-second tone is made for each name, and an empty path means it could not be made.
      // Renaming it lets the combo box list exactly the given names.
      const auto tone = test_media::makeTone(media_.path(), "wav", 1.0);
      ASSERT_FALSE(tone.empty());
      std::filesystem::rename(tone, media_ / name);
    }
  }

  // Real time for the player, the display's clock for Timer1, until `done` or the deadline.
  bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      QCoreApplication::processEvents();
      // Each round sleeps 20 ms of real time for the player and moves the display clock on by 20,
      // keeping Timer1's clock in step with playback. `done` is checked only after both have
      // moved.
      std::this_thread::sleep_for(20ms);
      display_.advance(20);
      if (done()) return true;
    }
    return false;
  }

  std::string urlOf(const std::string& name) { return "file://" + (media_ / name).string(); }

  test_support::TempDir settings_;
  test_support::TempDir media_;
  forms::HeadlessDisplay display_;
  // Declared after display_ because members are built in declaration order, so the scope gets an
  // already built display.
  forms::DisplayScope scope_{display_};
  components::ScriptedCommonDialog dialog_;
  components::ScriptedMessageBox messages_;
  components::ScriptedFolderBrowser folders_;
  components::FolderDrives drives_{std::vector<std::filesystem::path>{}};
  NoShell web_;
  std::unique_ptr<loopora::Form1> form1_;
  std::unique_ptr<loopora::DictationDocument> dictation_;
  std::unique_ptr<loopora::Form1Shell> shell_;
};

TEST_F(RealPlayerPlayList, PlayedInTurnTheListMovesOnByItselfAndStartsOverAfterTheLast) {
  makeItems({"a.wav", "b.wav"});
  // The folder answer is queued before the click, because the menu item asks the folder browser
  // for it.
  folders_.answerFolder(media_.path().string());
  form1_->get<forms::MenuItem>("mnuOpenDir").click();
  auto& list = form1_->get<forms::ComboBox>("Combo1");
  ASSERT_EQ(list.items(), (std::vector<std::string>{"a.wav", "b.wav"}));
  // O2 is the option this test plays the list with; the other test picks O1 to make one file loop.
  ASSERT_TRUE(form1_->get<forms::OptionButton>("O2").click());
  ASSERT_TRUE(list.choose(0));
  ASSERT_EQ(form1_->Mp0().URL(), urlOf("a.wav"));

  // The 5 s limit covers the one-second item plus slack. On failure, the message shows how far
  // a.wav had got, or -1 when there was no position.
  EXPECT_TRUE(runUntil([&] { return form1_->Mp0().URL() == urlOf("b.wav"); }, 5s))
      << "the list stayed on a.wav, at " << form1_->Mp0().currentPosition().value_or(-1);
  EXPECT_EQ(list.listIndex(), 1);
  // The list has moved on, but playback must actually be running before the wrap to the first item
  // is awaited.
  EXPECT_TRUE(runUntil([&] { return form1_->Mp0().playState() == ps::kPlaying; }, 3s));
  EXPECT_TRUE(runUntil([&] { return form1_->Mp0().URL() == urlOf("a.wav"); }, 5s)) << "after the last, the first";
  EXPECT_EQ(list.listIndex(), 0);
}

TEST_F(RealPlayerPlayList, ASingleFileLoopsInsteadOfMovingOn) {
  makeItems({"a.wav", "b.wav"});
  folders_.answerFolder(media_.path().string());
  form1_->get<forms::MenuItem>("mnuOpenDir").click();
  ASSERT_TRUE(form1_->get<forms::ComboBox>("Combo1").choose(0));
  ASSERT_TRUE(form1_->get<forms::OptionButton>("O1").click());

  double highest = 0;
  bool wrapped = false;
  // A drop of more than 0.3 s below the highest position seen counts as the item starting over.
  // For example, highest 0.95 then 0.1 is a wrap, while small jitter is not. runUntil's result is
  // ignored, and `wrapped` is checked afterwards.
  runUntil([&] {
    const double now = form1_->Mp0().currentPosition().value_or(0);
    wrapped = wrapped || now < highest - 0.3;
    highest = std::max(highest, now);
    return wrapped;
  }, 4s);
  EXPECT_TRUE(wrapped) << "the item did not start over";
  // Still a.wav: a looping item does not hand over to b.wav.
  EXPECT_EQ(form1_->Mp0().URL(), urlOf("a.wav"));
  EXPECT_EQ(form1_->Mp0().playState(), ps::kPlaying);
}

}  // namespace
