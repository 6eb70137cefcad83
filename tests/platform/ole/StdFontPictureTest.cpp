// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gdi/Gdi.h"
#include "platform/ole/StdFont.h"
#include "platform/ole/StdPicture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace ole;

// Bold is derived from Weight: setBold(true) gives 700, 600 counts as bold and 500 does not. A
// later setBold(true) overwrites any exact weight with 700.
TEST(StdFont, BoldAndWeightAreOneValueAndBoldSetFirstLetsWeightDecide) {
  StdFont font;
  EXPECT_EQ(font.Weight(), 400);
  font.setBold(true);
  EXPECT_EQ(font.Weight(), 700);
  font.setWeight(600);
  EXPECT_TRUE(font.Bold());
  font.setWeight(500);
  EXPECT_FALSE(font.Bold());
  font.setBold(true);  // set after Weight it would lose the exact weight
  EXPECT_EQ(font.Weight(), 700);
}

// Size rounds to four decimals, so 10.123456 becomes 10.1235. A negative size is ignored and the
// previous value stays.
TEST(StdFont, SizeKeepsFourDecimalsAndRefusesNonsense) {
  StdFont font;
  font.setSize(10.123456);
  EXPECT_DOUBLE_EQ(font.Size(), 10.1235);
  font.setSize(-3);
  EXPECT_DOUBLE_EQ(font.Size(), 10.1235);
}

// Every attribute set here survives description() and fromDescription(). Weight 800 comes back
// exactly and also reads as bold.
TEST(StdFont, RoundTripsThroughSavedDescription) {
  auto font = StdFont::create();
  font->setName("Arial");
  font->setSize(12);
  font->setWeight(800);
  font->setItalic(true);
  font->setCharset(0);
  const auto back = StdFont::fromDescription(font->description());
  EXPECT_EQ(back->Name(), "Arial");
  EXPECT_EQ(back->Weight(), 800);
  EXPECT_TRUE(back->Bold());
  EXPECT_TRUE(back->Italic());
  EXPECT_DOUBLE_EQ(back->Size(), 12);
  EXPECT_EQ(back->Charset(), 0);
}

// A listener hears the property name once per real change. Setting an equal value tells nobody,
// and setBold reports as "Bold".
TEST(StdFont, ChangesAreToldToListenersUntilTheyStopListening) {
  auto font = StdFont::create();
  std::vector<std::string> heard;
  auto subscription = font->onChanged([&](std::string_view property) { heard.emplace_back(property); });
  font->setSize(12);
  font->setSize(12);  // no change, nothing to tell
  font->setName("Arial");
  font->setBold(true);
  EXPECT_EQ(heard, (std::vector<std::string>{"Size", "Name", "Bold"}));

  const auto copy = font->clone();  // a copy has the values, not the listeners
  copy->setSize(20);
  EXPECT_EQ(heard.size(), 3u);

  subscription.disconnect();
  font->setItalic(true);
  EXPECT_EQ(heard.size(), 3u);
}

// b is registered after a, and a disconnects b during the first notification. b is then not called
// for that same change.
TEST(StdFont, ListenerMayStopListeningWhileBeingTold) {
  auto font = StdFont::create();
  int first = 0, second = 0;
  StdFont::Subscription b;
  auto a = font->onChanged([&](std::string_view) {
    ++first;
    b.disconnect();
  });
  b = font->onChanged([&](std::string_view) { ++second; });
  font->setSize(10);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
}

// Each test is checked for GDI leaks: the live-object snapshot taken before the test must match
// the one after it.
class PictureTest : public ::testing::Test {
 protected:
  void SetUp() override { before_ = gdi::liveObjects(); }
  void TearDown() override { EXPECT_EQ(gdi::liveObjects(), before_); }
  gdi::LiveObjects before_;
};

