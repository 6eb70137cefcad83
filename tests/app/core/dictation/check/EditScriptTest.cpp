// SPDX-License-Identifier: GPL-3.0-or-later
// The shortest edit: minimal in length and a valid script, checked against a plain dynamic-programming
// longest common subsequence on many random pairs, including ones with many and few differences.
#include "app/core/dictation/check/EditScript.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using dictationcheck::Edit;
using dictationcheck::shortestEdit;

std::size_t lcsLength(const std::vector<int>& a, const std::vector<int>& b) {
  std::vector<std::vector<std::size_t>> table(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 1; i <= a.size(); ++i)
    for (std::size_t j = 1; j <= b.size(); ++j)
      table[i][j] = a[i - 1] == b[j - 1] ? table[i - 1][j - 1] + 1 : std::max(table[i - 1][j], table[i][j - 1]);
  return table[a.size()][b.size()];
}

// Follows the script over both sequences: every Keep joins equal items, and both are used up.
std::size_t keptIfValid(const std::vector<int>& a, const std::vector<int>& b, const std::vector<Edit>& edits) {
  std::size_t i = 0, j = 0, kept = 0;
  for (Edit edit : edits) {
    if (edit == Edit::Keep) {
      EXPECT_TRUE(i < a.size() && j < b.size() && a[i] == b[j]) << "keep at " << i << "," << j;
      ++i, ++j, ++kept;
    } else if (edit == Edit::Remove) {
      ++i;
    } else {
      ++j;
    }
  }
  EXPECT_EQ(i, a.size());
  EXPECT_EQ(j, b.size());
  return kept;
}

TEST(ShortestEdit, EmptySequences) {
  EXPECT_TRUE(shortestEdit({}, {}).empty());
  const std::vector<int> three{1, 2, 3};
  EXPECT_EQ(shortestEdit(three, {}), std::vector<Edit>(3, Edit::Remove));
  EXPECT_EQ(shortestEdit({}, three), std::vector<Edit>(3, Edit::Insert));
}

TEST(ShortestEdit, IsMinimalOnRandomPairs) {
  std::mt19937 random(23);
  for (int round = 0; round < 400; ++round) {
    const int alphabet = 2 + round % 7;  // small alphabets: many chance matches
    std::uniform_int_distribution<int> item(0, alphabet - 1), length(0, 40);
    std::vector<int> a(length(random)), b;
    for (auto& x : a) x = item(random);
    // Half the pairs are edits of each other, the rest unrelated.
    if (round % 2 == 0) {
      b = a;
      for (int change = 0; change < 5; ++change) {
        if (b.empty() || random() % 2)
          b.insert(b.begin() + random() % (b.size() + 1), item(random));
        else
          b.erase(b.begin() + random() % b.size());
      }
    } else {
      b.resize(length(random));
      for (auto& x : b) x = item(random);
    }
    SCOPED_TRACE(round);
    EXPECT_EQ(keptIfValid(a, b, shortestEdit(a, b)), lcsLength(a, b));
  }
}

}  // namespace
