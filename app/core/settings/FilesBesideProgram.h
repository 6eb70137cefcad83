// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Loopora keeps the learner's files (Settings.set, Recent.set, Sentences.set, Speeds.set, the
// recovery files) in the per-user configuration folder only. Earlier versions wrote them beside the
// program whenever that folder was writable; those files are taken over once, so a learner's
// settings, recent list and unsaved dictations keep working after an update.
#include <filesystem>
#include <string>
#include <vector>

namespace loopora {

// Copies the program's files found in `programFolder` into `settingsFolder` when that folder has no
// Settings.set yet (a first run of this version) and this user can write `programFolder` (only then
// did an earlier version keep this user's files there; in a folder such as /usr/bin they are another
// user's, root's, and stay theirs). Files already in `settingsFolder` are kept; the
// originals are left where they are (the program's folder may be shared or read-only). Settings.set
// is copied last, so a copy cut short is finished on the next start. Only plain files are copied,
// never what a symbolic link points at. Returns the names of the files copied.
std::vector<std::string> adoptFilesBesideProgram(const std::filesystem::path& programFolder,
                                                 const std::filesystem::path& settingsFolder);

}  // namespace loopora
