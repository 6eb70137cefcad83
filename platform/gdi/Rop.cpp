// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gdi/Rop.h"

#include <array>
#include <utility>

namespace gdi {
namespace {

// In the generic branch each set bit of Code is a minterm: bit 4 picks p or ~p, bit 2 picks s or
// ~s, bit 1 picks d or ~d. The result is the OR of the chosen minterms, applied to every bit of
// the Pixel. For example, 0xC0 sets bits 6 and 7 (P=1, S=1, D either), which reduces to p & s and
// matches the shortcut.
template <unsigned Code>
inline Pixel evaluate(Pixel p, Pixel s, Pixel d) {
  // The frequent codes in their short form; the rest as the sum of the code's minterms.
  if constexpr (Code == 0x00) return 0;
  else if constexpr (Code == 0xFF) return ~Pixel(0);
  else if constexpr (Code == 0xCC) return s;
  else if constexpr (Code == 0xF0) return p;
  else if constexpr (Code == 0x55) return ~d;
  else if constexpr (Code == 0x33) return ~s;
  else if constexpr (Code == 0x88) return s & d;
  else if constexpr (Code == 0xEE) return s | d;
  else if constexpr (Code == 0x66) return s ^ d;
  else if constexpr (Code == 0x22) return d & ~s;
  else if constexpr (Code == 0x44) return s & ~d;
  else if constexpr (Code == 0xBB) return ~s | d;
  else if constexpr (Code == 0xC0) return p & s;
  else if constexpr (Code == 0x5A) return p ^ d;
  else if constexpr (Code == 0xAA) return d;
  else {
    Pixel r = 0;
    const auto term = [&](unsigned bit) {
      if (Code & (1u << bit)) r |= ((bit & 4) ? p : ~p) & ((bit & 2) ? s : ~s) & ((bit & 1) ? d : ~d);
    };
    for (unsigned bit = 0; bit < 8; ++bit) term(bit);
    return r;
  }
}

template <unsigned Code>
void row(Pixel* dst, const Pixel* src, const Pixel* pat, int count) {
  // Both flags are compile-time, so a code that ignores S or P never reads `src` or `pat`, which
  // is why they may be null.
  constexpr bool usesS = ropUsesSource(Code);
  constexpr bool usesP = ropUsesPattern(Code);
  for (int i = 0; i < count; ++i) {
    const Pixel s = usesS ? src[i] : 0;
    const Pixel p = usesP ? pat[i] : 0;
    // The complemented terms can set bits outside kPixelMask, so masking keeps them from reaching
    // the destination.
    dst[i] = evaluate<Code>(p, s, dst[i]) & kPixelMask;
  }
}

template <std::size_t... Codes>
constexpr std::array<RopRow, 256> makeTable(std::index_sequence<Codes...>) {
  // Each index 0..255 instantiates its own row<Code>, so the table is filled at compile time.
  return {&row<unsigned(Codes)>...};
}

constexpr std::array<RopRow, 256> kRows = makeTable(std::make_index_sequence<256>{});

}  // namespace

// An 8-bit code cannot exceed 255, so indexing the 256-entry table needs no bounds check.
RopRow ropRow(std::uint8_t code) { return kRows[code]; }

}  // namespace gdi
