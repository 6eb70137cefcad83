// Any bytes given to the RTF reader yield a document, and what it read can be written and read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/components/rtf/RtfReader.h"
#include "platform/components/rtf/RtfWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const rtf::Document document = rtf::read(input);
  if (document.paragraphs.empty()) std::abort();
  const rtf::Document again = rtf::read(rtf::write(document));
  if (again.paragraphs.size() != document.paragraphs.size()) std::abort();
  return 0;
}
