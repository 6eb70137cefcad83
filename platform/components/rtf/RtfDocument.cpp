// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/components/rtf/RtfDocument.h"

#include <ostream>

namespace rtf {

FontName::FontName(std::string name) {
  // An empty name leaves name_ null, which is what empty() tests.
  if (!name.empty()) name_ = std::make_shared<const std::string>(std::move(name));
}

const std::string& FontName::str() const {
  // A static empty string lets str() return a reference even when name_ is null.
  static const std::string kEmpty;
  return name_ ? *name_ : kEmpty;
}

std::ostream& operator<<(std::ostream& out, const FontName& name) { return out << '"' << name.str() << '"'; }

std::string plainText(const Document& document) {
  std::string text;
  bool first = true;
  for (const auto& paragraph : document.paragraphs) {
    // The separator goes only between paragraphs: "a" and "b" give "a\r\nb", with none at the end.
    if (!first) text += "\r\n";
    first = false;
    for (const auto& run : paragraph.runs) text += run.text;
  }
  return text;
}

}  // namespace rtf
