// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The control's lists: values in the order they were added, each under an optional key that is
// found without regard to letter case, and addressed by their 1-based position as well.
#include "platform/ole/PropertyBag.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace orvane {

template <class T>
class KeyedCollection {
 public:
  struct Item {
    std::string key;  // empty: added without a key
    T value;
  };

  std::size_t Count() const { return items_.size(); }
  bool empty() const { return items_.empty(); }

  // Appends; fails (false, nothing added) when the key is in use already.
  bool Add(T value, std::string key = {}) {
    if (!key.empty() && !keys_.insert(lowered(key)).second) return false;
    items_.push_back(Item{std::move(key), std::move(value)});
    return true;
  }
  // Inserts so that the value takes `position` (1-based), behind everything when the position is
  // past the end; fails like Add when the key is in use.
  bool Insert(std::size_t position, T value, std::string key = {}) {
    if (!key.empty() && !keys_.insert(lowered(key)).second) return false;
    const std::size_t at = position < 1 ? 0 : std::min(position - 1, items_.size());
    items_.insert(items_.begin() + std::ptrdiff_t(at), Item{std::move(key), std::move(value)});
    return true;
  }
  bool Exists(std::string_view key) const { return !key.empty() && keys_.contains(lowered(key)); }
  T* Find(std::string_view key) {
    const std::size_t i = indexOf(key);
    return i == npos ? nullptr : &items_[i].value;
  }
  const T* Find(std::string_view key) const { return const_cast<KeyedCollection*>(this)->Find(key); }
  // 1-based; null outside the list.
  T* At(std::size_t position) {
    return position >= 1 && position <= items_.size() ? &items_[position - 1].value : nullptr;
  }
  const T* At(std::size_t position) const { return const_cast<KeyedCollection*>(this)->At(position); }
  // False when there is nothing under the key (or at the position).
  bool Remove(std::string_view key) {
    const std::size_t i = indexOf(key);
    if (i == npos) return false;
    return RemoveAt(i + 1);
  }
  bool RemoveAt(std::size_t position) {
    if (position < 1 || position > items_.size()) return false;
    keys_.erase(lowered(items_[position - 1].key));
    items_.erase(items_.begin() + std::ptrdiff_t(position - 1));
    return true;
  }
  // Removes every item; the values go in list order.
  void Clear() {
    std::vector<Item> gone = std::move(items_);
    items_.clear();
    keys_.clear();
    for (Item& item : gone) {
      Item dying = std::move(item);
    }
  }

  const std::vector<Item>& items() const { return items_; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  static constexpr std::size_t npos = std::size_t(-1);
  static std::string lowered(std::string_view key) {
    std::string out(key);
    for (char& c : out)
      if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out;
  }
  std::size_t indexOf(std::string_view key) const {
    if (key.empty()) return npos;
    const auto it = std::find_if(items_.begin(), items_.end(),
                                 [key](const Item& item) { return ole::equalsIgnoringCase(item.key, key); });
    return it == items_.end() ? npos : std::size_t(it - items_.begin());
  }

  std::vector<Item> items_;
  // The keys in use, in lower case: adding thousands of keyed items stays linear.
  std::unordered_set<std::string> keys_;
};

}  // namespace orvane
