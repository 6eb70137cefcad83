// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a desktop hands the program to open: a path (as "Exec=loopora %f" gives it, spaces and all)
// or a file:// URI (as file managers and the media controls' OpenUri give it).
#include <string>
#include <vector>

namespace loopora {

// The absolute local path that `argument` names; empty for URIs that name no local file (http://,
// a file on another host), which the player of local files cannot take.
std::string mediaPathOf(const std::string& argument);

// What `loopora [--new-window] [--] [FILE]` asks for.
struct LaunchArguments {
  bool newWindow = false;  // a window of its own, even when Loopora runs already
  std::string media;       // the first file named; empty when none
  std::string problem;     // an option not understood; empty when all were
};
LaunchArguments parseLaunchArguments(const std::vector<std::string>& arguments);

inline constexpr const char* kLaunchUsage = "usage: loopora [--new-window] [FILE | URI]";

}  // namespace loopora
