// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/components/rtf/RtfLexer.h"

#include <algorithm>
#include <limits>

namespace rtf {
namespace {

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool endsText(char c) { return c == '{' || c == '}' || c == '\\' || c == '\r' || c == '\n' || c == '\0'; }

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

Token Lexer::next() {
  while (pos_ < input_.size()) {
    const char c = input_[pos_];
    if (c == '{') {
      ++pos_;
      return Token{.type = Token::Type::GroupOpen};
    }
    if (c == '}') {
      ++pos_;
      return Token{.type = Token::Type::GroupClose};
    }
    if (c == '\\') {
      ++pos_;
      if (pos_ >= input_.size()) return Token{};
      return isLetter(input_[pos_]) ? controlWord() : controlSymbol();
    }
    // Line ends in RTF source are formatting of the file, not text; NUL padding is dropped too.
    if (c == '\r' || c == '\n' || c == '\0') {
      ++pos_;
      continue;
    }
    const size_t start = pos_;
    while (pos_ < input_.size() && !endsText(input_[pos_])) ++pos_;
    return Token{.type = Token::Type::Text, .text = input_.substr(start, pos_ - start)};
  }
  return Token{};
}

// A control word ends at a delimiter. One that runs into the end of the input was cut off (it may
// have been \par or \pard, \u229 or \u22909) and is not acted on.
Token Lexer::controlWord() {
  const size_t start = pos_;
  while (pos_ < input_.size() && isLetter(input_[pos_])) ++pos_;
  Token token{.type = Token::Type::ControlWord};
  if (pos_ - start <= kMaxWordLength) token.word = input_.substr(start, pos_ - start);

  bool negative = false;
  if (pos_ + 1 < input_.size() && input_[pos_] == '-' && isDigit(input_[pos_ + 1])) {
    negative = true;
    ++pos_;
  }
  if (pos_ < input_.size() && isDigit(input_[pos_])) {
    token.hasParameter = true;
    token.parameter = parameterDigits(negative);
  }
  if (pos_ >= input_.size() || (input_[pos_] == '-' && pos_ + 1 == input_.size())) return cutOff();
  if (input_[pos_] == ' ') ++pos_;

  if (token.word == "bin" && token.hasParameter) {
    const size_t length = std::min<size_t>(token.parameter < 0 ? 0 : size_t(token.parameter), input_.size() - pos_);
    token.type = Token::Type::Binary;
    token.binary = input_.substr(pos_, length);
    pos_ += length;
  }
  return token;
}

std::int32_t Lexer::parameterDigits(bool negative) {
  std::int64_t value = 0;
  int digits = 0;
  while (pos_ < input_.size() && isDigit(input_[pos_])) {
    // Digits beyond the limit are consumed but no longer change the value.
    if (digits++ < kMaxParameterDigits) value = value * 10 + (input_[pos_] - '0');
    ++pos_;
  }
  if (negative) value = -value;
  value = std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                   std::numeric_limits<std::int32_t>::max());
  return static_cast<std::int32_t>(value);
}

Token Lexer::controlSymbol() {
  const char symbol = input_[pos_++];
  if (symbol == '\'') {
    if (pos_ + 1 >= input_.size()) return cutOff();  // its two hex digits were cut off
    const int high = hexValue(input_[pos_]);
    const int low = hexValue(input_[pos_ + 1]);
    if (high >= 0 && low >= 0) {
      pos_ += 2;
      return Token{.type = Token::Type::HexByte, .byte = static_cast<unsigned char>(high * 16 + low)};
    }
    return Token{.type = Token::Type::ControlSymbol, .symbol = '\''};  // malformed: ignored
  }
  return Token{.type = Token::Type::ControlSymbol, .symbol = symbol};
}

Token Lexer::cutOff() {
  pos_ = input_.size();
  return Token{};
}

}  // namespace rtf
