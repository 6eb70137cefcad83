// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Media files made by the tests themselves, and waiting on a real player.
#include <QCoreApplication>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "platform/components/playback/MediaPlayer.h"

namespace test_media {

// A mono 440 Hz tone of `seconds`, as a WAV (sox) or an MP3 (ffmpeg). Empty path when the tool failed.
inline std::filesystem::path makeTone(const std::filesystem::path& folder, const std::string& extension,
                                      double seconds = 4.0) {
  const auto file = folder / ("tone." + extension);
  const std::string length = std::to_string(seconds);
  std::string command =
      extension == "wav"
          ? "sox -q -n -r 44100 -c 1 '" + file.string() + "' synth " + length + " sine 440"
          : "ffmpeg -loglevel error -y -f lavfi -i sine=frequency=440:duration=" + length + " -q:a 6 '" +
                file.string() + "'";
  if (std::system(command.c_str()) != 0 || !std::filesystem::exists(file)) return {};
  return file;
}

// A two-second moving colour test picture, without sound.
inline std::filesystem::path makeVideo(const std::filesystem::path& folder) {
  const auto file = folder / "picture.avi";
  const std::string command = "ffmpeg -loglevel error -y -f lavfi -i testsrc=size=160x120:rate=25 -t 2 -c:v mpeg4 '" +
                              file.string() + "'";
  if (std::system(command.c_str()) != 0 || !std::filesystem::exists(file)) return {};
  return file;
}

// Keeps a Qt event loop's queued work flowing (the player's wake-ups) while polling `done`.
inline bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return done();
}

inline void pump(std::chrono::milliseconds duration) {
  waitUntil([] { return false; }, duration);
}

inline bool waitForPlaying(components::MediaPlayer& player) {
  return waitUntil([&] { return player.playState() == components::play_state::kPlaying &&
                                player.duration().value_or(0) > 0; },
                   std::chrono::seconds(5));
}

}  // namespace test_media
