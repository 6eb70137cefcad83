// SPDX-License-Identifier: GPL-3.0-or-later
// The RTF reader on the worst shapes of input we know and on large ordinary documents. Prints,
// for each shape, the reader's peak memory per input byte (measured in a child process of its
// own, from the peak resident size above what the input itself takes), then times reading 10 MB
// and 60 MB documents of paragraphs (MB/s, with the time to copy the input as the floor).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/components/rtf/RtfReader.h"

namespace {

std::string repeated(const std::string& piece, size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (size_t i = 0; i < times; ++i) out += piece;
  return out;
}

// The file that once exhausted memory: a 200 KB font name and 50,000 paragraphs.
std::string longFontNameManyParagraphs() {
  return "{\\rtf1{\\fonttbl{\\f0 " + std::string(200 * 1024, 'N') + ";}}\\f0 " + repeated("\\par", 50000) + "}";
}

std::string emptyParagraphs() { return "{\\rtf1 " + repeated("\\par", 500000) + "}"; }

std::string deepGroups() { return "{\\rtf1 " + repeated("{\\b x", 300000) + repeated("}", 300000) + "}"; }

// As many fonts with names as long as allowed as the reader keeps, each used in turn.
std::string manyFonts() {
  std::string table = "{\\rtf1{\\fonttbl";
  std::string body;
  for (int i = 0; i < 1024; ++i) {
    table += "{\\f" + std::to_string(i) + " " + std::string(255, char('A' + i % 26)) + ";}";
    body += "{\\f" + std::to_string(i) + " a}";
  }
  return table + "}" + repeated(body, 100) + "}";
}

std::string manyColours() {
  std::string table = "{\\rtf1{\\colortbl;";
  std::string body;
  for (int i = 0; i < 1024; ++i) {
    table += "\\red" + std::to_string(i % 256) + "\\green1\\blue2;";
    body += "{\\cf" + std::to_string(i) + " a}";
  }
  return table + "}" + repeated(body, 100) + "}";
}

// Every character a run of its own: formats alternate at each.
std::string manyRuns() { return "{\\rtf1 " + repeated("{\\b a}{\\i b}", 300000) + "}"; }

// Chinese and Latin characters alternating under a separate East Asian format.
std::string eastAsianSplits() {
  return "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 SimSun;}}\\f0\\dbch\\af1\\afs28\\ab " + repeated("a\\u20013?", 300000) +
         "}";
}

// Ordinary paragraphs of English and Chinese text as a word processor writes them.
std::string paragraphsOf(size_t bytes) {
  const std::string paragraph =
      "{\\f0\\fs24 The learner listens to the sentence again and writes down what is heard. }"
      "{\\f1\\fs21 \\'cc\\'fd\\'d0\\'b4\\'c1\\'b7\\'cf\\'b0}{\\b\\f0 again}\\par\r\n";
  const std::string head =
      "{\\rtf1\\ansi\\ansicpg936{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}\r\n";
  return head + repeated(paragraph, bytes / paragraph.size()) + "}";
}

long residentKilobytes(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
  }
  return -1;
}

// Reads the input made by `make` in a child process and prints the reader's peak memory: the
// peak resident size, reset once the input is made, less the resident size at that point.
void printPeakMemory(const char* name, const std::function<std::string()>& make) {
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) {
    const std::string input = make();
    std::ofstream("/proc/self/clear_refs") << "5";  // resets the peak resident size
    const long before = residentKilobytes("VmRSS:");
    const auto document = rtf::read(input);
    const long peak = residentKilobytes("VmHWM:");
    const double perByte = double(peak - before) * 1024 / double(input.size());
    std::printf("%-34s %9.1f KB in  %9ld KB peak  %7.1f bytes per input byte  (%zu paragraphs)\n", name,
                input.size() / 1024.0, peak - before, perByte, document.paragraphs.size());
    std::fflush(stdout);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
}

void BM_ReadParagraphs(benchmark::State& state) {
  const std::string input = paragraphsOf(size_t(state.range(0)) * 1000 * 1000);
  for (auto _ : state) {
    const auto document = rtf::read(input);
    benchmark::DoNotOptimize(document.paragraphs.size());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(input.size()));
}
BENCHMARK(BM_ReadParagraphs)->Arg(10)->Arg(60)->Unit(benchmark::kMillisecond)->Iterations(3);

// The floor: copying the input once.
void BM_CopyInput(benchmark::State& state) {
  const std::string input = paragraphsOf(size_t(state.range(0)) * 1000 * 1000);
  for (auto _ : state) {
    std::string copy = input;
    benchmark::DoNotOptimize(copy.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(input.size()));
}
BENCHMARK(BM_CopyInput)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  std::printf("Peak memory of the RTF reader per shape of input\n");
  printPeakMemory("long font name x 50,000 \\par", longFontNameManyParagraphs);
  printPeakMemory("500,000 empty paragraphs", emptyParagraphs);
  printPeakMemory("300,000 nested groups", deepGroups);
  printPeakMemory("1,024 fonts of 255 bytes, 102,400 runs", manyFonts);
  printPeakMemory("1,024 colours, 102,400 runs", manyColours);
  printPeakMemory("600,000 one-letter runs", manyRuns);
  printPeakMemory("600,000 East Asian / Latin splits", eastAsianSplits);
  printPeakMemory("10 MB of paragraphs", [] { return paragraphsOf(10 * 1000 * 1000); });
  printPeakMemory("60 MB of paragraphs", [] { return paragraphsOf(60 * 1000 * 1000); });
  std::printf("\n");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
