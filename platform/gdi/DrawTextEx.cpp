// SPDX-License-Identifier: GPL-3.0-or-later
// DrawTextEx: lines, alignment, mnemonic prefixes and measuring, on top of ExtTextOut.
#include "platform/gdi/Dc.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Objects.h"
#include "platform/gdi/Paint.h"
#include "platform/gdi/RealizedFont.h"
#include "platform/gdi/Text.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace gdi {
namespace {

// A display line after prefix stripping; mnemonic indexes into `text`, not into the raw input.
struct Line {
  std::u32string text;
  std::optional<std::size_t> mnemonic;  // index of the character drawn underlined
};

// Strips '&' prefixes: "&x" shows x (underlined unless hidden), "&&" shows one '&'.
Line stripPrefixes(std::u32string_view text, UINT format) {
  Line line;
  if (format & DT_NOPREFIX) {
    line.text = text;
    return line;
  }
  // Tracing "a&&b&c": "&&" emits one '&', and "&c" marks index 3, giving "a&bc". When several
  // prefixes occur, the last one wins.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == U'&' && i + 1 < text.size()) {
      ++i;
      if (text[i] != U'&' && !(format & DT_HIDEPREFIX)) line.mnemonic = line.text.size();
    } else if (text[i] == U'&') {
      continue;  // a trailing '&' shows nothing
    }
    line.text.push_back(text[i]);
  }
  return line;
}

// CRLF counts as one break, and a lone CR or LF as one each. Text ending in a break yields an
// empty last line; single-line mode drops break characters instead of splitting.
std::vector<std::u32string> splitLines(const std::u32string& text, UINT format) {
  std::vector<std::u32string> lines;
  if (format & DT_SINGLELINE) {
    std::u32string single;
    for (const char32_t c : text)
      if (c != U'\r' && c != U'\n') single.push_back(c);
    lines.push_back(single);
    return lines;
  }
  std::u32string current;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == U'\r' || text[i] == U'\n') {
      if (text[i] == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') ++i;
      lines.push_back(std::move(current));
      current.clear();
    } else {
      current.push_back(text[i]);
    }
  }
  lines.push_back(std::move(current));
  return lines;
}

// Greedy word wrap at spaces; a word wider than the line stays whole on a line of its own.
std::vector<std::u32string> wrap(const std::u32string& text, const RealizedFont& font, int maxWidth) {
  std::vector<std::u32string> out;
  std::u32string current;
  std::size_t i = 0;
  // Each space ends a word, so consecutive spaces produce empty words. Empty text yields one empty
  // line; "ab cd" too wide for both words gives "ab" and "cd".
  while (i < text.size()) {
    std::size_t end = text.find(U' ', i);
    if (end == std::u32string::npos) end = text.size();
    const std::u32string word = text.substr(i, end - i);
    const std::u32string candidate = current.empty() ? word : current + U' ' + word;
    if (!current.empty() && font.width(candidate) > maxWidth) {
      out.push_back(current);
      current = word;
    } else {
      current = candidate;
    }
    i = end + 1;
  }
  out.push_back(current);
  return out;
}

// The underline sits at the baseline plus the font's underline offset and spans the mnemonic
// glyph's advance. It is clipped to the rectangle by hand because FillRect takes no clip, and is
// filled with a temporary text-colour brush.
void drawLine(HDC hdc, const Line& line, const RealizedFont& font, int x, int y, const RECT& clip, bool clipped) {
  const std::string bytes = encodeUtf8(line.text);
  ExtTextOut(hdc, x, y, clipped ? ETO_CLIPPED : 0, &clip, bytes.data(), UINT(bytes.size()), nullptr);
  if (!line.mnemonic) return;
  const int before = font.width(std::u32string_view(line.text).substr(0, *line.mnemonic));
  const int width = font.glyph(line.text[*line.mnemonic]).advance;
  const int top = y + font.metrics().tmAscent + font.underlineOffset();
  RECT bar{x + before, top, x + before + width, top + font.underlineThickness()};
  if (clipped) bar = RECT{std::max(bar.left, clip.left), std::max(bar.top, clip.top), std::min(bar.right, clip.right),
                          std::min(bar.bottom, clip.bottom)};
  const HBRUSH brush = CreateSolidBrush(GetTextColor(hdc));
  FillRect(hdc, &bar, brush);
  DeleteObject(brush);
}

}  // namespace

int DrawTextEx(HDC hdc, const char* text, int length, RECT* rect, UINT format, DRAWTEXTPARAMS* params) {
  const auto dc = findDc(hdc);
  // Returns 0 when there is no DC, no rectangle or no font, or when text is null with a nonzero
  // length. A negative length means the text is NUL-terminated.
  if (!dc || !rect || !dc->font || (!text && length != 0)) return 0;
  const RealizedFont& font = dc->font->realized();
  const int lineHeight = font.metrics().tmHeight;
  const std::string_view bytes = !text ? std::string_view() : length < 0 ? std::string_view(text)
                                                                         : std::string_view(text, std::size_t(length));
  RECT area = *rect;
  if (params) {
    area.left += params->iLeftMargin;
    area.right -= params->iRightMargin;
  }

  std::vector<Line> lines;
  for (const std::u32string& raw : splitLines(decodeUtf8(bytes), format)) {
    Line stripped = stripPrefixes(raw, format);
    // Lines with a mnemonic are not wrapped, which keeps the underline index pointing into the
    // same string.
    if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE) && !stripped.mnemonic) {
      for (std::u32string& piece : wrap(stripped.text, font, area.right - area.left)) lines.push_back({piece, {}});
    } else {
      lines.push_back(std::move(stripped));
    }
  }
  int widest = 0;
  for (const Line& line : lines) widest = std::max(widest, font.width(line.text));
  const int height = lineHeight * int(lines.size());
  // The whole byte length is reported as drawn, even when the output is clipped.
  if (params) params->uiLengthDrawn = UINT(bytes.size());

  if (format & DT_CALCRECT) {
    // Only right and bottom change. area.left already includes the left margin, so margins 2 and 3
    // with a 40-pixel line at left 0 give right = 45.
    rect->right = area.left + widest + (params ? params->iRightMargin : 0);
    rect->bottom = rect->top + height;
    return height;
  }

  int y = area.top;
  if (format & DT_SINGLELINE) {
    // Vertical alignment applies to single-line text only: top 0, bottom 30 and line height 16
    // give y = 7.
    if (format & DT_VCENTER) y = (area.top + area.bottom - lineHeight) / 2;
    else if (format & DT_BOTTOM) y = area.bottom - lineHeight;
  }
  const bool clipped = !(format & DT_NOCLIP);
  for (const Line& line : lines) {
    const int w = font.width(line.text);
    int x = area.left;
    if (format & DT_CENTER) x = (area.left + area.right - w) / 2;
    else if (format & DT_RIGHT) x = area.right - w;
    // Lines are clipped to the caller's rectangle, not to the margin-reduced area. DT_PREFIXONLY
    // suppresses all drawing, including underlines, while y still advances.
    if (!(format & DT_PREFIXONLY)) drawLine(hdc, line, font, x, y, *rect, clipped);
    y += lineHeight;
  }
  // Returns the text's bottom relative to rect->top: 7 + 16 = 23 in the centring example above.
  if ((format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM))) return y - rect->top;
  return height;
}

}  // namespace gdi
