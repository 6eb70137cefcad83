// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one list of media files Loopora offers: a folder's play list, the open dialog's filter and the
// media types the desktop entry and the media-player service advertise all come from here, so the
// desktop never hands over a file the program would hide. The program's first formats keep their
// place and order at the front.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace loopora {

enum class MediaGroup { Audio, Video, AudioAndVideo };

struct MediaFormat {
  std::string_view extension;  // a pattern without "*.": "mp*g" takes .mpg and .mpeg
  MediaGroup group;            // the open dialog's entry that lists it
};

inline constexpr std::array kMediaFormats{
    MediaFormat{"wma", MediaGroup::Audio},
    MediaFormat{"mp3", MediaGroup::Audio},
    MediaFormat{"wav", MediaGroup::Audio},
    MediaFormat{"au", MediaGroup::Audio},
    MediaFormat{"rm", MediaGroup::AudioAndVideo},
    MediaFormat{"ram", MediaGroup::AudioAndVideo},
    MediaFormat{"cda", MediaGroup::Audio},
    MediaFormat{"mp*g", MediaGroup::Video},
    MediaFormat{"dat", MediaGroup::Video},
    MediaFormat{"avi", MediaGroup::Video},
    // What the player library plays and desktops hand over today.
    MediaFormat{"ogg", MediaGroup::Audio},
    MediaFormat{"oga", MediaGroup::Audio},
    MediaFormat{"opus", MediaGroup::Audio},
    MediaFormat{"flac", MediaGroup::Audio},
    MediaFormat{"m4a", MediaGroup::Audio},
    MediaFormat{"aac", MediaGroup::Audio},
    MediaFormat{"mka", MediaGroup::Audio},
    MediaFormat{"ra", MediaGroup::Audio},
    MediaFormat{"mp4", MediaGroup::Video},
    MediaFormat{"m4v", MediaGroup::Video},
    MediaFormat{"webm", MediaGroup::Video},
    MediaFormat{"mkv", MediaGroup::Video},
};

// The media types of those files, as the desktop entry's MimeType names them; audio/wav is the older
// name of audio/x-wav that some file managers still use, audio/x-pn-realaudio is RealAudio's .ra.
inline constexpr std::array<std::string_view, 17> kMediaTypes{
    "audio/x-ms-wma",
    "audio/mpeg",
    "audio/x-wav",
    "audio/wav",
    "audio/basic",
    "application/vnd.rn-realmedia",
    "audio/x-pn-realaudio",
    "video/mpeg",
    "video/x-msvideo",
    "audio/ogg",
    "audio/flac",
    "audio/mp4",
    "audio/aac",
    "audio/x-matroska",
    "video/mp4",
    "video/webm",
    "video/x-matroska",
};

// Every format as a pattern list: "*.wma;*.mp3;...".
std::string playListPattern();
// The open dialog's filter: audio files, video files, all files ("label|patterns|..."); each label
// names exactly the extensions its patterns take.
std::string openDialogFilter();

}  // namespace loopora
