// SPDX-License-Identifier: GPL-3.0-or-later
#include "VelomenuFixture.h"

#include "platform/forms/Form.h"
#include "platform/forms/FormFile.h"
#include "platform/forms/MenuItem.h"
#include "tests/support/TempDir.h"

namespace velomenu_test {
namespace {

// A form with a File menu holding Open and member 3 of the mnuRecent control array, plus one
// Velomenu placed by its ProgId.
constexpr const char* kPlacedForm = R"FORM(FormFile 1
Begin Form Form1
  Caption = "Host"
  Begin Menu mnuFile
    Caption = "File"
    Begin Menu mnuOpen
      Caption = "Open"
    End
    Begin Menu mnuRecent(3)
      Caption = "Recent"
    End
  End
  Begin UserControl Velomenu1 "Orvane.Velomenu"
  End
End
)FORM";

// Bitmaps hands back a copy of the list, so reading keys from it cannot change the control. Keys
// come out in list order.
std::vector<std::string> keysOf(const Velomenu& control) {
  std::vector<std::string> keys;
  const auto list = control.Bitmaps();
  for (const auto& item : *list) keys.push_back(item.value.Key);
  return keys;
}

// Gives nullopt for a missing picture, so a comparison with expected data fails instead of
// dereferencing null.
std::optional<ole::PictureData> dataOf(const std::shared_ptr<StdPicture>& pic) {
  return pic ? ole::pictureToData(*pic) : std::nullopt;
}

// A 16 × 16 icon, transparent in the two left columns and the two bottom rows; iconData makes
// those colour pixels black. The bitmap is a 12 × 10 checkerboard whose colour 0x2080C0 is later
// given as its mask colour.
const ole::PictureData kIcon = iconData(
    16, 16, [](int x, int y) { return std::uint32_t(0x102030 + x * 0x0A0000 + y * 0x0A); },
    [](int x, int y) { return x < 2 || y > 13; });
const ole::PictureData kBitmap = bitmapData(12, 10, [](int x, int y) { return (x + y) % 2 ? 0xFF00FFu : 0x2080C0u; });

class VelomenuProperties : public VelomenuTest {
 protected:
  // Records a failed expectation with the reader's error and returns null, so callers only need
  // ASSERT_TRUE on the result.
  std::unique_ptr<forms::Form> loadForm(const std::filesystem::path& file) {
    auto read = forms::readFormFile(file);
    EXPECT_TRUE(read) << read.error;
    if (!read) return nullptr;
    auto form = std::make_unique<forms::Form>(read.design);
    form->load();
    return form;
  }
  static Velomenu& velomenuOf(forms::Form& form) {
    return form.get<forms::UserControlHost>("Velomenu1").controlAs<VelomenuControl>()->velomenu();
  }
  test_support::TempDir dir;
};

TEST_F(VelomenuProperties, SavedDataSurvivesAFormFileWithIconsStillIconsAndBitmapsStillBitmaps) {
  auto placed = forms::readFormText(kPlacedForm, "Form1.frm");
  ASSERT_TRUE(placed) << placed.error;
  {
    forms::Form form(placed.design);
    form.load();
    Velomenu& control = velomenuOf(form);
    EXPECT_EQ(control.BitmapSize(), 16);  // first placement: the defaults
    EXPECT_TRUE(control.SelectDisabled());
    // Keys are built from the menu's name with a leading #, and an array member adds its index
    // after a colon: #mnuOpen and #mnuRecent:3.
    control.SetBitmap(form.get<forms::MenuItem>("mnuOpen"), picture(kIcon));
    control.SetBitmap(form.get<forms::MenuItem>("mnuRecent", 3), picture(kBitmap), 0x2080C0);
    control.setBitmapSize(24);
    control.setSelectDisabled(false);
    control.Font()->setName("Arial");
    control.Font()->setSize(12);
    EXPECT_TRUE(form.get<forms::UserControlHost>("Velomenu1").propertiesDirty());
    ASSERT_FALSE(forms::saveFormFile(dir / "Form1.frm", form));
  }

  auto form = loadForm(dir / "Form1.frm");
  ASSERT_TRUE(form);
  const auto& saved = *form->get<forms::UserControlHost>("Velomenu1").savedProperties();
  std::vector<std::string> names;
  for (const auto& entry : saved.entries()) names.push_back(entry.name);
  // Each entry writes picture, mask colour and key in that order. Font comes last although
  // UseSystemFont is still true and only the font object was changed.
  EXPECT_EQ(names, (std::vector<std::string>{"SelectDisabled", "BitmapSize", "BmpCount", "Bmp:1", "Mask:1", "Key:1",
                                             "Bmp:2", "Mask:2", "Key:2", "Font"}));
  // The icon is stored as a byte array and the bitmap as picture data, yet both read back with
  // their own picture type and identical pixels.
  EXPECT_TRUE(std::holds_alternative<ole::ByteArray>(saved.readProperty("Bmp:1")));
  EXPECT_TRUE(std::holds_alternative<ole::PictureData>(saved.readProperty("Bmp:2")));

  Velomenu& control = velomenuOf(*form);
  EXPECT_EQ(control.BitmapSize(), 24);
  EXPECT_FALSE(control.SelectDisabled());
  EXPECT_TRUE(control.UseSystemFont());
  EXPECT_EQ(control.Font()->Name(), "Arial");
  EXPECT_EQ(control.Font()->Size(), 12);
  const auto list = control.Bitmaps();
  ASSERT_EQ(list->Count(), 2u);
  const BitmapEntry& icon = *list->At(1);
  EXPECT_EQ(icon.Key, "#mnuOpen");
  EXPECT_EQ(icon.MaskColor, kDefaultMaskColor);
  ASSERT_TRUE(icon.Picture);
  EXPECT_EQ(icon.Picture->Type(), ole::PICTYPE_ICON);
  EXPECT_EQ(dataOf(icon.Picture), kIcon);
  const BitmapEntry& bitmap = *list->At(2);
  EXPECT_EQ(bitmap.Key, "#mnuRecent:3");
  EXPECT_EQ(bitmap.MaskColor, 0x2080C0);
  ASSERT_TRUE(bitmap.Picture);
  EXPECT_EQ(bitmap.Picture->Type(), ole::PICTYPE_BITMAP);
  EXPECT_EQ(dataOf(bitmap.Picture), kBitmap);
}

// After InitProperties every property is at its default, so only BmpCount is written.
TEST_F(VelomenuProperties, ValuesAtTheirDefaultsAreNotStored) {
  auto control = initialized();
  control->InitProperties();
  ole::PropertyBag bag;
  control->WriteProperties(bag);
  ASSERT_EQ(bag.entries().size(), 1u);
  EXPECT_EQ(bag.entries()[0].name, "BmpCount");  // always stored, even when 0
  EXPECT_EQ(bag.entries()[0].value, ole::PropertyValue(std::int32_t(0)));
}

// Saved data as a host may hold it, read into a control that had Initialize alone.
struct ReadCase {
  const char* name;
  std::vector<std::pair<std::string, ole::PropertyValue>> values;
  std::vector<std::string> keys;
  std::int32_t bitmapSize;
};

// Each case writes its values into a fresh bag and reads it into a control that had Initialize
// alone. It then compares the keys in list order and the resulting BitmapSize.
class ReadingSavedData : public VelomenuTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadingSavedData, GivesTheEntriesAndValues) {
  ole::PropertyBag bag;
  for (const auto& [name, value] : GetParam().values) ASSERT_TRUE(bag.writeProperty(name, value)) << name;
  auto control = initialized();
  control->ReadProperties(bag);
  EXPECT_EQ(keysOf(*control), GetParam().keys);
  EXPECT_EQ(control->BitmapSize(), GetParam().bitmapSize);
}

