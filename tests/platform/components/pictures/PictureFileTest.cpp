// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/components/pictures/PictureFile.h"

#include "platform/gdi/Gdi.h"
#include "platform/ole/PictureConvert.h"
#include "tests/support/TempDir.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Values are written little-endian, low byte first.
void put16(Bytes& b, unsigned v) {
  b.push_back(std::uint8_t(v));
  b.push_back(std::uint8_t(v >> 8));
}
// The low 16 bits are written first, then the high 16 bits.
void put32(Bytes& b, unsigned v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}

// One image of an icon file: square, 32 bits per pixel with the AND mask after the pixels.
struct IconImage {
  int side;
  std::function<std::uint32_t(int, int)> colour;  // 0x00RRGGBB
  // A transparent pixel is set in the AND mask and written as 0 in the colour data.
  std::function<bool(int, int)> transparent;
};

// The file is built as a 6-byte header and a 16-byte directory entry per image, followed by each
// image's body. Each body has a 40-byte bitmap header, the 32-bit pixels and a 1-bit mask.
Bytes iconFile(const std::vector<IconImage>& images) {
  std::vector<Bytes> bodies;
  for (const IconImage& image : images) {
    Bytes body;
    put32(body, 40);
    put32(body, unsigned(image.side));
    // The height field counts the colour rows and the mask rows together, so it is twice the side.
    put32(body, unsigned(image.side * 2));  // pixels and mask
    put16(body, 1);
    put16(body, 32);
    // These six zero fields fill the 40-byte header: 4 + 4 + 4 + 2 + 2 + 24 = 40.
    for (int i = 0; i < 6; ++i) put32(body, 0);
    // Rows are stored bottom-up, last row first.
    for (int y = image.side - 1; y >= 0; --y)
      for (int x = 0; x < image.side; ++x) {
        const bool clear = image.transparent(x, y);
        // Opaque pixels get a full alpha byte over their colour.
        put32(body, clear ? 0u : (0xFF000000u | image.colour(x, y)));
      }
    // A mask row holds one bit per pixel, padded to whole 4-byte words. For a side of 16 that is
    // (16 + 31) / 32 * 4 = 4 bytes, though only 2 are used.
    const int maskRow = ((image.side + 31) / 32) * 4;
    for (int y = image.side - 1; y >= 0; --y) {
      Bytes row(std::size_t(maskRow), 0);
      for (int x = 0; x < image.side; ++x)
        if (image.transparent(x, y)) row[std::size_t(x / 8)] |= std::uint8_t(0x80 >> (x % 8));
      body.insert(body.end(), row.begin(), row.end());
    }
    bodies.push_back(std::move(body));
  }
  Bytes file;
  put16(file, 0);
  put16(file, 1);
  put16(file, unsigned(images.size()));
  // The first body begins after the header and all directory entries: for two images, 6 + 32 = 38.
  unsigned offset = 6 + 16 * unsigned(images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    // Each directory entry holds the width, the height, a zero colour count, a zero reserved byte,
    // the planes, the bit depth, the body size and the body offset.
    file.push_back(std::uint8_t(images[i].side));
    file.push_back(std::uint8_t(images[i].side));
    file.push_back(0);
    file.push_back(0);
    put16(file, 1);
    put16(file, 32);
    put32(file, unsigned(bodies[i].size()));
    put32(file, offset);
    offset += unsigned(bodies[i].size());
  }
  for (const Bytes& body : bodies) file.insert(file.end(), body.begin(), body.end());
  return file;
}

// TearDown compares the live GDI objects with those at SetUp, so each loaded picture must release
// every handle it made.
class PictureFileTest : public ::testing::Test {
 protected:
  void SetUp() override { before_ = gdi::liveObjects(); }
  void TearDown() override { EXPECT_EQ(gdi::liveObjects(), before_); }

  std::filesystem::path write(const std::string& name, const Bytes& bytes) {
    const auto path = dir / name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
  }
  std::filesystem::path save(const std::string& name, const QImage& image, const char* format) {
    const auto path = dir / name;
    EXPECT_TRUE(image.save(QString::fromStdString(path.string()), format));
    return path;
  }

  test_support::TempDir dir;
  gdi::LiveObjects before_;
};

// shade gives each pixel its own colour: (1, 2) gives 0x200000 + 0x800 + 16 = 0x200810.
std::uint32_t shade(int x, int y) { return std::uint32_t(0x200000 + x * 0x0800 + y * 8); }

