// SPDX-License-Identifier: GPL-3.0-or-later
#include "VelomenuFixture.h"

#include "tests/support/GoldenImage.h"

namespace velomenu_test {
namespace {

// The equal channels make this value read the same in either byte order.
constexpr LONG kGrey = 0x808080;  // the classic button shadow

// kLooks gives the order in which the loops below make and check the looks.
enum class Look { Plain, Faded, Raised, Disabled };
constexpr Look kLooks[] = {Look::Plain, Look::Faded, Look::Raised, Look::Disabled};

// The name is the suffix of each look's golden image; the final return is reached only for a value
// outside the four cases.
const char* lookName(Look look) {
  switch (look) {
    case Look::Plain:
      return "plain";
    case Look::Faded:
      return "faded";
    case Look::Raised:
      return "raised";
    case Look::Disabled:
      return "disabled";
  }
  return "";
}

// A 24-pixel test icon: a dark-framed badge, light yellow (lighter than the column) above and dark red
// below, with transparent corners.
const ole::PictureData kBadge = iconData(
    24, 24,
    [](int x, int y) -> std::uint32_t {
      // The frame runs along rows and columns 2 and 21. Inside it, rows 3 to 11 are light and rows
      // 12 to 20 are dark. The mask makes everything outside the frame transparent and also cuts
      // two corners: x+y<7 at top left and x-y>16 at top right.
      if (x == 2 || x == 21 || y == 2 || y == 21) return 0x404040;
      return y < 12 ? 0xFFF0C0 : 0x803020;
    },
    [](int x, int y) { return x < 2 || x > 21 || y < 2 || y > 21 || (x + y < 7) || (x - y > 16); });

class ItemImages : public VelomenuTest {
 protected:
  std::shared_ptr<Velomenu> control(LONG bitmapSize = 24) {
    auto c = initialized();
    c->setBitmapSize(bitmapSize);
    return c;
  }
  // A failed status is only reported, so image may come back null; callers ASSERT on it before
  // they use it.
  static std::unique_ptr<cMemDC> make(const Velomenu& c, Look look, const std::shared_ptr<StdPicture>& pic,
                                      OleColor mask = kMagenta) {
    std::unique_ptr<cMemDC> image;
    Status status = kOk;
    switch (look) {
      case Look::Plain:
        status = c.MakePlainImage(pic, mask, image);
        break;
      case Look::Faded:
        status = c.MakeFadedImage(pic, mask, image);
        break;
      case Look::Raised:
        status = c.MakeRaisedImage(pic, mask, image);
        break;
      case Look::Disabled:
        // Only the disabled look also takes the brightness of the column, which decides which
        // pixels become the silhouette.
        status = c.MakeDisabledImage(pic, mask, Velomenu::Luminance(c.Colors().Column), image);
        break;
    }
    EXPECT_EQ(status, kOk);
    return image;
  }
  // Magenta is the transparent colour of every look, so a result that is all magenta shows
  // nothing.
  static bool allMagenta(const cMemDC& image) {
    for (LONG y = 0; y < image.Height(); ++y)
      for (LONG x = 0; x < image.Width(); ++x)
        if (image.GetPixel(x, y) != kMagenta) return false;
    return true;
  }
};

TEST_F(ItemImages, FourLooksOfAnIconInTheNormalScheme) {
  auto c = control();
  const auto badge = picture(kBadge);
  for (Look look : kLooks) {
    const auto image = make(*c, look, badge);
    ASSERT_TRUE(image);
    // A 24-pixel picture in a 26-pixel image leaves one pixel of margin on each side.
    EXPECT_EQ(image->Width(), 26);
    EXPECT_EQ(image->Height(), 26);
    EXPECT_TRUE(
        test_support::matchesGolden(*gdi::dcImage(image->hDC()), std::string("menuctl/item_") + lookName(look)));
  }
}

TEST_F(ItemImages, FourLooksOfAnIconInThePlainScheme) {
  // A 256-colour screen makes the control choose its plain scheme, and the next ASSERT checks that
  // it did.
  gdi::ScreenDevice::setCaps(gdi::DeviceCaps::palette256());
  auto c = control();
  ASSERT_TRUE(c->PlainColors());
  const auto badge = picture(kBadge);
  for (Look look : kLooks) {
    const auto image = make(*c, look, badge);
    ASSERT_TRUE(image);
    EXPECT_TRUE(test_support::matchesGolden(*gdi::dcImage(image->hDC()),
                                            std::string("menuctl/item_plain_scheme_") + lookName(look)));
  }
}

// Both a bitmap whose every pixel is the mask colour and an icon with no transparent pixel must
// come out as nothing at all.
TEST_F(ItemImages, AnAllMagentaPictureStaysTransparentInEveryLook) {
  auto c = control();
  for (const auto& data : {bitmapData(24, 24, [](int, int) { return 0xFF00FFu; }),
                           iconData(
                               24, 24, [](int, int) { return 0xFF00FFu; }, [](int, int) { return false; })}) {
    const auto pic = picture(data);
    for (Look look : kLooks) EXPECT_TRUE(allMagenta(*make(*c, look, pic))) << lookName(look);
  }
}

TEST_F(ItemImages, PlainAndFadedAreCentredAndRaisedAndDisabledMoveUpAndLeft) {
  auto c = control();
  constexpr LONG kColour = 0x2060A0;
  // bitmapData is given 0xA06020 and the image reads it back as 0x2060A0, which is kColour: red
  // and blue trade places.
  const auto solid = picture(bitmapData(24, 24, [](int, int) { return std::uint32_t(0xA06020); }));  // RGB → BGR
  const auto plain = make(*c, Look::Plain, solid);
  // Plain covers pixels 1 to 24, so pixels 0 and 25 stay transparent.
  EXPECT_EQ(plain->GetPixel(0, 0), kMagenta);
  EXPECT_EQ(plain->GetPixel(1, 1), kColour);
  EXPECT_EQ(plain->GetPixel(24, 24), kColour);
  EXPECT_EQ(plain->GetPixel(25, 25), kMagenta);

  const auto faded = make(*c, Look::Faded, solid);
  // Faded blends the column colour with the picture's colour, passing 70 to BlendColor.
  EXPECT_EQ(faded->GetPixel(1, 1), Velomenu::BlendColor(c->Colors().Column, kColour, 70));
  EXPECT_EQ(faded->GetPixel(0, 0), kMagenta);

  const auto raised = make(*c, Look::Raised, solid);
  // Raised draws the picture at 0 to 23 and its shadow two pixels right and down. So (25,25) is
  // the shadow of picture pixel (23,23), and (24,2) is the shadow of (22,0). (24,1) would need a
  // picture row -1, so it stays magenta.
  const LONG shadow = Velomenu::BlendColor(c->Colors().SelFill, SystemColor(gdi::COLOR_BTNSHADOW), 70);
  EXPECT_EQ(raised->GetPixel(0, 0), kColour);
  EXPECT_EQ(raised->GetPixel(23, 23), kColour);
  EXPECT_EQ(raised->GetPixel(25, 25), shadow);  // two right of and below the picture's corner
  EXPECT_EQ(raised->GetPixel(24, 2), shadow);
  EXPECT_EQ(raised->GetPixel(24, 1), kMagenta);  // what would cast it lies above the surface
  EXPECT_EQ(raised->GetPixel(1, 24), kMagenta);

  const auto disabled = make(*c, Look::Disabled, solid);  // dark: a silhouette one pixel up and left
  // The dark picture becomes a grey silhouette at 0 to 23, one pixel up and left of the plain
  // placement.
  EXPECT_EQ(disabled->GetPixel(0, 0), kGrey);
  EXPECT_EQ(disabled->GetPixel(23, 23), kGrey);
  EXPECT_EQ(disabled->GetPixel(24, 24), kMagenta);
}

TEST_F(ItemImages, SmallerPicturesAreCentredWithTheRemainderLeftOver) {
  auto c = control();
  struct Case {
    int side;
    LONG offset;
  };
  // The offset is (26 - side) / 2, rounded down: 16 and 15 both give 5, so the odd pixel falls to
  // the right and bottom. 26 gives 0. 30 gives -2, which puts the corner pixel outside the image.
  for (const Case k : {Case{16, 5}, Case{15, 5}, Case{26, 0}, Case{30, -2}}) {
    const auto pic =
        picture(bitmapData(k.side, k.side, [](int x, int y) { return x == 0 && y == 0 ? 0x0000FFu : 0xFF00FFu; }));
    const auto image = make(*c, Look::Plain, pic);
    if (k.offset >= 0) {
      // The picture's corner is given as 0x0000FF and reads back as 0xFF0000.
      EXPECT_EQ(image->GetPixel(k.offset, k.offset), 0xFF0000) << k.side;  // the picture's corner
    } else {
      EXPECT_TRUE(allMagenta(*image)) << k.side << ": the corner lies outside, clipped";
    }
  }
}

TEST_F(ItemImages, DisabledLookOfAPictureLighterThanTheColumnIsEmpty) {
  auto c = control(16);
  // Every pixel is at least 0xF8F8F8, which is lighter than the column, so no pixel becomes part
  // of the silhouette.
  const auto light = picture(bitmapData(16, 16, [](int x, int) { return x % 2 ? 0xFFFFFFu : 0xF8F8F8u; }));
  EXPECT_TRUE(allMagenta(*make(*c, Look::Disabled, light)));
}

TEST_F(ItemImages, TheMaskColourOfABitmapIsDrawnTransparent) {
  auto c = control(16);
  const auto pic = picture(bitmapData(16, 16, [](int x, int) { return x < 8 ? 0x000000u : 0x00FF00u; }));
  // 0x00FF00 is the same value in either byte order; the black half is kept and the green half is
  // drawn transparent.
  const auto image = make(*c, Look::Plain, pic, 0x00FF00);
  EXPECT_EQ(image->GetPixel(1, 1), 0);
  EXPECT_EQ(image->GetPixel(12, 1), kMagenta);
}

}  // namespace
}  // namespace velomenu_test
