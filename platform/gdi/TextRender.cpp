// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gdi/TextRender.h"

#include "platform/gdi/Raster.h"

namespace gdi {
namespace {

// Exact floor(w / 255) for w < 65535, per 16-bit lane.
constexpr Pixel div255Lanes(Pixel w) { return ((w + 0x00010001u + ((w >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu; }

// Each channel: (text * a + dest * (255 - a) + 127) / 255, red and blue side by side in one word.
inline Pixel blend(Pixel text, Pixel dest, unsigned a) {
  const unsigned inv = 255 - a;
  // The +127 rounds to the nearest value. Each 16-bit lane holds at most 255*255+127 = 65152,
  // below 65535, so div255Lanes stays exact and the lanes never carry into each other.
  const Pixel rb = (text & 0x00FF00FFu) * a + (dest & 0x00FF00FFu) * inv + 0x007F007Fu;
  const Pixel g = ((text >> 8) & 0xFFu) * a + ((dest >> 8) & 0xFFu) * inv + 0x7Fu;
  // The alpha byte is dropped by the masks, so blended pixels end with a top byte of 0.
  return div255Lanes(rb) | (div255Lanes(g) << 8);
}

}  // namespace

void fillSolid(DeviceContext& dc, const RECT& area, Pixel color, const RECT& limit) {
  if (!dc.canPaint()) return;
  Pattern pattern = solidPattern(color);
  // 0xF0 is the PATCOPY raster operation: the solid pattern replaces the destination inside area ∩
  // limit.
  applyPattern(dc, intersect(area, limit), pattern, 0xF0);
}

void drawGlyphs(DeviceContext& dc, const RealizedFont& font, std::u32string_view text, int penX, int baseline,
                const RECT& limit, const int* advances) {
  if (!dc.canPaint()) return;
  const Pixel color = dc.pixelFor(dc.textColor);
  // Monochrome targets get no blending: a pixel takes the text colour only at coverage 128 or
  // more.
  const bool mono = dc.isMonochrome() || dc.bitmap->format() == PixelFormat::Dib1;
  Bitmap& bmp = *dc.bitmap;
  for (std::size_t k = 0; k < text.size(); ++k) {
    const Glyph& g = font.glyph(text[k]);
    const int gx = penX + g.left;
    const int gy = baseline - g.top;
    // The pen moves before empty glyphs are skipped, so spaces still advance it.
    penX += advances ? advances[k] : g.advance;
    if (g.width == 0 || g.height == 0) continue;
    const RECT box = intersect(RECT{gx, gy, gx + g.width, gy + g.height}, limit);
    forEachSpan(dc, box, [&](LONG y, LONG left, LONG right) {
      // `box` lies inside the glyph, so y-gy and x-gx are always valid row and column indexes into
      // its coverage.
      const std::uint8_t* cover = g.coverage.data() + std::size_t(y - gy) * std::size_t(g.width);
      editRow(bmp, y, left, right, [&](Pixel* row) {
        for (LONG x = left; x < right; ++x) {
          const unsigned a = cover[x - gx];
          if (a == 0) continue;
          Pixel& d = row[x - left];
          if (mono) {
            if (a >= 128) d = color;
          } else {
            // Example: colour 255 over 0 at coverage 128 gives (255*128+127)/255 = 128.
            d = a == 255 ? color : blend(color, d, a);
          }
        }
      });
    });
  }
}

}  // namespace gdi
