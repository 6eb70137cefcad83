// SPDX-License-Identifier: GPL-3.0-or-later
// Text on backgrounds the form fixes stays readable under a dark desktop scheme, and keeps the
// colours the form gives under a light one.
#include "platform/display/forms/qt/FormWindow.h"
#include "platform/display/forms/qt/QtDisplay.h"
#include "platform/display/forms/qt/ReadableText.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

#include <QApplication>
#include <QPalette>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

using forms::OleColor;
using forms::qt::contrastRatio;

// These values are OleColor, which rgb below reads with red in the lowest byte.
constexpr OleColor kWhite = 0xFFFFFF, kLightGreen = 12648384, kDarkGrey = 4210752;

// Sets only six roles; every other role keeps the default palette's colour.
QPalette darkScheme() {
  QPalette p;
  p.setColor(QPalette::Window, QColor(0x2A, 0x2E, 0x32));
  p.setColor(QPalette::WindowText, QColor(0xFC, 0xFC, 0xFC));
  p.setColor(QPalette::Base, QColor(0x1B, 0x1E, 0x20));
  p.setColor(QPalette::Text, QColor(0xFC, 0xFC, 0xFC));
  p.setColor(QPalette::Button, QColor(0x31, 0x36, 0x3B));
  p.setColor(QPalette::ButtonText, QColor(0xFC, 0xFC, 0xFC));
  return p;
}

// Unpacks 0xBBGGRR: for example 0x0000FF gives QColor(255, 0, 0), and kWhite gives (255, 255,
// 255).
QColor rgb(OleColor c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

class ReadableTextTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (!qApp) {
      // Static, because QApplication keeps references to argc and argv for as long as it lives.
      static int argc = 1;
      static char name[] = "readable_text_test";
      static char* argv[] = {name, nullptr};
      new QApplication(argc, argv);
    }
    // Saves the palette in force before the test so TearDown can restore it, which keeps a dark
    // scheme from reaching later tests.
    lightScheme = QApplication::palette();
  }
  void TearDown() override { QApplication::setPalette(lightScheme); }
  QPalette lightScheme;
};

TEST_P(ReadableTextTest, TextOnFixedBackgroundsReadsWellAndFixedColoursHold) {
  const bool dark = GetParam();
  // The scheme changes before the form is built and shown, so its widgets are created under it.
  if (dark) QApplication::setPalette(darkScheme());
  forms::qt::QtDisplay display;
  forms::DisplayScope scope{display};
  forms::Form form{"Form1"};
  form.move({0, 0, 6000, 3000});
  form.setBackColor(kWhite);
  auto& onForm = form.add<forms::Label>("onForm");  // transparent, over the white form
  onForm.setBackStyle(forms::BackStyle::Transparent);
  onForm.setCaption("光驱选择:");
  auto& onOwn = form.add<forms::Label>("onOwn");  // its own fixed light colour
  onOwn.setBackColor(kLightGreen);
  onOwn.setCaption("复读区间: 00:00.000-00:00.000");
  auto& fixedText = form.add<forms::Label>("fixedText");  // both colours fixed by the form
  fixedText.setBackColor(kLightGreen);
  fixedText.setForeColor(kDarkGrey);
  auto& systemBoth = form.add<forms::Label>("systemBoth");  // both follow the scheme
  auto& option = form.add<forms::OptionButton>("O1");
  option.setCaption("单个文件");
  form.show();
  forms::qt::FormWindow& window = *display.windowFor(form);

  const struct {
    const char* what;
    forms::Control& control;
    QColor behind;
  } onFixed[] = {{"label over the form", onForm, rgb(kWhite)},
                 {"label on its own colour", onOwn, rgb(kLightGreen)},
                 {"option caption over the form", option, rgb(kWhite)}};
  // Read after any scheme switch, so under the dark case this is the dark scheme's ButtonText.
  const QColor systemText = QApplication::palette().color(QPalette::ButtonText);
  for (const auto& c : onFixed) {
    SCOPED_TRACE(c.what);
    const QColor text = window.widgetFor(c.control)->palette().color(QPalette::WindowText);
    // 4.5 is the lowest contrast accepted as readable; the text colour's name is printed on
    // failure.
    EXPECT_GE(contrastRatio(text, c.behind), 4.5) << text.name().toStdString();
    if (!dark) {
      // Under the light scheme the expected colour is the scheme's own ButtonText, not a
      // substitute.
      EXPECT_EQ(text, systemText) << "a light scheme keeps the system's text colour";
    }
  }
  // A foreground the form fixes must come through unchanged under both schemes.
  EXPECT_EQ(window.widgetFor(fixedText)->palette().color(QPalette::WindowText), rgb(kDarkGrey));
  EXPECT_EQ(window.widgetFor(systemBoth)->palette().color(QPalette::WindowText), systemText)
      << "text on a background of the scheme follows the scheme";
  form.unload();
}

INSTANTIATE_TEST_SUITE_P(Schemes, ReadableTextTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Dark" : "Light"; });

TEST(ContrastRatio, SpansOneToTwentyOne) {
  EXPECT_NEAR(contrastRatio(Qt::black, Qt::white), 21.0, 0.01);
  EXPECT_NEAR(contrastRatio(Qt::white, Qt::white), 1.0, 0.01);
  // Grey 0x777777 on white gives about 4.48, just under the 4.5 used above, so the check sits
  // right at the readability boundary.
  EXPECT_NEAR(contrastRatio(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.02);
}

}  // namespace
