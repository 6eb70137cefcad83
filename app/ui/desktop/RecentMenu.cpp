// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/desktop/RecentMenu.h"

#include <filesystem>
#include <system_error>

#include "platform/forms/Form.h"
#include "platform/forms/MenuItem.h"

namespace loopora {
namespace {

namespace fs = std::filesystem;

// The name of a menu control array; each entry is picked by its index.
constexpr const char* kItemName = "mnuRecent";
constexpr const char* kSeparatorName = "mnuFileSep";
// The separator between the list and the exit command.
constexpr int kSeparatorIndex = 4;

// UTF-8 continuation bytes have the form 10xxxxxx, so every other byte starts a character.
bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Byte offsets of the characters of `text`.
std::vector<std::size_t> characterStarts(const std::string& text) {
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!isContinuationByte(text[i])) starts.push_back(i);
  return starts;
}

// Doubling keeps a literal & from becoming a mnemonic, so "Tom & Jerry" shows as written.
std::string withAmpersandsShown(const std::string& text) {
  std::string shown;
  for (char c : text) {
    if (c == '&') shown += '&';
    shown += c;
  }
  return shown;
}

// "/music/lessons/" normalises to a path with no filename, so the name is "lessons". A path with
// no name at all is shown whole.
std::string nameOf(const std::string& path) {
  const fs::path p = fs::path(path).lexically_normal();
  const std::string name = p.has_filename() ? p.filename().string() : p.parent_path().filename().string();
  return name.empty() ? path : name;
}

// The folder above the item, so "/music/lessons/" gives "/music".
std::string folderOf(const std::string& path) {
  fs::path p = fs::path(path).lexically_normal();
  if (!p.has_filename()) p = p.parent_path();
  return p.parent_path().string();
}

}  // namespace

// Counts code points, not bytes. With maxChars 10 and 12 characters, keep is 9, head 4 and tail 5,
// giving 4 characters, "…", then the last 5. A limit below 3 returns the text unchanged.
std::string shortenedInMiddle(const std::string& text, std::size_t maxChars) {
  const std::vector<std::size_t> starts = characterStarts(text);
  if (starts.size() <= maxChars || maxChars < 3) return text;
  const std::size_t keep = maxChars - 1;  // one for "…"
  const std::size_t head = keep / 2;
  const std::size_t tail = keep - head;
  return text.substr(0, starts[head]) + "…" + text.substr(starts[starts.size() - tail]);
}

// Each caption starts with "&" and its number as the mnemonic. The folder is added only when
// another entry has the same name, to tell the two apart.
std::string recentCaption(std::size_t index, const std::vector<std::string>& paths, bool isFolder) {
  const std::string& path = paths.at(index);
  const std::string name = nameOf(path);
  std::string caption = shortenedInMiddle(name, kRecentCaptionChars) + (isFolder ? "/" : "");
  for (std::size_t other = 0; other < paths.size(); ++other) {
    if (other != index && nameOf(paths[other]) == name) {
      caption += " (" + shortenedInMiddle(folderOf(path), kRecentCaptionChars) + ")";
      break;
    }
  }
  return "&" + std::to_string(index + 1) + " " + withAmpersandsShown(caption);
}

RecentMenu::RecentMenu(forms::Form& form1, RecentFiles& files, Open open)
    : form_(form1), files_(files), open_(std::move(open)) {}

forms::MenuItem& RecentMenu::item(std::size_t index) const {
  return form_.get<forms::MenuItem>(kItemName, static_cast<int>(index));
}

void RecentMenu::connect() {
  for (std::size_t i = 0; i < kRecentLimit; ++i) {
    item(i).onClick.connect([this, i] {
      // What the menu showed, even if another copy of the program has changed the file since.
      if (i < shown_.size()) open_(std::string(shown_[i]));
    });
  }
}

// Each show rereads the list and the disk. A path whose status cannot be read counts as missing
// and is disabled, and the separator is hidden when there is no entry.
void RecentMenu::show() {
  shown_ = files_.paths();
  const std::vector<std::string>& paths = shown_;
  for (std::size_t i = 0; i < kRecentLimit; ++i) {
    forms::MenuItem& entry = item(i);
    if (i >= paths.size()) {
      entry.setVisible(false);
      entry.setToolTipText({});
      continue;
    }
    std::error_code error;
    const fs::file_status status = fs::status(paths[i], error);
    entry.setCaption(recentCaption(i, paths, fs::is_directory(status)));
    entry.setToolTipText(paths[i]);
    entry.setEnabled(fs::exists(status));
    entry.setVisible(true);
  }
  form_.get<forms::MenuItem>(kSeparatorName, kSeparatorIndex).setVisible(!paths.empty());
}

}  // namespace loopora
