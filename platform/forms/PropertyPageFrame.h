#pragma once
// The design-time frame in which a property page runs: a dialog with the page, OK, Cancel and
// Apply. The frame raises the page's events (Initialize once, SelectionChanged when shown and when
// the selection changes, ApplyChanges on OK and Apply) and shows the page's changed state by
// enabling Apply.
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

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

class PropertyPageFrame : private PropertyPageSite {
 public:
  explicit PropertyPageFrame(PropertyPage& page);
  ~PropertyPageFrame() override;

  // The dialog: a frame captioned with the page's tab caption, where the page's face is shown,
  // and the buttons cmdOK "确定", cmdCancel "取消" and cmdApply "应用(&A)".
  Form& dialog() { return dialog_; }
  Frame& pageArea() { return pageArea_; }

  // Shows the dialog (Initialize the first time, then SelectionChanged).
  void open(ShowMode mode = ShowMode::Modeless);
  void setSelection(std::vector<UserControlHost*> controls);
  bool changed() const { return changed_; }

  // What the buttons do: OK applies (when changed) and closes; Cancel closes without applying;
  // Apply applies and stays.
  void ok();
  void cancel();
  void apply();

 private:
  const std::vector<UserControlHost*>& selectedControls() const override { return selection_; }
  void setChanged(bool changed) override;
  void close();

  PropertyPage& page_;
  Form dialog_{"PropertyPageFrame"};
  Frame& pageArea_;
  CommandButton& ok_;
  CommandButton& cancel_;
  CommandButton& apply_;
  std::vector<UserControlHost*> selection_;
  bool initialized_ = false;
  bool changed_ = false;
};

}  // namespace forms
