// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads a recording of a player looping a region of known material and finds, for every repeat as
// heard, how far past the region's end the sound went, how long the silence at the restart was and
// how much of the region's start was lost (or, negative, heard from before it).
//
// The recording is split into stretches that are the material played straight through (each sample
// equal to a sample of the material times one gain); a repeat is the seam between a stretch that
// reached the region's end and the next one, which starts near the region's start.
#include <cstddef>
#include <vector>

namespace engine_bench {

struct HeardStretch {
  std::size_t recordingStart = 0, recordingEnd = 0;  // [start, end) in the recording
  long materialStart = 0;                            // the material's sample heard at recordingStart
  long materialEnd() const { return materialStart + long(recordingEnd - recordingStart); }
};

struct HeardRepeat {
  double pastEndMs = 0;    // sound heard after the region's end (negative: cut before it)
  double silenceMs = 0;    // between the last sample before the seam and the first after it
  double startLostMs = 0;  // the first sample after the seam minus the region's start
  double periodMs = 0;     // from the start of the previous repeat to this one's (0 for the first)
};

std::vector<HeardStretch> findStretches(const std::vector<float>& recording, const std::vector<float>& material,
                                        long regionStart, int rate);
std::vector<HeardRepeat> repeatsOf(const std::vector<HeardStretch>& stretches, long regionStart, long regionEnd,
                                   int rate);

}  // namespace engine_bench
