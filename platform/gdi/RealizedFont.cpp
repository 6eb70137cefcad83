// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gdi/RealizedFont.h"

#include "platform/gdi/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <list>

namespace gdi {
namespace {

// Both requested heights and widths are capped at this many pixels.
constexpr int kMaxPixelHeight = 1000;

// Never shut down: stock fonts and cached faces are released by static destructors in no fixed order,
// and each needs the library while it goes.
FT_Library library() {
  // A function-local static runs the initialization once. If FreeType fails to start, the library
  // is null and no face loads.
  static const FT_Library lib = [] {
    FT_Library created = nullptr;
    return FT_Init_FreeType(&created) == 0 ? created : nullptr;
  }();
  return lib;
}

// This rounds to the nearest pixel: 1901 units at 16 ppem with 2048 units per em is 14.85, giving
// 15.
int scaled(long units, int ppem, int upem) { return int(std::lround(double(units) * ppem / upem)); }

}  // namespace

// A face loads from choice.file's bytes in memory, and the choice is held here beside it; if no
// file is given or loading fails, face stays null.
struct RealizedFont::Face {
  FaceChoice choice;
  FT_Face face = nullptr;
  explicit Face(FaceChoice c) : choice(std::move(c)) {
    if (!choice.file) return;
    if (FT_New_Memory_Face(library(), choice.file->bytes.data(), FT_Long(choice.file->bytes.size()), choice.index,
                           &face))
      face = nullptr;
  }
  ~Face() {
    if (face) FT_Done_Face(face);
  }
};

RealizedFont::RealizedFont(const LOGFONT& lf) : logFont_(lf) {
  FaceChoice choice = FontMatcher::instance().match(lf);
  family_ = choice.family;
  primary_ = std::make_unique<Face>(std::move(choice));
  fallback_ = std::make_unique<Face>(FontMatcher::instance().fallback(lf));

  FT_Face face = primary_->face;
  // These design metrics apply when the primary face did not load.
  int upem = 2048, winAscent = 1901, winDescent = 483, avgWidth = 1000, maxWidth = 2000;
  int strikeout = 500;
  if (face) {
    upem = face->units_per_EM ? face->units_per_EM : 2048;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // The OS/2 table's Windows ascent and descent win when present and nonzero; otherwise the
    // face's own ascender and descender are used.
    winAscent = os2 && os2->usWinAscent ? os2->usWinAscent : face->ascender;
    winDescent = os2 && os2->usWinDescent ? os2->usWinDescent : -face->descender;
    avgWidth = os2 && os2->xAvgCharWidth > 0 ? os2->xAvgCharWidth : upem / 2;
    strikeout = os2 && os2->yStrikeoutPosition ? os2->yStrikeoutPosition : upem / 4;
    maxWidth = int(face->bbox.xMax - face->bbox.xMin);
  }
  // Negative heights ask for the character height (the em), positive ones for the cell height.
  int ppem;
  // A height of -16 gives ppem 16. A positive height is scaled by em over cell: with the default
  // metrics, 16 gives 16*2048/2384 = 13.7, so 14. A height of 0 is taken as 16.
  if (lf.lfHeight < 0) ppem = std::min(-lf.lfHeight, kMaxPixelHeight);
  else ppem = std::max(1, int(std::lround(double(std::min(lf.lfHeight ? lf.lfHeight : 16, kMaxPixelHeight)) * upem /
                                         std::max(1, winAscent + winDescent))));
  int xppem = ppem;
  // A requested width scales the horizontal ppem by average character width: 8 with avgWidth 1000
  // and upem 2048 gives 16.4, so 16.
  if (lf.lfWidth > 0) xppem = std::max(1, int(std::lround(double(std::min(lf.lfWidth, kMaxPixelHeight)) * upem / avgWidth)));
  // The fallback face gets the same size so glyphs borrowed from it match the primary.
  for (Face* f : {primary_.get(), fallback_.get()})
    if (f->face) FT_Set_Pixel_Sizes(f->face, FT_UInt(xppem), FT_UInt(ppem));

  TEXTMETRIC& tm = metrics_;
  tm.tmAscent = scaled(winAscent, ppem, upem);
  tm.tmDescent = scaled(winDescent, ppem, upem);
  tm.tmHeight = tm.tmAscent + tm.tmDescent;
  // Internal leading is the cell height minus the em, never below 0.
  tm.tmInternalLeading = std::max(0, tm.tmHeight - ppem);
  tm.tmAveCharWidth = scaled(avgWidth, xppem, upem);
  tm.tmMaxCharWidth = scaled(maxWidth, xppem, upem);
  tm.tmWeight = lf.lfWeight ? lf.lfWeight : FW_NORMAL;
  tm.tmDigitizedAspectX = 96;
  tm.tmDigitizedAspectY = 96;
  tm.tmFirstChar = 0x20;
  tm.tmLastChar = 0xFF;
  tm.tmDefaultChar = 0x1F;
  tm.tmBreakChar = 0x20;
  tm.tmItalic = lf.lfItalic ? 1 : 0;
  tm.tmUnderlined = lf.lfUnderline ? 1 : 0;
  tm.tmStruckOut = lf.lfStrikeOut ? 1 : 0;
  const bool fixedPitch = face && FT_IS_FIXED_WIDTH(face);
  // The low bit is set for proportional faces and clear for fixed-pitch ones, following the
  // platform's inverted convention.
  tm.tmPitchAndFamily = BYTE((fixedPitch ? 0 : 1) | 0x02 | 0x04 | (fixedPitch ? 0x30 : 0x20));
  tm.tmCharSet = lf.lfCharSet;

  if (face) {
    // FreeType gives underline_position negative below the baseline, so it is negated; both values
    // are at least 1 pixel.
    underlineOffset_ = std::max(1, scaled(-face->underline_position, ppem, upem));
    underlineThickness_ = std::max(1, scaled(face->underline_thickness, ppem, upem));
  }
  strikeoutOffset_ = scaled(strikeout, ppem, upem);
}

RealizedFont::~RealizedFont() = default;

// The primary face is tried first and the fallback only when the primary has no glyph. If neither
// has one, the primary's glyph 0 is loaded.
Glyph RealizedFont::render(char32_t c) const {
  Glyph g;
  const Face* source = primary_.get();
  FT_UInt index = source->face ? FT_Get_Char_Index(source->face, c) : 0;
  if (index == 0 && fallback_->face) {
    const FT_UInt other = FT_Get_Char_Index(fallback_->face, c);
    if (other) {
      source = fallback_.get();
      index = other;
    }
  }
  FT_Face face = source->face;
  if (!face || FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP)) return g;
  FT_GlyphSlot slot = face->glyph;
  // Emboldening and slanting are synthesized only when the matcher asked for it, or when the glyph
  // comes from the fallback face.
  const bool bold = logFont_.lfWeight >= 600 && (source->choice.syntheticBold || source == fallback_.get());
  if (bold) FT_GlyphSlot_Embolden(slot);
  if (logFont_.lfItalic && (source->choice.syntheticItalic || source == fallback_.get())) FT_GlyphSlot_Oblique(slot);
  // The advance is in 26.6 fixed point; adding 32 before the shift rounds to the nearest pixel.
  g.advance = int((slot->advance.x + 32) >> 6);
  // If rendering fails, the glyph keeps its advance but has no bitmap.
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL)) return g;
  const FT_Bitmap& bm = slot->bitmap;
  g.left = slot->bitmap_left;
  g.top = slot->bitmap_top;
  g.width = int(bm.width);
  g.height = int(bm.rows);
  g.coverage.resize(std::size_t(g.width) * std::size_t(g.height));
  for (int y = 0; y < g.height; ++y) {
    // The FreeType pitch may exceed the width, so rows are copied one at a time into a packed
    // buffer.
    const unsigned char* row = bm.buffer + std::ptrdiff_t(y) * bm.pitch;
    std::memcpy(g.coverage.data() + std::size_t(y) * std::size_t(g.width), row, std::size_t(g.width));
  }
  return g;
}

