// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Opening a file or a web address with whatever the learner's desktop uses for it (the shell's "open"
// verb): a help file in its viewer, a page in the default browser.
#include <string>

namespace components {

class Shell {
 public:
  virtual ~Shell() = default;
  // Hands `target` (a file path or an http/https address) to the desktop. False when nothing took it.
  virtual bool open(const std::string& target) = 0;
};

// The desktop's default handlers, through Qt.
class DesktopShell final : public Shell {
 public:
  bool open(const std::string& target) override;
};

// The address handed to the desktop for `target`: web addresses as they are, everything else as a
// local file. Empty for anything else with a scheme, so a stray text never runs a handler of its own.
std::string shellAddress(const std::string& target);

}  // namespace components
