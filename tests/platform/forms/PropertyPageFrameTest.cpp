// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display/forms/headless/HeadlessDisplay.h"
#include "platform/forms/PropertyPageFrame.h"
#include "platform/forms/UserControl.h"

#include <gtest/gtest.h>

namespace {

// A page with one check box; ticking it marks the page changed, ApplyChanges copies it out.
class CheckPage : public forms::PropertyPage {
 public:
  // The check box's Click reports a change through site_, which is set only in initialize, so the
  // page must be initialized before the box is clicked.
  CheckPage() {
    face_.move({0, 0, 5475, 5130});
    face_.setBorderStyle(forms::BorderStyle::None);
    check_.onClick.connect([this] { site_->setChanged(true); });
  }
  std::string caption() const override { return "设置菜单图标"; }
  forms::Form& face() override { return face_; }
  void initialize(forms::PropertyPageSite& site) override {
    site_ = &site;
    log.push_back("Initialize");
  }
  void selectionChanged() override {
    log.push_back("SelectionChanged:" + std::to_string(site_->selectedControls().size()));
  }
  // Copies the box's state into applied and clears the changed flag, which disables Apply again.
  void applyChanges() override {
    log.push_back("ApplyChanges");
    applied = check_.value() == forms::CheckState::Checked;
    site_->setChanged(false);
  }

  forms::Form face_{"pagTest"};
  // Added to face_, which must therefore be declared first.
  forms::CheckBox& check_ = face_.add<forms::CheckBox>("chk");
  forms::PropertyPageSite* site_ = nullptr;
  std::vector<std::string> log;
  bool applied = false;
};

class PropertyPageFrameTest : public ::testing::Test {
 protected:
  forms::headless::HeadlessDisplay display;
  forms::DisplayScope scope{display};
  forms::Form host{"Form1"};
  forms::UserControlHost& control = host.add<forms::UserControlHost>("Velomenu1");
  CheckPage page;
  // frame takes page by reference, so page is declared first; apply is looked up in the frame's
  // dialog after the frame is built.
  forms::PropertyPageFrame frame{page};
  forms::CommandButton& apply = frame.dialog().get<forms::CommandButton>("cmdApply");
};

TEST_F(PropertyPageFrameTest, EventsAndChangedStateFollowTheButtons) {
  frame.setSelection({&control});
  frame.open();
  EXPECT_EQ(frame.pageArea().caption(), "设置菜单图标");
  EXPECT_EQ(page.face().hostPlace(), &frame.pagePlace());
  // Apply stays disabled until the page reports a change.
  EXPECT_FALSE(apply.enabled());

  page.check_.click();
  EXPECT_TRUE(frame.changed());
  EXPECT_TRUE(apply.enabled());
  // Apply runs ApplyChanges, the page copies the ticked box and clears changed, and Apply is
  // disabled again.
  apply.click();
  EXPECT_TRUE(page.applied);
  EXPECT_FALSE(apply.enabled());

  // The same control listed twice still counts as two selected controls, so the page logs
  // SelectionChanged:2.
  frame.setSelection({&control, &control});
  frame.dialog().get<forms::CommandButton>("cmdOK").click();  // unchanged: nothing to apply
  EXPECT_FALSE(frame.dialog().loaded());
  EXPECT_EQ(page.log, (std::vector<std::string>{"Initialize", "SelectionChanged:1", "ApplyChanges",
                                                "SelectionChanged:1", "SelectionChanged:2"}));
}

TEST_F(PropertyPageFrameTest, OkAppliesPendingChangesAndCancelDropsThem) {
  frame.setSelection({&control});
  frame.open();
  page.check_.click();
  // Cancel closes without ApplyChanges and drops the pending change.
  frame.dialog().get<forms::CommandButton>("cmdCancel").click();
  EXPECT_FALSE(page.applied);
  EXPECT_FALSE(frame.changed());

  frame.open();
  page.check_.setValue(forms::CheckState::Unchecked);  // a page built in code keeps its values
  page.check_.click();
  // OK applies the pending change, and ApplyChanges is the last logged event.
  frame.ok();
  EXPECT_TRUE(page.applied);
  EXPECT_EQ(page.log.back(), "ApplyChanges");
}

}  // namespace