using V = ole::PropertyValue;
// Without BmpCount, keys are ignored. Names match regardless of case, and a missing key becomes #
// plus its number. A count given as a double or as text is converted, and a negative count reads
// as no entries. A missing BitmapSize becomes 16, but an unconvertible one leaves the 0 that
// Initialize alone gives.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadingSavedData,
    ::testing::Values(ReadCase{"NoCount", {{"Key:1", V("#a")}}, {}, 16},
                      ReadCase{"LowerCaseNames",
                               {{"bitmapsize", V(std::int32_t(24))},
                                {"bmpcount", V(std::int32_t(1))},
                                {"bmp:1", V(kBitmap)},
                                {"key:1", V("#mnuOpenAudio")}},
                               {"#mnuOpenAudio"},
                               24},
                      ReadCase{"MissingKeyReadsAsItsNumber",
                               {{"BmpCount", V(std::int32_t(3))}, {"Key:1", V("#a")}, {"Key:3", V("#c")}},
                               {"#a", "#2", "#c"},
                               16},
                      ReadCase{"KeysDifferingInCaseKeepTheFirst",
                               {{"BmpCount", V(std::int32_t(3))},
                                {"Key:1", V("#mnuOpen")},
                                {"Key:2", V("#MNUOPEN")},
                                {"Key:3", V("#mnuSave")}},
                               {"#mnuOpen", "#mnuSave"},
                               16},
                      ReadCase{"CountAsAnyWholeNumber", {{"BmpCount", V(2.0)}}, {"#1", "#2"}, 16},
                      ReadCase{"CountAsText", {{"BmpCount", V("2")}}, {"#1", "#2"}, 16},
                      ReadCase{"NegativeCount", {{"BmpCount", V(std::int32_t(-4))}}, {}, 16},
                      ReadCase{"UnconvertibleValueLeavesThePropertyAsItWas",
                               {{"BitmapSize", V("large")}, {"BmpCount", V("many")}},
                               {},
                               0}),
    [](const auto& info) { return std::string(info.param.name); });

