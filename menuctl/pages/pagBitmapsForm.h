// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The designed face of the bitmap page (pagBitmaps.frm), built into the library.
#include <string_view>

namespace orvane::pages {

std::string_view pagBitmapsFormText();
inline constexpr const char* kPagBitmapsFormFile = "pagBitmaps.frm";

}  // namespace orvane::pages
