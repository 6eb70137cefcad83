// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/forms/ListControls.h"

#include <algorithm>
#include <system_error>

namespace forms {
namespace {

// Lowers only the ASCII letters A to Z; every other byte, including each byte of a multibyte UTF-8
// character, passes unchanged, so case is ignored for ASCII letters only.
char fold(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// Wildcard match with '*' (any run) and '?' (any one character), ignoring ASCII letter case;
// iterative with one backtrack point, so no input can make it slow or deep.
bool wildcardMatch(std::string_view name, std::string_view pattern) {
  // n walks the name and p the pattern; starP is the position of the last '*' seen (npos while
  // there is none) and starN the name position where that star's run currently ends.
  std::size_t n = 0, p = 0;
  std::size_t starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || fold(pattern[p]) == fold(name[n]))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      // A star first stands for an empty run; the pattern moves past it while the name stays put.
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      // On a mismatch after a star, the star takes one more name character and the pattern resumes
      // just after it. Example: name "ab.txt", pattern "*.txt": '.' fails against 'a' and then
      // 'b', each time growing the run, then ".txt" matches and p reaches the end.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// Only spaces are trimmed, not tabs.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Case-insensitive order; among names that differ only by case, the shorter comes first, and at
// equal length a plain byte compare keeps the order stable, so "ABC" sorts before "abc".
bool lessIgnoringCase(const std::string& a, const std::string& b) {
  auto pair = std::mismatch(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return fold(x) == fold(y); });
  if (pair.first == a.end() || pair.second == b.end()) {
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;  // same letters: a stable order by case
  }
  // Compared as unsigned bytes, so non-ASCII bytes sort after all ASCII ones.
  return static_cast<unsigned char>(fold(*pair.first)) < static_cast<unsigned char>(fold(*pair.second));
}

}  // namespace

// Patterns are separated by ';' and trimmed, as in "*.bas; *.frm". Empty pieces are skipped, so an
// empty list matches nothing. "*.*" matches every name, even one without a dot, which
// wildcardMatch alone would reject.
bool matchesPatternList(std::string_view fileName, std::string_view patterns) {
  while (true) {
    std::size_t semicolon = patterns.find(';');
    std::string_view pattern = trimmed(patterns.substr(0, semicolon));
    if (pattern == "*.*" || (!pattern.empty() && wildcardMatch(fileName, pattern))) return true;
    if (semicolon == std::string_view::npos) return false;
    patterns.remove_prefix(semicolon + 1);
  }
}

std::vector<std::string> listMatchingFiles(const std::filesystem::path& folder, std::string_view patterns) {
  std::vector<std::string> names;
  std::error_code ec;
  // The error_code overloads never throw: an unreadable folder gives an empty list, and a failed
  // step ends the listing with the names found so far.
  std::filesystem::directory_iterator it(folder, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    std::error_code statusError;
    // Only regular files are listed; an entry whose status cannot be read is skipped.
    if (!it->is_regular_file(statusError) || statusError) continue;
    std::string name = it->path().filename().string();
    if (name.empty() || name.front() == '.') continue;  // hidden files
    if (matchesPatternList(name, patterns)) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end(), lessIgnoringCase);
  return names;
}

FileListBox::FileListBox(Form& form, std::string name, std::optional<int> index, Control* container)
    : ListControl(form, ControlKind::FileListBox, std::move(name), index, container, kColorWindow, kColorWindowText) {}

void FileListBox::setPath(std::string folder) {
  path_ = std::move(folder);
  notify(Property::Path);
  refresh();
}

void FileListBox::setPattern(std::string pattern) {
  pattern_ = std::move(pattern);
  notify(Property::Path);
  refresh();
}

void FileListBox::refresh() {
  // An empty path gives an empty list rather than reading any folder.
  setItems(path_.empty() ? std::vector<std::string>() : listMatchingFiles(path_, pattern_));
}

}  // namespace forms
