// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own font configuration decides which face each designed name gets, even on a system
// where another package has installed an alias that competes for the same names.
#include "platform/gdi/FontConfiguration.h"
#include "platform/gdi/FontMatcher.h"
#include "tests/support/CompetingFonts.h"
#include "tests/support/TempDir.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A font name asked for, and the face the program's configuration must resolve it to.
struct Designed {
  const char* name;
  const char* face;
};
const Designed kDesigned[] = {{"Arial", "Liberation Sans"},          {"宋体", "WenQuanYi Micro Hei"},
                              {"SimSun", "WenQuanYi Micro Hei"},     {"新宋体", "WenQuanYi Micro Hei"},
                              {"Times New Roman", "Liberation Serif"}, {"Courier New", "Liberation Mono"},
                              {"Tahoma", "DejaVu Sans"},             {"MS Shell Dlg", "DejaVu Sans"}};

// Names only, used to build the competing configuration that aliases every one of them.
std::vector<std::string> designedNames() {
  std::vector<std::string> names;
  for (const Designed& d : kDesigned) names.push_back(d.name);
  return names;
}

// Follows fontconfig's usual matching order: apply the config's substitutions, apply the defaults,
// then pick the best font. The family is copied into the string before the match is destroyed,
// because it points into the match. If there is no match or no family, the result is an empty
// string.
std::string familyIn(FcConfig* config, const char* name) {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(""));
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name));
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* found = FcFontMatch(config, pattern, &result);
  FcPatternDestroy(pattern);
  FcChar8* family = nullptr;
  std::string answer = found && FcPatternGetString(found, FC_FAMILY, 0, &family) == FcResultMatch
                           ? reinterpret_cast<const char*>(family)
                           : "";
  if (found) FcPatternDestroy(found);
  return answer;
}

// Zero-initialised so strncpy, which is bounded at LF_FACESIZE - 1, always leaves a terminator. A
// negative height of 14 and weight 400 make an ordinary request.
win::LOGFONT logFont(const char* face) {
  win::LOGFONT lf{};
  lf.lfHeight = -14;
  lf.lfWeight = 400;
  std::strncpy(lf.lfFaceName, face, win::LF_FACESIZE - 1);
  return lf;
}

TEST(FontConfiguration, ACompetingAliasOnTheSystemCannotChangeTheDesignedFaces) {
  test_support::TempDir dir;
  // The environment variable points fontconfig at a file in the temporary directory, which aliases
  // every designed name to DejaVu Serif.
  const test_support::ScopedEnvironment system(
      "FONTCONFIG_FILE",
      dir.write("fonts.conf", test_support::competingFontConfiguration(designedNames(), "DejaVu Serif")).string());

  // The competitor really wins on a configuration built from the system's.
  FcConfig* onTopOfTheSystem = FcInitLoadConfigAndFonts();
  ASSERT_NE(onTopOfTheSystem, nullptr);
  for (const Designed& d : kDesigned) EXPECT_EQ(familyIn(onTopOfTheSystem, d.name), "DejaVu Serif") << d.name;
  FcConfigDestroy(onTopOfTheSystem);

  // Loading the program's own configuration must override that alias for every designed name. The
  // assertion guards the checks that follow.
  ASSERT_TRUE(gdi::UseFontConfiguration(PROGRAM_FONT_CONFIGURATION));
  for (const Designed& d : kDesigned)
    EXPECT_EQ(gdi::FontMatcher::instance().match(logFont(d.name)).family, d.face) << d.name;
  // Characters a Latin face lacks come from the Chinese face.
  EXPECT_EQ(gdi::FontMatcher::instance().fallback(logFont("Arial")).family, "WenQuanYi Micro Hei");
}

TEST(FontConfiguration, AFileThatIsNotAConfigurationChangesNothing) {
  test_support::TempDir dir;
  // The program's configuration is loaded first, so there is a known current config to compare
  // against.
  ASSERT_TRUE(gdi::UseFontConfiguration(PROGRAM_FONT_CONFIGURATION));
  FcConfig* before = FcConfigGetCurrent();
  // Both a malformed file and a missing one return false. The current config pointer stays the
  // same, and Arial still resolves as before.
  EXPECT_FALSE(gdi::UseFontConfiguration(dir.write("broken.conf", "<fontconfig><match>")));
  EXPECT_FALSE(gdi::UseFontConfiguration(dir / "missing.conf"));
  EXPECT_EQ(FcConfigGetCurrent(), before);
  EXPECT_EQ(gdi::FontMatcher::instance().match(logFont("Arial")).family, "Liberation Sans");
}

}  // namespace
