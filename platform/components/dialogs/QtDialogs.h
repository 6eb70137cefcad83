// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real dialogs: the common dialog on Qt's file, font, colour and print dialogs, and the
// message box on Qt's message box. Both are modal over the given parent window.
#include "platform/components/dialogs/CommonDialog.h"
#include "platform/components/dialogs/MessageBox.h"
#include "platform/components/dialogs/PrinterContext.h"

class QWidget;

namespace components {

class QtCommonDialog : public CommonDialog {
 public:
  explicit QtCommonDialog(QWidget* parent = nullptr) : parent_(parent) {}
  void setParentWidget(QWidget* parent) { parent_ = parent; }
  bool systemHasPrinter() const override;

 protected:
  DialogAnswer run(DialogKind kind) override;

 private:
  DialogAnswer runFile(DialogKind kind);
  DialogAnswer runFont();
  DialogAnswer runColor();
  DialogAnswer runPrinter();

  QWidget* parent_;
  PrinterContext printer_;
};

class QtMessageBox : public MessageBox {
 public:
  explicit QtMessageBox(QWidget* parent = nullptr) : parent_(parent) {}
  void setParentWidget(QWidget* parent) { parent_ = parent; }
  MessageResult show(const MessageRequest& request) override;

 private:
  QWidget* parent_;
};

}  // namespace components
