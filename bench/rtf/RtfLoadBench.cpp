// SPDX-License-Identifier: GPL-3.0-or-later
// Loading large RTF files into the rich text box, split into its two costs: reading the RTF into
// a document, and building the box's text from it. Prints both per size, so that a slow load can be
// laid at the right door. Run with QT_QPA_PLATFORM=offscreen where there is no display.
#include <QApplication>

#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/components/richtext/QtRichTextBox.h"
#include "platform/components/rtf/RtfReader.h"
#include "platform/components/textfile/SafeFile.h"

namespace {

std::string paragraphsOf(size_t bytes) {
  const std::string paragraph =
      "{\\f0\\fs24 The learner listens to the sentence again and writes down what is heard. }"
      "{\\f1\\fs21 \\'cc\\'fd\\'d0\\'b4\\'c1\\'b7\\'cf\\'b0}{\\b\\f0 again}\\par\r\n";
  std::string out =
      "{\\rtf1\\ansi\\ansicpg936{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}\r\n";
  while (out.size() + paragraph.size() < bytes) out += paragraph;
  return out + "}";
}

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const auto file = std::filesystem::temp_directory_path() / ("rtf-load-bench-" + std::to_string(getpid()) + ".rtf");
  std::printf("%8s %12s %12s %12s\n", "MB", "read s", "box load s", "box MB/s");
  for (const size_t megabytes : {1, 5, 10}) {
    const std::string input = paragraphsOf(megabytes * 1000 * 1000);
    if (safe_file::writeWhole(file.string(), input)) return 1;
    auto start = std::chrono::steady_clock::now();
    const auto document = rtf::read(input);
    const double readSeconds = secondsSince(start);
    components::QtRichTextBox box;
    start = std::chrono::steady_clock::now();
    if (!box.loadFile(file.string())) return 1;
    const double loadSeconds = secondsSince(start);
    std::printf("%8zu %12.3f %12.3f %12.1f\n", megabytes, readSeconds, loadSeconds,
                double(input.size()) / 1e6 / loadSeconds);
  }
  std::filesystem::remove(file);
  return 0;
}
