// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/components/dialogs/CommonDialog.h"

namespace components {
namespace {

// Splits at every separator and keeps empty pieces, so "a||b" gives "a", "", "b" and a text
// without the separator gives one piece; at the last piece find returns npos and substr takes the
// rest.
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string::size_type start = 0;
  while (true) {
    const auto end = text.find(separator, start);
    parts.push_back(text.substr(start, end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

// "(*.a;*.b)", "(*.a *.b)" or "(*.a, *.b)" at the end of `description` when those are `patterns`.
bool endsWithItsPatterns(const std::string& description, const std::vector<std::string>& patterns) {
  // The description must end in ")" and its last "(" opens the list compared; "Text (*.txt)"
  // qualifies, "Text (*.txt) x" does not.
  const auto open = description.rfind('(');
  if (open == std::string::npos || description.empty() || description.back() != ')') return false;
  std::vector<std::string> listed;
  std::string current;
  // Takes the text strictly between the last "(" and the closing ")", splitting at any run of ";",
  // " " or ",", so "*.a; *.b" gives "*.a" and "*.b".
  for (const char c : description.substr(open + 1, description.size() - open - 2)) {
    if (c == ';' || c == ' ' || c == ',') {
      if (!current.empty()) listed.push_back(std::move(current));
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) listed.push_back(std::move(current));
  // Order and count must match exactly: "(*.b;*.a)" does not match the patterns "*.a", "*.b".
  return listed == patterns;
}

}  // namespace

// Joins the patterns with single spaces; when the description already ends in them, the text
// before its "(" is kept with trailing spaces dropped, so "文本文件(*.txt)" becomes "文本文件 (*.txt)" and
// a bare "(*.txt)" stays "(*.txt)".
std::string filterLabel(const FileFilter& entry) {
  std::string patterns;
  for (const auto& pattern : entry.patterns) patterns += (patterns.empty() ? "" : " ") + pattern;
  if (endsWithItsPatterns(entry.description, entry.patterns)) {
    const std::string named = entry.description.substr(0, entry.description.rfind('('));
    const auto end = named.find_last_not_of(' ');
    return (end == std::string::npos ? std::string() : named.substr(0, end + 1) + " ") + "(" + patterns + ")";
  }
  // Any other description gets the patterns appended, as "Text" with "*.txt", "*.rtf" giving "Text
  // (*.txt *.rtf)".
  return entry.description + " (" + patterns + ")";
}

std::vector<FileFilter> parseFilter(const std::string& filter) {
  std::vector<FileFilter> entries;
  if (filter.empty()) return entries;
  const auto parts = split(filter, '|');
  // A description without a pattern list is dropped, as the platform's dialog drops it.
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    FileFilter entry{parts[i], {}};
    // Empty patterns from ";;" or a trailing ";" are skipped; "Text|" still yields an entry, with
    // no patterns.
    for (auto& pattern : split(parts[i + 1], ';')) {
      if (!pattern.empty()) entry.patterns.push_back(std::move(pattern));
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace components
