// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Splits RTF bytes into tokens. Bounded by design: control words longer than the limit and
// parameters with more digits than fit are consumed and marked, never stored whole, and \binN
// data is clipped to what the input holds.
#include <cstdint>
#include <string>
#include <string_view>

namespace rtf {

struct Token {
  enum class Type { GroupOpen, GroupClose, ControlWord, ControlSymbol, HexByte, Text, Binary, End };
  Type type = Type::End;
  std::string_view word = {};  // ControlWord: its letters (empty when longer than the limit)
  bool hasParameter = false;
  std::int32_t parameter = 0;  // clamped to the 32-bit range
  char symbol = 0;           // ControlSymbol: the character after the backslash
  unsigned char byte = 0;    // HexByte
  std::string_view text = {};  // Text: one or more bytes that stand for themselves
  std::string_view binary = {};  // Binary: the raw data
};

class Lexer {
 public:
  static constexpr size_t kMaxWordLength = 32;
  static constexpr int kMaxParameterDigits = 10;

  explicit Lexer(std::string_view input) : input_(input) {}
  Token next();
  bool atEnd() const { return pos_ >= input_.size(); }
  size_t position() const { return pos_; }

 private:
  Token controlWord();
  Token controlSymbol();
  // The end of the input came inside a token: the rest is consumed and nothing is returned.
  Token cutOff();
  std::int32_t parameterDigits(bool negative);

  std::string_view input_;
  size_t pos_ = 0;
};

}  // namespace rtf
