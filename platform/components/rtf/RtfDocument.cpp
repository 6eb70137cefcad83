#include "platform/components/rtf/RtfDocument.h"

namespace rtf {

std::string plainText(const Document& document) {
  std::string text;
  bool first = true;
  for (const auto& paragraph : document.paragraphs) {
    if (!first) text += "\r\n";
    first = false;
    for (const auto& run : paragraph.runs) text += run.text;
  }
  return text;
}

}  // namespace rtf
