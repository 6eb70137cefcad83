// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A logical font made real: FreeType faces sized for it, the metrics the platform reports for it,
// and a cache of rendered glyphs. Faces come from the same file bytes each time, so output is
// deterministic for a given font file.
#include "platform/gdi/FontMatcher.h"
#include "platform/gdi/Text.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace gdi {

struct Glyph {
  int advance = 0;  // pixels to the next pen position
  int left = 0;     // bitmap offset from the pen position
  int top = 0;      // bitmap rows above the baseline
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> coverage;  // width x height, 0..255
};

class RealizedFont {
 public:
  explicit RealizedFont(const LOGFONT& lf);
  ~RealizedFont();
  RealizedFont(const RealizedFont&) = delete;
  RealizedFont& operator=(const RealizedFont&) = delete;

  const LOGFONT& logFont() const { return logFont_; }
  const TEXTMETRIC& metrics() const { return metrics_; }
  const std::string& family() const { return family_; }
  int underlineOffset() const { return underlineOffset_; }  // below the baseline
  int underlineThickness() const { return underlineThickness_; }
  int strikeoutOffset() const { return strikeoutOffset_; }  // above the baseline

  const Glyph& glyph(char32_t c) const;
  int width(std::u32string_view text) const;

 private:
  struct Face;
  Glyph render(char32_t c) const;

  LOGFONT logFont_;
  TEXTMETRIC metrics_;
  std::string family_;
  int underlineOffset_ = 1;
  int underlineThickness_ = 1;
  int strikeoutOffset_ = 0;
  std::unique_ptr<Face> primary_;
  std::unique_ptr<Face> fallback_;
  mutable std::unordered_map<char32_t, Glyph> glyphs_;
};

// Shared by every font object with the same logical font.
std::shared_ptr<const RealizedFont> realizeFont(const LOGFONT& lf);

// UTF-8 to code points; malformed bytes become U+FFFD.
std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view text);

}  // namespace gdi
