// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the learner is told when a dictation file cannot be read or written: which file, and why,
// in the program's language.
#include <string>
#include <system_error>

namespace loopora {

// The reason for a failed file operation, such as "磁盘空间不足".
std::string reasonText(std::error_code error);

// The text was not written to `path`; it stays in the dictation area, counted as changed.
std::string saveFailedText(const std::string& path, std::error_code error);

// `path` was not loaded; the dictation area was emptied and nothing will be saved over the file.
std::string loadFailedText(const std::string& path, std::error_code error);

// What the progress window says while `path` is read.
std::string loadingText(const std::string& path);

// `count` bytes of `path` fit no character and show as "\uFFFD"; the file stays as it is unless
// the text is changed and saved.
std::string replacedBytesText(const std::string& path, size_t count);

// A file name whose ending names neither a plain-text nor a rich-text file.
std::string unknownFormatText(const std::string& path);

// The text no longer fits the encoding `path` was read in (`encoding`), so it was written as UTF-8.
std::string encodingChangedText(const std::string& path, const std::string& encoding);

}  // namespace loopora
