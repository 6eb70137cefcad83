// Form1 as a real Qt window on the offscreen platform: keys pressed in the window reach the menu
// commands, the form's timer runs the repeat engine, and the labels on screen follow.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>

#include "app/Form1.h"
#include "app/SharedFiles.h"
#include "platform/components/dialogs/ScriptedCommonDialog.h"
#include "platform/components/dialogs/ScriptedMessageBox.h"
#include "platform/display/qt/FormWindow.h"
#include "platform/display/qt/QtDisplay.h"
#include "platform/forms/FormFile.h"
#include "tests/app/TestApplication.h"
#include "tests/platform/components/player/TestMedia.h"
#include "tests/support/TempDir.h"

namespace {

using namespace std::chrono_literals;

// value() throws when the form file is not found, which fails the test at once.
std::shared_ptr<const forms::FormDesign> form1Design() {
  auto result = forms::readFormFile(loopora::sharedFile("forms/Form1.frm").value());
  if (!result) throw std::runtime_error(result.error);
  return result.design;
}

// sendEvent delivers each event synchronously, bypassing the event queue. Both press and release
// are sent, so the window sees a complete keystroke.
void pressKey(QWidget* window, Qt::Key key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QCoreApplication::sendEvent(window, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QCoreApplication::sendEvent(window, &release);
}

// Searches every QLabel under the window, so the check covers the text Qt actually shows, not just
// the form's caption.
bool labelOnScreen(QWidget* window, const QString& text) {
  for (auto* label : window->findChildren<QLabel*>())
    if (label->text() == text) return true;
  return false;
}

TEST(Form1OnScreen, F2AndF3ChangeTheRegionLabel) {
  loopora_test::testApplication();
  forms::qt::QtDisplay display;
  forms::DisplayScope scope(display);
  test_support::TempDir dir;
  components::ScriptedCommonDialog dialog;
  components::ScriptedMessageBox messages;
  // The termination callback does nothing, and MediaOutput::Null keeps the real player silent.
  loopora::Form1 form(form1Design(), {dialog, messages, dir / "Settings.set", [] {}, components::MediaOutput::Null});
  form.show();
  QWidget* window = display.windowFor(form);
  ASSERT_NE(window, nullptr);

  // makeTone writes a tone file and returns an empty path when it cannot. The labels below expect
  // it to last 4 seconds.
  const auto tone = test_media::makeTone(dir.path(), "wav");
  ASSERT_FALSE(tone.empty());
  form.openMedia(tone.string());
  const auto caption = [&] { return form.get<forms::Label>("lblSE").caption(); };
  // Waits up to 5 s for the player to report the length. Until F2 or F3 move it, the region spans
  // the whole 0 to 4 s.
  ASSERT_TRUE(test_media::waitUntil([&] { return caption() == "复读区间: 00:00.000-00:04.000"; }, 5s)) << caption();

  form.Mp0().setCurrentPosition(1.0);
  // F2 takes the current position, 1.0 s, as the region start. F3 later takes 2.5 s as its end.
  pressKey(window, Qt::Key_F2);
  ASSERT_TRUE(test_media::waitUntil([&] { return caption() == "复读区间: 00:01.000-00:04.000"; }, 2s)) << caption();
  form.Mp0().setCurrentPosition(2.5);
  pressKey(window, Qt::Key_F3);
  ASSERT_TRUE(test_media::waitUntil([&] { return caption() == "复读区间: 00:01.000-00:02.500"; }, 2s)) << caption();
  EXPECT_TRUE(labelOnScreen(window, "复读区间: 00:01.000-00:02.500"));
  // The engine keeps playback inside the new region.
  test_media::pump(400ms);
  // After 400 ms of playback starting at 2.5 s, the engine has held or brought the position back
  // inside 1.0 to 2.5 s. The bounds allow about 0.1 s of slack on each side.
  const double position = form.Mp0().currentPosition().value();
  EXPECT_GE(position, 0.9);
  EXPECT_LT(position, 2.6);
}

}  // namespace
