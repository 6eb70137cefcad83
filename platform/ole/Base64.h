// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Base64 (RFC 4648, with padding): how binary property data travels inside text files.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ole {

std::string encodeBase64(std::span<const std::uint8_t> bytes);
// Nothing when the text holds a character outside the alphabet or is cut short.
std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text);

}  // namespace ole
