// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display/forms/headless/HeadlessDisplay.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DesignApply.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormFile.h"
#include "platform/forms/ListControls.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/Timer.h"
#include "platform/forms/UserControl.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// The sample form shows the syntax: nested Begin/End blocks, Name = value lines, a # comment line,
// Font(...) and List(...) values, an array index in mnuSep(1), and a UserControl that names its
// class and holds a SavedProperties block. Left, Top, Width and Height come back as the form's
// bounds.
constexpr const char* kForm1 = R"FORM(FormFile 1
# The main window, as designed.
Begin Form Form1
  Caption = "Loopora"
  BackColor = 0xFFFFFF
  Left = 1005
  Top = 1350
  Width = 8700
  Height = 6660
  Begin Label lblSE
    Caption = "区间"
    AutoSize = True
    BackColor = 0xC0FFC0
    Font = Font("Arial", 10.5, Charset 0)
    Left = 240
    Top = 5640
  End
  Begin ComboBox Combo1
    Style = 2
    List = List("a.WMA", "b.mp3")
    ItemData = List(1, 2)
  End
  Begin Frame fraCommon
    Caption = "通用项"
    Begin CheckBox chkDisabled
      Caption = "允许选择禁止项"
      Value = 1
    End
  End
  Begin Timer Timer1
    Interval = 20
  End
  Begin Menu mnuFile
    Caption = "文件(&F)"
    Begin Menu mnuOpenAudio
      Caption = "打开听力文件...(&A)"
      Shortcut = "Ctrl+O"
    End
    Begin Menu mnuSep(1)
      Caption = "-"
    End
  End
  Begin UserControl Velomenu1 "Orvane.Velomenu"
    Begin SavedProperties
      bitmapsize = 24
      bmpcount = 1
      key:1 = "#mnuOpenAudio"
      Font = Font("宋体", 9, Charset 134)
    End
  End
End
)FORM";

// DisplayScope makes the headless display current for the test. display is declared first, so it
// is built before the scope and outlives it.
class FormFileTest : public ::testing::Test {
 protected:
  forms::headless::HeadlessDisplay display;
  forms::DisplayScope scope{display};
};

TEST_F(FormFileTest, ReadsControlsMenusAndSavedData) {
  auto file = forms::readFormText(kForm1, "Form1.frm");
  ASSERT_TRUE(file) << file.error;
  forms::Form form(file.design);
  EXPECT_EQ(form.caption(), "Loopora");
  EXPECT_EQ(form.bounds(), (forms::Bounds{1005, 1350, 8700, 6660}));
  EXPECT_EQ(form.get<forms::Label>("lblSE").font().size, 10.5);
  EXPECT_EQ(form.get<forms::ComboBox>("Combo1").itemData(1), 2);
  auto& check = form.get<forms::CheckBox>("chkDisabled");
  // Nesting in the file sets the container: the CheckBox belongs to the Frame that encloses it.
  EXPECT_EQ(check.container(), form.find<forms::Frame>("fraCommon"));
  EXPECT_EQ(check.value(), forms::CheckState::Checked);
  EXPECT_EQ(form.get<forms::Timer>("Timer1").interval(), 20);
  auto& open = form.get<forms::MenuItem>("mnuOpenAudio");
  EXPECT_EQ(open.parentMenu(), form.find<forms::MenuItem>("mnuFile"));
  EXPECT_EQ(open.shortcut().text(), "Ctrl+O");
  // The index picks element 1 of the mnuSep control array.
  EXPECT_TRUE(form.get<forms::MenuItem>("mnuSep", 1).isSeparator());
  const auto& saved = form.get<forms::UserControlHost>("Velomenu1").savedProperties();
  ASSERT_TRUE(saved);
  // The file writes bitmapsize, yet BitmapSize finds it, so the property lookup ignores case. The
  // value 24 is read as a 32-bit integer.
  EXPECT_EQ(saved->readProperty("BitmapSize"), ole::PropertyValue(std::int32_t(24)));
}

TEST_F(FormFileTest, WrittenFileReadsBackToTheSameDesign) {
  auto file = forms::readFormText(kForm1, "Form1.frm");
  ASSERT_TRUE(file) << file.error;
  forms::Form form(file.design);
  // A tab and embedded quotes test the writer's escaping. The disabled menu item tests a property
  // that differs from its default.
  form.get<forms::Label>("lblSE").setToolTipText("tab\there \"quoted\"");
  form.get<forms::MenuItem>("mnuOpenAudio").setEnabled(false);

  test_support::TempDir dir;
  // saveFormFile reports success with a value that converts to false.
  ASSERT_FALSE(forms::saveFormFile(dir / "Form1.frm", form));
  auto again = forms::readFormFile(dir / "Form1.frm");
  ASSERT_TRUE(again) << again.error;
  EXPECT_EQ(*again.design, forms::captureFormDesign(form));
  forms::Form copy(again.design);
  // The copy's design, written out, gives exactly the same text as the original's.
  EXPECT_EQ(forms::writeFormText(forms::captureFormDesign(copy)), forms::writeFormText(forms::captureFormDesign(form)));
  EXPECT_FALSE(copy.get<forms::MenuItem>("mnuOpenAudio").enabled());
  EXPECT_EQ(copy.get<forms::Label>("lblSE").toolTipText(), "tab\there \"quoted\"");
}

