// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Controls that hold a list of text items with item data: combo box, list box, file list box.
#include "platform/forms/VisualControl.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace forms {

// The item list and selection shared by the list controls. Index -1 is "no selection".
class ListControl : public VisualControl {
 public:
  int listCount() const { return int(items_.size()); }
  // The text of item `i`; empty outside the list.
  std::string list(int i) const;
  const std::vector<std::string>& items() const { return items_; }
  std::int32_t itemData(int i) const;
  void setItemData(int i, std::int32_t data);
  const std::vector<std::int32_t>& itemDataList() const { return itemData_; }

  // Appends, or inserts before `at` (0..count); the selection follows its item.
  void addItem(std::string text, std::optional<int> at = {});
  void removeItem(int i);
  void clear();
  // Replaces every item (and item data, 0 where the list is shorter) at once; no selection.
  void setItems(std::vector<std::string> items, std::vector<std::int32_t> itemData = {});

  int listIndex() const { return listIndex_; }
  // From code: no Click is raised. Out-of-range values are refused (false).
  bool setListIndex(int i);
  // The learner chooses item `i`: selects it and raises Click.
  bool choose(int i);

  Event<> onChange;

 protected:
  using VisualControl::VisualControl;
  virtual void selectionChanged() {}

 private:
  std::vector<std::string> items_;
  std::vector<std::int32_t> itemData_;
  int listIndex_ = -1;
};

enum class ComboStyle { DropdownCombo = 0, SimpleCombo = 1, DropdownList = 2 };

class ComboBox : public ListControl {
 public:
  ComboBox(Form& form, std::string name, std::optional<int> index = {}, Control* container = nullptr);

  ComboStyle style() const { return style_; }
  void setStyle(ComboStyle s) { setAndNotify(style_, s, Property::Style); }
  // The edit text: the selected item's text in a drop-down list. Setting it in an editable combo
  // raises Change; in a drop-down list it selects the item with that text or is refused.
  const std::string& text() const { return text_; }
  bool setText(std::string v);
  // Typing into an editable combo: sets the text and raises Change (ignored in a drop-down list).
  bool type(std::string v);

 private:
  void selectionChanged() override;

  ComboStyle style_ = ComboStyle::DropdownCombo;
  std::string text_;
};

class ListBox : public ListControl {
 public:
  ListBox(Form& form, std::string name, std::optional<int> index = {}, Control* container = nullptr);

  // The first item shown at the top.
  int topIndex() const { return topIndex_; }
  void setTopIndex(int i);
  // Tab stops in dialog units (a quarter of the average character width), for items holding tabs.
  const std::vector<int>& tabStops() const { return tabStops_; }
  void setTabStops(std::vector<int> stops) { setAndNotify(tabStops_, std::move(stops), Property::Style); }
  // Lines too long for the list's width continue on further rows of the same item, at word
  // boundaries, instead of running out of sight.
  bool wordWrap() const { return wordWrap_; }
  void setWordWrap(bool wrap) { setAndNotify(wordWrap_, wrap, Property::Style); }
  // The selected item's text.
  std::string text() const { return list(listIndex()); }

 private:
  int topIndex_ = 0;
  std::vector<int> tabStops_;
  bool wordWrap_ = false;
};

// The plain files of one folder whose names match a pattern list such as "*.wma;*.mp3;*.mp*g":
// patterns separated by ";", compared without regard to letter case, "*" any run of characters and
// "?" any one character. Sub-folders and hidden files are left out; names are sorted.
class FileListBox : public ListControl {
 public:
  FileListBox(Form& form, std::string name, std::optional<int> index = {}, Control* container = nullptr);

  const std::string& path() const { return path_; }
  // Points the list at a folder and lists it. A folder that cannot be read gives an empty list.
  void setPath(std::string folder);
  const std::string& pattern() const { return pattern_; }
  void setPattern(std::string pattern);
  // Lists the folder again.
  void refresh();
  // The selected file's name, without folder.
  std::string fileName() const { return list(listIndex()); }

 private:
  std::string path_;
  std::string pattern_ = "*.*";
};

// Whether `fileName` matches one of the ";"-separated wildcard patterns, ignoring letter case.
// "*.*" matches every name, with or without a dot, as the platform's file lists do.
bool matchesPatternList(std::string_view fileName, std::string_view patterns);
// The plain, visible files of `folder` that match `patterns`, sorted by name without regard to case.
std::vector<std::string> listMatchingFiles(const std::filesystem::path& folder, std::string_view patterns);

}  // namespace forms
