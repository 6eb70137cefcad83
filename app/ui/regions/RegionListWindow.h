// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window that lists the saved regions of the item being played: name, start and end, with
// commands to jump to one (Enter, a double click), rename it (F2, edited in place) and remove it
// (Delete). It only shows the list and passes the learner's choices on; the list itself is kept
// elsewhere.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/core/regions/NamedRegion.h"

class QLabel;
class QPushButton;
class QTableWidget;
class QWidget;

namespace loopora {

// Whether showing the window takes the keyboard from the window the learner is in.
enum class WindowFocus { Take, Keep };

struct RegionListActions {
  std::function<void(size_t index)> jump;
  std::function<void(size_t index, const std::string& name)> rename;
  std::function<void(size_t index)> remove;
};

class RegionListWindow {
 public:
  explicit RegionListWindow(RegionListActions actions);
  ~RegionListWindow();
  RegionListWindow(const RegionListWindow&) = delete;
  RegionListWindow& operator=(const RegionListWindow&) = delete;

  // Shows the window (made or raised) with this item's list.
  void show(const std::string& item, const regions::RegionList& list, WindowFocus focus = WindowFocus::Take);
  // Shows another list in the window as it is, keeping the selected row where it can.
  void showList(const std::string& item, const regions::RegionList& list);
  // A line above the list about the item's file (a damaged file); empty hides it.
  void setNotice(const std::string& text);
  void selectRow(size_t row);
  bool visible() const;

  // What the window shows and its parts, for tests.
  std::string itemText() const;
  // The whole line about the item, which itemText() may show shortened.
  std::string itemToolTip() const;
  std::string noticeText() const;
  QWidget* window() const { return window_.get(); }
  QTableWidget* table() const { return table_; }
  QPushButton* jumpButton() const { return jump_; }
  QPushButton* removeButton() const { return remove_; }

 private:
  void build();
  std::optional<size_t> selectedRow() const;
  void updateButtons();

  RegionListActions actions_;
  std::unique_ptr<QWidget> window_;
  // Owned by window_.
  QLabel* item_ = nullptr;
  QLabel* notice_ = nullptr;
  QTableWidget* table_ = nullptr;
  QPushButton* jump_ = nullptr;
  QPushButton* rename_ = nullptr;
  QPushButton* remove_ = nullptr;
  bool filling_ = false;  // the table is being filled: its changes are not the learner's edits
};

}  // namespace loopora
