// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/forms/Display.h"

#include "platform/user/SystemMetrics.h"

#include <cmath>

namespace forms {
namespace {

Display* installed = nullptr;

// Decodes one UTF-8 sequence (leniently) and returns its code point.
char32_t nextCodePoint(std::string_view text, std::size_t& i) {
  unsigned char c = static_cast<unsigned char>(text[i++]);
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
  for (; extra > 0 && i < text.size(); --extra) cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
  return cp;
}

}  // namespace

// Without a font engine, a line is measured from the em size: wide (CJK) characters one em,
// others about half an em, which is close to what the interface fonts give.
TextExtent Display::measureText(const Font& font, std::string_view text) const {
  double emPixels = font.size * 96.0 / 72.0;
  double widthPixels = 0;
  for (std::size_t i = 0; i < text.size();) widthPixels += nextCodePoint(text, i) >= 0x2E80 ? emPixels : emPixels * 0.55;
  int height = twipsFromPixels(int(std::ceil(emPixels * 1.2)));
  return {twipsFromPixels(int(std::ceil(widthPixels))), height};
}

Display& currentDisplay() {
  static Display inMemoryOnly;
  return installed ? *installed : inMemoryOnly;
}

ScreenInfo currentScreen() { return {user::GetSystemMetrics(user::SM_CXSCREEN), user::GetSystemMetrics(user::SM_CYSCREEN)}; }

DisplayScope::DisplayScope(Display& display) : previous_(installed) { installed = &display; }
DisplayScope::~DisplayScope() { installed = previous_; }

}  // namespace forms
