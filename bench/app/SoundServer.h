// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A private PulseAudio server with one null sink, started and ended by a benchmark, so that players
// write to a real audio server (with its real buffering and timing) and what they play can be
// recorded from the sink's monitor exactly as a listener would get it. Nothing of the machine's own
// sound setup is touched: the server lives in a folder of its own and only this process tree uses it.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/app/ChildProcess.h"

namespace engine_bench {

class SoundServer {
 public:
  static constexpr int kRate = 44100;

  // Starts the server in `folder`; check ready().
  explicit SoundServer(const std::filesystem::path& folder);
  ~SoundServer();

  bool ready() const { return ready_; }
  // "PULSE_SERVER=unix:…": the environment entry that sends a client to this server.
  std::string environmentEntry() const { return "PULSE_SERVER=unix:" + socket_.string(); }
  // Points this process's own clients (libmpv inside it) at the server.
  void useInThisProcess() const;

  // Records the sink's monitor, mono 32-bit float at kRate, into `file` until stopRecording().
  bool startRecording(const std::filesystem::path& file);
  // Ends the recording and returns its samples.
  std::vector<float> stopRecording();

 private:
  std::filesystem::path folder_, socket_, recording_;
  std::unique_ptr<ChildProcess> server_, recorder_;
  bool ready_ = false;
};

}  // namespace engine_bench
