// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The values a property bag holds: Boolean, Long, Double, String, font, picture and byte array.
// Fonts and pictures are kept as plain values here so saved data can be compared, copied and written
// without any drawing objects; hosts turn them into live font and picture objects where they need them.
#include "platform/image/Image.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace ole {

inline constexpr int kFontWeightNormal = 400;
inline constexpr int kFontWeightBold = 700;

// A font as saved data: the attributes of the platform's standard font object.
struct FontDescription {
  std::string name = "宋体";
  double size = 9.0;  // points
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikethrough = false;
  int weight = kFontWeightNormal;
  int charset = 134;  // GB2312, what a Chinese-locale designer gives new fonts

  // Keeps Bold and Weight in step the way the standard font object does.
  void setBold(bool value) {
    bold = value;
    weight = value ? kFontWeightBold : kFontWeightNormal;
  }
  friend bool operator==(const FontDescription&, const FontDescription&) = default;
};

enum class PictureType { None = 0, Bitmap = 1, Metafile = 2, Icon = 3, EnhancedMetafile = 4 };

// A picture as saved data. Bitmaps carry their pixels and depth (1, 4, 8, 16, 24 or 32 bits per pixel);
// icons carry a colour image and a monochrome mask of the same size. Metafiles cannot be saved.
struct PictureData {
  PictureType type = PictureType::None;
  int bitsPerPixel = 32;
  image::Image color;  // 0x00RRGGBB pixels; for a 1-bpp bitmap 0 is black and 0xFFFFFF white
  image::Image mask;   // icons only

  bool empty() const { return type == PictureType::None; }
  int width() const { return color.width; }
  int height() const { return color.height; }
  friend bool operator==(const PictureData&, const PictureData&) = default;
};

using ByteArray = std::vector<std::uint8_t>;

// Empty (monostate), Boolean, Long, Double, String, font, picture, byte array.
using PropertyValue =
    std::variant<std::monostate, bool, std::int32_t, double, std::string, FontDescription, PictureData, ByteArray>;

// Lenient conversions a reader of saved data uses: a Long stored as a Double or a numeric String still
// reads as a Long, as the platform's variant coercion allows. Nothing when the value cannot be converted.
std::optional<std::int32_t> toLong(const PropertyValue& value);
std::optional<bool> toBool(const PropertyValue& value);
std::optional<std::string> toText(const PropertyValue& value);

// The name of the value's kind, for messages ("Boolean", "Long", ...).
const char* kindName(const PropertyValue& value);

}  // namespace ole
