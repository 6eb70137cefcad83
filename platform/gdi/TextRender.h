// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Putting glyphs on a surface: anti-aliased on colour surfaces, thresholded on monochrome ones.
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/RealizedFont.h"

#include <string_view>

namespace gdi {

// Draws `text` with its baseline at `baseline` (surface pixels) starting at pen x `penX`, in the DC's
// text colour, clipped to the DC's clip and to `limit` (surface pixels). `advances`, when given, are
// the pen steps per character.
void drawGlyphs(DeviceContext& dc, const RealizedFont& font, std::u32string_view text, int penX, int baseline,
                const RECT& limit, const int* advances);

// Fills `area` (surface pixels) with one colour, clipped to the DC's clip and to `limit`.
void fillSolid(DeviceContext& dc, const RECT& area, Pixel color, const RECT& limit);

}  // namespace gdi
