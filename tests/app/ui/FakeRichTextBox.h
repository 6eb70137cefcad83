// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A rich text box with one format for all of its text and one for text typed next, which is all the
// settings code can tell apart: removing the text leaves its format as the typing format.
#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/components/richtext/RichTextBox.h"

namespace loopora_test {

// The format a new box starts with, for both the whole text and the typing format.
struct TextFormat {
  std::string name = "宋体";
  bool bold = false, italic = false, strike = false, underline = false;
  double size = 9;
  win::COLORREF colour = 0;
};

// A selection longer than zero reads and writes the whole-text format; a bare caret reads and
// writes the typing format. Selection bounds are byte offsets into the UTF-8 text.
class FakeRichTextBox final : public components::RichTextBox {
 public:
  std::string text() const override { return text_; }
  // When empty text gets content, the typing format becomes the text's format. For example,
  // setSelBold(true) with no selection, then setText("a"), makes textFormat().bold true. Every
  // call clears the selection and raises the revision, even for unchanged text.
  void setText(std::string_view text) override {
    if (text.empty()) typing_ = whole_;
    else if (text_.empty()) whole_ = typing_;
    text_ = text;
    start_ = length_ = 0;
    ++revision_;
  }
  bool textEmpty() const override { return text_.empty(); }
  // Counts setText calls, not changes in content.
  std::uint64_t textRevision() const override { return revision_; }
  int selStart() const override { return start_; }
  // Clamped to 0..size and clearing the length. With "abc", setSelStart(9) gives 3.
  void setSelStart(int start) override {
    start_ = std::min<int>(std::max(start, 0), int(text_.size()));
    length_ = 0;
  }
  int selLength() const override { return length_; }
  // Clamped to 0..size−start. With "abc" and start 1, setSelLength(5) gives 2.
  void setSelLength(int length) override { length_ = std::min<int>(std::max(length, 0), int(text_.size()) - start_); }

  std::string selFontName() const override { return current().name; }
  // An empty name is refused and leaves the format as it was; zero or negative sizes are refused
  // the same way below.
  bool setSelFontName(std::string_view name) override {
    if (name.empty()) return false;
    target().name = name;
    return true;
  }
  bool selBold() const override { return current().bold; }
  void setSelBold(bool on) override { target().bold = on; }
  bool selItalic() const override { return current().italic; }
  void setSelItalic(bool on) override { target().italic = on; }
  double selFontSize() const override { return current().size; }
  bool setSelFontSize(double points) override {
    if (points <= 0) return false;
    target().size = points;
    return true;
  }
  bool selStrikethru() const override { return current().strike; }
  void setSelStrikethru(bool on) override { target().strike = on; }
  bool selUnderline() const override { return current().underline; }
  void setSelUnderline(bool on) override { target().underline = on; }
  win::COLORREF selColor() const override { return current().colour; }
  void setSelColor(win::COLORREF color) override { target().colour = color; }

  // The whole-box setters write both formats at once, whatever is selected.
  bool setFontName(std::string_view name) override {
    if (name.empty()) return false;
    whole_.name = typing_.name = name;
    return true;
  }
  void setFontBold(bool on) override { whole_.bold = typing_.bold = on; }
  void setFontItalic(bool on) override { whole_.italic = typing_.italic = on; }
  bool setFontSize(double points) override {
    if (points <= 0) return false;
    whole_.size = typing_.size = points;
    return true;
  }
  void setFontStrikethrough(bool on) override { whole_.strike = typing_.strike = on; }
  void setFontUnderline(bool on) override { whole_.underline = typing_.underline = on; }

  win::COLORREF backColor() const override { return back_; }
  void setBackColor(win::COLORREF color) override { back_ = color; }

  // This box reads no files: every load fails.
  struct RefusedLoad : components::PendingLoad {
    // Nothing is read; the result is fixed at construction.
    void read() override {}
    const components::FileLoad& result() const override { return refused; }
    // An operation_not_supported error, no content and a count of 0.
    components::FileLoad refused{{std::make_error_code(std::errc::operation_not_supported)}, std::nullopt, 0};
  };
  std::unique_ptr<components::PendingLoad> beginLoad(const std::string&) const override {
    return std::make_unique<RefusedLoad>();
  }
  std::unique_ptr<components::PendingLoad> beginCopy(const components::PendingLoad&) const override {
    return std::make_unique<RefusedLoad>();
  }
  // Hands back whatever result the given load holds.
  components::FileLoad endLoad(std::unique_ptr<components::PendingLoad> load) override { return load->result(); }
  components::FileResult saveFile(const std::string&) const override {
    return {std::make_error_code(std::errc::operation_not_supported)};
  }
  // Printing reports failure; geometry is always zero and the setters ignore their values.
  bool selPrint(win::HDC) const override { return false; }
  void setFocus() override {}
  int left() const override { return 0; }
  int top() const override { return 0; }
  int width() const override { return 0; }
  int height() const override { return 0; }
  void setLeft(int) override {}
  void setTop(int) override {}
  void setWidth(int) override {}
  void setHeight(int) override {}

  const TextFormat& typingFormat() const { return typing_; }
  const TextFormat& textFormat() const { return whole_; }

 private:
  // A selection of length 0, the caret alone, picks the typing format.
  const TextFormat& current() const { return length_ > 0 ? whole_ : typing_; }
  TextFormat& target() { return length_ > 0 ? whole_ : typing_; }

  std::string text_;
  int start_ = 0, length_ = 0;
  TextFormat whole_, typing_;
  win::COLORREF back_ = 0x80000005;  // the window background system colour
  std::uint64_t revision_ = 0;
};

}  // namespace loopora_test
