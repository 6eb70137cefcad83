// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/media/MediaFormats.h"

namespace loopora {
namespace {

// Formats marked AudioAndVideo, such as rm and ram, count in both the audio and the video entries.
bool inGroup(const MediaFormat& format, MediaGroup group) {
  return format.group == group || format.group == MediaGroup::AudioAndVideo;
}

struct Entry {
  std::string label;
  std::string patterns;
};

// Label and patterns grow together, with one separator chosen from whether anything came before,
// so the Video entry runs "rm;ram;mp*g;..." beside "*.rm;*.ram;*.mp*g;...".
Entry entryOf(MediaGroup group) {
  Entry entry;
  for (const MediaFormat& format : kMediaFormats) {
    if (!inGroup(format, group)) continue;
    const char* separator = entry.patterns.empty() ? "" : ";";
    entry.label += separator + std::string(format.extension);
    entry.patterns += separator + ("*." + std::string(format.extension));
  }
  return entry;
}

}  // namespace

std::string playListPattern() {
  std::string pattern;
  // Every format is listed in array order, whatever its group.
  for (const MediaFormat& format : kMediaFormats) {
    if (!pattern.empty()) pattern += ';';
    pattern += "*." + std::string(format.extension);
  }
  return pattern;
}

std::string openDialogFilter() {
  const Entry audio = entryOf(MediaGroup::Audio);
  const Entry video = entryOf(MediaGroup::Video);
  // The filter alternates label and patterns, "|" between all of them: audio, video, then all
  // files.
  return "支持的音频文件(" + audio.label + ")|" + audio.patterns + "|支持的视频文件(" + video.label + ")|" +
         video.patterns + "|所有文件(*.*)|*.*";
}

}  // namespace loopora
