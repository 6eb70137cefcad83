// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/forms/Shortcut.h"

namespace forms {
namespace {

// Names are case-sensitive: one upper-case letter or digit gives its ASCII code, and lower-case
// letters are not accepted. For "F12" the loop makes n = 12, giving kKeyF1 + 11; "F0", "F25" and
// "Fx" give nothing.
std::optional<std::uint16_t> keyFromName(std::string_view name) {
  if (name.size() == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9')))
    return std::uint16_t(name[0]);
  if (name == "Del") return kKeyDelete;
  if (name == "Ins") return kKeyInsert;
  if (name == "Bksp") return kKeyBack;
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
    int n = 0;
    for (char c : name.substr(1)) {
      if (c < '0' || c > '9') return std::nullopt;
      n = n * 10 + (c - '0');
    }
    if (n >= 1 && n <= 24) return std::uint16_t(kKeyF1 + n - 1);
  }
  return std::nullopt;
}

// The inverse of keyFromName; keys it cannot name give "".
std::string keyName(std::uint16_t key) {
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return std::string(1, char(key));
  if (key == kKeyDelete) return "Del";
  if (key == kKeyInsert) return "Ins";
  if (key == kKeyBack) return "Bksp";
  if (key >= kKeyF1 && key < kKeyF1 + 24) return "F" + std::to_string(key - kKeyF1 + 1);
  return {};
}

}  // namespace

// "" parses to the empty shortcut (key 0). Modifiers may come in any order and may repeat. A '+'
// that is the last character stops the loop, so "Ctrl++" reaches keyFromName as "+" and fails.
std::optional<Shortcut> Shortcut::parse(std::string_view text) {
  Shortcut s;
  if (text.empty()) return s;
  while (true) {
    std::size_t plus = text.find('+');
    if (plus == std::string_view::npos || plus + 1 == text.size()) break;
    std::string_view modifier = text.substr(0, plus);
    if (modifier == "Ctrl") s.ctrl = true;
    else if (modifier == "Shift") s.shift = true;
    else if (modifier == "Alt") s.alt = true;
    else return std::nullopt;
    text.remove_prefix(plus + 1);
  }
  auto key = keyFromName(text);
  if (!key) return std::nullopt;
  s.key = *key;
  return s;
}

// Modifiers are always written Ctrl, Shift, Alt, so "Shift+Ctrl+O" comes back as "Ctrl+Shift+O". A
// key with no name, 0 included, gives "" with no modifiers.
std::string Shortcut::text() const {
  std::string name = keyName(key);
  if (name.empty()) return {};
  std::string out;
  if (ctrl) out += "Ctrl+";
  if (shift) out += "Shift+";
  if (alt) out += "Alt+";
  return out + name;
}

}  // namespace forms