// The largest count saved data may hold, every entry keyed: each is read once, and a key given
// again in another case keeps the first (a form file of this took seconds to open).
TEST_F(VelomenuTest, TheLargestCountReadsEveryEntry) {
  // The last key #K1 matches #k1 except for case, so it is dropped and 32766 entries remain, from
  // #k1 to #k32766.
  constexpr std::int32_t kCount = 32767;
  ole::PropertyBag bag;
  ASSERT_TRUE(bag.writeProperty("BmpCount", kCount));
  for (std::int32_t n = 1; n < kCount; ++n) bag.writeProperty("Key:" + std::to_string(n), "#k" + std::to_string(n));
  bag.writeProperty("Key:" + std::to_string(kCount), std::string("#K1"));
  auto control = initialized();
  control->ReadProperties(bag);
  const auto keys = keysOf(*control);
  ASSERT_EQ(keys.size(), std::size_t(kCount - 1));
  EXPECT_EQ(keys.front(), "#k1");
  EXPECT_EQ(keys.back(), "#k" + std::to_string(kCount - 1));
}

TEST_F(VelomenuProperties, AnEntryWhosePictureCannotBeReadKeepsItsPlaceWithoutAPicture) {
  ole::PropertyBag bag;
  bag.writeProperty("BmpCount", std::int32_t(2));
  // These bytes are not a readable property bag, so entry 1 keeps its place and its mask colour
  // 0xFF but gets a null picture, while entry 2 still reads normally.
  bag.writeProperty("Bmp:1", ole::ByteArray{'n', 'o', 't', ' ', 'a', ' ', 'b', 'a', 'g'});
  bag.writeProperty("Mask:1", std::int32_t(0xFF));
  bag.writeProperty("Bmp:2", kBitmap);
  auto control = initialized();
  control->ReadProperties(bag);
  const auto list = control->Bitmaps();
  ASSERT_EQ(list->Count(), 2u);
  EXPECT_EQ(list->At(1)->Picture, nullptr);
  EXPECT_EQ(list->At(1)->MaskColor, 0xFF);
  EXPECT_EQ(dataOf(list->At(2)->Picture), kBitmap);
}

