// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/dictation/DictationRecovery.h"

#include <system_error>

#include "platform/components/textfile/SafeFile.h"

namespace loopora {
namespace {

constexpr std::size_t kLargestRecovery = 64 << 20;

}  // namespace

DictationRecovery::DictationRecovery(std::filesystem::path file, Document document, Clock::duration interval)
    : file_(std::move(file)), document_(std::move(document)), interval_(interval) {
  // What a run killed in the middle of writing left behind.
  safe_file::removeStaleTemporaries(file_.string());
}

std::optional<std::string> DictationRecovery::recovered() const {
  auto text = safe_file::readAll(file_.string(), kLargestRecovery);
  if (!text || text->find_first_not_of(" \t\r\n") == std::string::npos) return std::nullopt;
  return text;
}

void DictationRecovery::follow(Clock::time_point now) {
  if (!document_.changed()) {
    if (written_) discard();
    return;
  }
  if (written_ && now - lastWrite_ < interval_) return;
  std::string text = document_.text();
  if (written_ && *written_ == text) return;
  // The parent folder may not exist on a first run.
  std::error_code error;
  std::filesystem::create_directories(file_.parent_path(), error);
  // A folder that cannot be written loses only the safety net; the next interval tries again.
  if (safe_file::replaceContents(file_.string(), text)) written_ = std::move(text);
  lastWrite_ = now;
}

void DictationRecovery::discard() {
  std::error_code error;
  std::filesystem::remove(file_, error);
  written_.reset();
}

}  // namespace loopora
