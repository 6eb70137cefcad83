// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The number of pages of a PDF that Qt's printer wrote (its page tree is not compressed); -1 when
// the bytes hold no page tree.
#include <string>

namespace test_support {

inline int pdfPageCount(const std::string& pdf) {
  const auto at = pdf.find("/Count ");
  return at == std::string::npos ? -1 : std::stoi(pdf.substr(at + 7));
}

}  // namespace test_support
