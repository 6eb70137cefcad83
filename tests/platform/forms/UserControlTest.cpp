// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display/forms/headless/HeadlessDisplay.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DesignApply.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormFile.h"
#include "platform/forms/UserControl.h"

#include <gtest/gtest.h>

namespace {

// Shared by every Recorder and every test; SetUp clears it before each test.
std::vector<std::string> events;

// Saves one Long "Size" (default 16) and sets its own size to 32 pixels in Resize, as a menu
// control does.
class Recorder : public forms::UserControl {
 public:
  void initialize(forms::UserControlSite& site) override {
    site_ = &site;
    events.push_back("Initialize");
  }
  void initProperties() override {
    events.push_back("InitProperties");
    size_ = 16;
  }
  void readProperties(const ole::PropertyBag& bag) override {
    events.push_back("ReadProperties");
    // Reads Size with 16 as the default, and falls back to 16 when the value does not convert to a
    // Long.
    size_ = ole::toLong(bag.readProperty("Size", std::int32_t(16))).value_or(16);
  }
  void writeProperties(ole::PropertyBag& bag) const override {
    events.push_back("WriteProperties");
    // Passes 16 as the default alongside the value.
    bag.writeProperty("Size", size_, std::int32_t(16));
  }
  void resize() override {
    events.push_back("Resize");
    // 32 pixels in the container's units; for a twips container that is 480, as the load test
    // checks.
    int edge = int(forms::convertScale(32, forms::ScaleUnit::Pixels, forms::ScaleUnit::Container));
    site_->setSize(edge, edge);
  }
  void terminate() override { events.push_back("Terminate"); }

  void setSize(std::int32_t size) {
    size_ = size;
    // Reporting the change marks the host's properties dirty, and the next design capture clears
    // that again.
    site_->propertyChanged("Size");
  }
  forms::UserControlSite* site_ = nullptr;
  std::int32_t size_ = 0;
};

class UserControlTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Registered once for the suite under the class name that the saved form below refers to.
    forms::registerUserControlClass("Test.Recorder", [] { return std::make_unique<Recorder>(); });
  }
  void SetUp() override { events.clear(); }

  forms::headless::HeadlessDisplay display;
  forms::DisplayScope scope{display};
};

// The saved property is written as "size", yet the Recorder reads 24 under "Size" on load.
constexpr const char* kSavedForm = R"FORM(FormFile 1
Begin Form Form1
  Begin Label Label1
    Caption = "x"
  End
  Begin UserControl Recorder1 "Test.Recorder"
    Begin SavedProperties
      size = 24
    End
  End
End
)FORM";

TEST_F(UserControlTest, SavedDataIsReadOnLoadAndTerminateEndsTheUnload) {
  auto file = forms::readFormText(kSavedForm, "Form1.frm");
  ASSERT_TRUE(file) << file.error;
  forms::Form form(file.design);
  EXPECT_TRUE(events.empty());  // nothing is created before the form loads

  form.onLoad.connect([] { events.push_back("Form_Load"); });
  form.show();
  auto& host = form.get<forms::UserControlHost>("Recorder1");
  auto* recorder = host.controlAs<Recorder>();
  ASSERT_NE(recorder, nullptr);
  // The saved 24 wins over the default 16.
  EXPECT_EQ(recorder->size_, 24);
  EXPECT_NE(form.hwnd(), 0u);
  EXPECT_EQ(recorder->site_->containerHwnd(), form.hwnd());
  EXPECT_EQ(recorder->site_->parentControls(), form.controls());
  EXPECT_TRUE(recorder->site_->ambient().userMode);
  EXPECT_EQ(host.bounds().width, 480);  // 32 pixels in the container's twips

  form.unload();
  EXPECT_EQ(host.control(), nullptr);
  // Load order is Initialize, ReadProperties, Resize and then the form's Load; unloading ends with
  // Terminate and drops the control.
  EXPECT_EQ(events, (std::vector<std::string>{"Initialize", "ReadProperties", "Resize", "Form_Load", "Terminate"}));

  events.clear();
  form.show();  // loading again reads the designed data again
  EXPECT_EQ(form.get<forms::UserControlHost>("Recorder1").controlAs<Recorder>()->size_, 24);
  EXPECT_EQ(events, (std::vector<std::string>{"Initialize", "ReadProperties", "Resize", "Form_Load"}));
}

TEST_F(UserControlTest, FirstPlacementInitialisesAndSavingWritesChangedProperties) {
  forms::Form form("Form1");
  // In design mode a newly placed control gets InitProperties instead of ReadProperties.
  form.setDesignMode(true);
  auto& host = form.add<forms::UserControlHost>("Recorder1");
  host.setClassName("Test.Recorder");
  form.load();
  EXPECT_EQ(events, (std::vector<std::string>{"Initialize", "InitProperties", "Resize"}));
  auto* recorder = host.controlAs<Recorder>();
  EXPECT_FALSE(recorder->site_->ambient().userMode);
  // A fresh control is not dirty; setSize makes it dirty through propertyChanged.
  EXPECT_FALSE(host.propertiesDirty());
  recorder->setSize(32);
  EXPECT_TRUE(host.propertiesDirty());

  // Capturing the design writes the changed Size of 32, keeps the class name and clears the dirty
  // flag.
  forms::FormDesign design = forms::captureFormDesign(form);
  EXPECT_FALSE(host.propertiesDirty());
  ASSERT_EQ(design.controls.size(), 1u);
  ASSERT_TRUE(design.controls[0].savedProperties);
  EXPECT_EQ(design.controls[0].savedProperties->readProperty("Size"), ole::PropertyValue(std::int32_t(32)));
  EXPECT_EQ(design.controls[0].className, "Test.Recorder");
}

TEST_F(UserControlTest, UnknownClassLeavesAnEmptyPlace) {
  forms::Form form("Form1");
  auto& host = form.add<forms::UserControlHost>("Other1");
  host.setClassName("Nobody.Control");
  form.load();
  // An unregistered class name leaves the host without a control and raises no events.
  EXPECT_EQ(host.control(), nullptr);
  EXPECT_TRUE(events.empty());
}

TEST(ControlLibrary, MissingLibraryIsReported) {
  auto error = forms::loadControlLibrary("/nonexistent/libnothing.so");
  ASSERT_TRUE(error);
  // The error text names the library that could not be loaded.
  EXPECT_NE(error->find("libnothing.so"), std::string::npos);
}

TEST(ScaleConversion, TwipsPixelsPointsHimetric) {
  // 2 pixels are 30 twips at 15 twips per pixel, and 9 points are 180 twips at 20 twips per point.
  EXPECT_DOUBLE_EQ(forms::convertScale(2, forms::ScaleUnit::Pixels, forms::ScaleUnit::Twips), 30);
  EXPECT_DOUBLE_EQ(forms::convertScale(9, forms::ScaleUnit::Points, forms::ScaleUnit::Twips), 180);
  // 2540 himetric units are one inch, which is 96 pixels.
  EXPECT_NEAR(forms::convertScale(2540, forms::ScaleUnit::Himetric, forms::ScaleUnit::Pixels), 96, 1e-9);
}

}  // namespace
