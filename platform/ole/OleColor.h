// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// OLE colours: a 0x00BBGGRR value, a palette-relative colour, or a system colour (top bit set, the
// index in the low byte), and their translation to a COLORREF.
#include "platform/gdi/GdiTypes.h"

#include <cstdint>

namespace ole {

using namespace win;

using OLE_COLOR = std::uint32_t;
using HRESULT = std::int32_t;

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT E_INVALIDARG = std::int32_t(0x80070057u);
inline constexpr HRESULT E_POINTER = std::int32_t(0x80004003u);
inline constexpr HRESULT E_FAIL = std::int32_t(0x80004005u);
constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }

// System colours resolve to the current colour of that element; palette-relative colours are kept
// when a palette is given. E_INVALIDARG for an unknown system colour, a palette index outside the
// palette, or a value with any other high byte.
HRESULT OleTranslateColor(OLE_COLOR color, HPALETTE palette, COLORREF* result);

}  // namespace ole
