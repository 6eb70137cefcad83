// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings dialog of our own ("设置"): the typing pause on or off with its stillness and rewind,
// and the pause key's rewind on resume. OK (Enter) takes the values, Cancel (Esc) leaves them.
#include <memory>
#include <optional>

#include "app/core/practice/TypingOptions.h"

class QCheckBox;
class QDialog;
class QDoubleSpinBox;

namespace loopora {

class TypingOptionsDialog {
 public:
  explicit TypingOptionsDialog(const TypingOptions& current);
  ~TypingOptionsDialog();
  TypingOptionsDialog(const TypingOptionsDialog&) = delete;
  TypingOptionsDialog& operator=(const TypingOptionsDialog&) = delete;

  // Shows the dialog modally; the options as the learner left them on OK, nothing on Cancel.
  std::optional<TypingOptions> ask();
  // The options as the controls hold them now, within their bounds.
  TypingOptions shown() const;

  QDialog& dialog() { return *dialog_; }
  QCheckBox& pauseWhileTyping() { return *pauseWhileTyping_; }
  QDoubleSpinBox& stillness() { return *stillness_; }
  QDoubleSpinBox& typingRewind() { return *typingRewind_; }
  QCheckBox& rewindOnResume() { return *rewindOnResume_; }
  QDoubleSpinBox& resumeRewind() { return *resumeRewind_; }

 private:
  std::unique_ptr<QDialog> dialog_;
  // Owned by dialog_.
  QCheckBox* pauseWhileTyping_ = nullptr;
  QDoubleSpinBox* stillness_ = nullptr;
  QDoubleSpinBox* typingRewind_ = nullptr;
  QCheckBox* rewindOnResume_ = nullptr;
  QDoubleSpinBox* resumeRewind_ = nullptr;
};

// Asks with the dialog above: what the main window uses.
std::optional<TypingOptions> askTypingOptions(const TypingOptions& current);

}  // namespace loopora