TEST_F(VelomenuProperties, SettingABitmapReplacesAtTheEndAndAnEmptyPictureRemoves) {
  auto control = initialized();
  for (const char* name : {"mnuA", "mnuB", "mnuC"}) control->SetBitmapByCaption(name, picture(kBitmap));
  // Setting an existing key removes the old entry and appends the new one, so #mnuA leaves the
  // front and #MNUA, with its mask 0xFF, ends up last.
  control->SetBitmapByCaption("MNUA", picture(kIcon), 0xFF);  // keys ignore letter case
  EXPECT_EQ(keysOf(*control), (std::vector<std::string>{"#mnuB", "#mnuC", "#MNUA"}));
  EXPECT_EQ(control->Bitmaps()->At(3)->MaskColor, 0xFF);

  control->SetBitmapByCaption("mnuB", nullptr);
  EXPECT_EQ(keysOf(*control), (std::vector<std::string>{"#mnuC", "#MNUA"}));
  control->SetBitmapByCaption("mnuB", nullptr);  // harmless again
  EXPECT_EQ(keysOf(*control), (std::vector<std::string>{"#mnuC", "#MNUA"}));

  ole::PropertyBag bag;
  control->WriteProperties(bag);
  // Entries are renumbered from 1 on every write: after mnuB was removed, #MNUA moves from the
  // third slot to Key:2.
  EXPECT_EQ(bag.readProperty("Key:2"), V("#MNUA"));  // the replaced entry's number changed
  EXPECT_EQ(bag.readProperty("BmpCount"), V(std::int32_t(2)));
}

TEST_F(VelomenuProperties, BitmapsGetIsACopyAndSetTakesTheListItself) {
  auto control = initialized();
  control->SetBitmapByCaption("mnuA", picture(kBitmap));
  auto copy = control->Bitmaps();
  // Adding to the copy leaves the control's list at one entry. setBitmaps, by contrast, makes the
  // control work on the very list it was given.
  copy->Add(BitmapEntry{nullptr, 0, "#x"}, "#x");
  EXPECT_EQ(control->Bitmaps()->Count(), 1u);

  auto own = std::make_shared<BitmapList>();
  control->setBitmaps(own);
  control->SetBitmapByCaption("mnuZ", picture(kBitmap));
  EXPECT_EQ(own->Count(), 1u);  // the control works on the given list
}

TEST_F(VelomenuProperties, MenuControlsAreTheFormsMenusInItsOrderAndMenuNameNamesArrayMembers) {
  auto placed = forms::readFormText(kPlacedForm, "Form1.frm");
  ASSERT_TRUE(placed) << placed.error;
  forms::Form form(placed.design);
  form.load();
  std::vector<std::string> names;
  for (forms::MenuItem* menu : velomenuOf(form).MenuControls()) names.push_back(MenuName(*menu));
  // Menus come in the form's order, and an array member's name carries its index after a colon.
  EXPECT_EQ(names, (std::vector<std::string>{"mnuFile", "mnuOpen", "mnuRecent:3"}));
}

