// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The content of a rich text document as our RTF reader produces it and our writer takes it:
// paragraphs of runs, each run a piece of UTF-8 text with one character format.
#include <cstdint>
#include <deque>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rtf {

// A font name, shared (not copied) by every format that uses it: a document names a few fonts in
// thousands of runs and paragraph marks, and a name can be long. Immutable; compares by value.
class FontName {
 public:
  FontName() = default;
  FontName(std::string name);  // NOLINT(google-explicit-constructor): a name is a string
  FontName(const char* name) : FontName(std::string(name)) {}  // NOLINT(google-explicit-constructor)

  const std::string& str() const;
  operator const std::string&() const { return str(); }  // NOLINT(google-explicit-constructor)
  bool empty() const { return !name_; }

  friend bool operator==(const FontName& a, const FontName& b) { return a.name_ == b.name_ || a.str() == b.str(); }
  friend bool operator==(const FontName& a, const std::string& b) { return a.str() == b; }
  friend bool operator==(const FontName& a, const char* b) { return a.str() == b; }
  friend std::ostream& operator<<(std::ostream& out, const FontName& name);

 private:
  std::shared_ptr<const std::string> name_;  // null for the empty name
};

struct CharFormat {
  FontName fontName;  // empty: the document's default
  double sizePoints = 12;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike = false;
  std::optional<std::uint32_t> color;  // 0x00BBGGRR; none: the automatic text colour
  friend bool operator==(const CharFormat&, const CharFormat&) = default;
};

struct Run {
  std::string text;  // UTF-8; tabs as '\t', no line breaks
  CharFormat format;
  friend bool operator==(const Run&, const Run&) = default;
};

struct Paragraph {
  std::vector<Run> runs;
  // The format of the paragraph mark, which an empty paragraph shows at its caret.
  CharFormat markFormat;
  // Space above and below the paragraph, in twips.
  int spaceBeforeTwips = 0;
  int spaceAfterTwips = 0;
  friend bool operator==(const Paragraph&, const Paragraph&) = default;
};

// Always at least one paragraph. A deque, so that a document of many paragraphs grows without
// ever holding two copies of its paragraph list.
struct Document {
  std::deque<Paragraph> paragraphs{Paragraph{}};
  friend bool operator==(const Document&, const Document&) = default;
};

// The document as plain text, paragraphs separated by CR LF.
std::string plainText(const Document& document);

}  // namespace rtf
