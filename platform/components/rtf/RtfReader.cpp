// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/components/rtf/RtfReader.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "platform/components/rtf/RtfLexer.h"
#include "platform/components/rtf/RtfScript.h"
#include "platform/components/rtf/RtfTables.h"
#include "platform/components/textfile/TextEncoding.h"

namespace rtf {
namespace {

enum class Destination { Text, Skip, FontTable, ColorTable };

// The characters that the associated properties (\af, \afs, \ab, \ai) describe, chosen by the
// last of \loch, \hich, \dbch and \rtlch. Only the double-byte ones are kept apart: word
// processors give East Asian text its own font, size and weight that way.
enum class CharacterSlot { LowAnsi, HighAnsi, DoubleByte, RightToLeft };

// What \dbch's associated properties set; unset ones follow the run's own format.
struct EastAsianFormat {
  std::optional<int> font;
  std::optional<int> sizeHalfPoints;
  std::optional<bool> bold;
  std::optional<bool> italic;
  bool any() const { return font || sizeHalfPoints || bold || italic; }
};

constexpr int kMaxSpacingTwips = 31680;  // 22 inches, the largest page

struct GroupState {
  Destination destination = Destination::Text;
  int font = -1;  // -1: the document's default font
  int sizeHalfPoints = 24;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike = false;
  int color = 0;
  int unicodeSkip = 1;
  CharacterSlot slot = CharacterSlot::LowAnsi;
  EastAsianFormat eastAsian;
  int spaceBeforeTwips = 0;
  int spaceAfterTwips = 0;
};

// Destinations whose content is not text of the document.
constexpr std::string_view kSkippedDestinations[] = {
    "stylesheet", "info",      "pict",       "object",     "header",    "headerl",   "headerr",
    "headerf",    "footer",    "footerl",    "footerr",    "footerf",   "footnote",  "fldinst",
    "listtable",  "listoverridetable", "revtbl", "rsidtbl", "generator", "xmlnstbl", "themedata",
    "colorschememapping", "datastore", "latentstyles", "pgdsctbl", "filetbl", "author", "operator",
    "title",      "subject",   "keywords",   "comment",    "doccomm",   "company",   "creatim",
    "revtim",     "printim",   "buptim",     "objdata",    "objclass",  "nonshppict", "shppict",
    "shp",        "template",  "userprops",  "bkmkstart",  "bkmkend",   "atnid",     "atnauthor",
    "annotation", "xe",        "tc",         "ftnsep",     "ftnsepc",   "aftnsep",   "aftnsepc",
    "pn",         "private"};

constexpr std::string_view kUnderlineWords[] = {
    "ul",      "uld",        "uldash",     "uldashd",  "uldashdd",  "uldb",
    "ulhwave", "ulldash",    "ulth",       "ulthd",    "ulthdash",  "ulthdashd",
    "ulthdashdd", "ulthldash", "ululdbwave", "ulw",    "ulwave"};

struct SpecialCharacter {
  std::string_view word;
  char32_t codePoint;
};
constexpr SpecialCharacter kSpecialCharacters[] = {
    {"emdash", 0x2014}, {"endash", 0x2013}, {"emspace", 0x2003}, {"enspace", 0x2002},
    {"qmspace", 0x2005}, {"bullet", 0x2022}, {"lquote", 0x2018}, {"rquote", 0x2019},
    {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"tab", U'\t'},
};

template <size_t N>
bool contains(const std::string_view (&words)[N], std::string_view word) {
  return std::find(std::begin(words), std::end(words), word) != std::end(words);
}

// How often reading stops to report progress and ask whether to go on.
constexpr size_t kProgressStepBytes = 256 * 1024;

class Reader {
 public:
  Reader(std::string_view input, const ReadLimits& limits, const ReadProgress* progress)
      : lexer_(input), limits_(limits), fonts_(limits.maxFonts), colors_(limits.maxColors), total_(input.size()),
        progress_(progress) {
    document_.paragraphs.clear();
  }

  // Nothing when the progress callback stopped the reading.
  std::optional<Document> run();

