// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The scripted main window on the headless display: the form's timer runs on the display's clock,
// the real player in real time.
#include <chrono>
#include <functional>
#include <thread>

#include <QCoreApplication>
#include <gtest/gtest.h>

#include "platform/display/forms/headless/HeadlessDisplay.h"
#include "tests/app/ui/ScriptedMainWindow.h"

namespace loopora_test {

class MainWindowTest : public testing::Test, protected ScriptedMainWindow {
 protected:
  // Real time for the player, the display's clock for Timer1, for `ms`.
  void runFor(int ms) {
    for (int elapsed = 0; elapsed < ms; elapsed += 20) step();
  }
  // The same until `done` or `limit`; whether `done` came true.
  bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      step();
      if (done()) return true;
    }
    return false;
  }

  forms::headless::HeadlessDisplay display;
  forms::DisplayScope scope{display};

 private:
  void step() {
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    display.advance(20);
  }
};

}  // namespace loopora_test