const Glyph& RealizedFont::glyph(char32_t c) const {
  auto it = glyphs_.find(c);
  // Glyphs render on first request. References stay valid while the font lives, since
  // unordered_map rehashing does not move elements.
  if (it == glyphs_.end()) it = glyphs_.emplace(c, render(c)).first;
  return it->second;
}

int RealizedFont::width(std::u32string_view text) const {
  int w = 0;
  for (const char32_t c : text) w += glyph(c).advance;
  return w;
}

std::shared_ptr<const RealizedFont> realizeFont(const LOGFONT& lf) {
  static std::list<std::shared_ptr<const RealizedFont>> cache;  // most recently used first
  constexpr std::size_t kCacheSize = 32;
  const auto same = [&](const std::shared_ptr<const RealizedFont>& f) {
    // Fonts match only when every byte of the LOGFONT is equal, including face-name bytes after
    // the terminator.
    return std::memcmp(&f->logFont(), &lf, sizeof lf) == 0;
  };
  auto it = std::find_if(cache.begin(), cache.end(), same);
  if (it != cache.end()) {
    // splice moves the hit to the front without copying, keeping the list in most-recently-used
    // order.
    cache.splice(cache.begin(), cache, it);
    return cache.front();
  }
  cache.push_front(std::make_shared<const RealizedFont>(lf));
  // An evicted font stays alive as long as any Font object still holds it.
  if (cache.size() > kCacheSize) cache.pop_back();
  return cache.front();
}

const RealizedFont& Font::realized() const {
  // The realized font is looked up on first use and kept for later calls.
  if (!realized_) realized_ = realizeFont(logFont);
  return *realized_;
}

std::u32string decodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    // The lead byte gives the count of continuation bytes: 0xC3 gives 1, and with 0xA9 the result
    // is (0x03 << 6) | 0x29 = U+00E9.
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    // A single byte is always complete; a longer sequence needs all its continuation bytes before
    // the end of the text.
    bool valid = extra >= 0 && i + std::size_t(extra) < text.size() + (extra == 0 ? 1 : 0);
    for (int k = 1; valid && k <= extra; ++k) {
      const unsigned char cont = static_cast<unsigned char>(text[i + std::size_t(k)]);
      if ((cont & 0xC0) != 0x80) valid = false;
      c = (c << 6) | (cont & 0x3F);
    }
    // An invalid lead, a missing or wrong continuation byte, or a value above 0x10FFFF gives one
    // U+FFFD and moves on by one byte, so the next byte is examined afresh.
    if (!valid || c > 0x10FFFF) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    out.push_back(c);
    i += std::size_t(extra) + 1;
  }
  return out;
}

// The encoded length is set by the value: U+20AC falls in the three-byte case and gives E2 82 AC.
std::string encodeUtf8(std::u32string_view text) {
  std::string out;
  for (const char32_t c : text) {
    if (c < 0x80) {
      out.push_back(char(c));
    } else if (c < 0x800) {
      out.push_back(char(0xC0 | (c >> 6)));
      out.push_back(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(char(0xE0 | (c >> 12)));
      out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(char(0x80 | (c & 0x3F)));
    } else {
      out.push_back(char(0xF0 | (c >> 18)));
      out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(char(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

}  // namespace gdi
