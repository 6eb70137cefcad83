// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rich text box on a Qt text document inside a text edit widget. The widget is created
// without a parent; the form that holds the box puts it into its window (widget()).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/components/richtext/RichTextBox.h"

class QTextEdit;
class QWidget;

namespace components {

class QtRichTextBox : public RichTextBox {
 public:
  QtRichTextBox();
  ~QtRichTextBox() override;
  QtRichTextBox(const QtRichTextBox&) = delete;
  QtRichTextBox& operator=(const QtRichTextBox&) = delete;

  QTextEdit* widget() const;
  void setParentWidget(QWidget* parent);

  // Called each time the learner changes the text in the widget (typing, deleting, pasting,
  // dropping, undoing); not for changes made through this interface, nor for a new format, a move
  // of the caret or a selection.
  void setLearnerEditHandler(std::function<void()> handler);

  // The program named in the RTF files this box saves (none by default).
  void setGenerator(std::string name) { generator_ = std::move(name); }

  std::string text() const override;
  void setText(std::string_view text) override;
  bool textEmpty() const override;
  std::uint64_t textRevision() const override;
  // How many times text() has built the whole text: what a caller that must stay cheap on a large
  // text can be held to.
  std::uint64_t textBuilds() const { return textBuilds_; }
  int selStart() const override;
  void setSelStart(int start) override;
  int selLength() const override;
  void setSelLength(int length) override;

  std::string selFontName() const override;
  bool setSelFontName(std::string_view name) override;
  bool selBold() const override;
  void setSelBold(bool on) override;
  bool selItalic() const override;
  void setSelItalic(bool on) override;
  double selFontSize() const override;
  bool setSelFontSize(double points) override;
  bool selStrikethru() const override;
  void setSelStrikethru(bool on) override;
  bool selUnderline() const override;
  void setSelUnderline(bool on) override;
  win::COLORREF selColor() const override;
  void setSelColor(win::COLORREF color) override;

  bool setFontName(std::string_view name) override;
  void setFontBold(bool on) override;
  void setFontItalic(bool on) override;
  bool setFontSize(double points) override;
  void setFontStrikethrough(bool on) override;
  void setFontUnderline(bool on) override;

  win::COLORREF backColor() const override;
  void setBackColor(win::COLORREF color) override;

  std::unique_ptr<PendingLoad> beginLoad(const std::string& path) const override;
  std::unique_ptr<PendingLoad> beginCopy(const PendingLoad& source) const override;
  FileLoad endLoad(std::unique_ptr<PendingLoad> load) override;
  FileResult saveFile(const std::string& path) const override;
  bool selPrint(win::HDC printerContext) const override;
  void setFocus() override;

  int left() const override;
  int top() const override;
  int width() const override;
  int height() const override;
  void setLeft(int twips) override;
  void setTop(int twips) override;
  void setWidth(int twips) override;
  void setHeight(int twips) override;

 private:
  struct State;
  // The state with its document built: everything but the text and the placement needs it.
  State& built() const;

  std::unique_ptr<State> state_;
  std::string generator_;
  mutable std::uint64_t textBuilds_ = 0;
};

}  // namespace components
