// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A 64-bit FNV-1a hash: the same for the same text on every machine and in every run, unlike
// std::hash, so it can name files that must be found again (caches, lists kept per media file).
#include <cstdint>
#include <string_view>

namespace base {

inline std::uint64_t stableHash(std::string_view text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

}  // namespace base
