// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/practice/TypingOptionsDialog.h"

#include <cmath>
#include <vector>

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace loopora {
namespace {

// Builds one time field in tenths of a second, with the range, one decimal, a 0.1 step and the
// seconds suffix all set before the value.
QDoubleSpinBox* secondsBox(double lowest, double highest, double value, QWidget* parent) {
  auto* box = new QDoubleSpinBox(parent);
  box->setRange(lowest, highest);
  box->setDecimals(1);
  box->setSingleStep(0.1);
  box->setSuffix(QString::fromUtf8(" 秒"));
  // Typed values beyond the range settle on the nearest bound instead of being refused.
  box->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
  // The value comes last so that Qt clamps it into the range and rounds it to one decimal, for
  // example 2.34 shows as 2.3.
  box->setValue(value);
  return box;
}

// The spin boxes show tenths; the value taken is what the learner sees.
double tenths(const QDoubleSpinBox& box) { return std::round(box.value() * 10) / 10; }

}  // namespace

// Controls start from the given options after clamped(), the same bounds that shown() applies.
// Every widget gets the dialog or a group box as its parent, so dialog_ owns them all.
TypingOptionsDialog::TypingOptionsDialog(const TypingOptions& given) : dialog_(std::make_unique<QDialog>()) {
  const TypingOptions current = clamped(given);
  QDialog& d = *dialog_;
  d.setWindowTitle(QString::fromUtf8("设置"));
  d.setModal(true);

  auto* typing = new QGroupBox(QString::fromUtf8("听写时"), &d);
  pauseWhileTyping_ = new QCheckBox(QString::fromUtf8("在听写区打字时暂停播放(&T)"), typing);
  pauseWhileTyping_->setChecked(current.pauseWhileTyping);
  stillness_ = secondsBox(kShortestStillness, kLongestStillness, current.stillness, typing);
  // Rewinds may go down to zero, which means no rewind; stillness has its own lower bound.
  typingRewind_ = secondsBox(0, kLongestRewind, current.typingRewind, typing);
  auto* typingForm = new QFormLayout(typing);
  // Keeps the spin boxes at their natural width instead of stretching them across the group.
  typingForm->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  typingForm->addRow(pauseWhileTyping_);
  typingForm->addRow(QString::fromUtf8("停止打字多久后继续播放(&W):"), stillness_);
  typingForm->addRow(QString::fromUtf8("继续播放时回退(&R):"), typingRewind_);

  auto* resume = new QGroupBox(QString::fromUtf8("暂停/继续"), &d);
  rewindOnResume_ = new QCheckBox(QString::fromUtf8("继续播放时回退一段(&C)"), resume);
  rewindOnResume_->setChecked(current.rewindOnResume);
  resumeRewind_ = secondsBox(0, kLongestRewind, current.resumeRewind, resume);
  auto* resumeForm = new QFormLayout(resume);
  resumeForm->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  resumeForm->addRow(rewindOnResume_);
  resumeForm->addRow(QString::fromUtf8("回退(&B):"), resumeRewind_);

  // The times of an option that is off are kept but cannot be changed until it is on.
  const auto follow = [](QCheckBox* on, std::vector<QWidget*> boxes) {
    const auto apply = [boxes = std::move(boxes)](bool checked) {
      for (QWidget* box : boxes) box->setEnabled(checked);
    };
    // toggled fires only on a change, so the enabled state is applied once here to match the box's
    // starting check.
    apply(on->isChecked());
    // The slot is a lambda that holds its own copy of the widget list, so it stays valid after
    // follow returns.
    QObject::connect(on, &QCheckBox::toggled, apply);
  };
  follow(pauseWhileTyping_, {stillness_, typingRewind_});
  follow(rewindOnResume_, {resumeRewind_});

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
  buttons->button(QDialogButtonBox::Ok)->setText(QString::fromUtf8("确定"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QString::fromUtf8("取消"));
  // These make exec() return Accepted or Rejected, which ask() tests.
  QObject::connect(buttons, &QDialogButtonBox::accepted, &d, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &d, &QDialog::reject);

  auto* layout = new QVBoxLayout(&d);
  layout->addWidget(typing);
  layout->addWidget(resume);
  layout->addWidget(buttons);
}

TypingOptionsDialog::~TypingOptionsDialog() = default;

// Each time is rounded to tenths and the whole set is clamped again, so the result keeps the same
// bounds as the constructor's starting values.
TypingOptions TypingOptionsDialog::shown() const {
  TypingOptions options;
  options.pauseWhileTyping = pauseWhileTyping_->isChecked();
  options.stillness = tenths(*stillness_);
  options.typingRewind = tenths(*typingRewind_);
  options.rewindOnResume = rewindOnResume_->isChecked();
  options.resumeRewind = tenths(*resumeRewind_);
  return clamped(options);
}

std::optional<TypingOptions> TypingOptionsDialog::ask() {
  // exec() blocks until the dialog closes; Cancel, Esc and the window's close button all give no
  // options.
  if (dialog_->exec() != QDialog::Accepted) return std::nullopt;
  // A time still being typed counts as the learner left it, brought within its bounds.
  for (QDoubleSpinBox* box : {stillness_, typingRewind_, resumeRewind_}) box->interpretText();
  return shown();
}

std::optional<TypingOptions> askTypingOptions(const TypingOptions& current) {
  // The dialog lives only for this call, and its QDialog and child widgets go when it returns.
  return TypingOptionsDialog(current).ask();
}

}  // namespace loopora
