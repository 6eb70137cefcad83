#pragma once
// The platform's standard font object: a font descriptor with Name, Size (points), Bold, Italic,
// Underline, Strikethrough, Weight and Charset. Bold and Weight are two views of one value: setting
// Bold sets the weight to 700 or 400, and a weight above 550 reads as bold.
#include "platform/gdi/GdiTypes.h"
#include "platform/ole/PropertyBagValue.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ole {

class StdFont {
 public:
  StdFont() = default;
  static std::shared_ptr<StdFont> create() { return std::make_shared<StdFont>(); }

  const std::string& Name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  // Points, kept to the four decimals of the platform's currency type.
  double Size() const { return double(sizeTenThousandths_) / 10000.0; }
  void setSize(double points);
  bool Bold() const { return weight_ > 550; }
  void setBold(bool bold) { weight_ = bold ? 700 : 400; }
  bool Italic() const { return italic_; }
  void setItalic(bool v) { italic_ = v; }
  bool Underline() const { return underline_; }
  void setUnderline(bool v) { underline_ = v; }
  bool Strikethrough() const { return strikethrough_; }
  void setStrikethrough(bool v) { strikethrough_ = v; }
  std::int16_t Weight() const { return weight_; }
  void setWeight(std::int16_t weight) { weight_ = weight; }
  std::int16_t Charset() const { return charset_; }
  void setCharset(std::int16_t charset) { charset_ = charset; }

  std::shared_ptr<StdFont> clone() const { return std::make_shared<StdFont>(*this); }
  // The same font as saved data, and back.
  FontDescription description() const;
  static std::shared_ptr<StdFont> fromDescription(const FontDescription& description);

 private:
  std::string name_ = "宋体";
  std::int64_t sizeTenThousandths_ = 90000;  // 9 points
  std::int16_t weight_ = 400;
  std::int16_t charset_ = 134;
  bool italic_ = false;
  bool underline_ = false;
  bool strikethrough_ = false;
};

}  // namespace ole
