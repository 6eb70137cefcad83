// SPDX-License-Identifier: GPL-3.0-or-later
#include "menuctl/draw/ErrState.h"

namespace orvane {

ErrState& Err() {
  thread_local ErrState state;
  return state;
}

}  // namespace orvane
