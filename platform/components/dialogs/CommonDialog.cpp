// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/components/dialogs/CommonDialog.h"

namespace components {
namespace {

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

}  // namespace

std::vector<FileFilter> parseFilter(const std::string& filter) {
  std::vector<FileFilter> entries;
  if (filter.empty()) return entries;
  const auto parts = split(filter, '|');
  // A description without a pattern list is dropped, as the platform's dialog drops it.
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    FileFilter entry{parts[i], {}};
    for (auto& pattern : split(parts[i + 1], ';')) {
      if (!pattern.empty()) entry.patterns.push_back(std::move(pattern));
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace components
