// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/designhost/DesignHost.h"

#include "platform/forms/Controls.h"
#include "platform/forms/FormFile.h"
#include "platform/forms/UserControl.h"

#include <algorithm>

namespace designhost {
namespace {

constexpr const char* kFormFilter = "Form files (*.frm)|*.frm|All files (*.*)|*.*";

// Builds one list line: two spaces for each enclosing container, then the qualified name, then the
// kind in parentheses. For a user control, the hosted class name replaces the kind. A control
// inside one container gives "  Name (kind)".
std::string describe(const forms::Control& control) {
  std::string kind(forms::kindName(control.kind()));
  if (const auto* host = dynamic_cast<const forms::UserControlHost*>(&control)) kind = host->className();
  std::string indent;
  for (const forms::Control* c = control.container(); c; c = c->container()) indent += "  ";
  return indent + control.qualifiedName() + " (" + kind + ")";
}

// Captures what the user control would save right now. The bag is empty when the host has no
// control loaded. modified() compares these bags with savedState_.
ole::PropertyBag writtenBy(const forms::UserControlHost& host) {
  ole::PropertyBag bag;
  if (host.control()) host.control()->writeProperties(bag);
  return bag;
}

}  // namespace

// The window and its handlers are built here, so show() and open() always find the named controls.
DesignHost::DesignHost(components::CommonDialog& files, components::MessageBox& messages,
                       forms::DesignServices& services)
    : files_(files), messages_(messages), services_(services) {
  buildWindow();
}

// The property frame is cancelled first because its pages work on a control of the edited form.
// The edited form is unloaded next, and the host's own window last.
DesignHost::~DesignHost() {
  closeProperties();
  if (edited_) edited_->unload();
  window_.unload();
}

void DesignHost::buildWindow() {
  window_.setCaption(kTitle);
  window_.setBorderStyle(forms::BorderStyle::FixedSingle);
  window_.setMaxButton(false);
  window_.setStartUpPosition(forms::StartUpPosition::Manual);
  // Coordinates are in twips, the same unit show() takes from the screen width.
  window_.move({600, 600, 5040, 6240});
  auto& file = window_.add<forms::Label>("labFile");
  file.setCaption("未打开窗体文件");
  file.move({120, 120, 4680, 240});
  auto& caption = window_.add<forms::Label>("labControls");
  caption.setCaption("控件:");
  caption.move({120, 420, 4680, 240});
  window_.add<forms::ListBox>("lstControls").move({120, 660, 4680, 4200});
  const std::pair<const char*, const char*> buttons[] = {
      {"cmdOpen", "打开(&O)..."}, {"cmdSave", "保存(&S)"}, {"cmdProperties", "属性页(&P)..."}};
  for (int i = 0; i < 3; ++i) {
    auto& button = window_.add<forms::CommandButton>(buttons[i].first);
    button.setCaption(buttons[i].second);
    // The buttons sit 1600 apart, left to right in array order.
    button.move({120 + i * 1600, 5040, 1480, 420});
  }
  window_.get<forms::CommandButton>("cmdOpen").onClick.connect([this] { chooseAndOpen(); });
  window_.get<forms::CommandButton>("cmdSave").onClick.connect([this] { save(); });
  window_.get<forms::CommandButton>("cmdProperties").onClick.connect([this] { openProperties(); });
  window_.get<forms::ListBox>("lstControls").onDblClick.connect([this] { openProperties(); });
  // Save and Properties start disabled. open() enables Save, and listControls() enables Properties
  // once any control is listed.
  window_.get<forms::CommandButton>("cmdSave").setEnabled(false);
  window_.get<forms::CommandButton>("cmdProperties").setEnabled(false);
}

void DesignHost::show() {
  const forms::ScreenInfo screen = forms::currentScreen();
  // Places the window at the screen's right edge with a 600-twip margin. The value is clamped to 0
  // on a screen narrower than the window.
  window_.setLeft(std::max(0, screen.widthTwips() - window_.width() - 600));
  window_.show();
}

void DesignHost::report(const std::string& text) {
  components::MessageRequest request;
  request.text = text;
  request.title = kTitle;
  request.icon = components::MessageIcon::Critical;
  messages_.show(request);
}

bool DesignHost::chooseAndOpen() {
  files_.setCancelError(true);
  files_.setFilter(kFormFilter);
  files_.setFileName("");
  files_.setFlags(components::cdl::OFN_FILEMUSTEXIST);
  // A cancelled dialog or an empty name returns false and leaves the edited form as it is.
  if (!files_.showOpen() || files_.fileName().empty()) return false;
  return open(files_.fileName());
}

bool DesignHost::open(const std::filesystem::path& file) {
  // The file is read before anything is torn down, so a read failure returns with the current
  // form, file and list unchanged.
  forms::FormFileResult read = forms::readFormFile(file);
  if (!read) {
    report("无法打开窗体文件:\n" + read.error);
    return false;
  }
  // Pages and the frame go first because they work on the old form's controls. savedState_ holds
  // raw host pointers into the old form, so it is cleared along with the old form.
  closeProperties();
  if (edited_) edited_->unload();
  edited_.reset();
  savedState_.clear();
  auto form = std::make_unique<forms::Form>(read.design);
  form->setDesignMode(true);  // set before loading: the user controls read it as they start
  form->show();
  edited_ = std::move(form);
  file_ = file;
  window_.get<forms::Label>("labFile").setCaption(file.filename().string());
  window_.setCaption(std::string(kTitle) + " - " + file.filename().string());
  window_.get<forms::CommandButton>("cmdSave").setEnabled(true);
  // listed_ and the list box are rebuilt from the new form's controls.
  listControls();
  // Sets the baseline that modified() compares against, so a freshly opened form reports
  // unmodified.
  rememberSavedState();
  return true;
}

void DesignHost::rememberSavedState() {
  savedState_.clear();
  if (!edited_) return;
  // Only user control hosts are recorded, because they are the only controls whose written
  // properties modified() compares.
  for (forms::Control* control : edited_->controls())
    if (const auto* host = dynamic_cast<const forms::UserControlHost*>(control))
      savedState_.emplace_back(host, writtenBy(*host));
}

void DesignHost::listControls() {
  auto& list = window_.get<forms::ListBox>("lstControls");
  // listed_ runs parallel to the list box lines: line i is listed_[i]. selectedControl() and
  // select() both rely on this.
  listed_.clear();
  std::vector<std::string> lines;
  if (edited_) {
    for (forms::Control* control : edited_->controls()) {
      listed_.push_back(control);
      lines.push_back(describe(*control));
    }
  }
  list.setItems(lines);
  // The first control with property pages is selected, as a designer selects what it opens.
  for (std::size_t i = 0; i < listed_.size(); ++i) {
    auto* host = dynamic_cast<forms::UserControlHost*>(listed_[i]);
    // Needs a host with a loaded control that names at least one page. setTopIndex also scrolls
    // that line into view.
    if (host && host->control() && !host->control()->propertyPages().empty()) {
      list.setListIndex(int(i));
      list.setTopIndex(int(i));
      break;
    }
  }
  // Enabled whenever any control is listed, even one without pages; openProperties() reports that
  // case when it is clicked.
  window_.get<forms::CommandButton>("cmdProperties").setEnabled(!listed_.empty());
}

bool DesignHost::select(const std::string& qualifiedName) {
  // Picks the first listed control with that name and returns what setListIndex returns. Returns
  // false when no control has the name.
  for (std::size_t i = 0; i < listed_.size(); ++i)
    if (listed_[i]->qualifiedName() == qualifiedName)
      return window_.get<forms::ListBox>("lstControls").setListIndex(int(i));
  return false;
}

forms::Control* DesignHost::selectedControl() const {
  const int i = window_.get<forms::ListBox>("lstControls").listIndex();
  // A list index of -1 or past the end of listed_ yields nullptr.
  return i >= 0 && std::size_t(i) < listed_.size() ? listed_[std::size_t(i)] : nullptr;
}

void DesignHost::closeProperties() {
  if (frame_) frame_->cancel();
  // The frame is destroyed before pages_ is cleared, because the frame was built from raw pointers
  // to those pages.
  frame_.reset();
  pages_.clear();
}

bool DesignHost::openProperties(forms::ShowMode mode) {
  // dynamic_cast of a null pointer gives null, so "nothing selected" falls into the same message
  // as "no pages".
  auto* host = dynamic_cast<forms::UserControlHost*>(selectedControl());
  if (!host || !host->control()) {
    report("选中的控件没有属性页。");
    return false;
  }
  // Only one frame exists at a time; the previous frame is cancelled before new pages are made.
  closeProperties();
  std::vector<forms::PropertyPage*> pages;
  for (const std::string& name : host->control()->propertyPages()) {
    // Page names that createPropertyPage cannot make are skipped. pages_ owns each page made, and
    // pages keeps raw pointers for the frame.
    if (auto page = forms::createPropertyPage(name, services_)) {
      pages.push_back(page.get());
      pages_.push_back(std::move(page));
    }
  }
  // Reached when the control names no pages or none of its names could be made.
  if (pages.empty()) {
    report("选中的控件没有属性页。");
    return false;
  }
  frame_ = std::make_unique<forms::PropertyPageFrame>(pages);
  frame_->dialog().setCaption(host->qualifiedName() + " 属性页");
  frame_->setSelection({host});
  frame_->open(mode);
  return true;
}

bool DesignHost::modified() const {
  if (!edited_) return false;
  for (const auto& [host, saved] : savedState_)
    if (host->propertiesDirty() && writtenBy(*host) != saved) return true;
  return false;
}

bool DesignHost::save() {
  if (!edited_) return false;
  // The optional holds an error text; an empty optional means the save succeeded.
  if (auto error = forms::saveFormFile(file_, *edited_)) {
    report("无法保存窗体文件:\n" + *error);
    return false;
  }
  // Sets a new baseline, so modified() is false until the next real change.
  rememberSavedState();
  return true;
}

}  // namespace designhost