// With ownership passed as true, the bitmap is deleted when the last shared_ptr to the picture
// goes, after which GetObjectType reports 0.
TEST_F(PictureTest, BitmapPictureReportsHimetricSizeAndFreesWhatItOwns) {
  const HBITMAP bitmap = gdi::CreateBitmap(96, 48, 1, 32, nullptr);
  PICTDESC desc;
  desc.picType = PICTYPE_BITMAP;
  desc.hbitmap = bitmap;
  std::shared_ptr<StdPicture> picture;
  ASSERT_EQ(OleCreatePictureIndirect(&desc, true, &picture), S_OK);
  EXPECT_EQ(picture->Type(), PICTYPE_BITMAP);
  EXPECT_EQ(picture->Handle(), bitmap);
  // At 96 pixels per inch, 96 pixels is one inch, or 2540 hundredths of a millimetre; 48 pixels is
  // 1270.
  EXPECT_EQ(picture->Width(), 2540);
  EXPECT_EQ(picture->Height(), 1270);
  picture.reset();
  EXPECT_EQ(gdi::GetObjectType(bitmap), 0u);
}

// With ownership false, the handle outlives the picture, and the test deletes it itself so the
// leak check passes.
TEST_F(PictureTest, NotOwnedHandleStaysWithTheCaller) {
  const HBITMAP bitmap = gdi::CreateBitmap(4, 4, 1, 32, nullptr);
  PICTDESC desc;
  desc.picType = PICTYPE_BITMAP;
  desc.hbitmap = bitmap;
  std::shared_ptr<StdPicture> picture;
  ASSERT_EQ(OleCreatePictureIndirect(&desc, false, &picture), S_OK);
  picture.reset();
  EXPECT_EQ(gdi::GetObjectType(bitmap), gdi::OBJ_BITMAP);
  gdi::DeleteObject(bitmap);
}

// Each bad description is refused with E_INVALIDARG: a handle that is no live bitmap, a struct
// size of 12, and picture type 9. The out pointer is left null.
TEST_F(PictureTest, WrongDescriptionsAreRefused) {
  std::shared_ptr<StdPicture> picture;
  PICTDESC desc;
  desc.picType = PICTYPE_BITMAP;
  desc.hbitmap = 12345;
  EXPECT_EQ(OleCreatePictureIndirect(&desc, true, &picture), E_INVALIDARG);
  EXPECT_EQ(picture, nullptr);
  desc.cbSizeofstruct = 12;
  EXPECT_EQ(OleCreatePictureIndirect(&desc, true, &picture), E_INVALIDARG);
  desc.cbSizeofstruct = 16;
  desc.picType = 9;
  EXPECT_EQ(OleCreatePictureIndirect(&desc, true, &picture), E_INVALIDARG);
}

// The source bitmaps are deleted as soon as the icon is made, and the icon is still accepted at 24
// pixels wide. The fixture's leak check then requires both pictures to free their icon and
// metafile when they go.
TEST_F(PictureTest, IconAndMetafilePicturesOwnTheirHandles) {
  const HBITMAP mask = gdi::CreateBitmap(24, 24, 1, 1, nullptr);
  const HBITMAP colour = gdi::CreateBitmap(24, 24, 1, 32, nullptr);
  gdi::ICONINFO info;
  info.hbmMask = mask;
  info.hbmColor = colour;
  PICTDESC icon;
  icon.picType = PICTYPE_ICON;
  icon.hicon = gdi::CreateIconIndirect(&info);
  gdi::DeleteObject(mask);
  gdi::DeleteObject(colour);
  std::shared_ptr<StdPicture> picture;
  ASSERT_EQ(OleCreatePictureIndirect(&icon, true, &picture), S_OK);
  EXPECT_EQ(picture->Width(), pixelsToHimetric(24));

  // The metafile frame is given in HIMETRIC and comes back unchanged as the picture's width and
  // height.
  const RECT frame{0, 0, 2540, 1270};
  const HDC rec = gdi::CreateEnhMetaFile(0, nullptr, &frame, nullptr);
  PICTDESC emf;
  emf.picType = PICTYPE_ENHMETAFILE;
  emf.hemf = gdi::CloseEnhMetaFile(rec);
  std::shared_ptr<StdPicture> meta;
  ASSERT_EQ(OleCreatePictureIndirect(&emf, true, &meta), S_OK);
  EXPECT_EQ(meta->Width(), 2540);
  EXPECT_EQ(meta->Height(), 1270);
}

TEST(Himetric, NinetySixPixelsAreAnInch) {
  EXPECT_EQ(pixelsToHimetric(96), 2540);
  EXPECT_EQ(himetricToPixels(2540), 96);
}

}  // namespace
