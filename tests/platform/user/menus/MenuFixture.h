// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A window with a two-level menu bar, a log of what the owner and the popup-menu windows are told
// (seen through a WH_CALLWNDPROC hook, as a menu control would see it), and a display driver that
// plays scripted input whenever the menu loop waits for some.
#include "platform/user/DisplayDriver.h"
#include "platform/user/Input.h"
#include "platform/user/MenuTracking.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace user::testing {

// Each time the message loop would wait, runs the next step; with no step left, nothing can come.
class ScriptedDriver : public DisplayDriver {
 public:
  void then(std::function<void()> step) { steps_.push_back(std::move(step)); }
  bool waitForEvents(std::optional<DWORD>) override {
    if (steps_.empty()) return false;
    auto step = std::move(steps_.front());
    steps_.pop_front();
    step();
    return true;
  }
  std::size_t pending() const { return steps_.size(); }

 private:
  std::deque<std::function<void()>> steps_;
};

enum Command : UINT { kNew = 101, kOpen, kPrint, kAutosave, kRecentA, kRecentB, kUndo, kCut, kAbout, kQuit };

class MenuFixture : public ::testing::Test {
 public:
  static MenuFixture* current;
  void record(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  std::vector<UINT> commands;

 protected:
  void SetUp() override;
  void TearDown() override;

  // Records these messages (and WM_COMMAND) from now on.
  void watch(std::vector<UINT> messages) { watched_ = std::move(messages); }
  std::vector<std::string> take();
  // Dispatches what is queued (translating keys) until the queue is empty.
  void pump();

  POINT centreOfBarItem(int index) const;
  POINT centreOfPopupItem(HMENU menu, int index) const;
  HWND popup(int level) const;

  HWND owner = 0;
  HMENU bar = 0, file = 0, recent = 0, edit = 0, help = 0;
  ScriptedDriver driver;

 private:
  std::string nameOf(HWND hwnd);
  std::string menuName(HMENU menu) const;
  std::vector<std::string> log_;
  std::vector<UINT> watched_;
  std::vector<HWND> popups_;
  HHOOK hook_ = 0;
  std::size_t windowsAtStart_ = 0;
};

}  // namespace user::testing
