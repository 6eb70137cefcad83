// SPDX-License-Identifier: GPL-3.0-or-later
// The waveform bar on Qt's offscreen platform, in the desktop's normal colours and in high
// contrast, against reviewed golden images: a made item of tones and silences, paused inside a
// region, so the gaps, the played part, the band and the position line all show.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QWidget>

#include "platform/display/forms/qt/FormWindow.h"
#include "platform/display/forms/qt/QtDisplay.h"
#include "tests/app/ui/ScriptedMainWindow.h"
#include "tests/platform/components/player/TestMedia.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/MadeTones.h"
#include "tests/support/QtImage.h"

namespace {

using test_support::imageOf;

QPalette highContrast(QPalette palette) {
  for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
    palette.setColor(role, Qt::black);
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    palette.setColor(role, Qt::white);
  palette.setColor(QPalette::Highlight, QColor(0, 255, 255));
  palette.setColor(QPalette::HighlightedText, Qt::black);
  return palette;
}

TEST(WaveformBarScreenshot, TonesAndSilencesWithARegionInNormalAndHighContrastColours) {
  loopora_test::ScriptedMainWindow main;
  forms::qt::QtDisplay display;
  forms::DisplayScope scope(display);
  loopora::MainWindow& window = main.start();
  loopora::Form1& form = window.form1();
  ASSERT_TRUE(form.move({0, 0, 9000, 8000}));
  forms::qt::FormWindow* shown = display.windowFor(form);
  ASSERT_NE(shown, nullptr);

  test_support::TempDir media;
  const auto file = media / "tones.wav";
  ASSERT_TRUE(
      test_support::writeTones(file, {{0.4, 0}, {1.0, 0.5}, {0.6, 0}, {0.8, 0.05}, {0.5, 0}, {0.4, 0.2}, {0.3, 0}}));
  window.openMedia(file.string());
  ASSERT_TRUE(test_media::waitForPlaying(form.Mp0()));
  ASSERT_TRUE(test_media::waitUntil([&] { return window.waveform().showsWaveform(); }, std::chrono::seconds(20)))
      << window.waveform().problem();
  form.Mp0().pause();
  form.Mp0().setCurrentPosition(2.0);
  form.practice().repStart = 1.2f;
  form.practice().repEnd = 2.9f;
  test_media::pump(std::chrono::milliseconds(200));

  const QWidget* bar = shown->widgetFor(form.get<forms::Control>("p1"));
  ASSERT_NE(bar, nullptr);
  // The bar with a few pixels of the window around it.
  const QRect area = QRect(bar->mapTo(shown, QPoint(0, 0)), bar->size()).adjusted(-4, -3, 4, 3);
  EXPECT_TRUE(test_support::matchesGolden(imageOf(shown->grab(area).toImage()), "app/waveform-bar"));

  const QPalette normal = QApplication::palette();
  QApplication::setPalette(highContrast(normal));
  test_media::pump(std::chrono::milliseconds(200));
  EXPECT_TRUE(test_support::matchesGolden(imageOf(shown->grab(area).toImage()), "app/waveform-bar-high-contrast"));
  QApplication::setPalette(normal);
  QCoreApplication::processEvents();
}

}  // namespace
