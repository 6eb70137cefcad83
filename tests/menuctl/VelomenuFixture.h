// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared pieces of the Velomenu tests: the system's settings back at their defaults around every
// test, a GDI leak check, a headless display for forms, and small test pictures.
#include "menuctl/Registration.h"
#include "menuctl/Velomenu.h"

#include "platform/display/forms/headless/HeadlessDisplay.h"
#include "platform/gdi/Gdi.h"
#include "platform/ole/PictureConvert.h"
#include "platform/user/SystemColors.h"
#include "platform/user/SystemMetrics.h"
#include "platform/user/SystemParameters.h"

#include <gtest/gtest.h>

#include <functional>

namespace velomenu_test {

using namespace orvane;

inline void resetSystem() {
  user::ResetSysColors();
  user::ResetSystemMetrics();
  user::ResetSystemParameters();
  gdi::ScreenDevice::setCaps(gdi::DeviceCaps::trueColor());
}

class VelomenuTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { registerControls(); }
  void SetUp() override {
    resetSystem();
    before_ = gdi::liveObjects();
  }
  void TearDown() override {
    EXPECT_EQ(gdi::liveObjects(), before_) << "GDI objects leaked";
    resetSystem();
  }

  // A control after Initialize alone, outside any form.
  static std::shared_ptr<Velomenu> initialized() {
    auto control = Velomenu::create();
    control->Initialize(nullptr);
    return control;
  }

  forms::headless::HeadlessDisplay display;
  forms::DisplayScope scope{display};

 private:
  gdi::LiveObjects before_;
};

using PixelFunction = std::function<std::uint32_t(int x, int y)>;

inline image::Image pixels(int w, int h, const PixelFunction& f) {
  image::Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.at(x, y) = f(x, y) & 0xFFFFFF;
  return img;
}

inline ole::PictureData bitmapData(int w, int h, const PixelFunction& f) {
  ole::PictureData data;
  data.type = ole::PictureType::Bitmap;
  data.color = pixels(w, h, f);
  return data;
}

// An icon whose pixels under a set mask bit are black, as icon files hold them.
inline ole::PictureData iconData(int w, int h, const PixelFunction& colour,
                                 const std::function<bool(int, int)>& transparent) {
  ole::PictureData data;
  data.type = ole::PictureType::Icon;
  data.color = pixels(w, h, [&](int x, int y) { return transparent(x, y) ? 0u : colour(x, y); });
  data.mask = pixels(w, h, [&](int x, int y) { return transparent(x, y) ? 0xFFFFFFu : 0u; });
  return data;
}

inline std::shared_ptr<StdPicture> picture(const ole::PictureData& data) { return ole::pictureFromData(data); }

}  // namespace velomenu_test
