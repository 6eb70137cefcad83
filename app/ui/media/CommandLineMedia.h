// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a desktop hands the program to open: a path (as "Exec=loopora %f" gives it, spaces and all)
// or a file:// URI (as file managers and the media controls' OpenUri give it).
#include <string>

namespace loopora {

// The absolute local path that `argument` names; empty for URIs that name no local file (http://,
// a file on another host), which the player of local files cannot take.
std::string mediaPathOf(const std::string& argument);

}  // namespace loopora
