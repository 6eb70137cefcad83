// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/components/richtext/TextValue.h"

#include <gtest/gtest.h>

namespace {

using components::flagFromText;
using components::numberFromText;

// Case does not matter and spaces around the word are ignored; "-1" and "0" are also accepted,
// while an empty or unknown word gives no value.
TEST(TextValueTest, Flags) {
  EXPECT_EQ(flagFromText("True"), true);
  EXPECT_EQ(flagFromText("FALSE"), false);
  EXPECT_EQ(flagFromText(" true "), true);
  EXPECT_EQ(flagFromText("-1"), true);
  EXPECT_EQ(flagFromText("0"), false);
  EXPECT_EQ(flagFromText(""), std::nullopt);
  EXPECT_EQ(flagFromText("yes"), std::nullopt);
}

// Only a signed decimal with a point counts: a comma, an exponent or "nan" gives no value.
TEST(TextValueTest, Numbers) {
  EXPECT_EQ(numberFromText("10.5"), 10.5);
  EXPECT_EQ(numberFromText(" 9"), 9);
  EXPECT_EQ(numberFromText("+12"), 12);
  EXPECT_EQ(numberFromText("-3.25"), -3.25);
  EXPECT_EQ(numberFromText(""), std::nullopt);
  EXPECT_EQ(numberFromText("10,5"), std::nullopt);
  EXPECT_EQ(numberFromText("1e3"), std::nullopt);
  EXPECT_EQ(numberFromText("nan"), std::nullopt);
}

}  // namespace
