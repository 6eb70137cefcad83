// SPDX-License-Identifier: GPL-3.0-or-later
// Media that cannot be played, opened in the main window with the real player (no sound, no
// picture): the window says which file and why, and shows the item as an empty one.
#include <gtest/gtest.h>

#include <random>

#include "app/core/settings/MainLayout.h"
#include "app/ui/forms/Layout.h"
#include "app/ui/media/UnplayableMediaNotice.h"
#include "platform/forms/Display.h"
#include "platform/forms/MenuItem.h"
#include "tests/app/ui/MainWindowFixture.h"
#include "tests/platform/components/player/TestMedia.h"
#include "tests/support/TempDir.h"

namespace {

using namespace std::chrono_literals;
using components::PlaybackProblem;

std::string noise(std::size_t size) {
  std::mt19937 generator(19);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = char(byte(generator));
  return bytes;
}

struct Unplayable {
  const char* name;
  const char* bytes;  // null: no such file
  std::size_t size;
  const char* reason;
};

const std::string kNoise = noise(8192);
const std::string kText = "Lesson one: listen twice, then write down every sentence.\r\n";
const Unplayable kUnplayable[] = {
    {"absent.mp3", nullptr, 0, "找不到这个文件"},
    {"empty.mp3", "", 0, "文件是空的"},
    {"damaged.wav", kNoise.data(), kNoise.size(), "不是可以播放的音频或视频文件"},
    {"notes.mp3", kText.data(), kText.size(), "不是可以播放的音频或视频文件"},
};

class UnplayableMedia : public loopora_test::MainWindowTest {
 protected:
  UnplayableMedia() { start(); }

  forms::Label& notice() { return form1().get<forms::Label>(loopora::kNoticeLabel); }
  forms::Control& rtb() { return form1().get<forms::Control>("rtb"); }

  // A good item that has played long enough for the labels to show it.
  std::filesystem::path playTone() {
    const auto tone = test_media::makeTone(media_.path(), "wav", 2.0);
    EXPECT_FALSE(tone.empty());
    window->openMedia(tone.string());
    EXPECT_TRUE(runUntil([&] { return form1().practice().mediaLength > 1.5f && caption("cmd1") != "当前位置: 00:00.000"; }, 5s));
    return tone;
  }

