// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/settings/OptionFile.h"

#include <sstream>
#include <vector>

#include "platform/components/textfile/SafeFile.h"

namespace loopora {
namespace {

constexpr size_t kMaxBytes = 64 * 1024;

std::vector<std::string> linesOf(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  // When readAll gives nothing, the file is treated as having no lines.
  const auto text = safe_file::readAll(file.string(), kMaxBytes);
  if (!text) return lines;
  std::istringstream in(*text);
  for (std::string line; std::getline(in, line);) {
    // A trailing CR is dropped so that files with CRLF line ends read the same as LF files.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
  }
  return lines;
}

// The name must be followed directly by '='. So "speed" does not match "speedy=1", while "speed="
// matches with an empty value.
bool names(const std::string& line, const std::string& name) {
  return line.size() > name.size() && line.compare(0, name.size(), name) == 0 && line[name.size()] == '=';
}

}  // namespace

// The first line naming the option wins.
std::optional<std::string> readOption(const std::filesystem::path& file, const std::string& name) {
  for (const std::string& line : linesOf(file)) {
    if (names(line, name)) return line.substr(name.size() + 1);
  }
  return std::nullopt;
}

// The whole file is rewritten. The first line of this option is replaced, later repeats and blank
// lines are dropped, and other lines keep their order. If no lines were read, the file ends up
// holding only this option.
bool writeOption(const std::filesystem::path& file, const std::string& name, const std::string& value) {
  std::string text;
  bool written = false;
  for (const std::string& line : linesOf(file)) {
    if (names(line, name)) {
      if (written) continue;  // a repeated option keeps only its first line
      text += name + "=" + value + "\n";
      written = true;
    } else if (!line.empty()) {
      text += line + "\n";
    }
  }
  if (!written) text += name + "=" + value + "\n";
  return safe_file::replaceContents(file.string(), text);
}

}  // namespace loopora
