// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Ternary raster operations: bit (P<<2 | S<<1 | D) of the operation's index byte is the result for
// pattern bit P, source bit S and destination bit D. Every one of the 256 codes is compiled into its
// own row function, so the common ones run as plain vector loops.
#include "platform/gdi/Bitmap.h"

#include <cstdint>

namespace gdi {

// dst[i] = rop(pat[i], src[i], dst[i]); `src` and `pat` may be null when the code does not use them.
using RopRow = void (*)(Pixel* dst, const Pixel* src, const Pixel* pat, int count);
RopRow ropRow(std::uint8_t code);

constexpr std::uint8_t ropIndex(DWORD rop) { return std::uint8_t((rop >> 16) & 0xFF); }
constexpr bool ropUsesSource(std::uint8_t c) { return ((c >> 2) & 0x33) != (c & 0x33); }
constexpr bool ropUsesPattern(std::uint8_t c) { return ((c >> 4) & 0x0F) != (c & 0x0F); }
constexpr bool ropUsesDest(std::uint8_t c) { return ((c >> 1) & 0x55) != (c & 0x55); }

// The binary mix modes of pens (R2_*) as ternary codes with the pen in the pattern's place: bit
// (P<<1 | D) of (mode - 1) is the result for pen bit P and destination bit D.
constexpr std::uint8_t rop2AsRop3(int mode) {
  const unsigned f = unsigned(mode - 1) & 0xF;
  std::uint8_t code = 0;
  for (unsigned p = 0; p < 2; ++p)
    for (unsigned d = 0; d < 2; ++d)
      if ((f >> ((p << 1) | d)) & 1u)
        for (unsigned s = 0; s < 2; ++s) code |= std::uint8_t(1u << ((p << 2) | (s << 1) | d));
  return code;
}
static_assert(rop2AsRop3(R2_COPYPEN) == 0xF0);
static_assert(rop2AsRop3(R2_NOT) == 0x55);
static_assert(rop2AsRop3(R2_XORPEN) == 0x5A);

}  // namespace gdi
