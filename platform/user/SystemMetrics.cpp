// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/user/SystemMetrics.h"

#include "platform/gdi/ScreenDevice.h"

#include <array>
#include <utility>

namespace user {
namespace {

using MetricTable = std::array<int, kSystemMetricCount>;

constexpr int kDefaultScreenWidth = 1024;
constexpr int kDefaultScreenHeight = 768;

// Reads SM_CYCAPTION and the frame metrics already in the table, so those must be filled first.
// For 1024x768 with caption 19 and frame 4, this gives a full-screen height of 749, a maximized
// size of 1032x776 and a maximum tracking size of 1036x780.
void applyScreenSize(MetricTable& m, int width, int height) {
  m[SM_CXSCREEN] = width;
  m[SM_CYSCREEN] = height;
  m[SM_CXFULLSCREEN] = width;
  m[SM_CYFULLSCREEN] = height - m[SM_CYCAPTION];
  m[SM_CXMAXIMIZED] = width + 2 * m[SM_CXFRAME];
  m[SM_CYMAXIMIZED] = height + 2 * m[SM_CYFRAME];
  m[SM_CXMAXTRACK] = width + 2 * m[SM_CXFRAME] + 4;
  m[SM_CYMAXTRACK] = height + 2 * m[SM_CYFRAME] + 4;
  // The virtual screen is the single screen, placed at the origin.
  m[SM_XVIRTUALSCREEN] = 0;
  m[SM_YVIRTUALSCREEN] = 0;
  m[SM_CXVIRTUALSCREEN] = width;
  m[SM_CYVIRTUALSCREEN] = height;
}

// Indexes not listed stay 0 from the value-initialised table, and GetSystemMetrics returns that 0.
MetricTable classicMetrics() {
  MetricTable m{};
  const std::pair<int, int> values[] = {
      {SM_CXVSCROLL, 16},     {SM_CYHSCROLL, 16},      {SM_CYCAPTION, 19},     {SM_CXBORDER, 1},
      {SM_CYBORDER, 1},       {SM_CXDLGFRAME, 3},      {SM_CYDLGFRAME, 3},     {SM_CYVTHUMB, 16},
      {SM_CXHTHUMB, 16},      {SM_CXICON, 32},         {SM_CYICON, 32},        {SM_CXCURSOR, 32},
      {SM_CYCURSOR, 32},      {SM_CYMENU, 19},         {SM_MOUSEPRESENT, 1},   {SM_CYVSCROLL, 16},
      {SM_CXHSCROLL, 16},     {SM_CXMIN, 112},         {SM_CYMIN, 27},         {SM_CXSIZE, 18},
      {SM_CYSIZE, 18},        {SM_CXFRAME, 4},         {SM_CYFRAME, 4},        {SM_CXMINTRACK, 112},
      {SM_CYMINTRACK, 27},    {SM_CXDOUBLECLK, 4},     {SM_CYDOUBLECLK, 4},    {SM_CXICONSPACING, 75},
      {SM_CYICONSPACING, 75}, {SM_DBCSENABLED, 1},     {SM_CMOUSEBUTTONS, 3},  {SM_CXEDGE, 2},
      {SM_CYEDGE, 2},         {SM_CXMINSPACING, 160},  {SM_CYMINSPACING, 24},  {SM_CXSMICON, 16},
      {SM_CYSMICON, 16},      {SM_CYSMCAPTION, 15},    {SM_CXSMSIZE, 12},      {SM_CYSMSIZE, 14},
      {SM_CXMENUSIZE, 18},    {SM_CYMENUSIZE, 18},     {SM_CXMINIMIZED, 160},  {SM_CYMINIMIZED, 24},
      {SM_CXDRAG, 4},         {SM_CYDRAG, 4},          {SM_CXMENUCHECK, 13},   {SM_CYMENUCHECK, 13},
      {SM_MOUSEWHEELPRESENT, 1}, {SM_CMONITORS, 1},    {SM_SAMEDISPLAYFORMAT, 1},
  };
  for (const auto& [index, value] : values) m[index] = value;
  // Must run after the loop, because the derived sizes use the caption and frame values set there.
  applyScreenSize(m, kDefaultScreenWidth, kDefaultScreenHeight);
  return m;
}

// Built on first use; ResetSystemMetrics assigns a fresh copy over it.
MetricTable& metrics() {
  static MetricTable table = classicMetrics();
  return table;
}

bool validIndex(int index) { return index >= 0 && index < kSystemMetricCount; }

}  // namespace

int GetSystemMetrics(int nIndex) { return validIndex(nIndex) ? metrics()[nIndex] : 0; }

bool SetSystemMetric(int nIndex, int value) {
  if (!validIndex(nIndex)) return false;
  MetricTable& m = metrics();
  // Screen dimensions go through SetScreenSize so the derived metrics and the screen device
  // follow, and the other dimension keeps its current value. SetSystemMetric(SM_CXSCREEN, 800) on
  // a 1024x768 table calls SetScreenSize(800, 768).
  if (nIndex == SM_CXSCREEN || nIndex == SM_CYSCREEN) {
    SetScreenSize(nIndex == SM_CXSCREEN ? value : m[SM_CXSCREEN], nIndex == SM_CYSCREEN ? value : m[SM_CYSCREEN]);
  } else {
    // Stored alone: changing SM_CYCAPTION or SM_CXFRAME does not recompute the full-screen or
    // maximized sizes until the next SetScreenSize.
    m[nIndex] = value;
  }
  return true;
}

// The metrics and the screen device (what GetDC(0) draws on) always have the same size.
void SetScreenSize(int width, int height) {
  applyScreenSize(metrics(), width, height);
  gdi::ScreenDevice::setSize(width, height);
}

void ResetSystemMetrics() {
  metrics() = classicMetrics();
  const SIZE device = gdi::ScreenDevice::size();
  // The screen device is resized only when it differs from the default size.
  if (device.cx != kDefaultScreenWidth || device.cy != kDefaultScreenHeight)
    gdi::ScreenDevice::setSize(kDefaultScreenWidth, kDefaultScreenHeight);
}

}  // namespace user
