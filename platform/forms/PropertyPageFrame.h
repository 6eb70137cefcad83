// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The design-time frame in which property pages run: a dialog with one tab per page, the current
// page, and OK, Cancel and Apply. The frame raises the pages' events (Initialize once per opening,
// SelectionChanged when shown, when the selection changes and after an Apply, ApplyChanges on OK and
// Apply for each page that holds changes) and shows whether any page is changed by enabling Apply.
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

#include <memory>
#include <string>
#include <vector>

namespace forms {

class UserControlHost;

class PropertyPageSite {
 public:
  virtual ~PropertyPageSite() = default;
  // The controls the designer selected, first the one the page edits.
  virtual const std::vector<UserControlHost*>& selectedControls() const = 0;
  // The page reports whether it holds changes not yet applied.
  virtual void setChanged(bool changed) = 0;
};

class PropertyPage {
 public:
  virtual ~PropertyPage() = default;
  // The tab caption, and the form whose controls make the page's face.
  virtual std::string caption() const = 0;
  virtual Form& face() = 0;
  virtual void initialize(PropertyPageSite& site) = 0;
  virtual void selectionChanged() {}
  virtual void applyChanges() {}
};

class PropertyPageFrame {
 public:
  explicit PropertyPageFrame(PropertyPage& page);
  // The pages in tab order; the first is shown first. At least one.
  explicit PropertyPageFrame(std::vector<PropertyPage*> pages);
  ~PropertyPageFrame();
  PropertyPageFrame(const PropertyPageFrame&) = delete;
  PropertyPageFrame& operator=(const PropertyPageFrame&) = delete;

  // The dialog: the tabs optTab(0..), the frame fraPage captioned with the current page's tab
  // caption, the place picPage inside it where the page's face is shown, and the buttons cmdOK
  // "确定", cmdCancel "取消" and cmdApply "应用(&A)".
  Form& dialog() { return dialog_; }
  Frame& pageArea() { return pageArea_; }
  PictureBox& pagePlace() { return pagePlace_; }

  // Shows the dialog (Initialize on every page, then SelectionChanged).
  void open(ShowMode mode = ShowMode::Modeless);
  void setSelection(std::vector<UserControlHost*> controls);
  // Whether any page holds changes not yet applied.
  bool changed() const;
  std::size_t currentPage() const { return current_; }
  // Brings page `index` to the front, as a click on its tab does.
  void showPage(std::size_t index);

  // What the buttons do: OK applies (the pages with changes) and closes; Cancel closes without
  // applying; Apply applies and stays.
  void ok();
  void cancel();
  void apply();

 private:
  class Slot;

  void layOut();
  // ApplyChanges on every page that holds changes; whether there was any.
  bool applyPages();
  void refreshApply();
  void close();

  std::vector<std::unique_ptr<Slot>> slots_;
  Form dialog_{"PropertyPageFrame"};
  Frame& pageArea_;
  PictureBox& pagePlace_;
  CommandButton& ok_;
  CommandButton& cancel_;
  CommandButton& apply_;
  std::vector<UserControlHost*> selection_;
  std::size_t current_ = 0;
  bool opened_ = false;
};

}  // namespace forms
