// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The recent list in the file menu: the pre-declared hidden items mnuRecent(0..5) and the
// separator after them take the captions of the files and folders opened last, newest first, with
// a number as access key ("&1 lesson1.wav"); the full path is the item's tool tip. An entry that is
// no longer there stays in the list, greyed, so that a file on a disc or stick that comes back is
// still offered.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "app/core/settings/RecentFiles.h"

namespace forms {
class Form;
class MenuItem;
}  // namespace forms

namespace loopora {

// Longer names are shortened in the middle, so the menu stays a menu.
inline constexpr std::size_t kRecentCaptionChars = 40;

// `text` with its middle replaced by "…" when it has more than `maxChars` characters (UTF-8).
std::string shortenedInMiddle(const std::string& text, std::size_t maxChars);

// The caption of entry `index` of `paths`: its number, and the file's name ("/" after a folder's);
// when another entry has the same name, its folder follows in brackets. "&" shows as itself.
std::string recentCaption(std::size_t index, const std::vector<std::string>& paths, bool isFolder);

class RecentMenu {
 public:
  using Open = std::function<void(const std::string& path)>;

  // `open` opens a chosen entry as the open commands do.
  RecentMenu(forms::Form& form1, RecentFiles& files, Open open);

  // Connects the items' Click events.
  void connect();
  // Shows the list as it is now: captions, which items are there, which are greyed.
  void show();

 private:
  forms::MenuItem& item(std::size_t index) const;

  forms::Form& form_;
  RecentFiles& files_;
  Open open_;
  std::vector<std::string> shown_;
};

}  // namespace loopora
