// SPDX-License-Identifier: GPL-3.0-or-later
#include "VelomenuFixture.h"

#include "menuctl/MenuHook.h"

#include "platform/forms/Form.h"
#include "platform/forms/UserControl.h"

#include <climits>

namespace velomenu_test {
namespace {

// Colours are in OLE order with red in the low byte, so kRed is 0x0000FF.
constexpr LONG kWhite = 0xFFFFFF;
constexpr LONG kBlack = 0;
constexpr LONG kRed = 0x0000FF;

struct BlendCase {
  OleColor a, b;
  LONG weight, expected;
};

// The weight runs from 0 to 255 and is the share of the first colour: each channel is (a × w + b ×
// (255 − w)) / 255, rounded to the nearest. For 0x64 and 0xC8 at 70 that gives (7000 + 37000) /
// 255 = 172.55, which rounds to 173, or 0xAD.
TEST(BlendColor, WeighsEachChannelAndRoundsToTheNearest) {
  const BlendCase cases[] = {
      {kWhite, kBlack, 70, 0x464646},       // 70 × 255 / 255 in each channel
      {0x123456, 0xABCDEF, 255, 0x123456},  // all of the first
      {0x123456, 0xABCDEF, 0, 0xABCDEF},    // all of the second
      {0xFF, 0, 128, 0x80},                 // 128 × 255 / 255
      {0x01, 0x00, 128, 0x01},              // 128 / 255 = 0.502 rounds up
      {0x01, 0x00, 127, 0x00},              // 127 / 255 = 0.498 rounds down
      {0x000064, 0x0000C8, 70, 0xAD},       // (100 × 70 + 200 × 185) / 255 = 172.55
      {0x0A0B0C, 0x0C0B0A, 300, 0x0A0B0C},  // a weight past the end acts as the end
  };
  for (const auto& c : cases)
    EXPECT_EQ(Velomenu::BlendColor(c.a, c.b, c.weight), c.expected)
        << std::hex << c.a << " " << c.b << " " << std::dec << c.weight;
}

// A system colour argument is first turned into its current RGB value, so blending all of it
// (weight 255) gives GetSysColor's value exactly. The top byte of the result stays clear even when
// the input was a system colour reference.
TEST(BlendColor, TranslatesSystemColoursFirstAndLeavesTheFourthByteZero) {
  user::ResetSysColors();
  const LONG highlight = LONG(user::GetSysColor(gdi::COLOR_HIGHLIGHT));
  EXPECT_EQ(Velomenu::BlendColor(SystemColor(gdi::COLOR_HIGHLIGHT), kBlack, 255), highlight);
  EXPECT_EQ(Velomenu::BlendColor(SystemColor(gdi::COLOR_HIGHLIGHT), kWhite, 255) & ~0xFFFFFF, 0);
}

// The three weights add up: 76 + 150 + 29 = 255, so white maps to 255, black to 0 and the grey
// 0x808080 to 128.
TEST(Luminance, WeighsRedGreenAndBlue) {
  const std::pair<OleColor, LONG> cases[] = {{kWhite, 255},  {kRed, 76},  {0x00FF00, 150},
                                             {0xFF0000, 29}, {kBlack, 0}, {0x808080, 128}};
  for (const auto& [colour, expected] : cases) EXPECT_EQ(Velomenu::Luminance(colour), expected) << std::hex << colour;
}

// 2540 HIMETRIC units are one inch, which is 96 pixels on the 96-per-inch test screen; 635 is a
// quarter inch, 24 pixels.
TEST(HimetricToPixels, UsesTheScreensPixelsPerInch) {
  EXPECT_DOUBLE_EQ(Velomenu::HimetricToPixels(2540), 96.0);
  EXPECT_NEAR(Velomenu::HimetricToPixels(635), 24.0, 1e-9);
}

class VelomenuMetrics : public VelomenuTest {
 protected:
  // A font whose "ABCH" is exactly `pixels` high with the faces at hand.
  static std::shared_ptr<StdFont> fontWithTextHeight(LONG pixels) {
    for (const char* name : {"Arial", "宋体"}) {
      for (double size = 5; size <= 20; size += 0.25) {
        cMemDC dc;
        dc.Init();
        auto font = Velomenu::DefaultFont();
        font->setName(name);
        font->setSize(size);
        dc.setFont(font);
        if (dc.TextHeight("ABCH") == pixels) return font;
      }
    }
    return nullptr;
  }
};

TEST_F(VelomenuMetrics, ItemHeightsFollowTheTextAndTheBitmapSize) {
  const auto font = fontWithTextHeight(12);
  ASSERT_TRUE(font) << "no font gives a 12-pixel text";
  struct Case {
    LONG bitmapSize, itemHeight, textItemHeight;
  };
  // With 12-pixel text, the text item height is 12 + 7 = 19. The item height is the larger of
  // bitmap + 7 and that value: 24 gives 31, 16 gives 23, and 8 gives max(15, 19) = 19.
  for (const Case c : {Case{24, 31, 19}, Case{16, 23, 19}, Case{8, 19, 19}}) {
    auto control = initialized();
    control->setUseSystemFont(false);
    control->setFont(font);
    EXPECT_EQ(control->setBitmapSize(c.bitmapSize), kOk);
    EXPECT_EQ(control->ItemHeight(), c.itemHeight) << c.bitmapSize;
    EXPECT_EQ(control->TextItemHeight(), c.textItemHeight) << c.bitmapSize;
  }
}

// The font is changed only through the object Font returned, with no setter call, yet the next
// height query already reflects size 30. The bitmap part no longer dominates, so ItemHeight equals
// TextItemHeight.
TEST_F(VelomenuMetrics, ChangingTheFontThroughItsObjectMeasuresAgainWithoutASetter) {
  auto control = initialized();
  control->InitProperties();
  control->setUseSystemFont(false);
  const LONG before = control->TextItemHeight();
  std::shared_ptr<StdFont> font = control->Font();
  EXPECT_EQ(font, control->Font());  // the control's own object, not a copy
  font->setSize(30);
  EXPECT_GT(control->TextItemHeight(), before + 10);
  EXPECT_EQ(control->ItemHeight(), control->TextItemHeight());
}

// setFont copies the given font's attributes into the control's existing object instead of taking
// the given object. Callers holding Font() therefore see the change, and a null font is refused
// with kErrObjectRequired.
TEST_F(VelomenuMetrics, FontSetCopiesTheAttributesIntoTheControlsOwnObject) {
  auto control = initialized();
  const std::shared_ptr<StdFont> own = control->Font();
  auto given = StdFont::create();
  given->setName("Arial");
  given->setSize(14);
  given->setWeight(800);
  given->setItalic(true);
  given->setCharset(0);
  EXPECT_EQ(control->setFont(given), kOk);
  EXPECT_EQ(control->Font(), own);
  EXPECT_EQ(own->Name(), "Arial");
  EXPECT_EQ(own->Size(), 14);
  EXPECT_EQ(own->Weight(), 800);
  EXPECT_TRUE(own->Italic());
  EXPECT_EQ(own->Charset(), 0);
  EXPECT_EQ(control->setFont(nullptr), kErrObjectRequired);
}

// INT_MAX is kept even though kErrOverflow is returned. The text height, measured before the
// overflowing sum, is still a normal value above 7.
TEST_F(VelomenuMetrics, ASizeThatOverflowsIsReportedAndStoredAllTheSame) {
  auto control = initialized();
  EXPECT_EQ(control->setBitmapSize(INT_MAX), kErrOverflow);
  EXPECT_EQ(control->BitmapSize(), INT_MAX);
  EXPECT_GT(control->TextItemHeight(), 7);  // measured before the overflow
}

TEST_F(VelomenuMetrics, NormalSchemeBlendsTheSystemColours) {
  auto control = initialized();
  control->RefreshMetrics();
  EXPECT_FALSE(control->PlainColors());
  EXPECT_EQ(control->EdgeWidth(), user::GetSystemMetrics(user::SM_CXEDGE));
  EXPECT_EQ(control->FrameWidth(), user::GetSystemMetrics(user::SM_CXDLGFRAME));
  const auto sys = [](int i) { return SystemColor(i); };
  // A weight of 70 keeps 70/255 of the highlight and 185/255 of the window colour; the column
  // keeps 214/255 of the button face.
  const LONG selFill = Velomenu::BlendColor(sys(gdi::COLOR_HIGHLIGHT), sys(gdi::COLOR_WINDOW), 70);
  const LONG column = Velomenu::BlendColor(sys(gdi::COLOR_BTNFACE), sys(gdi::COLOR_WINDOW), 214);
  const Velomenu::ColorSlots expected{
      sys(gdi::COLOR_HIGHLIGHT),
      selFill,
      sys(gdi::COLOR_MENUTEXT),
      Velomenu::BlendColor(Velomenu::BlendColor(sys(gdi::COLOR_HIGHLIGHT), selFill, 128), selFill, 128),
      sys(gdi::COLOR_BTNSHADOW),
      column,
      sys(gdi::COLOR_WINDOWTEXT),
      Velomenu::BlendColor(sys(gdi::COLOR_WINDOW), selFill, 128),
      sys(gdi::COLOR_MENUTEXT),
      sys(gdi::COLOR_BTNSHADOW),
      Velomenu::BlendColor(column, sys(gdi::COLOR_WINDOW), 128),
      sys(gdi::COLOR_GRAYTEXT),
      sys(gdi::COLOR_MENU),
      sys(gdi::COLOR_WINDOW)};
  EXPECT_EQ(control->Colors(), expected);
  // Highlight RGB(10, 36, 106) against white at weight 70 gives red (700 + 47175) / 255 = 187.7 →
  // 0xBC, green 194.9 → 0xC3 and blue 214.1 → 0xD6. In OLE order that is 0xD6C3BC.
  EXPECT_EQ(selFill, 0xD6C3BC);  // the classic highlight RGB(10, 36, 106) 70/255 of the way from white
}

TEST_F(VelomenuMetrics, PlainSchemeOnAPaletteScreenAndWithHighContrastUsesNoBlend) {
  const auto sys = [](int i) { return SystemColor(i); };
  struct Case {
    const char* name;
    bool palette, highContrast;
    OleColor selFill, selText;
  };
  // A palette screen alone uses the window colours for selections. High contrast, alone or
  // together with a palette, uses the highlight colours, so high contrast decides when both are
  // set.
  for (const Case c : {Case{"256 colours", true, false, sys(gdi::COLOR_WINDOW), sys(gdi::COLOR_WINDOWTEXT)},
                       Case{"high contrast", false, true, sys(gdi::COLOR_HIGHLIGHT), sys(gdi::COLOR_HIGHLIGHTTEXT)},
                       Case{"both", true, true, sys(gdi::COLOR_HIGHLIGHT), sys(gdi::COLOR_HIGHLIGHTTEXT)}}) {
    resetSystem();
    if (c.palette) gdi::ScreenDevice::setCaps(gdi::DeviceCaps::palette256());
    user::HIGHCONTRAST hc;
    hc.dwFlags = c.highContrast ? user::HCF_HIGHCONTRASTON : 0;
    // Each case sets high contrast explicitly, off or on, after resetSystem, so the flag does not
    // depend on the previous case.
    ASSERT_TRUE(user::SystemParametersInfo(user::SPI_SETHIGHCONTRAST, hc.cbSize, &hc, 0));
    auto control = initialized();
    control->RefreshMetrics();
    EXPECT_TRUE(control->PlainColors()) << c.name;
    const Velomenu::ColorSlots expected{sys(gdi::COLOR_BTNTEXT),
                                        c.selFill,
                                        c.selText,
                                        c.selFill,
                                        sys(gdi::COLOR_BTNTEXT),
                                        sys(gdi::COLOR_BTNFACE),
                                        sys(gdi::COLOR_MENUTEXT),
                                        c.selFill,
                                        c.selText,
                                        sys(gdi::COLOR_BTNTEXT),
                                        c.selFill,
                                        sys(gdi::COLOR_GRAYTEXT),
                                        sys(gdi::COLOR_MENU),
                                        sys(gdi::COLOR_WINDOW)};
    EXPECT_EQ(control->Colors(), expected) << c.name;
    // The high bit marks a system colour reference, so these slots follow later colour changes
    // rather than holding fixed RGB values.
    for (OleColor slot : {expected.SelBorder, expected.SelFill, expected.Column, expected.CheckFill})
      EXPECT_NE(slot & 0x80000000, 0) << c.name << ": every slot names a system colour";
  }
}

TEST_F(VelomenuMetrics, FlatMenusGiveTheBarTheCurrentValueOfTheBarColour) {
  // SPI_SETFLATMENU takes its on/off value in the pointer argument, hence the 1 cast to a pointer.
  ASSERT_TRUE(user::SystemParametersInfo(user::SPI_SETFLATMENU, 0, reinterpret_cast<void*>(std::uintptr_t(1)), 0));
  ASSERT_TRUE(Velomenu::IsFlatMenu());
  auto control = initialized();
  control->RefreshMetrics();
  // MenuBar holds the RGB value read at refresh time, not a system colour reference.
  EXPECT_EQ(control->Colors().MenuBar, LONG(user::GetSysColor(gdi::COLOR_MENUBAR)));
}

TEST_F(VelomenuMetrics, ScreenQueriesReadTheSettableSystemState) {
  // The fixture's true-colour screen reports 32 bits; the 256-colour caps report 8.
  EXPECT_EQ(Velomenu::ScreenColorDepth(), 32);
  EXPECT_FALSE(Velomenu::IsHighContrast());
  EXPECT_FALSE(Velomenu::IsFlatMenu());
  gdi::ScreenDevice::setCaps(gdi::DeviceCaps::palette256());
  EXPECT_EQ(Velomenu::ScreenColorDepth(), 8);
}

TEST_F(VelomenuMetrics, OnAFormTheControlIsSquareAndTheThreadsActiveControlUntilTerminate) {
  forms::Form form("Form1");
  auto& host = form.add<forms::UserControlHost>("Velomenu1");
  host.setClassName(kVelomenuProgId);
  form.load();
  Velomenu& control = host.controlAs<VelomenuControl>()->velomenu();
  EXPECT_EQ(control.hWnd(), form.hwnd());
  // The host's side is the edge width plus 32 pixels, times 15, for both width and height.
  const int side = (user::GetSystemMetrics(user::SM_CXEDGE) + 32) * 15;
  EXPECT_EQ(host.bounds().width, side);
  EXPECT_EQ(host.bounds().height, side);
  ASSERT_TRUE(g_oMenuHook);
  ASSERT_TRUE(g_oHookThunk);
  EXPECT_EQ(g_oHookThunk->HookType(), user::WH_CALLWNDPROC);
  EXPECT_EQ(g_oActiveControl.lock().get(), &control);

  const auto hook = g_oMenuHook;
  // Initialising another control on the same thread reuses the existing hook instead of installing
  // a new one. Unloading the form clears the active control but leaves the hook in place.
  auto other = initialized();  // a second control of the thread keeps the thread's hook
  EXPECT_EQ(g_oMenuHook, hook);
  form.unload();
  EXPECT_TRUE(g_oActiveControl.expired());
  EXPECT_EQ(g_oMenuHook, hook);  // the hook outlives its controls
}

TEST_F(VelomenuMetrics, TerminateLeavesAnotherActiveControlAlone) {
  auto first = initialized();
  auto second = initialized();
  first->RefreshMetrics();
  second->RefreshMetrics();
  // Terminating first leaves second as the active control. Only second's own Terminate lets the
  // weak pointer expire.
  first->Terminate();
  EXPECT_EQ(g_oActiveControl.lock(), second);
  second->Terminate();
  EXPECT_TRUE(g_oActiveControl.expired());
}

}  // namespace
}  // namespace velomenu_test
