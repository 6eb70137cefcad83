// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The time text shown by every label that shows a time: minutes (at least two digits), ":", seconds
// with two integer digits and three decimals, such as 01:05.500.
#include <string>

namespace loopora {

std::string Ms2t(float t);

// The shorter time of names and lists: "mm:ss.d", minutes going past 59 for long items rather than
// wrapping; a time before 0 reads 00:00.0. Rounded from whole milliseconds, so a time kept as 5.950
// reads 00:06.0 and not, from 5.9499998, 00:05.9.
std::string tenthsText(double seconds);

}  // namespace loopora
