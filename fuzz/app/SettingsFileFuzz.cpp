// SPDX-License-Identifier: GPL-3.0-or-later
// Settings.set is a text file anyone can edit. Whatever it holds, reading it and turning its numbers
// into places must stay defined and in range, and what the program writes back must read back the
// same: the lines, each number's spelling and the separate window's place.
#include "fuzz/ProcessorBudget.h"
#include "app/core/settings/ScreenFit.h"
#include "app/core/settings/SeparateWindowPlace.h"
#include "app/core/settings/SettingsFile.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace {

using namespace loopora;

void fail(const char* what, std::string_view line) {
  std::fprintf(stderr, "%s: \"%.*s\"\n", what, int(line.size()), line.data());
  std::abort();
}

// A number the program saves as a single reads back to the same spelling.
void checkNumberSpelling(std::string_view line) {
  const double value = leadingNumber(line);
  if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return;
  const std::string written = numberText(float(value));
  if (numberText(float(leadingNumber(written))) != written) fail("a saved number reads back differently", line);
}

void checkTwips(std::string_view line) {
  const int twips = twipsFromNumber(leadingNumber(line));
  if (twips < -kLargestTwips || twips > kLargestTwips) fail("twips out of range", line);
}

// The main window's place, as the start-up applies it, lies on a screen larger than its minimum size.
void checkMainWindowPlace(const SettingLines& lines) {
  const auto twips = [&](int index) { return twipsFromNumber(leadingNumber(lines[index])); };
  constexpr TwipsSize screen{28800, 16200};
  const TwipsRect place = keptOnScreen({twips(3), twips(4), twips(0), twips(1)}, screen,
                                       {kMinWindowWidth, kMinWindowHeight});
  if (place.width < kMinWindowWidth || place.height < kMinWindowHeight || place.left < 0 || place.top < 0 ||
      place.left + place.width > screen.width || place.top + place.height > screen.height)
    fail("the main window is placed off the screen", lines[0]);
}

void checkSeparateWindowPlace(const SettingLines& lines) {
  PlaceLines placeText;
  for (std::size_t i = 0; i < placeText.size(); ++i) placeText[i] = lines[kSeparateWindowFirstLine + i];
  const WindowPlace place = separateWindowStartPlace(placeText, true);
  if (place.width <= 0 || place.height <= 0) fail("the separate window has no size", placeText[0]);
  if (separateWindowStartPlace(placeLines(place), true) != place)
    fail("the separate window's place reads back differently", placeText[0]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz_support::ProcessorBudget budget(size);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const SettingLines lines = settingLinesFromText(text);
  if (settingLinesFromText(settingsText(lines)) != lines) fail("the written file reads back differently", text);
  for (const std::string& line : lines) {
    checkNumberSpelling(line);
    checkTwips(line);
  }
  checkMainWindowPlace(lines);
  checkSeparateWindowPlace(lines);
  return 0;
}