TEST_F(FormFileTest, DefaultsAreNotWritten) {
  forms::Form form("Form2");
  form.add<forms::Label>("Label1");
  std::string text = forms::writeFormText(forms::captureFormDesign(form));
  // Only properties that differ from their defaults are written. A bare label gives just its Begin
  // and End lines, indented two spaces per level.
  EXPECT_EQ(text, "FormFile 1\nBegin Form Form2\n  Begin Label Label1\n  End\nEnd\n");
}

// unload followed by show applies the stored design again. The caption, position and added
// mnuSep(2) are undone, but the label is the same object and its click handler stays connected.
TEST_F(FormFileTest, ReloadAfterUnloadRestoresTheDesign) {
  auto file = forms::readFormText(kForm1, "Form1.frm");
  ASSERT_TRUE(file) << file.error;
  forms::Form form(file.design);
  auto& label = form.get<forms::Label>("lblSE");
  int clicks = 0;
  label.onClick.connect([&] { ++clicks; });
  form.show();
  label.setCaption("changed");
  form.move({0, 0, 9000, 8000});
  form.add<forms::MenuItem>("mnuSep", 2, form.find<forms::MenuItem>("mnuFile"));
  form.unload();
  form.show();
  EXPECT_EQ(label.caption(), "区间");  // the same control, designed again
  EXPECT_EQ(form.left(), 1005);
  EXPECT_EQ(form.find<forms::MenuItem>("mnuSep", 2), nullptr);
  label.click();
  EXPECT_EQ(clicks, 1);  // handlers stay connected
}

TEST_F(FormFileTest, BadFilesAreRejectedWithFileAndLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"", "f.frm:0: not a form file"},
      {"VERSION 5.00\n", "f.frm:1: not a form file"},
      {"FormFile 1\nBegin Form F\n", "f.frm:2: the file ends inside form F (missing End)"},
      {"FormFile 1\nBegin Form F\n  Begin Gizmo G\n  End\nEnd\n", "f.frm:3: unknown control type \"Gizmo\""},
      {"FormFile 1\nBegin Form F\n  Begin Label L\n    Colour = 5\n  End\nEnd\n", "f.frm:4: Label L has no property Colour"},
      {"FormFile 1\nBegin Form F\n  Begin Label L\n    Caption = 5\n  End\nEnd\n", "f.frm:4: L.Caption expects a String"},
      {"FormFile 1\nBegin Form F\n  Begin CheckBox C\n    Value = 7\n  End\nEnd\n", "f.frm:4: C.Value expects a whole number in range"},
      {"FormFile 1\nBegin Form F\n  Begin Label L\n    Caption = \"open\n  End\nEnd\n", "f.frm:4: unterminated string"},
      {"FormFile 1\nBegin Form F\n  Begin Label L\n  End\n  Begin Label L\n  End\nEnd\n", "f.frm:5: control L is defined twice"},
      {"FormFile 1\nBegin Form F\n  Begin Menu M\n    Shortcut = \"Ctrl+Ctrl\"\n  End\nEnd\n", "f.frm:4: M.Shortcut expects a shortcut"},
      {"FormFile 1\nBegin Form F\n  Begin Label L\n    Begin Label Inner\n    End\n  End\nEnd\n", "f.frm:4: control Inner cannot be inside L"},
      {"FormFile 1\nBegin Form F\n  Begin Frame R\n    Begin Menu M\n    End\n  End\nEnd\n", "f.frm:4: menu M must be on the form or in another menu"},
      {"FormFile 1\nBegin Form F\n  Begin UserControl U\n  End\nEnd\n", "f.frm:3: a UserControl names its class"},
      {"FormFile 1\nBegin Form F\n  Begin Label L\n    Begin SavedProperties\n    End\n  End\nEnd\n", "f.frm:4: SavedProperties belong inside a UserControl"},
      {"FormFile 1\nBegin Form F\n  Begin UserControl U \"A.B\"\n    Begin SavedProperties\n      x = Picture(Bitmap, 1, 1, 24, \"!!!!\")\n", "f.frm:5: picture data is not valid Base64"},
      {"FormFile 1\nBegin Form F\nEnd\nEnd\n", "f.frm:4: unexpected text after the form's End"},
      {"FormFile 1\nBegin Form F\n  Begin Menu M(-1)\n  End\nEnd\n", "f.frm:3: expected an array index"},
  };
  for (const Case& c : cases) {
    auto result = forms::readFormText(c.text, "f.frm");
    EXPECT_FALSE(result) << c.text;
    // rfind with position 0 checks for a prefix, so text after the expected message is allowed.
    EXPECT_EQ(result.error.rfind(c.message, 0), 0u) << c.text << "\n gave: " << result.error;
  }
}

// The text opens 5000 Frame blocks without closing them. The reader must refuse it with a "nested
// too deeply" error.
TEST_F(FormFileTest, DeepNestingIsRefusedNotRecursedInto) {
  std::string text = "FormFile 1\nBegin Form F\n";
  for (int i = 0; i < 5000; ++i) text += "Begin Frame F" + std::to_string(i) + "\n";
  auto result = forms::readFormText(text, "deep.frm");
  EXPECT_FALSE(result);
  EXPECT_NE(result.error.find("nested too deeply"), std::string::npos) << result.error;
}

TEST_F(FormFileTest, MissingFileIsReported) {
  auto result = forms::readFormFile("/nonexistent/Form9.frm");
  EXPECT_FALSE(result);
  EXPECT_EQ(result.error.rfind("/nonexistent/Form9.frm:0:", 0), 0u) << result.error;
}

}  // namespace
