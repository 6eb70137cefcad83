// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/forms/FormFile.h"

#include "platform/forms/Control.h"
#include "platform/forms/Form.h"
#include "platform/ole/PropertyValueText.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace forms {
namespace {

// The first line that holds something, after trimming, must equal this exactly: "  FormFile 1 " is
// accepted and "FormFile 2" is refused.
constexpr std::string_view kHeader = "FormFile 1";
// Bounds the recursion between readBody and readBlock, so a deeply nested file is refused with a
// message. The form body is depth 1 and each control adds one, so 63 levels of nested controls
// still pass.
constexpr int kMaxDepth = 64;

// Thrown by fail and caught only in run; line is the number of the last line read when the problem
// was found.
struct ParseError {
  int line;
  std::string reason;
};

class Reader {
 public:
  Reader(std::string_view text, std::string fileName) : text_(text), fileName_(std::move(fileName)) {}

  FormFileResult run() {
    try {
      // Parsing first builds the whole design; nothing is returned until the check below also
      // passes.
      auto design = std::make_shared<FormDesign>(parse());
      design->fileName = fileName_;
      // Building a Form from the design checks every control and value against the model. The
      // trial form is dropped when run returns, and its std::invalid_argument message is returned
      // unchanged, without the FILE:LINE prefix added below.
      Form trial(design);  // every control and value must fit the model
      return {design, {}};
    } catch (const ParseError& e) {
      return {nullptr, fileName_ + ":" + std::to_string(e.line) + ": " + e.reason};
    } catch (const std::invalid_argument& e) {
      return {nullptr, e.what()};
    }
  }

 private:
  // The next line that holds something, without indentation and comment lines; false at the end.
  bool nextLine(std::string_view& line) {
    while (pos_ < text_.size()) {
      std::size_t end = text_.find('\n', pos_);
      if (end == std::string_view::npos) end = text_.size();
      line = text_.substr(pos_, end - pos_);
      // Moves past the newline; on a last line without one this goes one past the end, which still
      // ends the loop.
      pos_ = end + 1;
      // Every physical line is counted, blank and comment lines included, so reported numbers
      // match the file.
      ++lineNumber_;
      if (line.ends_with('\r')) line.remove_suffix(1);
      std::size_t first = line.find_first_not_of(" \t");
      // Only a '#' that starts the line after indentation marks a comment; a '#' later in a line
      // is kept.
      if (first == std::string_view::npos || line[first] == '#') continue;
      line.remove_prefix(first);
      while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
      return true;
    }
    return false;
  }

  // Uses the last line read, so an error about a file that ends too early points at its last line.
  [[noreturn]] void fail(std::string reason) const { throw ParseError{lineNumber_, std::move(reason)}; }

  std::string_view requireLine(std::string_view inside) {
    std::string_view line;
    if (!nextLine(line)) fail("the file ends inside " + std::string(inside) + " (missing End)");
    return line;
  }

  FormDesign parse() {
    std::string_view line;
    if (!nextLine(line) || line != kHeader) fail("not a form file (the first line must be \"" + std::string(kHeader) + "\")");
    if (!nextLine(line)) fail("the file holds no form");
    ole::TextCursor cursor(line);
    if (cursor.word() != "Begin" || cursor.word() != "Form") fail("expected \"Begin Form NAME\"");
    FormDesign design;
    design.name = std::string(cursor.word());
    if (design.name.empty() || !cursor.atEnd()) fail("expected \"Begin Form NAME\"");
    // No control is passed at form level, so a SavedProperties block directly in the form is
    // refused.
    readBody("form " + design.name, 1, design.properties, design.controls, nullptr);
    // After the form's End only blank and comment lines may follow.
    if (nextLine(line)) fail("unexpected text after the form's End");
    return design;
  }

  // Reads properties and nested blocks up to the matching End.
  void readBody(const std::string& what, int depth, std::vector<DesignProperty>& properties,
                std::vector<ControlDesign>& children, ControlDesign* control) {
    if (depth > kMaxDepth) fail("controls nested too deeply");
    while (true) {
      std::string_view line = requireLine(what);
      // Trailing blanks are already trimmed, so "End  " closes the block, while "End x" is read as
      // a property and fails.
      if (line == "End") return;
      // Begin must be followed by a blank, so a property such as "Beginning = 1" is not taken for
      // a block.
      if (line.starts_with("Begin ") || line.starts_with("Begin\t")) {
        readBlock(line, depth, children, control);
      } else {
        properties.push_back(readProperty(line));
      }
    }
  }

