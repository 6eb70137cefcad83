// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the item painting files share.
#include "menuctl/Velomenu.h"

namespace orvane {

// The drawing steps of one paint: the first step that fails ends the paint with its status.
class PaintSteps {
 public:
  bool operator()(Status status) {
    if (status_ == kOk) status_ = status;
    return status_ == kOk;
  }
  Status status() const { return status_; }

 private:
  Status status_ = kOk;
};

}  // namespace orvane
