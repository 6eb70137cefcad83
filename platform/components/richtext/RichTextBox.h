// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rich text box as the dictation area and its hidden copy use it: plain text with CR LF line
// ends, a selection counted in characters, attributes of the selection (or of what is typed next
// at the caret), the font of the whole box, the background colour, RTF files, printing and place.
// Texts are UTF-8. Operations that can be refused return false and change nothing.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/base/WinTypes.h"
#include "platform/components/textfile/PlainTextFile.h"

namespace components {

// The attributes of the box's `Font` that arrive as text ("True", "10.5", "宋体").
enum class FontAttribute { Name, Bold, Italic, Size, Strikethrough, Underline };

// How reading or writing a file went: success, or the system's reason for failing.
struct FileResult {
  std::error_code error;
  explicit operator bool() const { return !error; }
};

struct FileLoad : FileResult {
  // The encoding a plain-text file was read in, so that it can be written back in it; nothing for
  // rich text.
  std::optional<text_encoding::PlainTextEncoding> plainEncoding;
  // Bytes of a plain-text file that fit no character and show as U+FFFD.
  size_t replacedBytes = 0;
};

// A file on its way into a box. Loading takes three steps so that the slow part can run away from
// the interface thread: the box's beginLoad takes what the content depends on (its font and typing
// format), read() may then run on any thread and touches nothing of the box, and the box's endLoad
// takes the content in at once.
class PendingLoad {
 public:
  virtual ~PendingLoad() = default;
  virtual void read() = 0;
  // How reading went; valid after read().
  virtual const FileLoad& result() const = 0;
};

class RichTextBox {
 public:
  virtual ~RichTextBox() = default;

  // The whole content as plain text, paragraphs separated by CR LF; setting replaces everything.
  virtual std::string text() const = 0;
  virtual void setText(std::string_view text) = 0;
  // Whether text() would be empty, without building it: callers that ask often (every tick) must
  // not pay for the whole text.
  virtual bool textEmpty() const = 0;
  // A number that moves whenever the text may have changed (by the learner or through this
  // interface; a change of format alone may move it too) and never comes back: two equal readings
  // mean the same text, and a caller can tell "surely unchanged" without building the text.
  virtual std::uint64_t textRevision() const = 0;

  virtual int selStart() const = 0;
  virtual void setSelStart(int start) = 0;   // clamped to the text; collapses the selection
  virtual int selLength() const = 0;
  virtual void setSelLength(int length) = 0;  // from selStart, clamped to the text

  // Read: the attribute of the first selected character (or of the caret's typing format).
  // Write: applied to the selection, or with an empty selection to the text typed next.
  virtual std::string selFontName() const = 0;
  virtual bool setSelFontName(std::string_view name) = 0;
  virtual bool selBold() const = 0;
  virtual void setSelBold(bool on) = 0;
  virtual bool selItalic() const = 0;
  virtual void setSelItalic(bool on) = 0;
  virtual double selFontSize() const = 0;  // points
  virtual bool setSelFontSize(double points) = 0;
  virtual bool selStrikethru() const = 0;
  virtual void setSelStrikethru(bool on) = 0;
  virtual bool selUnderline() const = 0;
  virtual void setSelUnderline(bool on) = 0;
  virtual win::COLORREF selColor() const = 0;
  virtual void setSelColor(win::COLORREF color) = 0;

  // The font of the whole box: every character, and the format of text typed next.
  virtual bool setFontName(std::string_view name) = 0;
  virtual void setFontBold(bool on) = 0;
  virtual void setFontItalic(bool on) = 0;
  virtual bool setFontSize(double points) = 0;
  virtual void setFontStrikethrough(bool on) = 0;
  virtual void setFontUnderline(bool on) = 0;
  // The same, with the value given as text and converted by the box: "True"/"False" (any case) or
  // a number (non-zero is true) for flags, a decimal number for the size. False when refused.
  bool setFontFromText(FontAttribute attribute, std::string_view value);

  // 0x00BBGGRR, or a system colour (top bit set, index in the low byte); read back as set.
  virtual win::COLORREF backColor() const = 0;
  virtual void setBackColor(win::COLORREF color) = 0;

  // Replaces the whole content with the file: RTF content as rich text, anything else as plain
  // text (decodePlainText). On failure nothing changes; the error says why
  // (std::errc::file_too_large for a file too large to load). The three steps of PendingLoad at once.
  FileLoad loadFile(const std::string& path);
  virtual std::unique_ptr<PendingLoad> beginLoad(const std::string& path) const = 0;
  // A load of the plain text that `source` (a load of this kind of box) read, in this box's format;
  // read it after `source`.
  virtual std::unique_ptr<PendingLoad> beginCopy(const PendingLoad& source) const = 0;
  // Takes a load's content in; a failed load changes nothing. Returns the load's result.
  virtual FileLoad endLoad(std::unique_ptr<PendingLoad> load) = 0;
  // Writes the whole content as RTF. The old file is replaced only once the new one is complete.
  virtual FileResult saveFile(const std::string& path) const = 0;

  // Prints the selection, or everything when nothing is selected, through a printer context
  // handed out by the common dialog's printer dialog. False for an unknown context.
  virtual bool selPrint(win::HDC printerContext) const = 0;

  virtual void setFocus() = 0;

  // Placement in twips (15 to a pixel).
  virtual int left() const = 0;
  virtual int top() const = 0;
  virtual int width() const = 0;
  virtual int height() const = 0;
  virtual void setLeft(int twips) = 0;
  virtual void setTop(int twips) = 0;
  virtual void setWidth(int twips) = 0;
  virtual void setHeight(int twips) = 0;
};

}  // namespace components
