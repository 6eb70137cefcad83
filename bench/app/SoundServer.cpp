// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/app/SoundServer.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace engine_bench {
namespace {

using namespace std::chrono_literals;

// pactl info runs under env with the given entry; its output is discarded, and only exit status 0
// counts as an answer.
bool serverAnswers(const std::string& environmentEntry) {
  const std::string command = "env " + environmentEntry + " pactl info >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

}  // namespace

// Writes a startup script that opens an anonymous unix socket at socket_ and makes a mono float32
// null sink named bench the default sink, then runs pulseaudio in the foreground on that script
// with its runtime, state and home paths all inside the folder.
SoundServer::SoundServer(const std::filesystem::path& folder) : folder_(folder), socket_(folder / "native") {
  const auto script = folder_ / "server.pa";
  std::ofstream(script) << "load-module module-native-protocol-unix auth-anonymous=1 socket=" << socket_.string()
                        << "\nload-module module-null-sink sink_name=bench rate=" << kRate
                        << " channels=1 format=float32le\nset-default-sink bench\n";
  const std::string base = folder_.string();
  server_ = std::make_unique<ChildProcess>(
      std::vector<std::string>{"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit=yes",
                               "--disable-shm=yes", "--log-level=error", "-F", script.string()},
      std::vector<std::string>{"PULSE_RUNTIME_PATH=" + base + "/run", "PULSE_STATE_PATH=" + base + "/state",
                               "HOME=" + base});
  // Polls at most 50 times, 100 ms apart (about five seconds), and only while the child is
  // started; if pactl never succeeds, ready_ stays false.
  for (int attempt = 0; attempt < 50 && server_->started(); ++attempt) {
    if (serverAnswers(environmentEntry())) {
      ready_ = true;
      break;
    }
    std::this_thread::sleep_for(100ms);
  }
}

SoundServer::~SoundServer() {
  // The recorder goes first, so parec is released while the server it records from still exists.
  recorder_.reset();
  server_.reset();
}

// The overwrite flag 1 replaces any PULSE_SERVER already set in this process.
void SoundServer::useInThisProcess() const { setenv("PULSE_SERVER", ("unix:" + socket_.string()).c_str(), 1); }

bool SoundServer::startRecording(const std::filesystem::path& file) {
  recording_ = file;
  recorder_ =
      std::make_unique<ChildProcess>(std::vector<std::string>{"parec", "--device=bench.monitor", "--format=float32le",
                                                              "--rate=" + std::to_string(kRate), "--channels=1",
                                                              "--latency-msec=20", "--raw", file.string()},
                                     std::vector<std::string>{environmentEntry()});
  // Give the recorder time to connect, so nothing played is missed.
  std::this_thread::sleep_for(400ms);
  return recorder_->started();
}

std::vector<float> SoundServer::stopRecording() {
  // The recorder is released before the file is opened, so the recording has ended before its
  // samples are read.
  recorder_.reset();
  std::ifstream in(recording_, std::ios::binary);
  std::vector<float> samples;
  // Reads whole 4-byte floats only; a trailing partial sample is dropped.
  float sample = 0;
  while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) samples.push_back(sample);
  return samples;
}

}  // namespace engine_bench
