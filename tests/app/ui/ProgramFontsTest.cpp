// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's texts in the faces the program's own font configuration gives them, on a system
// where another package competes for the same names; its own test program, so the competing
// configuration is in place before Qt reads any font.
#include "app/ui/SharedFiles.h"
#include "platform/display/forms/qt/QtDisplay.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/gdi/FontMatcher.h"
#include "tests/support/CompetingFonts.h"
#include "tests/support/QtTestApplication.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QFontInfo>

#include <cstring>

namespace {

win::LOGFONT logFont(const char* face) {
  win::LOGFONT lf{};
  lf.lfHeight = -14;
  std::strncpy(lf.lfFaceName, face, win::LF_FACESIZE - 1);
  return lf;
}

TEST(ProgramFonts, QtAndTheDrawnMenusUseTheDesignedFacesDespiteACompetingAlias) {
  test_support::TempDir dir;
  const test_support::ScopedEnvironment system(
      "FONTCONFIG_FILE",
      dir.write("fonts.conf", test_support::competingFontConfiguration({"Arial", "宋体"}, "DejaVu Serif")).string());
  ASSERT_TRUE(loopora::useSharedFontConfiguration());
  test_support::qtApplication();

  EXPECT_EQ(QFontInfo(QFont("Arial")).family(), "Liberation Sans");
  EXPECT_EQ(QFontInfo(QFont("宋体")).family(), "WenQuanYi Micro Hei");
  EXPECT_EQ(gdi::FontMatcher::instance().match(logFont("Arial")).family, "Liberation Sans");
  EXPECT_EQ(gdi::FontMatcher::instance().match(logFont("宋体")).family, "WenQuanYi Micro Hei");

  // The time labels show their whole text at the designed size: the faces have Arial's widths.
  forms::qt::QtDisplay display;
  forms::DisplayScope scope(display);
  forms::Form form1(loopora::sharedFormDesign("Form1"));
  for (const char* name : {"lblSE", "cmd1", "cmd2"}) {
    const auto& label = form1.get<forms::Label>(name);
    EXPECT_LE(display.measureText(label.font(), label.caption()).width, label.width()) << name;
  }
}

}  // namespace
