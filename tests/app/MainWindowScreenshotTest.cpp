// The main window on Qt's offscreen platform in each display mode, against reviewed golden images.
#include "platform/display/forms/qt/FormWindow.h"
#include "platform/display/forms/qt/QtDisplay.h"
#include "tests/app/ScriptedMainWindow.h"
#include "tests/support/GoldenImage.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace {

// Converts the grab to 32-bit RGB, then copies it into the project's image row by row. Each pixel
// has its top (alpha) byte forced to 0xFF, so every pixel compares as opaque whatever the grab
// left in that byte.
image::Image toImage(const QImage& shot) {
  const QImage rgb = shot.convertToFormat(QImage::Format_RGB32);
  image::Image out(rgb.width(), rgb.height());
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < rgb.width(); ++x) out.at(x, y) = row[x] | 0xFF000000u;
  }
  return out;
}

TEST(MainWindowScreenshot, EachDisplayModeLaysOutTheWindow) {
  loopora_test::ScriptedMainWindow main;
  forms::qt::QtDisplay display;
  forms::DisplayScope scope(display);
  test_support::TempDir discs;
  main.useDrives({discs.path(), discs.path()});
  loopora::Form1& form = main.start().form1();
  // A fixed place and size are set before any grab, so each screenshot has the same dimensions as
  // its golden image.
  ASSERT_TRUE(form.move({0, 0, 9000, 8000}));
  QWidget* window = display.windowFor(form);
  ASSERT_NE(window, nullptr);

  struct Mode {
    forms::MenuItem& item;
    const char* golden;
  };
  // The modes are clicked in this order on the same window, so each layout is reached from the one
  // before it. Each mode carries the golden image it must match.
  const Mode modes[] = {{form.get<forms::MenuItem>("mnuModeVideo"), "app/main-window-video"},
                        {form.get<forms::MenuItem>("mnuIndV"), "app/main-window-separate-video"},
                        {form.get<forms::MenuItem>("mnuModeAudio"), "app/main-window-audio"}};
  for (const Mode& mode : modes) {
    mode.item.click();
    // Lets the relayout and repaint queued by the click run before the window is grabbed.
    QCoreApplication::processEvents();
    EXPECT_TRUE(test_support::matchesGolden(toImage(window->grab().toImage()), mode.golden)) << mode.golden;
  }
}

}  // namespace
