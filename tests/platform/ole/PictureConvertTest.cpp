// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gdi/Gdi.h"
#include "platform/ole/PictureConvert.h"

#include <gtest/gtest.h>

namespace {

using namespace ole;

class PictureConvertTest : public ::testing::Test {
 protected:
  void SetUp() override { before_ = gdi::liveObjects(); }
  void TearDown() override { EXPECT_EQ(gdi::liveObjects(), before_); }
  gdi::LiveObjects before_;
};

image::Image pattern(int w, int h) {
  image::Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.at(x, y) = std::uint32_t((x * 37) << 16 | (y * 53) << 8 | (x + y));
  return img;
}

TEST_F(PictureConvertTest, BitmapKeepsItsPixelsBothWays) {
  PictureData data;
  data.type = PictureType::Bitmap;
  data.color = pattern(5, 3);
  const auto picture = pictureFromData(data);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->Type(), PICTYPE_BITMAP);
  EXPECT_EQ(himetricToPixels(picture->Width()), 5);
  const auto back = pictureToData(*picture);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, data);
}

TEST_F(PictureConvertTest, IconKeepsColourAndMaskBits) {
  PictureData data;
  data.type = PictureType::Icon;
  data.color = pattern(4, 4);
  data.mask = image::Image(4, 4, 0);
  data.mask.at(0, 0) = 0xFFFFFF;
  data.mask.at(3, 2) = 0xFFFFFF;
  data.color.at(0, 0) = 0;  // under a set mask bit an icon's colour is black
  data.color.at(3, 2) = 0;
  const auto picture = pictureFromData(data);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->Type(), PICTYPE_ICON);
  const auto back = pictureToData(*picture);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, data);
}

// A saved picture's depth is part of its saved data: a picture loaded and saved again must not
// change it (a 24-bit icon that came back as 32-bit would change a form file on every save).
TEST_F(PictureConvertTest, BitmapsAndIconsKeepTheirColourDepth) {
  for (const PictureType type : {PictureType::Bitmap, PictureType::Icon}) {
    for (const int depth : {24, 32}) {
      SCOPED_TRACE(testing::Message() << (type == PictureType::Icon ? "icon " : "bitmap ") << depth << " bpp");
      PictureData data;
      data.type = type;
      data.bitsPerPixel = depth;
      data.color = pattern(7, 5);  // 7 pixels of 3 bytes: rows padded to whole words
      if (type == PictureType::Icon) data.mask = image::Image(7, 5, 0);
      const auto picture = pictureFromData(data);
      ASSERT_TRUE(picture);
      const auto back = pictureToData(*picture);
      ASSERT_TRUE(back);
      EXPECT_EQ(*back, data);
    }
  }
}

TEST_F(PictureConvertTest, MonochromeBitmapReadsAsBlackAndWhiteOfDepthOne) {
  image::Image bw(9, 2, 0);
  bw.at(8, 1) = 0xFFFFFF;
  const HBITMAP bitmap = createBitmapFromPixels(bw, 1);
  const auto read = readBitmapPixels(bitmap);
  gdi::DeleteObject(bitmap);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->bitsPerPixel, 1);
  EXPECT_EQ(read->pixels, bw);
}

TEST_F(PictureConvertTest, EmptyAndUnusableDataMakeNoPicture) {
  EXPECT_EQ(pictureFromData(PictureData{}), nullptr);
  PictureData noPixels;
  noPixels.type = PictureType::Bitmap;
  EXPECT_EQ(pictureFromData(noPixels), nullptr);
  EXPECT_FALSE(readBitmapPixels(0));
}

}  // namespace
