// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The error state a caller may have pending (number, source, description), one per user-interface
// thread, as the host environment keeps it. Members that must not disturb it (a surface released
// inside an error handler) save and restore it with ErrStateKeeper.
#include <string>

namespace orvane {

struct ErrState {
  long Number = 0;
  std::string Source;
  std::string Description;
  void Clear() { *this = ErrState{}; }
  friend bool operator==(const ErrState&, const ErrState&) = default;
};

ErrState& Err();

class ErrStateKeeper {
 public:
  ErrStateKeeper() : saved_(Err()) {}
  ~ErrStateKeeper() { Err() = saved_; }
  ErrStateKeeper(const ErrStateKeeper&) = delete;
  ErrStateKeeper& operator=(const ErrStateKeeper&) = delete;

 private:
  ErrState saved_;
};

}  // namespace orvane
