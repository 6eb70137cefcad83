// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gdi/Text.h"

#include "platform/gdi/MetaRecorder.h"
#include "platform/gdi/TextRender.h"

#include <cstring>
#include <vector>

namespace gdi {
namespace {

// Reaches 2^28 surface pixels on every side, far beyond any surface, so intersecting an area with
// it leaves the area unchanged; it stands in wherever no clip limit applies.
constexpr RECT kNoLimit{-(1 << 28), -(1 << 28), 1 << 28, 1 << 28};

// Null text gives an empty view whatever the length. A negative length reads up to the terminating
// zero; otherwise exactly `length` bytes are taken, zero bytes included.
std::string_view textOf(const char* text, long length) {
  if (!text) return {};
  return length < 0 ? std::string_view(text) : std::string_view(text, std::size_t(length));
}

// Null when no font is selected; every caller checks `dc->font` first, so the pointer it
// dereferences is never null.
const RealizedFont* fontOf(const DeviceContext& dc) { return dc.font ? &dc.font->realized() : nullptr; }

}  // namespace

BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* metrics) {
  const auto dc = findDc(hdc);
  if (!dc || !metrics || !dc->font) return FALSE;
  *metrics = fontOf(*dc)->metrics();
  return TRUE;
}

// Passing a null `face` asks for the buffer size, which counts the terminator. Otherwise at most
// size-1 bytes are copied, and the return value leaves out the terminator: for "Arial" with size 4
// it copies "Ari" and returns 3.
int GetTextFace(HDC hdc, int size, char* face) {
  const auto dc = findDc(hdc);
  if (!dc || !dc->font) return 0;
  // The name asked for, as the platform reports a face it has; the installed family when none was.
  std::string name(dc->font->logFont.lfFaceName, ::strnlen(dc->font->logFont.lfFaceName, LF_FACESIZE));
  if (name.empty()) name = fontOf(*dc)->family();
  if (!face) return int(name.size()) + 1;
  if (size <= 0) return 0;
  const std::size_t n = std::min(name.size(), std::size_t(size - 1));
  std::memcpy(face, name.data(), n);
  face[n] = '\0';
  return int(n);
}

BOOL GetTextExtentPoint32(HDC hdc, const char* text, int length, SIZE* size) {
  const auto dc = findDc(hdc);
  if (!dc || !size || !dc->font || (!text && length != 0)) return FALSE;
  const RealizedFont& font = *fontOf(*dc);
  // The width is the sum of the font's advances over the decoded code points. The height is always
  // tmHeight, even for empty text.
  size->cx = font.width(decodeUtf8(textOf(text, length)));
  size->cy = font.metrics().tmHeight;
  return TRUE;
}

UINT SetTextAlign(HDC hdc, UINT align) {
  const auto dc = findDc(hdc);
  if (!dc) return 0xFFFFFFFF;
  // While recording, the change also goes into the recording, so that playback sets the same
  // alignment before later text calls.
  if (dc->recorder) dc->recorder->recordState(&DeviceContext::textAlign, align);
  return std::exchange(dc->textAlign, align);
}

UINT GetTextAlign(HDC hdc) {
  const auto dc = findDc(hdc);
  return dc ? dc->textAlign : 0xFFFFFFFF;
}

BOOL TextOut(HDC hdc, int x, int y, const char* text, int length) {
  // A negative length becomes 0, so unlike GetTextExtentPoint32, -1 here draws no text.
  return ExtTextOut(hdc, x, y, 0, nullptr, text, UINT(length < 0 ? 0 : length), nullptr);
}

BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rect, const char* text, UINT length, const int* dx) {
  const auto dc = findDc(hdc);
  if (!dc || !dc->font || (!text && length != 0)) return FALSE;
  const std::u32string chars = decodeUtf8(textOf(text, long(length)));
  std::vector<int> advances;
  // `dx` must hold one advance per decoded character, not one per byte.
  if (dx) advances.assign(dx, dx + chars.size());
  const RealizedFont& font = *fontOf(*dc);
  const TEXTMETRIC& tm = font.metrics();

  int width = 0;
  for (std::size_t i = 0; i < chars.size(); ++i) width += dx ? advances[i] : font.glyph(chars[i]).advance;
  // While recording, nothing is drawn. The call is stored with its text re-encoded and with `dx`
  // dropped, and it is replayed through the playback's mapping of points and rectangles. Its
  // bounds are the unaligned cell at x,y, or the rectangle when ETO_OPAQUE is given.
  if (dc->recorder) {
    const std::string bytes = encodeUtf8(chars);
    const std::optional<RECT> r = rect ? std::optional<RECT>(*rect) : std::nullopt;
    RECT bounds{x, y, x + width, y + tm.tmHeight};
    if (r && (options & ETO_OPAQUE)) bounds = *r;
    dc->recorder->add(
        [x, y, options, r, bytes](Playback& p) {
          const POINT at = p.point({x, y});
          const RECT t = r ? p.rect(*r) : RECT{};
          ExtTextOut(p.dc(), at.x, at.y, options, r ? &t : nullptr, bytes.data(), UINT(bytes.size()), nullptr);
        },
        bounds);
    return TRUE;
  }

  POINT origin{x, y};
  // With TA_UPDATECP the current position is used instead of x,y, and it moves on by the width:
  // backwards for right-aligned text.
  if (dc->textAlign & TA_UPDATECP) origin = dc->currentPos;
  // TA_CENTER (6) contains the TA_RIGHT bit (2), so the mask yields 0, 2 or 6. Centring 40 pixels
  // of text at x=100 starts it at 80.
  const UINT horizontal = dc->textAlign & TA_CENTER;
  if (horizontal == TA_CENTER) origin.x -= width / 2;
  else if (horizontal == TA_RIGHT) origin.x -= width;
  // TA_BASELINE (24) contains the TA_BOTTOM bit (8), so the mask yields 0, 8 or 24.
  const UINT vertical = dc->textAlign & TA_BASELINE;
  if (vertical == TA_BASELINE) origin.y -= tm.tmAscent;
  else if (vertical == TA_BOTTOM) origin.y -= tm.tmHeight;
  if (dc->textAlign & TA_UPDATECP) dc->currentPos.x += horizontal == TA_RIGHT ? -width : width;

  // Clipping to the rectangle happens only when ETO_CLIPPED comes with a rectangle.
  const RECT limit = rect && (options & ETO_CLIPPED) ? dc->toSurface(*rect) : kNoLimit;
  const Pixel back = dc->pixelFor(dc->bkColor);
  // The opaque rectangle is filled without the clip limit, while the background cell under the
  // text is filled inside it.
  if (rect && (options & ETO_OPAQUE)) fillSolid(*dc, dc->toSurface(*rect), back, kNoLimit);
  const RECT cell = dc->toSurface(RECT{origin.x, origin.y, origin.x + width, origin.y + tm.tmHeight});
  if (dc->bkMode == OPAQUE) fillSolid(*dc, cell, back, limit);

  // The baseline in surface pixels; glyphs hang above it by their top bearing.
  const int baseline = cell.top + tm.tmAscent;
  drawGlyphs(*dc, font, chars, cell.left, baseline, limit, dx ? advances.data() : nullptr);
  const Pixel fore = dc->pixelFor(dc->textColor);
  // Underline and strike-out span the whole cell in the text colour, and both use the underline
  // thickness.
  if (dc->font->logFont.lfUnderline) {
    const int top = baseline + font.underlineOffset();
    fillSolid(*dc, RECT{cell.left, top, cell.right, top + font.underlineThickness()}, fore, limit);
  }
  if (dc->font->logFont.lfStrikeOut) {
    const int top = baseline - font.strikeoutOffset();
    fillSolid(*dc, RECT{cell.left, top, cell.right, top + font.underlineThickness()}, fore, limit);
  }
  return TRUE;
}

}  // namespace gdi
