// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Settings.set: 19 text lines, each followed by CR LF, then one more CR LF. Where it lives, how its
// lines are read and written, and how its numbers and truth values are spelled.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace loopora {

inline constexpr int kSettingLineCount = 19;
using SettingLines = std::array<std::string, kSettingLineCount>;

inline constexpr const char* kSettingsFileName = "Settings.set";
// 19 short lines; more than this is never read.
inline constexpr std::size_t kLargestSettingsFile = 64 << 10;

// The first 19 lines of the file (missing ones empty) within its first kLargestSettingsFile bytes;
// nothing when there is no such file.
std::optional<SettingLines> readSettingLines(const std::filesystem::path& file);
// The same from the file's text: lines end at CR LF, LF or a lone CR.
SettingLines settingLinesFromText(std::string_view text);
// The file's whole text: each line followed by CR LF, then one more CR LF.
std::string settingsText(const SettingLines& lines);
// Replaces `file` with the lines the safe way (a failed write leaves the old file as it was and no
// stray file beside it). Creates the folder when needed.
bool writeSettingLines(const std::filesystem::path& file, const SettingLines& lines);

// A number read leniently: leading blanks skipped, the longest numeric prefix, 0 when there is none.
double leadingNumber(std::string_view text);
// The plain decimal text of a single-precision value: "8820", "10.5", "-120".
std::string numberText(float value);
// "True" or "False".
std::string truthText(bool value);

}  // namespace loopora
