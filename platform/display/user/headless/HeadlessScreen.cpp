// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display/user/headless/HeadlessScreen.h"

#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/ScreenDevice.h"
#include "platform/gdi/SurfaceDC.h"
#include "platform/image/PngFile.h"
#include "platform/user/DropShadow.h"
#include "platform/user/Message.h"
#include "platform/user/Painting.h"
#include "platform/user/SystemColors.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/Window.h"
#include "platform/user/WindowPos.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace user::headless {
namespace {

using namespace win;

// Packs a COLORREF into an opaque 0xAARRGGBB pixel with alpha forced to FF. For example, RGB(0x10,
// 0x20, 0x30) becomes 0xFF102030.
std::uint32_t screenPixel(COLORREF c) {
  return 0xFF000000u | (std::uint32_t(GetRValue(c)) << 16) | (std::uint32_t(GetGValue(c)) << 8) | GetBValue(c);
}

// Top-level windows from the bottom of the z-order to the top.
std::vector<HWND> bottomToTop() {
  // The desktop's first child is the top of the z-order, and GW_HWNDNEXT steps downward. The list
  // is therefore built top-first and reversed below.
  std::vector<HWND> windows;
  for (HWND h = user::GetWindow(user::GetDesktopWindow(), user::GW_CHILD); h; h = user::GetWindow(h, user::GW_HWNDNEXT)) {
    windows.push_back(h);
  }
  std::reverse(windows.begin(), windows.end());
  return windows;
}

// Clips pixel by pixel against the screen. A window placed at x = -5 loses its first five columns,
// and rows above or below the screen are skipped whole. Every copied pixel is made opaque.
void blit(image::Image& screen, const image::Image& window, POINT at) {
  for (int y = 0; y < window.height; ++y) {
    const int sy = at.y + y;
    if (sy < 0 || sy >= screen.height) continue;
    for (int x = 0; x < window.width; ++x) {
      const int sx = at.x + x;
      if (sx >= 0 && sx < screen.width) screen.at(sx, sy) = window.at(x, y) | 0xFF000000u;
    }
  }
}

// The bounding rectangle of both. For example, {0,0,10,10} and {5,5,20,8} give {0,0,20,10}.
RECT unite(const RECT& a, const RECT& b) {
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

}  // namespace

// The current screen size is read before SetScreenSize replaces it, so the destructor can restore
// it.
HeadlessScreen::HeadlessScreen(int width, int height)
    : previousSize_{user::GetSystemMetrics(user::SM_CXSCREEN), user::GetSystemMetrics(user::SM_CYSCREEN)} {
  user::SetScreenSize(width, height);
  user::SetDisplayDriver(this);
}

// Undoes the constructor in reverse order: first the driver is removed, then the old size is put
// back.
HeadlessScreen::~HeadlessScreen() {
  user::SetDisplayDriver(nullptr);
  user::SetScreenSize(previousSize_.cx, previousSize_.cy);
}

image::Image HeadlessScreen::capture() const {
  // Starts from a screen filled with the desktop colour, so areas that no window covers show that
  // colour.
  image::Image screen(user::GetSystemMetrics(user::SM_CXSCREEN), user::GetSystemMetrics(user::SM_CYSCREEN),
                      screenPixel(user::GetSysColor(user::COLOR_BACKGROUND)));
  for (HWND hwnd : bottomToTop()) {
    if (!user::IsWindowVisible(hwnd)) continue;
    const std::optional<image::Image> pixels = captureWindow(hwnd);
    RECT r{};
    // Windows without a backing surface or a readable rectangle are left out.
    if (!pixels || !user::GetWindowRect(hwnd, &r)) continue;
    // The shadow goes down before the window's pixels, so the window covers whatever part of its
    // shadow lies beneath it.
    if (user::HasDropShadow(hwnd)) user::DrawDropShadow(screen, r);
    blit(screen, *pixels, POINT{r.left, r.top});
  }
  return screen;
}

// Gives nullopt when the window has no surface. Otherwise returns the surface's pixels with alpha
// forced to opaque.
std::optional<image::Image> HeadlessScreen::captureWindow(HWND hwnd) const {
  const HBITMAP surface = user::GetWindowSurface(hwnd);
  if (!surface) return std::nullopt;
  std::optional<image::Image> pixels = gdi::bitmapImage(surface);
  if (pixels) {
    for (auto& p : pixels->pixels) p |= 0xFF000000u;
  }
  return pixels;
}

std::optional<std::string> HeadlessScreen::saveScreen(const std::filesystem::path& path) const {
  return image::writePng(path, capture());
}

std::optional<std::string> HeadlessScreen::saveWindow(HWND hwnd, const std::filesystem::path& path) const {
  const std::optional<image::Image> pixels = captureWindow(hwnd);
  if (!pixels) return std::string("not a top-level window");
  return image::writePng(path, *pixels);
}

void HeadlessScreen::moveMouse(POINT at) { user::InjectMouseMove(at); }
void HeadlessScreen::click(POINT at, user::MouseButton button) { user::InjectClick(at, button); }
void HeadlessScreen::pressKey(UINT virtualKey) { user::InjectKeyPress(virtualKey); }
void HeadlessScreen::holdKey(UINT virtualKey) { user::InjectKey(virtualKey, user::KeyAction::Down); }
void HeadlessScreen::releaseKey(UINT virtualKey) { user::InjectKey(virtualKey, user::KeyAction::Up); }

void HeadlessScreen::runUntilIdle() {
  user::MSG m;
  // PeekMessage with PM_REMOVE does not block, so this returns once the queue is empty. Steps
  // queued with whenIdle do not run here, because waitForEvents is never reached.
  while (user::PeekMessage(&m, 0, 0, 0, user::PM_REMOVE)) {
    user::TranslateMessage(&m);
    user::DispatchMessage(&m);
  }
}

void HeadlessScreen::whenIdle(std::function<void()> step) { steps_.push_back(std::move(step)); }

// Hands back the collected areas and leaves the map empty for the next round.
std::unordered_map<HWND, RECT> HeadlessScreen::takeDamage() { return std::exchange(damage_, {}); }

// A window's first change is stored as given. Later changes widen it to the bounding rectangle, so
// two small changes far apart report one large area.
void HeadlessScreen::surfaceChanged(HWND topLevel, const RECT& area) {
  auto it = damage_.find(topLevel);
  if (it == damage_.end()) damage_.emplace(topLevel, area);
  else it->second = unite(it->second, area);
  refreshScreenDevice();
}

void HeadlessScreen::windowDestroyed(HWND hwnd) {
  damage_.erase(hwnd);
  refreshScreenDevice();
}

// A window that appears has not painted yet: the screen keeps what it showed until it does.
void HeadlessScreen::windowShown(HWND, bool visible) {
  // Only hiding repaints the device. A window being shown changes nothing until its surface
  // reports a change.
  if (!visible) refreshScreenDevice();
}

void HeadlessScreen::windowMoved(HWND, const RECT&) { refreshScreenDevice(); }
void HeadlessScreen::windowRestacked(HWND) { refreshScreenDevice(); }

// Composes the whole screen on every call. Nothing is written when there is no device bitmap or
// when its size differs from the composed screen.
void HeadlessScreen::refreshScreenDevice() {
  const HBITMAP device = gdi::ScreenDevice::surface();
  const SIZE size = gdi::ScreenDevice::size();
  image::Image screen = capture();
  if (!device || size.cx != screen.width || size.cy != screen.height) return;
  // Clears the alpha byte, so the device holds 0x00RRGGBB. The byte count below is the pixel count
  // times 4.
  for (auto& p : screen.pixels) p &= 0x00FFFFFFu;
  gdi::SetBitmapBits(device, DWORD(screen.pixels.size() * sizeof(std::uint32_t)), screen.pixels.data());
}

// Runs at most one queued step per wait, first in, first out, and ignores the timeout. It returns
// false when nothing is queued.
bool HeadlessScreen::waitForEvents(std::optional<DWORD>) {
  if (steps_.empty()) return false;
  // The step is taken off the queue before it runs, so it can queue further steps or enter a
  // nested loop without meeting itself again.
  std::function<void()> step = std::move(steps_.front());
  steps_.pop_front();
  step();
  return true;
}

}  // namespace user::headless
