// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gdi/Blit.h"

#include "platform/gdi/BlitSource.h"
#include "platform/gdi/MetaRecorder.h"
#include "platform/gdi/Paint.h"
#include "platform/gdi/Raster.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace gdi {
namespace {

constexpr long long kMaxExtent = 1 << 28;

// Destination cell i of `count` covers source cells [from, to) of `srcCount`.
struct Cell {
  int from;
  int to;
};

// Maps a destination index to a proportional source range, counted from the far end when mirrored.
// For example, 2 cells over 5 give [0,2) and [2,5). Enlarging 2 to 4 gives b=0 at k=0, which is
// forced to [0,1).
Cell cellOf(long long i, long long count, long long srcCount, bool mirrored) {
  const long long k = mirrored ? count - 1 - i : i;
  const long long a = k * srcCount / count;
  long long b = (k + 1) * srcCount / count;
  if (b <= a) b = a + 1;
  return {int(a), int(b)};
}

// Combines the source cells of one destination pixel as the stretch mode says.
Pixel combine(int mode, const std::vector<Pixel>& cells, bool destMono) {
  // A single cell passes through unchanged whatever the mode.
  if (cells.size() == 1) return cells[0];
  // On a colour destination each channel is averaged with rounding. For example, three cells with
  // red 255, 0 and 0 give (255+1)/3 = 85.
  if (mode == HALFTONE && !destMono) {
    unsigned r = 0, g = 0, b = 0;
    for (const Pixel c : cells) {
      r += (c >> 16) & 0xFF;
      g += (c >> 8) & 0xFF;
      b += c & 0xFF;
    }
    const unsigned n = unsigned(cells.size());
    return (((r + n / 2) / n) << 16) | (((g + n / 2) / n) << 8) | ((b + n / 2) / n);
  }
  // The AND keeps dark pixels, because any black cell makes the result black. HALFTONE onto a
  // monochrome destination also lands here.
  if (mode == BLACKONWHITE || mode == HALFTONE) {
    Pixel v = kPixelMask;
    for (const Pixel c : cells) v &= c;
    return v;
  }
  // The OR keeps light pixels instead.
  if (mode == WHITEONBLACK) {
    Pixel v = 0;
    for (const Pixel c : cells) v |= c;
    return v;
  }
  return cells[0];  // COLORONCOLOR: the other cells are dropped
}

bool inside(const Cell& c, LONG lo, LONG hi) { return c.from >= lo && c.to <= hi; }

bool saneRect(long long x, long long y, long long w, long long h) {
  // Each coordinate and each extent must be strictly under 2^28 in magnitude.
  return std::llabs(x) < kMaxExtent && std::llabs(y) < kMaxExtent && std::llabs(w) < kMaxExtent &&
         std::llabs(h) < kMaxExtent;
}

}  // namespace

