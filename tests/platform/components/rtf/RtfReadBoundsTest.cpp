// SPDX-License-Identifier: GPL-3.0-or-later
// The reader's memory on hostile shapes, counted on the heap rather than timed: the most it holds at
// once per byte of input, and a reading that stops at the paragraph limit holds no more than that
// limit's worth.
#include <gtest/gtest.h>

#include <string>

#include "platform/components/rtf/RtfReader.h"
#include "tests/support/HeapCount.h"

namespace {

std::string repeated(const std::string& piece, size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (size_t i = 0; i < times; ++i) out += piece;
  return out;
}

constexpr size_t kBytesPerInputByte = 40;  // the model keeps a format with every run and paragraph
constexpr size_t kFloorBytes = 256 * 1024;

struct Shape {
  const char* name;
  std::string input;
};

class RtfReadBounds : public testing::TestWithParam<Shape> {};

TEST_P(RtfReadBounds, HeldMemoryGrowsWithTheInputOnly) {
  const std::string& input = GetParam().input;
  heap_count::PeakScope heap;
  const auto document = rtf::read(input);
  EXPECT_LE(heap.peakBytes(), kFloorBytes + kBytesPerInputByte * input.size()) << "for " << input.size() << " bytes";
  EXPECT_FALSE(document.paragraphs.empty());
}

INSTANTIATE_TEST_SUITE_P(Shapes, RtfReadBounds,
                         testing::Values(Shape{"AlternatingBold", "{\\rtf1 " + repeated("\\b a\\b0 b", 40000) + "}"},
                                         Shape{"GroupedRuns", "{\\rtf1 " + repeated("{\\b a}{\\i b}", 40000) + "}"},
                                         Shape{"EmptyParagraphs", "{\\rtf1 " + repeated("\\par", 200000) + "}"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RtfReadBoundsTest, ReadingStopsAtTheParagraphLimit) {
  const std::string input = "{\\rtf1 " + repeated("\\par", 1'000'000) + "}";
  rtf::ReadLimits limits;
  limits.maxParagraphs = 1000;
  heap_count::PeakScope heap;
  EXPECT_FALSE(rtf::read(input, rtf::ReadProgress(), limits).has_value());
  EXPECT_LT(heap.peakBytes(), 1u << 20);
  limits.maxParagraphs = 1'000'001;
  const auto whole = rtf::read(input, rtf::ReadProgress(), limits);
  ASSERT_TRUE(whole.has_value());
  EXPECT_EQ(whole->paragraphs.size(), 1'000'000u);
}

}  // namespace
