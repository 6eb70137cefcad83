// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's title: in the caption of the main window and of every message box it shows.
namespace loopora {

inline constexpr const char* kProgramTitle = "Loopora";

}  // namespace loopora
