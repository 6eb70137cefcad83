// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The folder browser: the learner picks one file-system folder, or cancels. The real one is Qt's
// folder dialog, starting at the desktop; tests script the answers.
#include <deque>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace components {

class FolderBrowser {
 public:
  virtual ~FolderBrowser() = default;
  // Modal. The chosen folder's path, or nothing when the learner cancels.
  virtual std::optional<std::string> browse(const std::string& prompt) = 0;
};

class QtFolderBrowser final : public FolderBrowser {
 public:
  explicit QtFolderBrowser(QWidget* owner = nullptr) : owner_(owner) {}
  void setOwner(QWidget* owner) { owner_ = owner; }
  std::optional<std::string> browse(const std::string& prompt) override;

 private:
  QWidget* owner_;
};

// Answers from a script in order and records every prompt; with no answer left it cancels.
class ScriptedFolderBrowser final : public FolderBrowser {
 public:
  void answerFolder(std::string path) { answers_.emplace_back(std::move(path)); }
  void answerCancel() { answers_.emplace_back(std::nullopt); }
  std::optional<std::string> browse(const std::string& prompt) override;
  const std::vector<std::string>& prompts() const { return prompts_; }

 private:
  std::deque<std::optional<std::string>> answers_;
  std::vector<std::string> prompts_;
};

}  // namespace components
