// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Conversion of property values that arrive as text (lines of the settings file) the way the
// rich text box converts them: "True"/"False" in any case or a number for flags, a decimal number
// with a point for sizes. Surrounding blanks are allowed; anything else is refused.
#include <optional>
#include <string_view>

namespace components {

std::optional<double> numberFromText(std::string_view text);
std::optional<bool> flagFromText(std::string_view text);

}  // namespace components