  test_support::TempDir media_;
};

TEST_F(UnplayableMedia, TheWindowNamesTheFileAndWhyAndShowsAnEmptyItem) {
  for (const Unplayable& file : kUnplayable) {
    SCOPED_TRACE(file.name);
    playTone();
    form1().practice().repStart = 0.5f;
    form1().practice().repEnd = 1.0f;
    ASSERT_FALSE(notice().visible());
    const int rtbBottom = rtb().top() + rtb().height();

    const auto path = media_ / file.name;
    if (file.bytes) media_.write(file.name, std::string_view(file.bytes, file.size));
    window->openMedia(path.string());
    ASSERT_TRUE(runUntil([&] { return notice().visible(); }, 5s)) << "no notice";

    EXPECT_NE(notice().caption().find(std::string("“") + file.name + "”"), std::string::npos) << notice().caption();
    EXPECT_NE(notice().caption().find(file.reason), std::string::npos) << notice().caption();
    EXPECT_EQ(notice().toolTipText(), path.string());
    EXPECT_EQ(form1().caption(), "Loopora");
    EXPECT_EQ(caption("lblSE"), "复读区间: 00:00.000-00:00.000");
    EXPECT_EQ(caption("cmd1"), "当前位置: 00:00.000");
    EXPECT_EQ(caption("cmd2"), "总时间: 00:00.000");
    EXPECT_EQ(form1().practice().repStart, 0.0f);
    EXPECT_EQ(form1().practice().repEnd, 0.0f);
    EXPECT_EQ(form1().practice().mediaLength, 0.0f);
    // The notice lies below the dictation area, which gives up the room it needs.
    EXPECT_EQ(rtb().top() + rtb().height(), notice().top());
    EXPECT_EQ(notice().top() + notice().height(), rtbBottom);
    EXPECT_EQ(notice().left(), rtb().left());
    EXPECT_EQ(notice().width(), rtb().width());

    // Later ticks leave it as it is.
    runFor(200);
    EXPECT_TRUE(notice().visible());
    EXPECT_EQ(caption("cmd2"), "总时间: 00:00.000");
  }
}

TEST_F(UnplayableMedia, APlayableFileAfterwardsTakesTheNoticeAway) {
  window->openMedia((media_ / "absent.mp3").string());
  ASSERT_TRUE(runUntil([&] { return notice().visible(); }, 5s));
  const int rtbHeightWithNotice = rtb().height();

  const auto tone = playTone();
  EXPECT_FALSE(notice().visible());
  EXPECT_EQ(rtb().height(), rtbHeightWithNotice + notice().height());
  EXPECT_EQ(form1().caption(), "Loopora - " + tone.string());
  EXPECT_NE(caption("cmd2"), "总时间: 00:00.000");
}

TEST(UnplayableText, NamesTheFileAndTheReason) {
  struct Case {
    std::string url;
    components::PlaybackFailure failure;
    std::string text;
  };
  const Case cases[] = {
      {"file:///home/learner/lessons/lesson 1.mp3", {PlaybackProblem::Missing, "loading failed"},
       "无法播放“lesson 1.mp3”：找不到这个文件"},
      {"file:///tmp/a.wav", {PlaybackProblem::Empty, "unrecognized file format"}, "无法播放“a.wav”：文件是空的（0 字节）"},
      {"file:///tmp/a.avi", {PlaybackProblem::NothingToPlay, "no audio or video data played"},
       "无法播放“a.avi”：文件中没有可以播放的声音或图像"},
      // The player's own words, when nothing better is known.
      {"file:///tmp/a.rm", {PlaybackProblem::Other, "unsupported format for accessing property"},
       "无法播放“a.rm”：播放器无法打开它（unsupported format for accessing property）"},
  };
  for (const Case& c : cases) EXPECT_EQ(loopora::unplayableText(c.url, c.failure), c.text);
}

TEST(UnplayableText, ALongNameIsShortenedInItsMiddleAndTheReasonNever) {
  const components::PlaybackFailure missing{PlaybackProblem::Missing, ""};
  const std::string url = "file:///m/" + std::string(40, 'a') + "听力" + std::string(40, 'z') + ".mp3";
  // A measure of our own: one unit a byte.
  const auto within = [](std::size_t bytes) { return [bytes](const std::string& text) { return text.size() <= bytes; }; };
  const std::string whole = loopora::unplayableText(url, missing);
  EXPECT_EQ(loopora::unplayableTextWithin(url, missing, within(whole.size())), whole);
  const std::string fitted = loopora::unplayableTextWithin(url, missing, within(whole.size() - 30));
  EXPECT_LE(fitted.size(), whole.size() - 30);
  EXPECT_TRUE(fitted.ends_with(".mp3”：找不到这个文件")) << fitted;
  EXPECT_TRUE(fitted.starts_with("无法播放“aaaa")) << fitted;
  EXPECT_NE(fitted.find("…"), std::string::npos) << fitted;
  // Nothing fits: the name gives way entirely, the reason stays whole.
  EXPECT_EQ(loopora::unplayableTextWithin(url, missing, within(0)), "无法播放“…”：找不到这个文件");
}

TEST_F(UnplayableMedia, TheNoticeFitsItsStripBesideTheSentenceListAndKeepsItsReason) {
  const std::string name = std::string(60, 'n') + " lesson.mp3";
  window->openMedia((media_ / name).string());
  ASSERT_TRUE(runUntil([&] { return notice().visible(); }, 5s)) << "no notice";
  const auto fitsStrip = [&] {
    return forms::currentDisplay().measureText(notice().font(), notice().caption()).width <= notice().width();
  };
  EXPECT_TRUE(fitsStrip()) << notice().caption();
  menu("mnuSentenceList").click();
  runFor(60);
  ASSERT_TRUE(form1().get<forms::Control>("lstSentences").visible());
  EXPECT_TRUE(fitsStrip()) << notice().caption();
  EXPECT_TRUE(notice().caption().ends_with("”：找不到这个文件")) << notice().caption();
  EXPECT_NE(notice().caption().find("…"), std::string::npos) << notice().caption();
}

// In video mode the dictation area has half the window, and the sentence list takes part of that:
// not even "无法播放“…”：" and the reason fit on a line there, so the strip wraps them.
TEST_F(UnplayableMedia, WhereNotEvenTheShortestNoticeFitsTheStripWrapsItAndKeepsTheWholeReason) {
  const std::string reason = "不是可以播放的音频或视频文件，或者文件已损坏";
  const auto textWidth = [&] { return forms::currentDisplay().measureText(notice().font(), notice().caption()).width; };
  const auto room = [&] { return notice().width() - loopora::kStripTextMargin; };
  // Whatever the width: the whole reason, on one line when it fits there, else on as many as it fills.
  const auto showsItAll = [&] {
    EXPECT_TRUE(notice().caption().ends_with("”：" + reason)) << notice().caption();
    const int lines = notice().height() / loopora::kStripHeight;
    EXPECT_EQ(notice().height(), lines * loopora::kStripHeight);
    EXPECT_EQ(notice().wordWrap(), textWidth() > room()) << notice().caption();
    EXPECT_GE(lines * room(), textWidth()) << notice().caption();
    EXPECT_EQ(rtb().top() + rtb().height(), notice().top());
    EXPECT_EQ(notice().width(), rtb().width());
  };
  ASSERT_TRUE(form1().move({0, 0, loopora::kMinWindowWidth, 8000}));
  menu("mnuModeVideo").click();
  menu("mnuSentenceList").click();
  const auto damaged = media_.write("damaged lesson.wav", kNoise);
  window->openMedia(damaged.string());
  ASSERT_TRUE(runUntil([&] { return notice().visible(); }, 5s));
  runFor(60);
  ASSERT_GT(textWidth(), room()) << "the strip is wide enough here: the case is not what it means to show";
  EXPECT_TRUE(notice().wordWrap());
  EXPECT_GT(notice().height(), loopora::kStripHeight);
  showsItAll();

  // Without the list the strip is wider; with a wide window the notice is one line again.
  menu("mnuSentenceList").click();
  runFor(60);
  showsItAll();
  ASSERT_TRUE(form1().move({0, 0, 16000, 8000}));
  runFor(60);
  showsItAll();
  EXPECT_FALSE(notice().wordWrap());
  EXPECT_EQ(notice().height(), loopora::kStripHeight);

  // Gone with the item, it leaves nothing wrapped behind.
  ASSERT_TRUE(form1().move({0, 0, loopora::kMinWindowWidth, 8000}));
  menu("mnuSentenceList").click();
  runFor(60);
  EXPECT_TRUE(notice().wordWrap());
  playTone();
  EXPECT_FALSE(notice().visible());
  EXPECT_FALSE(notice().wordWrap());
}

}  // namespace