// The listening program's control: 31 icons of 24 pixels, the Chinese font, everything else at its
// default and stored in lower case as that program's form holds it.
TEST_F(VelomenuProperties, TheListeningProgramsSavedDataReadsBackEntryForEntry) {
  const std::vector<std::string> keys = {
      "#mnuOpenAudio", "#mnuOpenDir",   "#mnuLoadTxt",      "#mnuSave",        "#mnuSaveAs",   "#mnuPrint",
      "#mnuSetup",     "#mnuExit",      "#mnuStset",        "#mnuLeftMove",    "#mnuEdset",    "#mnuPause",
      "#mnuStop",      "#mnuBack",      "#mnuBackwardseek", "#mnuForwardseek", "#mnupForward", "#mnupBackward",
      "#mnuRightMove", "#mnuClearR",    "#mnuSetBackC",     "#mnuOneKey",      "#mnuPlayCD",   "#mnuPlayVCD",
      "#mnuModeAudio", "#mnuModeVideo", "#mnuIndV",         "#mnuAbout",       "#mnuHelp",     "#mnuDaily",
      "#mnuBBS"};
  ASSERT_EQ(keys.size(), 31u);
  // Red is n × 8, green x × 10 and blue y × 10. All stay within a byte for 24 × 24 pictures and n
  // up to 31, so every picture is distinct.
  auto colourOf = [](int n) {
    return bitmapData(24, 24, [n](int x, int y) { return std::uint32_t((n * 8) << 16 | (x * 10) << 8 | (y * 10)); });
  };
  // A 1-bit mask set where (x + y + n) is divisible by 5, so each entry's mask differs from its
  // neighbour's.
  auto maskOf = [](int n) {
    ole::PictureData mask = bitmapData(24, 24, [n](int x, int y) { return (x + y + n) % 5 == 0 ? 0xFFFFFFu : 0u; });
    mask.bitsPerPixel = 1;
    return mask;
  };
  ole::PropertyBag saved;
  saved.writeProperty("bitmapsize", std::int32_t(24));
  saved.writeProperty("bmpcount", std::int32_t(31));
  for (int n = 1; n <= 31; ++n) {
    ole::PictureData colour = colourOf(n);
    colour.bitsPerPixel = 24;
    ole::PropertyBag icon;
    icon.writeProperty("c", colour);
    icon.writeProperty("m", maskOf(n));
    // Each picture is a nested bag holding c for colour and m for mask, stored as that bag's
    // bytes. Reading it gives an icon with mask colour 0.
    saved.writeProperty("bmp:" + std::to_string(n), icon.contents());
    saved.writeProperty("key:" + std::to_string(n), keys[std::size_t(n - 1)]);
  }
  ole::FontDescription font;
  font.name = "宋体";
  font.size = 9;
  font.charset = 134;
  saved.writeProperty("Font", font);

  forms::FormDesign design;
  design.name = "Form1";
  forms::ControlDesign velomenu;
  velomenu.kind = "UserControl";
  velomenu.name = "Velomenu1";
  velomenu.className = kVelomenuProgId;
  velomenu.savedProperties = saved;
  design.controls.push_back(velomenu);
  // The form is written to a file and loaded back, so the saved data goes through the form file
  // reader just as a real form's would.
  ASSERT_FALSE(forms::writeFormFile(dir / "Form1.frm", design));

  auto form = loadForm(dir / "Form1.frm");
  ASSERT_TRUE(form);
  Velomenu& control = velomenuOf(*form);
  EXPECT_EQ(control.BitmapSize(), 24);
  EXPECT_TRUE(control.SelectDisabled());
  EXPECT_TRUE(control.UseSystemFont());
  EXPECT_EQ(control.Font()->Name(), "宋体");
  EXPECT_EQ(control.Font()->Size(), 9);
  EXPECT_EQ(control.Font()->Charset(), 134);
  EXPECT_EQ(keysOf(control), keys);
  const auto list = control.Bitmaps();
  for (int n = 1; n <= 31; ++n) {
    const BitmapEntry& entry = *list->At(std::size_t(n));
    EXPECT_EQ(entry.MaskColor, 0);
    ASSERT_TRUE(entry.Picture) << n;
    EXPECT_EQ(entry.Picture->Type(), ole::PICTYPE_ICON);
    const auto data = dataOf(entry.Picture);
    ASSERT_TRUE(data) << n;
    EXPECT_EQ(data->color, colourOf(n).color) << n;
    // The mask reads back as the mask picture's colour pixels, so it is compared with the colour
    // plane of maskOf(n).
    EXPECT_EQ(data->mask, maskOf(n).color) << n;
  }

  // Saved again, the program's data keeps its values (names in the control's own letter case).
  ole::PropertyBag again;
  control.WriteProperties(again);
  EXPECT_EQ(again.readProperty("BitmapSize"), V(std::int32_t(24)));
  EXPECT_EQ(again.readProperty("BmpCount"), V(std::int32_t(31)));
  EXPECT_EQ(again.readProperty("Key:31"), V("#mnuBBS"));
  // No Mask:1 is written for these entries with mask colour 0, unlike the first test's icon with
  // kDefaultMaskColor. SelectDisabled, still true, is not written either, and neither is Font.
  EXPECT_FALSE(again.contains("Mask:1"));
  EXPECT_FALSE(again.contains("SelectDisabled"));
  EXPECT_FALSE(again.contains("Font"));
}

}  // namespace
}  // namespace velomenu_test
