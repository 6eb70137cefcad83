// SPDX-License-Identifier: GPL-3.0-or-later
// Every reader of outside data on the shapes that once made it slow or greedy, each at a size and at
// twice that size. Prints per reader and shape: processor seconds per MB of input, the ratio of the
// times at the two sizes (about 2 when the reader is linear, 4 when quadratic), and the most heap it
// held at once per input byte. The peer is copying the input, the floor of any reader.
// Usage: reader_growth_bench [scale]   (default 1: inputs of about 1 to 4 MB)
#include <ctime>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/core/sentences/subtitles/SubtitleReaders.h"
#include "menuctl/KeyedCollection.h"
#include "platform/components/rtf/RtfReader.h"
#include "platform/components/textfile/PlainTextFile.h"
#include "platform/ole/PropertyBag.h"
#include "tests/support/HeapCount.h"

namespace {

double processorSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

std::string repeated(std::string_view piece, size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (size_t i = 0; i < times; ++i) out += piece;
  return out;
}

// The saved data of a menu control with `count` keyed entries, as a form file's bag holds it.
std::string savedEntries(size_t count) {
  std::string out = "BmpCount = " + std::to_string(count) + "\n";
  for (size_t n = 1; n <= count; ++n) out += "Key:" + std::to_string(n) + " = \"#k" + std::to_string(n) + "\"\n";
  return out;
}

// Reads the bag as the menu control does: the count, then three values of each entry by name, each
// entry kept in a keyed list.
size_t readSavedEntries(std::string_view text) {
  const auto bag = ole::PropertyBag::fromText(text);
  if (!bag) return 0;
  const std::int32_t count = ole::toLong(bag->readProperty("BmpCount", std::int32_t(0))).value_or(0);
  orvane::KeyedCollection<int> list;
  for (std::int32_t n = 1; n <= count; ++n) {
    bag->readProperty("Bmp:" + std::to_string(n));
    bag->readProperty("Mask:" + std::to_string(n));
    const auto key = bag->readProperty("Key:" + std::to_string(n));
    if (const auto text = ole::toText(key)) list.Add(n, *text);
  }
  return list.Count();
}

struct Shape {
  const char* reader;
  const char* shape;
  std::function<std::string(size_t units)> make;  // an input of about `units` pieces
  std::function<size_t(const std::string&)> read;
  size_t units;  // at scale 1
};

struct Measure {
  double seconds;
  size_t peakBytes;
};

Measure measure(const Shape& shape, const std::string& input) {
  heap_count::PeakScope heap;
  const double start = processorSeconds();
  volatile size_t sink = shape.read(input);
  (void)sink;
  return {processorSeconds() - start, heap.peakBytes()};
}

double copySecondsPerMb(const std::string& input) {
  const double start = processorSeconds();
  for (int i = 0; i < 10; ++i) {
    std::string copy = input;
    volatile char last = copy.back();
    (void)last;
  }
  return (processorSeconds() - start) / 10 / (double(input.size()) / 1e6);
}

}  // namespace

int main(int argc, char** argv) {
  const double scale = argc > 1 ? std::atof(argv[1]) : 1.0;
  using subtitles::readLrc;
  using subtitles::readSrt;
  const auto sentences = [](auto reader) {
    return [reader](const std::string& input) { return reader(input).sentences.size(); };
  };
  const std::vector<Shape> shapes = {
      {"lrc", "identical tags, one line", [](size_t n) { return repeated("[00:01.00]", n) + "Hello\n"; },
       sentences(readLrc), 200'000},
      {"lrc", "identical tags, own lines", [](size_t n) { return repeated("[00:01.00]Hello\n", n); },
       sentences(readLrc), 100'000},
      {"srt", "tags never closed", [](size_t n) { return "1\n0:1 --> 0:2\n" + repeated("<", n) + "\n"; },
       sentences(readSrt), 1'000'000},
      {"srt", "empty lines", [](size_t n) { return std::string(n, '\n'); }, sentences(readSrt), 2'000'000},
      {"text", "NUL bytes", [](size_t n) { return std::string(n, '\0'); },
       [](const std::string& in) { return text_encoding::decodePlainText(in).text.size(); }, 2'000'000},
      {"text", "invalid bytes", [](size_t n) { return std::string(n, '\xFF'); },
       [](const std::string& in) { return text_encoding::decodePlainText(in).text.size(); }, 1'000'000},
      {"text", "UTF-16, lone surrogates", [](size_t n) { return "\xFF\xFE" + repeated(std::string_view("\x00\xD8", 2), n) + "A"; },
       [](const std::string& in) { return text_encoding::decodePlainText(in).text.size(); }, 1'000'000},
      {"rtf", "alternating bold, one paragraph", [](size_t n) { return "{\\rtf1 " + repeated("\\b a\\b0 b", n) + "}"; },
       [](const std::string& in) { return rtf::read(in).paragraphs.size(); }, 200'000},
      {"rtf", "empty paragraphs", [](size_t n) { return "{\\rtf1 " + repeated("\\par", n) + "}"; },
       [](const std::string& in) { return rtf::read(in).paragraphs.size(); }, 500'000},
      {"form bag", "BmpCount entries", savedEntries, readSavedEntries, 16'000},
  };
  std::printf("%-9s %-32s %9s %10s %8s %12s %10s\n", "reader", "shape", "MB", "s/MB", "x2 time", "heap B/B",
              "copy s/MB");
  for (const Shape& shape : shapes) {
    const size_t units = size_t(double(shape.units) * scale);
    const std::string small = shape.make(units / 2);
    const std::string large = shape.make(units);
    const Measure first = measure(shape, small);
    const Measure second = measure(shape, large);
    const double mb = double(large.size()) / 1e6;
    std::printf("%-9s %-32s %9.2f %10.3f %8.2f %12.1f %10.4f\n", shape.reader, shape.shape, mb, second.seconds / mb,
                first.seconds > 0 ? second.seconds / first.seconds : 0.0,
                double(second.peakBytes) / double(large.size()), copySecondsPerMb(large));
    std::fflush(stdout);
  }
}
