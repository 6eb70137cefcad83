// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which lines of Settings.set hold nothing the program can use: text where a number belongs, a
// number no window, font or colour can have (a width of -5, a colour of 4294967296), a font name
// of thousands of characters. Start-up puts the designed value in their place and says once which
// lines those were; the next exit writes sound values back. An empty line is no damage: it keeps
// the designed value, as a file of an earlier run with an empty dictation area has it.
#include <string>
#include <vector>

#include "app/core/settings/SettingsFile.h"

namespace loopora {

// The indices (0 to 18) of the lines that are not understood, in order.
std::vector<int> linesNotUnderstood(const SettingLines& lines);

// `read` with each line of `notUnderstood` replaced by the same line of `designed`.
SettingLines withDesignedValues(SettingLines read, const std::vector<int>& notUnderstood, const SettingLines& designed);

// What the learner is told: which lines (counted from 1), and that the designed values were used.
std::string notUnderstoodText(const std::vector<int>& notUnderstood, const std::string& file);

}  // namespace loopora
