// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The shortest edit turning one sequence of numbers into another (Myers, "An O(ND) Difference
// Algorithm and Its Variations", with the linear-space middle split).
#include <cstddef>
#include <span>
#include <vector>

namespace dictationcheck {

enum class Edit { Keep, Remove, Insert };

// Keep: one item of each; Remove: one item of `from`; Insert: one item of `to`.
std::vector<Edit> shortestEdit(std::span<const int> from, std::span<const int> to);

}  // namespace dictationcheck
