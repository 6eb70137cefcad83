// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/forms/FontPage.h"

#include "platform/gdi/FontConfiguration.h"

#include <cstdlib>
#include <sstream>

namespace forms {
namespace {

constexpr int kFaceWidth = 5475;
constexpr int kFaceHeight = 5130;
// The sizes offered in the size list, as the text that list shows.
const char* const kSizes[] = {"8",  "9",  "10", "10.5", "11", "12", "14", "16", "18",
                              "20", "22", "24", "26",   "28", "36", "48", "72"};

// Default stream formatting prints 12.0 as "12" and 10.5 as "10.5".
std::string sizeText(double points) {
  std::ostringstream text;
  text << points;
  return text.str();
}

// A size typed by the developer; nothing for text that is no positive number.
std::optional<double> parseSize(const std::string& text) {
  const char* begin = text.c_str();
  char* end = nullptr;
  // strtod reads a leading number and ignores what follows, so "12pt" gives 12, while "pt" leaves
  // end at begin and gives nothing; zero, negatives and values above 1638 are refused.
  const double value = std::strtod(begin, &end);
  if (end == begin || value <= 0 || value > 1638) return std::nullopt;
  return value;
}

CheckState checkFor(bool on) { return on ? CheckState::Checked : CheckState::Unchecked; }

}  // namespace

StandardFontPage::StandardFontPage(std::optional<std::vector<std::string>> families)
    : families_(families ? std::move(*families) : gdi::InstalledFontFamilies()) {
  buildFace();
}

void StandardFontPage::buildFace() {
  face_.setBorderStyle(BorderStyle::None);
  face_.move({0, 0, kFaceWidth, kFaceHeight});
  // Adds a label to the face, inside `in` when given, with its caption and bounds.
  auto label = [this](const char* name, const char* caption, Bounds bounds, Control* in = nullptr) {
    auto& l = face_.add<Label>(name, {}, in);
    l.setCaption(caption);
    l.move(bounds);
  };
  label("labProperty", "属性名称:", {120, 150, 1100, 240});
  auto& property = face_.add<ComboBox>("cboProperty");
  property.setStyle(ComboStyle::DropdownList);
  property.move({1260, 90, 2400, 300});
  label("labName", "字体:", {120, 570, 1100, 240});
  face_.add<ComboBox>("cboName").move({120, 810, 3000, 300});
  label("labSize", "大小:", {3300, 570, 1100, 240});
  face_.add<ComboBox>("cboSize").move({3300, 810, 1200, 300});
  auto& effects = face_.add<Frame>("fraEffects");
  effects.setCaption("效果");
  effects.move({120, 1290, 5200, 1200});
  const std::pair<const char*, const char*> checks[] = {
      {"chkBold", "粗体"}, {"chkItalic", "斜体"}, {"chkUnderline", "下划线"}, {"chkStrikethrough", "删除线"}};
  for (int i = 0; i < 4; ++i) {
    auto& box = face_.add<CheckBox>(checks[i].first, {}, &effects);
    box.setCaption(checks[i].second);
    // Lays the four boxes out two by two inside the frame: i % 2 picks the column and i / 2 the
    // row; for example, i = 3 gives left 1920 and top 720.
    box.move({120 + (i % 2) * 1800, 300 + (i / 2) * 420, 1600, 300});
    // Every click counts as an edit; edited ignores the clicks that the page's own setValue calls
    // cause while loading_ is set.
    box.onClick.connect([this] { edited(); });
  }
  auto& sampleFrame = face_.add<Frame>("fraSample");
  sampleFrame.setCaption("示例");
  sampleFrame.move({120, 2610, 5200, 1500});
  auto& sample = face_.add<Label>("lblSample", {}, &sampleFrame);
  sample.setCaption("AaBbYyZz 中文示例");
  sample.setAlignment(Alignment::Center);
  sample.move({120, 300, 4960, 1080});

  property.onClick.connect([this] { showProperty(); });
  for (const char* name : {"cboName", "cboSize"}) {
    auto& combo = face_.get<ComboBox>(name);
    combo.onChange.connect([this] { edited(); });
    combo.onClick.connect([this] { edited(); });
  }
}

// loading_ is set while the lists are filled, so change events raised by setItems are not taken as
// edits.
void StandardFontPage::initialize(PropertyPageSite& site) {
  site_ = &site;
  loading_ = true;
  std::vector<std::string> sizes(std::begin(kSizes), std::end(kSizes));
  face_.get<ComboBox>("cboSize").setItems(sizes);
  face_.get<ComboBox>("cboName").setItems(families_);
  loading_ = false;
}

void StandardFontPage::selectionChanged() {
  properties_.clear();
  pending_.clear();
  // Without a site or a selection, properties_ stays empty; only the first selected control's font
  // properties are offered.
  const auto& selected = site_ ? site_->selectedControls() : std::vector<UserControlHost*>{};
  if (!selected.empty() && selected.front() && selected.front()->control())
    properties_ = selected.front()->control()->fontProperties();
  std::vector<std::string> names;
  for (const FontProperty& p : properties_) names.push_back(p.name);
  loading_ = true;
  auto& property = face_.get<ComboBox>("cboProperty");
  property.setItems(names);
  // Selects the first property, or none (-1), which makes showProperty disable the editing
  // controls.
  property.setListIndex(names.empty() ? -1 : 0);
  loading_ = false;
  showProperty();
  // A new selection starts with no pending edits, so the site is told that nothing has changed.
  if (site_) site_->setChanged(false);
}

const FontProperty* StandardFontPage::currentProperty() const {
  const int i = face_.get<ComboBox>("cboProperty").listIndex();
  // Null when no property is chosen or the index lies outside properties_.
  return i >= 0 && std::size_t(i) < properties_.size() ? &properties_[std::size_t(i)] : nullptr;
}

void StandardFontPage::showProperty() {
  const FontProperty* property = currentProperty();
  for (const char* name : {"cboName", "cboSize", "chkBold", "chkItalic", "chkUnderline", "chkStrikethrough"})
    face_.findControl(name)->setEnabled(property != nullptr);
  if (!property) return;
  auto it = pending_.find(property->name);
  // A pending edit wins over the property's current font, so switching between properties keeps
  // edits that are not yet applied.
  const Font font = it != pending_.end() ? it->second : property->get();
  loading_ = true;
  face_.get<ComboBox>("cboName").setText(font.name);
  face_.get<ComboBox>("cboSize").setText(sizeText(font.size));
  face_.get<CheckBox>("chkBold").setValue(checkFor(font.bold));
  face_.get<CheckBox>("chkItalic").setValue(checkFor(font.italic));
  face_.get<CheckBox>("chkUnderline").setValue(checkFor(font.underline));
  face_.get<CheckBox>("chkStrikethrough").setValue(checkFor(font.strikethrough));
  face_.get<Label>("lblSample").setFont(font);
  loading_ = false;
}

Font StandardFontPage::fontOnFace() const {
  const FontProperty* property = currentProperty();
  auto it = property ? pending_.find(property->name) : pending_.end();
  // Starts from the pending or current font so that anything the page does not show is kept, then
  // overwrites the shown fields; size text that does not parse keeps the base size.
  Font font = it != pending_.end() ? it->second : (property ? property->get() : Font{});
  font.name = face_.get<ComboBox>("cboName").text();
  if (auto size = parseSize(face_.get<ComboBox>("cboSize").text())) font.size = *size;
  font.setBold(face_.get<CheckBox>("chkBold").value() == CheckState::Checked);
  font.italic = face_.get<CheckBox>("chkItalic").value() == CheckState::Checked;
  font.underline = face_.get<CheckBox>("chkUnderline").value() == CheckState::Checked;
  font.strikethrough = face_.get<CheckBox>("chkStrikethrough").value() == CheckState::Checked;
  return font;
}

void StandardFontPage::edited() {
  const FontProperty* property = currentProperty();
  // Ignored while the page fills its own controls, and when no property is chosen.
  if (loading_ || !property) return;
  const Font font = fontOnFace();
  // The whole font is kept under the property's name and shown in the sample.
  pending_[property->name] = font;
  face_.get<Label>("lblSample").setFont(font);
  if (site_) site_->setChanged(true);
}

void StandardFontPage::applyChanges() {
  for (const FontProperty& property : properties_) {
    auto it = pending_.find(property.name);
    // Each property with a pending edit is set once as a whole; an edit to a property without a
    // setter is dropped when pending_ is cleared.
    if (it != pending_.end() && property.set) property.set(it->second);
  }
  pending_.clear();
  if (site_) site_->setChanged(false);
}

}  // namespace forms
