#pragma once
// The time text shown by every label that shows a time: minutes (at least two digits), ":", seconds
// with two integer digits and three decimals, such as 01:05.500.
#include <string>

namespace loopora {

std::string Ms2t(float t);

}  // namespace loopora
