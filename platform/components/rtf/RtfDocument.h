#pragma once
// The content of a rich text document as our RTF reader produces it and our writer takes it:
// paragraphs of runs, each run a piece of UTF-8 text with one character format.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rtf {

struct CharFormat {
  std::string fontName;  // empty: the document's default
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
  friend bool operator==(const Paragraph&, const Paragraph&) = default;
};

// Always at least one paragraph.
struct Document {
  std::vector<Paragraph> paragraphs{Paragraph{}};
  friend bool operator==(const Document&, const Document&) = default;
};

// The document as plain text, paragraphs separated by CR LF.
std::string plainText(const Document& document);

}  // namespace rtf
