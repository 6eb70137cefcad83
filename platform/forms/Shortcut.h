// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Menu shortcut keys: a virtual-key code with Ctrl, Shift and Alt, written as "Ctrl+O", "F7",
// "Ctrl+F7", "Shift+Del".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace forms {

// Virtual-key codes of the keys menus use; letters and digits are their upper-case ASCII codes.
inline constexpr std::uint16_t kKeyBack = 0x08;
inline constexpr std::uint16_t kKeyInsert = 0x2D;
inline constexpr std::uint16_t kKeyDelete = 0x2E;
inline constexpr std::uint16_t kKeyF1 = 0x70;  // F1..F24 follow in order

struct Shortcut {
  std::uint16_t key = 0;  // 0: none
  bool ctrl = false;
  bool shift = false;
  bool alt = false;

  bool empty() const { return key == 0; }
  friend bool operator==(const Shortcut&, const Shortcut&) = default;

  static std::optional<Shortcut> parse(std::string_view text);
  // "" for none.
  std::string text() const;
};

}  // namespace forms
