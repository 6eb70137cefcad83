// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The largest text file a text box takes in. A shown document costs its widget about 20 bytes of
// memory for each character and some 550 bytes for each paragraph, and the widget lays it out on
// the interface thread; past these limits a file is refused (std::errc::file_too_large) rather than
// loaded into a window that stops answering.
#include <cstddef>

namespace text_limits {

inline constexpr std::size_t kLargestTextDocumentBytes = 16u << 20;
inline constexpr std::size_t kMostTextDocumentParagraphs = 500'000;
// Qt lays out a paragraph in time growing with the square of its format changes: 20,000 of them
// held the interface thread for seconds.
inline constexpr std::size_t kMostFormatRunsInAParagraph = 2'000;

}  // namespace text_limits
