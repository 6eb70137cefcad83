// SPDX-License-Identifier: GPL-3.0-or-later
// The strip below the dictation area: sentence finding in progress, and the practice plan's place.
#include "app/ui/sentences/SentenceStatus.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using loopora::PlanProgress;

// One row of the table: the source, progress and plan passed in, and the text expected, where
// nullopt means the strip shows no text.
struct StatusCase {
  loopora::SentenceSource source;
  double progress;
  std::optional<PlanProgress> plan;
  std::optional<std::string> want;
};

class StatusTable : public testing::TestWithParam<StatusCase> {};

TEST_P(StatusTable, TheStripsText) {
  const StatusCase& c = GetParam();
  // Compares the optionals whole, so a case expecting no text fails if any string comes back, and
  // a case expecting text fails on nullopt.
  EXPECT_EQ(loopora::sentenceStatusText(c.source, c.progress, c.plan), c.want);
}

using Source = loopora::SentenceSource;
// Finding shows progress as a whole percent: 0.404 gives 40, and 1.2 is held at 100. A plan passed
// while finding does not replace the finding text. From Pauses, the plan's first two numbers
// appear as 3/41 and its last two as 2/5. A subtitle file, or no source, gives no text.
INSTANTIATE_TEST_SUITE_P(
    Texts, StatusTable,
    testing::Values(StatusCase{Source::Finding, 0.404, std::nullopt, "正在查找句子… 40%"},
                    StatusCase{Source::Finding, 1.2, PlanProgress{1, 2, 1, 0}, "正在查找句子… 100%"},
                    StatusCase{Source::Pauses, 1.0, PlanProgress{3, 41, 2, 5}, "第3/41句，第2/5遍"},
                    StatusCase{Source::SubtitleFile, 1.0, std::nullopt, std::nullopt},
                    StatusCase{Source::None, 1.0, std::nullopt, std::nullopt}));

}  // namespace