// ring marks the left, top and right edges plus every cell whose x + y is a multiple of 7. The
// nearest of 16 and 32 is taken: 20 gives 16 and 30 gives 32, and 24 ties at 8 either way and gets
// 32. 64 gets the largest size there is.
TEST_F(PictureFileTest, IconFileGivesTheNearestSizeAsAnIconWithItsMask) {
  auto ring = [](int side) {
    return [side](int x, int y) { return x == 0 || y == 0 || x == side - 1 || (x + y) % 7 == 0; };
  };
  const auto file = write("two.ico", iconFile({{16, shade, ring(16)}, {32, shade, ring(32)}}));
  struct Case {
    int wanted, got;
  };
  for (const Case c : {Case{16, 16}, Case{20, 16}, Case{24, 32}, Case{30, 32}, Case{64, 32}}) {
    const auto loaded = components::LoadPicture(file, {.iconSize = c.wanted});
    ASSERT_TRUE(loaded) << loaded.error;
    EXPECT_EQ(loaded.picture->Type(), ole::PICTYPE_ICON);
    const auto data = ole::pictureToData(*loaded.picture);
    ASSERT_TRUE(data);
    ASSERT_EQ(data->width(), c.got) << c.wanted;
    for (int y = 0; y < c.got; ++y)
      for (int x = 0; x < c.got; ++x) {
        const bool clear = ring(c.got)(x, y);
        // In the loaded icon, transparent pixels read as a white mask and black colour, and opaque
        // pixels as a zero mask and their own shade.
        ASSERT_EQ(data->mask.at(x, y), clear ? 0xFFFFFFu : 0u) << x << "," << y;
        ASSERT_EQ(data->color.at(x, y), clear ? 0u : shade(x, y)) << x << "," << y;
      }
  }
}

// PNG and BMP both load as bitmaps. The width, given in HIMETRIC units, converts back to the 5
// pixels drawn.
TEST_F(PictureFileTest, PngAndBmpBecomeBitmapsWithTheirPixels) {
  QImage image(5, 4, QImage::Format_RGB32);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) image.setPixel(x, y, 0xFF000000u | shade(x, y));
  for (const auto& [name, format] : {std::pair{"a.png", "PNG"}, std::pair{"a.bmp", "BMP"}}) {
    const auto loaded = components::LoadPicture(save(name, image, format));
    ASSERT_TRUE(loaded) << loaded.error;
    EXPECT_EQ(loaded.picture->Type(), ole::PICTYPE_BITMAP);
    EXPECT_EQ(ole::himetricToPixels(loaded.picture->Width()), 5);
    const auto data = ole::pictureToData(*loaded.picture);
    ASSERT_TRUE(data);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 5; ++x) EXPECT_EQ(data->color.at(x, y), shade(x, y)) << name << " " << x << "," << y;
  }
}

// A fully transparent pixel takes the backdrop colour, while an opaque one keeps its colour
// without the alpha byte.
TEST_F(PictureFileTest, TransparentPixelsOfABitmapLieOverTheBackdrop) {
  QImage image(2, 1, QImage::Format_ARGB32);
  image.setPixel(0, 0, 0x00000000u);
  image.setPixel(1, 0, 0xFF123456u);
  const auto data = components::readPictureFile(save("t.png", image, "PNG"), {.backdrop = 0xFF00FF});
  ASSERT_TRUE(data) << data.error;
  EXPECT_EQ(data.data.color.at(0, 0), 0xFF00FFu);
  EXPECT_EQ(data.data.color.at(1, 0), 0x123456u);
}

// Each channel may drift by up to 4 because of JPEG's lossy compression.
TEST_F(PictureFileTest, JpegKeepsItsColourWithinTheCompressionsLoss) {
  QImage image(16, 16, QImage::Format_RGB32);
  image.fill(QColor(200, 40, 90));
  const auto data = components::readPictureFile(save("a.jpg", image, "JPG"));
  ASSERT_TRUE(data) << data.error;
  const std::uint32_t p = data.data.color.at(8, 8);
  EXPECT_NEAR(int(p >> 16 & 0xFF), 200, 4);
  EXPECT_NEAR(int(p >> 8 & 0xFF), 40, 4);
  EXPECT_NEAR(int(p & 0xFF), 90, 4);
}

TEST_F(PictureFileTest, GifIsReadToo) {
  // One red pixel: a colour table of red and black, no transparency.
  const Bytes gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xFF, 0, 0, 0, 0,    0, 0x21, 0xF9, 4,
                     0,   0,   0,   0,   0,   ',', 0, 0, 0, 0, 1,    0, 1, 0,    0, 2, 2, 0x44, 1, 0,    ';'};
  // GIF also loads as a bitmap.
  const auto loaded = components::LoadPicture(write("red.gif", gif));
  ASSERT_TRUE(loaded) << loaded.error;
  EXPECT_EQ(loaded.picture->Type(), ole::PICTYPE_BITMAP);
  EXPECT_EQ(ole::pictureToData(*loaded.picture)->color.at(0, 0), 0xFF0000u);
}

// A text file named .png, a short byte string named .ico and a file that does not exist must all
// fail. None of them yields a picture, and each error message names the file.
TEST_F(PictureFileTest, AFileThatIsNoPictureFailsClearly) {
  const Bytes text = {'h', 'e', 'l', 'l', 'o'};
  for (const auto& path :
       {write("text.png", text), write("broken.ico", Bytes{0, 0, 1, 0, 9, 0, 1, 2}), dir / "missing.bmp"}) {
    const auto loaded = components::LoadPicture(path);
    EXPECT_FALSE(loaded) << path;
    EXPECT_EQ(loaded.picture, nullptr);
    EXPECT_NE(loaded.error.find(path.filename().string()), std::string::npos) << loaded.error;
  }
}

}  // namespace
