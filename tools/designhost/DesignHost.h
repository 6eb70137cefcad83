// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The design host: a small form designer in which Orvane's property pages really run. It opens a
// form file, shows the form with its menu bar in design mode, lists the form's controls, opens the
// property pages of the selected control (for Velomenu: its bitmap page, then the standard font
// page) with OK, Cancel and Apply, and saves the form back into its file, the user controls
// writing their properties. A form file that cannot be read is reported with its file and line.
#include "tools/designhost/DesignModeModule.h"

#include "platform/components/dialogs/CommonDialog.h"
#include "platform/components/dialogs/MessageBox.h"
#include "platform/forms/Form.h"
#include "platform/forms/ListControls.h"
#include "platform/forms/PropertyPageFrame.h"
#include "platform/forms/PropertyPages.h"
#include "platform/forms/UserControl.h"
#include "platform/ole/PropertyBag.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace designhost {

inline constexpr const char* kTitle = "Orvane 设计宿主";

class DesignHost {
 public:
  // `files` chooses form files to open; `messages` reports failures; `services` is lent to pages.
  DesignHost(components::CommonDialog& files, components::MessageBox& messages, forms::DesignServices& services);
  ~DesignHost();
  DesignHost(const DesignHost&) = delete;
  DesignHost& operator=(const DesignHost&) = delete;

  // The host's own window.
  forms::Form& window() { return window_; }
  // Shows the window at the right edge of the screen, clear of the edited form.
  void show();

  // Opens a form file in place of the one being edited. False (with a message naming the file and
  // line) when it cannot be read; the form edited until then stays.
  bool open(const std::filesystem::path& file);
  // Asks for a form file, then opens it.
  bool chooseAndOpen();
  // Writes the edited form into its file (through a temporary file renamed over it). False, with a
  // message, when it cannot be written.
  bool save();

  forms::Form* editedForm() const { return edited_.get(); }
  const std::filesystem::path& file() const { return file_; }
  // Whether a user control's saved data would now differ from what the form was opened or last saved
  // with. A control marks itself changed for every property write, also of the value it already had
  // (the bitmap page writes its options back whenever it commits), so the mark alone is not enough.
  bool modified() const;

  // Selects a control of the edited form in the list by its qualified name (Name or Name:Index).
  bool select(const std::string& qualifiedName);
  forms::Control* selectedControl() const;
  // Opens the selected control's property pages; false when it offers none.
  bool openProperties(forms::ShowMode mode = forms::ShowMode::Modeless);
  forms::PropertyPageFrame* properties() const { return frame_.get(); }
  const std::vector<std::unique_ptr<forms::PropertyPage>>& pages() const { return pages_; }

 private:
  void buildWindow();
  void listControls();
  void closeProperties();
  void rememberSavedState();
  void report(const std::string& text);

  components::CommonDialog& files_;
  components::MessageBox& messages_;
  forms::DesignServices& services_;
  DesignModeModule designMode_;
  forms::Form window_{"frmDesignHost"};
  std::unique_ptr<forms::Form> edited_;
  std::filesystem::path file_;
  std::vector<forms::Control*> listed_;
  // What each user control of the edited form wrote when it was opened or last saved.
  std::vector<std::pair<const forms::UserControlHost*, ole::PropertyBag>> savedState_;
  std::vector<std::unique_ptr<forms::PropertyPage>> pages_;
  std::unique_ptr<forms::PropertyPageFrame> frame_;
};

}  // namespace designhost