  void readBlock(std::string_view line, int depth, std::vector<ControlDesign>& children, ControlDesign* control) {
    ole::TextCursor cursor(line);
    cursor.word();  // Begin
    std::string_view kind = cursor.word();
    // SavedProperties is not a control: it attaches to the enclosing UserControl, at most once.
    if (kind == "SavedProperties") {
      if (!control || control->kind != "UserControl") fail("SavedProperties belong inside a UserControl");
      if (control->savedProperties) fail("SavedProperties given twice");
      if (!cursor.atEnd()) fail("unexpected text after Begin SavedProperties");
      control->savedProperties = readSavedProperties();
      return;
    }
    // Kind names that kindFromName does not recognize are refused here, before the rest of the
    // line is read.
    if (!kindFromName(kind)) fail("unknown control type \"" + std::string(kind) + "\"");
    ControlDesign child;
    // Recorded now, before reading the body moves lineNumber_ past the Begin line.
    child.line = lineNumber_;
    child.kind = std::string(kind);
    child.name = std::string(cursor.word());
    if (child.name.empty() || child.name.find(':') != std::string::npos) fail("expected a control name after " + child.kind);
    // "Begin Label lblName(3)" gives index 3; a negative number, one not read as an int32, or a
    // missing ')' is refused.
    if (cursor.accept('(')) {
      std::string error;
      auto index = cursor.number(error);
      auto* value = index ? std::get_if<std::int32_t>(&*index) : nullptr;
      if (!value || *value < 0 || !cursor.accept(')')) fail("expected an array index such as (3) after " + child.name);
      child.index = *value;
    }
    // A UserControl must name its class as a non-empty quoted string right after its name or
    // index.
    if (child.kind == "UserControl") {
      std::string error;
      auto className = cursor.quoted(error);
      if (!className || className->empty()) fail("a UserControl names its class, as in Begin UserControl Name \"Library.Class\"");
      child.className = *className;
    }
    if (!cursor.atEnd()) fail("unexpected text after the name of " + child.name);
    // Passing &child lets a SavedProperties block inside attach to this control; the child is
    // added to its parent only once its body has been read up to End.
    readBody(child.kind + " " + child.name, depth + 1, child.properties, child.children, &child);
    children.push_back(std::move(child));
  }

  // Each line up to End is handed to PropertyBag::addLine, and its error message is reported with
  // this line's number.
  ole::PropertyBag readSavedProperties() {
    ole::PropertyBag bag;
    while (true) {
      std::string_view line = requireLine("SavedProperties");
      if (line == "End") return bag;
      std::string error;
      if (!bag.addLine(line, error)) fail(error);
    }
  }

  DesignProperty readProperty(std::string_view line) {
    ole::TextCursor cursor(line);
    DesignProperty property;
    property.line = lineNumber_;
    property.name = std::string(cursor.word());
    if (property.name.empty() || !cursor.accept('=')) fail("expected \"Name = value\", \"Begin ...\" or \"End\"");
    property.value = readDesignValue(cursor);
    if (!cursor.atEnd()) fail("unexpected text after the value of " + property.name);
    return property;
  }

  DesignValue readDesignValue(ole::TextCursor& cursor) {
    std::string error;
    cursor.skipBlanks();
    // Only the exact prefix "List(" starts a list; anything else is read as one value.
    if (!cursor.rest().starts_with("List(")) {
      auto value = ole::readValue(cursor, error);
      if (!value) fail(error);
      return std::move(*value);
    }
    cursor.word();
    cursor.accept('(');
    DesignList list;
    // "List()" yields an empty list; otherwise values separated by commas, as in List(1, 2, 3), up
    // to a closing ')'.
    if (cursor.accept(')')) return list;
    do {
      auto value = ole::readValue(cursor, error);
      if (!value) fail(error);
      list.push_back(std::move(*value));
    } while (cursor.accept(','));
    if (!cursor.accept(')')) fail("expected ')' to close the List");
    return list;
  }

  // A view into the caller's text, which must outlive the Reader; both read functions keep it
  // alive until run returns.
  std::string_view text_;
  std::string fileName_;
  std::size_t pos_ = 0;
  int lineNumber_ = 0;
};

}  // namespace

FormFileResult readFormText(std::string_view text, std::string fileName) {
  if (text.size() > kMaxFormFileBytes) return {nullptr, fileName + ":0: the file is too large for a form file"};
  return Reader(text, std::move(fileName)).run();
}

FormFileResult readFormFile(const std::filesystem::path& path) {
  std::error_code ec;
  // The size is checked before the file is opened, so an oversized file is never read into memory.
  auto size = std::filesystem::file_size(path, ec);
  if (ec) return {nullptr, path.string() + ":0: cannot read the file: " + ec.message()};
  if (size > kMaxFormFileBytes) return {nullptr, path.string() + ":0: the file is too large for a form file"};
  std::ifstream in(path, std::ios::binary);
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (!in && !in.eof()) return {nullptr, path.string() + ":0: cannot read the file"};
  // The path becomes the file name used in every message and stored in the design.
  return readFormText(buffer.str(), path.string());
}

}  // namespace forms