 private:
  GroupState& state() { return groups_.back(); }
  void openGroup();
  void closeGroup();
  void byte(unsigned char value, bool literal);
  void text(std::string_view bytes);
  void controlWord(const Token& token);
  void controlSymbol(char symbol);
  bool characterFormat(std::string_view word, bool hasParameter, int parameter);
  bool associatedFormat(std::string_view word, bool hasParameter, int parameter);
  bool paragraphFormat(std::string_view word, int parameter);
  bool tableWord(std::string_view word, int parameter);
  void unicode(int parameter);
  void codePoint(char32_t value);
  void closeLoneSurrogate();
  void flushBytes();
  void dropCutCharacter();
  void appendText(std::string_view utf8);
  void appendRun(std::string_view utf8, const CharFormat& format);
  void endParagraph();
  CharFormat currentFormat() const;
  CharFormat eastAsianFormat(const CharFormat& western) const;
  void reportProgress();

  Lexer lexer_;
  ReadLimits limits_;
  FontTable fonts_;
  ColorTable colors_;
  std::vector<GroupState> groups_{GroupState{}};
  size_t groupsBeyondLimit_ = 0;
  bool started_ = false;
  bool finished_ = false;
  int documentCodePage_ = 1252;
  int defaultFont_ = -1;
  int fallbackToSkip_ = 0;
  char32_t highSurrogate_ = 0;
  std::string pendingBytes_;
  Document document_;
  Paragraph paragraph_;
  size_t total_;
  const ReadProgress* progress_;
  size_t nextReport_ = 0;
  bool cancelled_ = false;
};

void Reader::reportProgress() {
  const size_t done = lexer_.position();
  if (done < nextReport_) return;
  nextReport_ = done + kProgressStepBytes;
  if (!(*progress_)(done, total_)) cancelled_ = true;
}

std::optional<Document> Reader::run() {
  while (!finished_) {
    if (progress_) reportProgress();
    if (cancelled_) return std::nullopt;
    const Token token = lexer_.next();
    if (token.type == Token::Type::End) break;
    if (groupsBeyondLimit_ > 0) {
      if (token.type == Token::Type::GroupOpen) ++groupsBeyondLimit_;
      if (token.type == Token::Type::GroupClose) --groupsBeyondLimit_;
      continue;
    }
    if (token.type != Token::Type::HexByte && token.type != Token::Type::Text) flushBytes();
    switch (token.type) {
      case Token::Type::GroupOpen: openGroup(); break;
      case Token::Type::GroupClose: closeGroup(); break;
      case Token::Type::ControlWord: controlWord(token); break;
      case Token::Type::ControlSymbol: controlSymbol(token.symbol); break;
      case Token::Type::HexByte: byte(token.byte, false); break;
      case Token::Type::Text: text(token.text); break;
      case Token::Type::Binary:
        if (fallbackToSkip_ > 0) --fallbackToSkip_;
        break;
      case Token::Type::End: break;
    }
  }
  if (finished_) {
    flushBytes();
    closeLoneSurrogate();
  } else {
    // The input ended inside the document, as a cut-off file does: what came before is kept, but a
    // character whose bytes or second half were cut off is left out rather than shown as garbage.
    dropCutCharacter();
    flushBytes();
    highSurrogate_ = 0;
  }
  // A paragraph mark ends its paragraph: text after the last one forms a last paragraph only
  // when there is some, and a document always has one paragraph.
  if (!paragraph_.runs.empty() || document_.paragraphs.empty()) {
    if (document_.paragraphs.size() >= limits_.maxParagraphs) return std::nullopt;
    paragraph_.markFormat = currentFormat();
    paragraph_.spaceBeforeTwips = state().spaceBeforeTwips;
    paragraph_.spaceAfterTwips = state().spaceAfterTwips;
    document_.paragraphs.push_back(std::move(paragraph_));
  }
  if (progress_ && !(*progress_)(total_, total_)) return std::nullopt;
  return std::move(document_);
}

void Reader::openGroup() {
  fallbackToSkip_ = 0;
  if (groups_.size() >= limits_.maxGroupDepth) {
    groupsBeyondLimit_ = 1;
    return;
  }
  groups_.push_back(groups_.back());
  started_ = true;
}

void Reader::closeGroup() {
  fallbackToSkip_ = 0;
  if (state().destination == Destination::FontTable) fonts_.finish(documentCodePage_);
  if (groups_.size() > 1) groups_.pop_back();
  // The document's own group has closed: whatever follows is not part of it.
  if (groups_.size() == 1 && started_) finished_ = true;
}

// `literal`: the byte stood in the file as itself, not as \'hh (only a literal ';' ends a table entry).
void Reader::byte(unsigned char value, bool literal) {
  if (fallbackToSkip_ > 0) {
    --fallbackToSkip_;
    return;
  }
  switch (state().destination) {
    case Destination::Text:
      if (value == '\t') {
        flushBytes();
        appendText("\t");
      } else if (value >= 0x20 && value != 0x7F) {
        pendingBytes_ += static_cast<char>(value);
      }
      break;
    case Destination::FontTable:
      if (value == ';' && literal) {
        fonts_.finish(documentCodePage_);
      } else if (value >= 0x20 && value != 0x7F) {
        fonts_.addByte(value);
      }
      break;
    case Destination::ColorTable:
      if (value == ';' && literal) colors_.finish();
      break;
    case Destination::Skip: break;
  }
}

// Bytes that stood in the file as themselves: most of any document, so plain text is taken whole.
void Reader::text(std::string_view bytes) {
  while (!bytes.empty()) {
    if (fallbackToSkip_ > 0 || state().destination != Destination::Text) {
      byte(static_cast<unsigned char>(bytes.front()), true);
      bytes.remove_prefix(1);
      continue;
    }
    const auto special = std::find_if(bytes.begin(), bytes.end(), [](char c) {
      const auto value = static_cast<unsigned char>(c);
      return value < 0x20 || value == 0x7F;
    });
    pendingBytes_.append(bytes.begin(), special);
    bytes.remove_prefix(size_t(special - bytes.begin()));
    if (!bytes.empty()) {
      byte(static_cast<unsigned char>(bytes.front()), true);
      bytes.remove_prefix(1);
    }
  }
}

void Reader::flushBytes() {
  if (pendingBytes_.empty()) return;
  // Every code page we read keeps ASCII as it is, so most text needs no conversion.
  const bool ascii = std::all_of(pendingBytes_.begin(), pendingBytes_.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii) {
    appendText(pendingBytes_);
  } else {
    const int codePage = fonts_.codePageOf(state().font < 0 ? defaultFont_ : state().font, documentCodePage_);
    appendText(text_encoding::decode(pendingBytes_, codePage));
  }
  pendingBytes_.clear();
}

// Drops the bytes at the end of the pending ones that do not make a whole character (at most the
// three leading bytes of a four-byte one).
void Reader::dropCutCharacter() {
  if (pendingBytes_.empty()) return;
  const int codePage = fonts_.codePageOf(state().font < 0 ? defaultFont_ : state().font, documentCodePage_);
  constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
  for (int dropped = 0; dropped < 3 && !pendingBytes_.empty(); ++dropped) {
    if (static_cast<unsigned char>(pendingBytes_.back()) < 0x80) return;
    if (!text_encoding::decode(pendingBytes_, codePage).ends_with(kReplacement)) return;
    pendingBytes_.pop_back();
  }
}

void Reader::controlWord(const Token& token) {
  if (fallbackToSkip_ > 0 && token.word != "u") {
    --fallbackToSkip_;
    return;
  }
  const std::string_view word = token.word;
  const int parameter = token.parameter;
  if (state().destination == Destination::Skip || word.empty()) return;
  if (word == "u" && token.hasParameter) return unicode(parameter);
  if (word == "uc" && token.hasParameter) {
    state().unicodeSkip = std::clamp(parameter, 0, 16);
    return;
  }
  if (tableWord(word, parameter)) return;
  if (state().destination != Destination::Text) return;

  if (word == "par" || word == "line" || word == "sect" || word == "page" || word == "row") return endParagraph();
  if (word == "cell" || word == "nestcell") return appendText("\t");
  // Formatting words first: they are most of a document's words.
  if (characterFormat(word, token.hasParameter, parameter) || associatedFormat(word, token.hasParameter, parameter) ||
      paragraphFormat(word, parameter)) {
    return;
  }
  for (const auto& special : kSpecialCharacters) {
    if (word == special.word) return codePoint(special.codePoint);
  }
  if (contains(kSkippedDestinations, word)) state().destination = Destination::Skip;
}

// Header and table words: the code page, the default font, and the content of both tables.
bool Reader::tableWord(std::string_view word, int parameter) {
  if (word == "fonttbl") {
    state().destination = Destination::FontTable;
  } else if (word == "colortbl") {
    state().destination = Destination::ColorTable;
  } else if (word == "ansicpg") {
    if (text_encoding::iconvNameOfCodePage(parameter)) documentCodePage_ = parameter;
  } else if (word == "ansi") {
    documentCodePage_ = 1252;
  } else if (word == "mac") {
    documentCodePage_ = 10000;
  } else if (word == "pc") {
    documentCodePage_ = 437;
  } else if (word == "pca") {
    documentCodePage_ = 850;
  } else if (word == "deff") {
    defaultFont_ = parameter;
  } else if (state().destination == Destination::FontTable) {
    if (word == "f") fonts_.begin(parameter);
    if (word == "fcharset") fonts_.setCharset(parameter);
    if (word == "cpg") fonts_.setCodePage(parameter);
  } else if (state().destination == Destination::ColorTable) {
    if (word == "red") colors_.setRed(parameter);
    if (word == "green") colors_.setGreen(parameter);
    if (word == "blue") colors_.setBlue(parameter);
  } else {
    return false;
  }
  return true;
}

bool Reader::characterFormat(std::string_view word, bool hasParameter, int parameter) {
  GroupState& s = state();
  const bool on = !hasParameter || parameter != 0;
  if (word == "plain") {
    s.font = -1;
    s.sizeHalfPoints = 24;
    s.bold = s.italic = s.underline = s.strike = false;
    s.color = 0;
    s.eastAsian = {};
  } else if (word == "b") {
    s.bold = on;
  } else if (word == "i") {
    s.italic = on;
  } else if (word == "strike" || word == "striked") {
    s.strike = on;
  } else if (word == "ulnone") {
    s.underline = false;
  } else if (contains(kUnderlineWords, word)) {
    s.underline = on;
  } else if (word == "fs" && hasParameter) {
    if (parameter > 0) s.sizeHalfPoints = std::min(parameter, 3276);
  } else if (word == "f" && hasParameter) {
    s.font = parameter;
  } else if (word == "cf" && hasParameter) {
    s.color = parameter;
  } else {
    return false;
  }
  return true;
}

// The associated properties and the words that choose which characters they describe.
bool Reader::associatedFormat(std::string_view word, bool hasParameter, int parameter) {
  GroupState& s = state();
  if (word == "loch" || word == "ltrch") {
    s.slot = CharacterSlot::LowAnsi;
  } else if (word == "hich") {
    s.slot = CharacterSlot::HighAnsi;
  } else if (word == "dbch") {
    s.slot = CharacterSlot::DoubleByte;
  } else if (word == "rtlch") {
    s.slot = CharacterSlot::RightToLeft;
  } else if (word != "af" && word != "afs" && word != "ab" && word != "ai") {
    return false;
  } else if (s.slot == CharacterSlot::DoubleByte) {
    // Low and high ANSI text takes \f, which writers repeat as \af there; right-to-left
    // scripts are not shown apart from the rest.
    const bool on = !hasParameter || parameter != 0;
    if (word == "af" && hasParameter) s.eastAsian.font = parameter;
    if (word == "afs" && hasParameter && parameter > 0) s.eastAsian.sizeHalfPoints = std::min(parameter, 3276);
    if (word == "ab") s.eastAsian.bold = on;
    if (word == "ai") s.eastAsian.italic = on;
  }
  return true;
}

// Paragraph properties last until \pard, and a group keeps its own like the character format.
bool Reader::paragraphFormat(std::string_view word, int parameter) {
  GroupState& s = state();
  if (word == "pard") {
    s.spaceBeforeTwips = s.spaceAfterTwips = 0;
  } else if (word == "sb") {
    s.spaceBeforeTwips = std::clamp(parameter, 0, kMaxSpacingTwips);
  } else if (word == "sa") {
    s.spaceAfterTwips = std::clamp(parameter, 0, kMaxSpacingTwips);
  } else {
    return false;
  }
  return true;
}

void Reader::unicode(int parameter) {
  const char32_t value = parameter < 0 ? char32_t(parameter + 65536) : char32_t(parameter);
  fallbackToSkip_ = 0;
  if (state().destination == Destination::FontTable) {
    fonts_.addCodePoint(value, documentCodePage_);
  } else if (state().destination == Destination::Text) {
    codePoint(value);
  }
  fallbackToSkip_ = state().unicodeSkip;
}

void Reader::codePoint(char32_t value) {
  if (value >= 0xDC00 && value <= 0xDFFF) {
    value = highSurrogate_ != 0 ? 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (value - 0xDC00) : 0xFFFD;
    highSurrogate_ = 0;
  }
  if (value >= 0xD800 && value <= 0xDBFF) {
    closeLoneSurrogate();
    highSurrogate_ = value;
    return;
  }
  if ((value < 0x20 && value != U'\t') || value == 0x7F) return;  // control characters are no text
  std::string utf8;
  text_encoding::appendUtf8(utf8, value);
  appendText(utf8);
}

// A high surrogate that no low one followed stands for a character that cannot be shown.
void Reader::closeLoneSurrogate() {
  if (highSurrogate_ == 0) return;
  highSurrogate_ = 0;
  appendText("\xEF\xBF\xBD");
}

void Reader::controlSymbol(char symbol) {
  if (fallbackToSkip_ > 0) {
    --fallbackToSkip_;
    return;
  }
  if (symbol == '*') {
    // An ignorable destination: none that we read starts this way.
    state().destination = Destination::Skip;
    return;
  }
  if (symbol == '\\' || symbol == '{' || symbol == '}') {
    byte(static_cast<unsigned char>(symbol), false);
    return;
  }
  if (state().destination != Destination::Text) return;
  if (symbol == '\r' || symbol == '\n') return endParagraph();
  if (symbol == '~') return codePoint(0x00A0);
  if (symbol == '_') return codePoint(0x2011);
}

void Reader::appendText(std::string_view utf8) {
  if (utf8.empty()) return;
  closeLoneSurrogate();
  const CharFormat western = currentFormat();
  const CharFormat eastAsian = eastAsianFormat(western);
  if (eastAsian == western) return appendRun(utf8, western);
  // East Asian characters take their own format: the text splits where the kind changes.
  size_t start = 0;
  bool startsEastAsian = false;
  for (size_t at = 0, length = 0; at < utf8.size(); at += length) {
    const bool isEast = isEastAsian(codePointAt(utf8, at, length));
    if (at == 0) startsEastAsian = isEast;
    if (isEast == startsEastAsian) continue;
    appendRun(utf8.substr(start, at - start), startsEastAsian ? eastAsian : western);
    start = at;
    startsEastAsian = isEast;
  }
  appendRun(utf8.substr(start), startsEastAsian ? eastAsian : western);
}

void Reader::appendRun(std::string_view utf8, const CharFormat& format) {
  if (paragraph_.runs.empty() || paragraph_.runs.back().format != format) {
    paragraph_.runs.push_back(Run{std::string(utf8), format});
  } else {
    paragraph_.runs.back().text += utf8;
  }
}

void Reader::endParagraph() {
  closeLoneSurrogate();
  paragraph_.markFormat = currentFormat();
  paragraph_.spaceBeforeTwips = state().spaceBeforeTwips;
  paragraph_.spaceAfterTwips = state().spaceAfterTwips;
  if (document_.paragraphs.size() >= limits_.maxParagraphs) {
    cancelled_ = true;
    return;
  }
  document_.paragraphs.push_back(std::move(paragraph_));
  paragraph_ = Paragraph{};
}

CharFormat Reader::currentFormat() const {
  const GroupState& s = groups_.back();
  CharFormat format;
  if (const FontEntry* font = fonts_.find(s.font < 0 ? defaultFont_ : s.font)) format.fontName = font->name;
  format.sizePoints = s.sizeHalfPoints / 2.0;
  format.bold = s.bold;
  format.italic = s.italic;
  format.underline = s.underline;
  format.strike = s.strike;
  format.color = colors_.find(s.color);
  return format;
}

CharFormat Reader::eastAsianFormat(const CharFormat& western) const {
  const EastAsianFormat& east = groups_.back().eastAsian;
  if (!east.any()) return western;
  CharFormat format = western;
  if (east.font) {
    const FontEntry* font = fonts_.find(*east.font);
    format.fontName = font ? font->name : FontName();
  }
  if (east.sizeHalfPoints) format.sizePoints = *east.sizeHalfPoints / 2.0;
  format.bold = east.bold.value_or(western.bold);
  format.italic = east.italic.value_or(western.italic);
  return format;
}

}  // namespace

bool looksLikeRtf(std::string_view bytes) {
  const auto start = bytes.find_first_not_of(" \t\r\n");
  return start != std::string_view::npos && bytes.substr(start).starts_with("{\\rtf");
}

Document read(std::string_view bytes, const ReadLimits& limits) {
  ReadLimits unlimitedParagraphs = limits;
  unlimitedParagraphs.maxParagraphs = SIZE_MAX;
  return *Reader(bytes, unlimitedParagraphs, nullptr).run();
}

std::optional<Document> read(std::string_view bytes, const ReadProgress& progress, const ReadLimits& limits) {
  return Reader(bytes, limits, progress ? &progress : nullptr).run();
}

}  // namespace rtf
