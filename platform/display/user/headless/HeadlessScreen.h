// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The headless display: an in-memory screen on which the top-level windows of the USER stand-in are
// composed by z-order (with the drop shadows the platform draws), mouse and keyboard input fed in by
// a test, and snapshots of the screen or of one window as images or PNG files. While it lives it is
// the display driver; when the message loop would wait, it runs the next step a test queued, so a
// test can act inside a modal loop (such as an open menu) and look at the screen meanwhile. The
// screen device (what GetDC(0) reads) follows the composed screen: a window that was just shown
// leaves the old pixels there until it has painted, as on a real screen.
#include "platform/image/Image.h"
#include "platform/user/DisplayDriver.h"
#include "platform/user/Input.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

namespace user::headless {

class HeadlessScreen : public user::DisplayDriver {
 public:
  // Sets the screen size (user::SetScreenSize) and installs itself as the driver; both are undone
  // when it goes.
  explicit HeadlessScreen(int width = 1024, int height = 768);
  ~HeadlessScreen() override;
  HeadlessScreen(const HeadlessScreen&) = delete;
  HeadlessScreen& operator=(const HeadlessScreen&) = delete;

  // The screen as it looks now: the desktop colour, then every visible top-level window from the
  // bottom of the z-order up.
  image::Image capture() const;
  // One window's pixels (frame included), as its backing surface holds them.
  std::optional<image::Image> captureWindow(win::HWND hwnd) const;
  // Writes a snapshot as PNG; an error text when it cannot.
  std::optional<std::string> saveScreen(const std::filesystem::path& path) const;
  std::optional<std::string> saveWindow(win::HWND hwnd, const std::filesystem::path& path) const;

  // Input, in screen coordinates.
  void moveMouse(win::POINT at);
  void click(win::POINT at, user::MouseButton button = user::MouseButton::Left);
  void pressKey(win::UINT virtualKey);
  void holdKey(win::UINT virtualKey);
  void releaseKey(win::UINT virtualKey);
  // Dispatches everything queued (with TranslateMessage) until nothing is left.
  void runUntilIdle();

  // Queues a step to run the next time the message loop waits for input.
  void whenIdle(std::function<void()> step);
  std::size_t pendingSteps() const { return steps_.size(); }

  // Changed areas of each window's surface since the last call (window coordinates).
  std::unordered_map<win::HWND, win::RECT> takeDamage();

  // Driver operations.
  void surfaceChanged(win::HWND topLevel, const win::RECT& area) override;
  void windowDestroyed(win::HWND hwnd) override;
  void windowShown(win::HWND hwnd, bool visible) override;
  void windowMoved(win::HWND hwnd, const win::RECT& screenRect) override;
  void windowRestacked(win::HWND hwnd) override;
  bool waitForEvents(std::optional<win::DWORD> timeoutMs) override;

 private:
  void refreshScreenDevice();

  win::SIZE previousSize_;  // put back when the screen goes
  std::deque<std::function<void()>> steps_;
  std::unordered_map<win::HWND, win::RECT> damage_;
};

}  // namespace user::headless
