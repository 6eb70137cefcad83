// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/components/drives/MountTable.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace components {
namespace {

bool isOctalDigit(char c) { return c >= '0' && c <= '7'; }

// True only when a backslash has three octal digits after it inside the text. "\04" at the end of
// a field stays as written, because at + 3 would be past the end.
bool isOctalEscape(std::string_view text, std::size_t at) {
  return at + 3 < text.size() && text[at] == '\\' && isOctalDigit(text[at + 1]) &&
         isOctalDigit(text[at + 2]) && isOctalDigit(text[at + 3]);
}

// Splits on any run of blanks or tabs. An escaped blank such as "\040" is not whitespace yet, so
// it stays inside its word.
std::vector<std::string> fieldsOf(std::string_view line) {
  std::vector<std::string> fields;
  std::istringstream words{std::string(line)};
  std::string word;
  while (words >> word) fields.push_back(word);
  return fields;
}

}  // namespace

std::string unescapeMountField(std::string_view field) {
  std::string out;
  out.reserve(field.size());
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (isOctalEscape(field, i)) {
      // "\040" gives 0*64 + 4*8 + 0 = 32, a space. The largest, "\777", gives 511, which the mask
      // below cuts to 255.
      const int value = (field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0');
      out.push_back(char(value & 0xFF));
      i += 3;
    } else {
      out.push_back(field[i]);
    }
  }
  return out;
}

std::vector<MountEntry> parseMountTable(std::string_view text) {
  std::vector<MountEntry> entries;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    // A last line without a newline is still read. Two newlines in a row give an empty line, which
    // the check below skips.
    start = end + 1;
    const std::size_t first = line.find_first_not_of(" \t");
    // Skips lines of only blanks or tabs, and lines whose first other character is '#'.
    if (first == std::string_view::npos || line[first] == '#') continue;
    const std::vector<std::string> fields = fieldsOf(line);
    if (fields.size() < 3) continue;
    // Only the source and the mount point are unescaped. The type is kept as written, and any
    // fields after the third are dropped.
    entries.push_back({unescapeMountField(fields[0]), unescapeMountField(fields[1]), fields[2]});
  }
  return entries;
}

std::vector<MountEntry> readMountTable(const std::filesystem::path& file) {
  // Read in binary so every byte of the file reaches the parser unchanged.
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return parseMountTable(text);
}

}  // namespace components
