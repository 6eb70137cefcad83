// SPDX-License-Identifier: GPL-3.0-or-later
// The bake of Loopora's menu icons: the committed form file is exactly what its drawings give, and
// what the bake writes is the menu control's own saved data.
#include "tools/iconbake/MenuIconBake.h"

#include "tests/support/TempDir.h"

#include "platform/forms/FormFile.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const std::filesystem::path kSource = LOOPORA_SOURCE_DIR;

// The drawings and the form file are committed together; a drawing changed without running the
// bake (cmake --build build/release --target bake_icons), or a form saved with icons that no
// drawing gives, shows here.
TEST(IconBakeTest, TheCommittedMainFormIsWhatItsDrawingsGive) {
  const auto baked = iconbake::bakeLooporaForm(kSource / "app/icons", kSource / "app/forms/Form1.frm");
  ASSERT_TRUE(baked) << baked.error;
  EXPECT_TRUE(forms::writeFormText(baked.design) ==
              test_support::TempDir::read(kSource / "app/forms/Form1.frm"))
      << "app/forms/Form1.frm is out of date: cmake --build build/release --target bake_icons";
}

const forms::ControlDesign* findControl(const forms::FormDesign& design, const std::string& name) {
  for (const auto& control : design.controls)
    if (control.name == name) return &control;
  return nullptr;
}

TEST(IconBakeTest, WritesTheControlsSavedDataWithAnIconPerListedItemInOrder) {
  const auto order = iconbake::readIconOrder(kSource / "app/icons/order.txt");
  ASSERT_TRUE(order) << order.error;
  ASSERT_EQ(order.menuItems.size(), 43u);
  EXPECT_EQ(order.menuItems.front(), "mnuOpenAudio");
  EXPECT_EQ(order.menuItems.back(), "mnuRevealSentence");

  const auto baked = iconbake::bakeLooporaForm(kSource / "app/icons", kSource / "app/forms/Form1.frm");
  ASSERT_TRUE(baked) << baked.error;
  const auto* control = findControl(baked.design, "Velomenu1");
  ASSERT_TRUE(control && control->savedProperties);
  const ole::PropertyBag& saved = *control->savedProperties;
  EXPECT_EQ(saved.readProperty("BitmapSize"), ole::PropertyValue(std::int32_t(24)));
  EXPECT_EQ(saved.readProperty("BmpCount"), ole::PropertyValue(std::int32_t(43)));
  // At their defaults, so not stored: the selection of disabled items, the system font, the 宋体
  // 9-point GB2312 font and every mask colour (0).
  for (const char* name : {"SelectDisabled", "UseSystemFont", "Font", "Mask:1", "Mask:43"})
    EXPECT_FALSE(saved.contains(name)) << name;

  for (std::size_t n = 1; n <= order.menuItems.size(); ++n) {
    SCOPED_TRACE(order.menuItems[n - 1]);
    EXPECT_EQ(saved.readProperty("Key:" + std::to_string(n)), ole::PropertyValue("#" + order.menuItems[n - 1]));
    // An icon is a nested bag: a 24-bit colour bitmap "c" and a monochrome mask "m", 24 × 24.
    const ole::PropertyValue icon = saved.readProperty("Bmp:" + std::to_string(n));
    const auto* bytes = std::get_if<ole::ByteArray>(&icon);
    ASSERT_TRUE(bytes);
    const auto nested = ole::PropertyBag::fromContents(*bytes);
    ASSERT_TRUE(nested);
    const auto color = std::get<ole::PictureData>(nested->readProperty("c"));
    const auto mask = std::get<ole::PictureData>(nested->readProperty("m"));
    EXPECT_EQ(color.type, ole::PictureType::Bitmap);
    EXPECT_EQ(color.bitsPerPixel, 24);
    EXPECT_EQ(color.width(), 24);
    EXPECT_EQ(color.height(), 24);
    EXPECT_EQ(mask.bitsPerPixel, 1);
    EXPECT_EQ(mask.width(), 24);
    // Every icon draws something and leaves something transparent.
    const auto drawn = std::count(mask.color.pixels.begin(), mask.color.pixels.end(), 0u);
    EXPECT_GT(drawn, 0);
    EXPECT_LT(drawn, 24 * 24);
  }
}

TEST(IconBakeTest, RefusesAFormWithoutTheControlAndAnIconWithoutItsDrawing) {
  test_support::TempDir dir;
  const std::string noControl = "FormFile 1\nBegin Form Form1\n  Begin Menu mnuFile\n    Caption = \"File\"\n  End\nEnd\n";
  dir.write("order.txt", "# icons\nmnuOpen\n");
  const auto withoutControl = iconbake::bakeLooporaForm(dir.path(), dir.write("NoControl.frm", noControl));
  EXPECT_FALSE(withoutControl);
  EXPECT_NE(withoutControl.error.find("Velomenu1"), std::string::npos) << withoutControl.error;

  const std::string withControl =
      "FormFile 1\nBegin Form Form1\n  Begin UserControl Velomenu1 \"Orvane.Velomenu\"\n  End\nEnd\n";
  const auto withoutDrawing = iconbake::bakeLooporaForm(dir.path(), dir.write("Form1.frm", withControl));
  EXPECT_FALSE(withoutDrawing);
  EXPECT_NE(withoutDrawing.error.find("mnuOpen.svg"), std::string::npos) << withoutDrawing.error;

  dir.write("mnuOpen.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24"><rect width="9" height="9"/></svg>)");
  dir.write("order.txt", "mnuOpen\nmnuopen\n");  // keys compare without regard to case
  const auto twice = iconbake::bakeLooporaForm(dir.path(), dir / "Form1.frm");
  EXPECT_FALSE(twice);
  EXPECT_NE(twice.error.find("twice"), std::string::npos) << twice.error;

  dir.write("order.txt", "mnuOpen\n");
  EXPECT_TRUE(iconbake::bakeLooporaForm(dir.path(), dir / "Form1.frm"));
}

}  // namespace
