#include "platform/ole/StdFont.h"

#include <cmath>

namespace ole {

void StdFont::setSize(double points) {
  if (!std::isfinite(points) || points < 0) return;  // the platform refuses such sizes
  sizeTenThousandths_ = std::llround(points * 10000.0);
}

FontDescription StdFont::description() const {
  FontDescription d;
  d.name = name_;
  d.size = Size();
  d.bold = Bold();
  d.italic = italic_;
  d.underline = underline_;
  d.strikethrough = strikethrough_;
  d.weight = weight_;
  d.charset = charset_;
  return d;
}

std::shared_ptr<StdFont> StdFont::fromDescription(const FontDescription& d) {
  auto font = create();
  font->setName(d.name);
  font->setSize(d.size);
  font->setBold(d.bold);  // Bold first, so the exact weight decides
  font->setWeight(std::int16_t(d.weight));
  font->setItalic(d.italic);
  font->setUnderline(d.underline);
  font->setStrikethrough(d.strikethrough);
  font->setCharset(std::int16_t(d.charset));
  return font;
}

}  // namespace ole
