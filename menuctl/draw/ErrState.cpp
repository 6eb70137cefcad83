#include "menuctl/draw/ErrState.h"

namespace orvane {

ErrState& Err() {
  thread_local ErrState state;
  return state;
}

}  // namespace orvane
