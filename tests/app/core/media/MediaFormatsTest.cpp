// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/media/MediaFormats.h"

#include <gtest/gtest.h>

namespace {

// The first ten formats must lead in this exact order, and the newer ones may appear anywhere. A
// ";" is appended before searching so the last entry also matches "*.ext;". The pattern has no
// trailing separator.
TEST(MediaFormats, ThePlayListTakesTheFirstFormatsInTheirOrderThenTheNewerOnes) {
  const std::string pattern = loopora::playListPattern();
  EXPECT_TRUE(pattern.starts_with("*.wma;*.mp3;*.wav;*.au;*.rm;*.ram;*.cda;*.mp*g;*.dat;*.avi;")) << pattern;
  for (const char* extension : {"ogg", "opus", "flac", "m4a", "aac", "webm", "mkv", "mp4"})
    EXPECT_NE((pattern + ";").find(std::string("*.") + extension + ";"), std::string::npos) << extension;
  EXPECT_FALSE(pattern.ends_with(";"));
}

TEST(MediaFormats, TheOpenDialogListsAudioThenVideoThenAllFilesEachLabelNamingItsPatterns) {
  // Labels and patterns alternate, separated by "|": audio, then video, then all files, each label
  // listing its extensions in parentheses. rm and ram appear in both the audio and the video
  // groups.
  EXPECT_EQ(loopora::openDialogFilter(),
            "支持的音频文件(wma;mp3;wav;au;rm;ram;cda;ogg;oga;opus;flac;m4a;aac;mka;ra)|"
            "*.wma;*.mp3;*.wav;*.au;*.rm;*.ram;*.cda;*.ogg;*.oga;*.opus;*.flac;*.m4a;*.aac;*.mka;*.ra|"
            "支持的视频文件(rm;ram;mp*g;dat;avi;mp4;m4v;webm;mkv)|"
            "*.rm;*.ram;*.mp*g;*.dat;*.avi;*.mp4;*.m4v;*.webm;*.mkv|所有文件(*.*)|*.*");
}

}  // namespace