void transfer(DeviceContext& dst, const RECT& destLogical, bool mirrorX, bool mirrorY, const BlitSource& source,
              std::uint8_t code) {
  if (!dst.canPaint() || source.width() <= 0 || source.height() <= 0) return;
  const RECT destArea = dst.toSurface(destLogical);
  const long long dw = destArea.right - destArea.left;
  const long long dh = destArea.bottom - destArea.top;
  if (dw <= 0 || dh <= 0) return;
  // When the sizes match and there is no mirroring, source rows are read directly and no combining
  // happens.
  const bool oneToOne = dw == source.width() && dh == source.height() && !mirrorX && !mirrorY;
  const RECT& valid = source.valid();

  std::optional<Pattern> pattern;
  if (ropUsesPattern(code)) {
    // With no brush, or no pattern from it, pattern operations fall back to solid black.
    pattern = dst.brush ? patternFor(dst, *dst.brush) : std::nullopt;
    if (!pattern) pattern = solidPattern(0);
  }
  const RopRow apply = ropRow(code);
  const bool destMono = dst.isMonochrome();
  // Per-thread scratch buffers that are reused across spans and calls.
  thread_local std::vector<Pixel> out, pat, cells;
  forEachSpan(dst, destArea, [&](LONG sy, LONG left, LONG right) {
    const long long j = sy - destArea.top;
    const Cell rows = oneToOne ? Cell{int(j), int(j) + 1} : cellOf(j, dh, source.height(), mirrorY);
    // A span whose source rows reach outside the valid area is skipped entirely.
    if (!inside(rows, valid.top, valid.bottom)) return;
    // Narrow the span to the pixels whose source cells lie on the source bitmap.
    const auto colsOf = [&](LONG x) {
      const long long i = x - destArea.left;
      return oneToOne ? Cell{int(i), int(i) + 1} : cellOf(i, dw, source.width(), mirrorX);
    };
    while (left < right && !inside(colsOf(left), valid.left, valid.right)) ++left;
    while (right > left && !inside(colsOf(right - 1), valid.left, valid.right)) --right;
    const int n = right - left;
    if (n <= 0) return;
    const Pixel* in = nullptr;
    // Source rows begin at valid.left, which is why valid.left is subtracted from the column
    // offset.
    if (oneToOne) {
      in = source.row(int(j)) + (left - destArea.left - valid.left);
    } else {
      out.resize(std::size_t(n));
      in = out.data();
      // Gathers every source pixel of the destination cell, row by row and column by column, then
      // reduces them with the DC's stretch mode.
      for (int i = 0; i < n; ++i) {
        const Cell c = colsOf(left + i);
        cells.clear();
        for (int r = rows.from; r < rows.to; ++r)
          for (int x = c.from; x < c.to; ++x) cells.push_back(source.row(r)[x - valid.left]);
        out[std::size_t(i)] = combine(dst.stretchMode, cells, destMono);
      }
    }
    if (pattern) {
      pat.resize(std::size_t(n));
      // The pattern is aligned by surface row and column, so neighbouring spans tile seamlessly.
      patternRow(*pattern, sy, left, n, pat.data());
    }
    editRow(*dst.bitmap, sy, left, right, [&](Pixel* row) {
      // 0xCC onto an Rgb32 bitmap is a plain masked copy. Other formats and operations go through
      // `apply`.
      if (code == 0xCC && dst.bitmap->format() == PixelFormat::Rgb32) {
        for (int i = 0; i < n; ++i) row[i] = in[i] & kPixelMask;  // plain copies
        return;
      }
      apply(row, in, pattern ? pat.data() : nullptr, n);
    });
  });
}

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop) {
  // Passing equal source and destination sizes lets transfer take the one-to-one path.
  return StretchBlt(dest, x, y, width, height, src, srcX, srcY, width, height, rop);
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
                int srcHeight, DWORD rop) {
  const auto dst = findDc(dest);
  // Both rectangles are range-checked before the raster operation is decoded.
  if (!dst || !saneRect(x, y, width, height) || !saneRect(srcX, srcY, srcWidth, srcHeight)) return FALSE;
  const std::uint8_t code = ropIndex(rop);
  // Operations without a source need no source DC at all.
  if (!ropUsesSource(code)) return PatBlt(dest, x, y, width, height, rop);
  const auto srcDc = findDc(src);
  if (!srcDc || !srcDc->canPaint() || width == 0 || height == 0 || srcWidth == 0 || srcHeight == 0) return FALSE;

  const RECT destLogical{std::min(x, x + width), std::min(y, y + height), std::max(x, x + width), std::max(y, y + height)};
  const RECT srcLogical{std::min(srcX, srcX + srcWidth), std::min(srcY, srcY + srcHeight),
                        std::max(srcX, srcX + srcWidth), std::max(srcY, srcY + srcHeight)};
  // The source is taken from the source DC's surface rectangle.
  const BlitSource source(*srcDc, *dst, srcDc->toSurface(srcLogical));
  const bool mirrorX = (width < 0) != (srcWidth < 0);
  const bool mirrorY = (height < 0) != (srcHeight < 0);
  // Recording works as in StretchDIBitsChecked: a snapshot is replayed later through drawImage.
  if (dst->recorder) {
    auto pixels = std::make_shared<image::Image>(source.snapshot());
    dst->recorder->add(
        [destLogical, pixels, rop, mirrorX, mirrorY](Playback& p) {
          RECT t = p.rect(destLogical);
          if (mirrorX) std::swap(t.left, t.right);
          if (mirrorY) std::swap(t.top, t.bottom);
          drawImage(p.dc(), t, *pixels, rop);
        },
        destLogical);
    return TRUE;
  }
  transfer(*dst, destLogical, mirrorX, mirrorY, source, code);
  return TRUE;
}

}  // namespace gdi
