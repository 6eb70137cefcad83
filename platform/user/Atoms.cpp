// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/user/internal/Atoms.h"

#include "platform/user/Message.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace user {
namespace internal {
namespace {

// Entry i names atom kFirstRegisteredMessage + i; names are never removed, so atoms stay stable.
std::vector<std::string>& atomNames() {
  static std::vector<std::string> names;
  return names;
}

}  // namespace

// Byte-by-byte comparison with tolower, so strings of different lengths are never equal.
bool equalNoCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
    return std::tolower(x) == std::tolower(y);
  });
}

ATOM findAtom(std::string_view name) {
  const auto& names = atomNames();
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (equalNoCase(names[i], name)) return ATOM(kFirstRegisteredMessage + i);
  }
  return 0;
}

// A name already present in any letter case answers its existing atom; the first new name gets
// kFirstRegisteredMessage, the next one more. An empty name or a full range answers 0.
ATOM addAtom(std::string_view name) {
  if (name.empty()) return 0;
  if (const ATOM existing = findAtom(name)) return existing;
  auto& names = atomNames();
  if (kFirstRegisteredMessage + names.size() > kLastRegisteredMessage) return 0;
  names.emplace_back(name);
  return ATOM(kFirstRegisteredMessage + names.size() - 1);
}

}  // namespace internal

UINT RegisterWindowMessage(LPCSTR lpString) { return lpString ? internal::addAtom(lpString) : 0; }

}  // namespace user
