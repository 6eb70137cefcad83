// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/forms/ListControls.h"

#include "platform/forms/Form.h"

namespace forms {

std::string ListControl::list(int i) const {
  // Any index outside the list, -1 included, gives an empty string, so an unselected list reads as
  // empty text.
  return (i >= 0 && i < listCount()) ? items_[std::size_t(i)] : std::string();
}

std::int32_t ListControl::itemData(int i) const {
  return (i >= 0 && i < listCount()) ? itemData_[std::size_t(i)] : 0;
}

// Out-of-range indexes are ignored; a change to item data alone is still reported as an Items
// change.
void ListControl::setItemData(int i, std::int32_t data) {
  if (i < 0 || i >= listCount()) return;
  itemData_[std::size_t(i)] = data;
  notify(Property::Items);
}

void ListControl::addItem(std::string text, std::optional<int> at) {
  // Position count appends; with items a, b, c and b selected (1), inserting at 0 moves the
  // selection to 2, still on b.
  int position = at.value_or(listCount());
  if (position < 0 || position > listCount()) return;
  items_.insert(items_.begin() + position, std::move(text));
  // Item data is inserted at the same place so it stays parallel to items_.
  itemData_.insert(itemData_.begin() + position, 0);
  // The selected item stays the same, so neither ListIndex nor selectionChanged is raised.
  if (listIndex_ >= position) ++listIndex_;
  notify(Property::Items);
}

void ListControl::removeItem(int i) {
  if (i < 0 || i >= listCount()) return;
  items_.erase(items_.begin() + i);
  itemData_.erase(itemData_.begin() + i);
  notify(Property::Items);
  // Removing the selected item clears the selection and reports it; removing an earlier one only
  // shifts the index, for example from 2 to 1 when item 0 goes.
  if (listIndex_ == i) {
    listIndex_ = -1;
    notify(Property::ListIndex);
    selectionChanged();
  } else if (listIndex_ > i) {
    --listIndex_;
  }
}

void ListControl::clear() { setItems({}); }

void ListControl::setItems(std::vector<std::string> items, std::vector<std::int32_t> itemData) {
  // Item data is padded with zeros, or cut, to the number of items.
  itemData.resize(items.size(), 0);
  bool hadSelection = listIndex_ != -1;
  items_ = std::move(items);
  itemData_ = std::move(itemData);
  listIndex_ = -1;
  notify(Property::Items);
  // ListIndex and selectionChanged fire only when something had been selected.
  if (hadSelection) {
    notify(Property::ListIndex);
    selectionChanged();
  }
}

bool ListControl::setListIndex(int i) {
  // -1 clears the selection; setting the current value returns true without notifying.
  if (i < -1 || i >= listCount()) return false;
  if (listIndex_ == i) return true;
  listIndex_ = i;
  notify(Property::ListIndex);
  selectionChanged();
  return true;
}

bool ListControl::choose(int i) {
  // Needs a control that takes input and a real item; -1 is refused.
  if (!takesInput() || i < 0 || i >= listCount()) return false;
  setListIndex(i);
  // Click is raised even when the item was already selected.
  form().eventRaised();
  onClick.raise();
  return true;
}

ComboBox::ComboBox(Form& form, std::string name, std::optional<int> index, Control* container)
    : ListControl(form, ControlKind::ComboBox, std::move(name), index, container, kColorWindow, kColorWindowText) {}

void ComboBox::selectionChanged() {
  std::string text = list(listIndex());
  // Losing the selection leaves an editable combo's text alone; a drop-down list's text becomes
  // empty.
  if (listIndex() == -1 && style_ != ComboStyle::DropdownList) return;  // an edit keeps its text
  if (text_ == text) return;
  text_ = std::move(text);
  notify(Property::Text);
}

bool ComboBox::setText(std::string v) {
  if (style_ == ComboStyle::DropdownList) {
    // In a drop-down list, empty text clears the selection; otherwise the first item with exactly
    // this text is selected, and no match returns false.
    if (v.empty()) return setListIndex(-1);
    for (int i = 0; i < listCount(); ++i)
      if (list(i) == v) return setListIndex(i);
    return false;
  }
  // An editable combo takes any text, even one not among the items, and raises Change only when
  // the text differs.
  if (text_ == v) return true;
  text_ = std::move(v);
  notify(Property::Text);
  form().eventRaised();
  onChange.raise();
  return true;
}

bool ComboBox::type(std::string v) {
  if (!takesInput() || style_ == ComboStyle::DropdownList) return false;
  return setText(std::move(v));
}

ListBox::ListBox(Form& form, std::string name, std::optional<int> index, Control* container)
    : ListControl(form, ControlKind::ListBox, std::move(name), index, container, kColorWindow, kColorWindowText) {}

void ListBox::setTopIndex(int i) {
  // With an empty list any non-negative value is accepted; otherwise it must name an item. The
  // change is reported as ListIndex.
  if (i < 0 || (i >= listCount() && listCount() > 0)) return;
  setAndNotify(topIndex_, i, Property::ListIndex);
}

}  // namespace forms
