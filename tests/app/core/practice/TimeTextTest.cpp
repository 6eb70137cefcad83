// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/practice/TimeText.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  float seconds;
  const char* text;
};

class Ms2tTest : public testing::TestWithParam<Case> {};

TEST_P(Ms2tTest, FormatsMinutesSecondsAndThousandths) { EXPECT_EQ(loopora::Ms2t(GetParam().seconds), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(Examples, Ms2tTest,
                         testing::Values(Case{0, "00:00.000"}, Case{5.1236f, "00:05.124"}, Case{65.5f, "01:05.500"},
                                         // The minute is taken from the rounded second, so the seconds
                                         // can go negative and lose their sign.
                                         Case{59.6f, "01:00.400"}, Case{119.5f, "02:00.500"},
                                         Case{59.4f, "00:59.400"}, Case{3600, "60:00.000"},
                                         Case{6000.25f, "100:00.250"},
                                         // A half second rounds to the even whole second first.
                                         Case{30.5f, "00:30.500"}, Case{89.5f, "01:29.500"},
                                         Case{90.5f, "01:30.500"},
                                         Case{0.0625f, "00:00.063"}, Case{12.0005f, "00:12.001"}));

struct TenthsCase {
  double seconds;
  const char* text;
};

TEST(TenthsText, RoundsFromMillisecondsAndCarries) {
  const TenthsCase cases[] = {
      {0, "00:00.0"},
      {59.96, "01:00.0"},
      {9.96, "00:10.0"},
      {-0.3, "00:00.0"},
      // A start kept as 5.950 in a file but read back as a float.
      {double(5.95f), "00:06.0"},
      {5.944, "00:05.9"},
      {3725.06, "62:05.1"},
  };
  for (const TenthsCase& c : cases) EXPECT_EQ(loopora::tenthsText(c.seconds), c.text) << c.seconds;
}

}  // namespace
