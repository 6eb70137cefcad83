// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared helpers of the gdi tests: a leak check around every test and tiny memory surfaces.
#include "platform/gdi/Gdi.h"

#include <gtest/gtest.h>

namespace gdi_test {

using namespace gdi;

// Fails a test that leaves more (or fewer) live GDI objects behind than it found.
class GdiTest : public ::testing::Test {
 protected:
  void SetUp() override { before_ = liveObjects(); }
  void TearDown() override {
    const LiveObjects after = liveObjects();
    for (std::size_t k = 0; k < after.byKind.size(); ++k)
      EXPECT_EQ(after.byKind[k], before_.byKind[k]) << "live objects of kind " << k << " changed";
  }

 private:
  LiveObjects before_;
};

// A memory DC holding a colour bitmap of the given size, both freed at the end of the scope.
class MemorySurface {
 public:
  MemorySurface(int width, int height, bool mono = false) {
    dc_ = CreateCompatibleDC(0);
    bitmap_ = mono ? CreateBitmap(width, height, 1, 1, nullptr) : CreateBitmap(width, height, 1, 32, nullptr);
    old_ = SelectObject(dc_, bitmap_);
  }
  ~MemorySurface() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  MemorySurface(const MemorySurface&) = delete;
  MemorySurface& operator=(const MemorySurface&) = delete;

  HDC dc() const { return dc_; }
  HBITMAP bitmap() const { return bitmap_; }
  void fill(COLORREF color) {
    const HBRUSH brush = CreateSolidBrush(color);
    RECT all{0, 0, 1 << 16, 1 << 16};
    FillRect(dc_, &all, brush);
    DeleteObject(brush);
  }

 private:
  HDC dc_ = 0;
  HBITMAP bitmap_ = 0;
  HGDIOBJ old_ = 0;
};

}  // namespace gdi_test
