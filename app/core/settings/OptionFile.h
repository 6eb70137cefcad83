// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small settings file of our own: one "name=value" line per option. Each option is read and
// written by itself, so options added later keep the lines of earlier ones. Read leniently: lines
// that are not "name=value" are ignored.
#include <filesystem>
#include <optional>
#include <string>

namespace loopora {

std::optional<std::string> readOption(const std::filesystem::path& file, const std::string& name);

// Sets one option, keeping the file's other lines; false when the file could not be written.
bool writeOption(const std::filesystem::path& file, const std::string& name, const std::string& value);

}  // namespace loopora
