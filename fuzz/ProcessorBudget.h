// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Stops a fuzz target (as a crash, so that libFuzzer keeps the input) when one input took more
// processor time than a linear reader could need for its size. libFuzzer's own -timeout counts
// wall-clock time, which a busy machine stretches, and is set far higher than a superlinear reader
// takes on inputs of a few hundred KB; the processor time of this thread is not stretched by load.
// The first input of a process is not judged: it pays for the target's one-time set-up (lazy tables,
// the allocator's first pages), which has nothing to do with the input's size.
#include <ctime>

#include <cstddef>
#include <cstdio>

namespace fuzz_support {

class ProcessorBudget {
 public:
  // `floorSeconds` for any input, plus `secondsPerMb` of the input (instrumented code is slow).
  explicit ProcessorBudget(std::size_t inputBytes, double secondsPerMb = 2.0, double floorSeconds = 0.25)
      : limit_(floorSeconds + secondsPerMb * double(inputBytes) / 1e6), judged_(!firstInput()), start_(now()) {}
  ~ProcessorBudget() {
    if (!judged_) return;
    const double spent = now() - start_;
    if (spent <= limit_) return;
    std::fprintf(stderr, "input took %.2f s of processor time, over the %.2f s a linear reader needs\n", spent,
                 limit_);
    __builtin_trap();
  }
  ProcessorBudget(const ProcessorBudget&) = delete;
  ProcessorBudget& operator=(const ProcessorBudget&) = delete;

 private:
  // True once per process: libFuzzer runs inputs one after another on one thread.
  static bool firstInput() {
    static bool seen = false;
    const bool first = !seen;
    seen = true;
    return first;
  }

  static double now() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return double(time.tv_sec) + double(time.tv_nsec) / 1e9;
  }

  double limit_;
  bool judged_;
  double start_;
};

}  // namespace fuzz_support
