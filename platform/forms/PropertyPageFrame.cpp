// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/forms/PropertyPageFrame.h"

#include <algorithm>
#include <stdexcept>

namespace forms {
namespace {

// Layout measures, in the same unit as the faces' scaleWidth and the controls' bounds.
constexpr int kMargin = 120;
constexpr int kButtonWidth = 1125;
constexpr int kButtonHeight = 345;
constexpr int kTabHeight = 300;
constexpr int kTabWidth = 1800;
constexpr int kFrameCaption = 240;  // room for the frame's caption above the page

}  // namespace

// One page in the frame: the site it is given, and whether it reported changes.
class PropertyPageFrame::Slot : public PropertyPageSite {
 public:
  Slot(PropertyPageFrame& frame, PropertyPage& page) : frame_(frame), page_(page) {}
  // Every page sees the frame's one selection, the vector that setSelection last stored.
  const std::vector<UserControlHost*>& selectedControls() const override { return frame_.selection_; }
  void setChanged(bool changed) override {
    changed_ = changed;
    // Each report re-evaluates Apply over all pages, so it stays enabled while any page still has
    // changes.
    frame_.refreshApply();
  }
  PropertyPage& page() const { return page_; }
  bool changed() const { return changed_; }

 private:
  PropertyPageFrame& frame_;
  PropertyPage& page_;
  bool changed_ = false;
};

PropertyPageFrame::PropertyPageFrame(PropertyPage& page) : PropertyPageFrame(std::vector<PropertyPage*>{&page}) {}

PropertyPageFrame::PropertyPageFrame(std::vector<PropertyPage*> pages)
    : pageArea_(dialog_.add<Frame>("fraPage")),
      pagePlace_(dialog_.add<PictureBox>("picPage", {}, &pageArea_)),
      ok_(dialog_.add<CommandButton>("cmdOK")),
      cancel_(dialog_.add<CommandButton>("cmdCancel")),
      apply_(dialog_.add<CommandButton>("cmdApply")) {
  // This is checked before any slot is made: an empty list or a null page throws
  // std::invalid_argument.
  if (pages.empty() || std::find(pages.begin(), pages.end(), nullptr) != pages.end())
    throw std::invalid_argument("a property-page frame needs its pages");
  for (PropertyPage* page : pages) slots_.push_back(std::make_unique<Slot>(*this, *page));
  dialog_.setCaption("属性页");
  dialog_.setBorderStyle(BorderStyle::FixedDialog);
  dialog_.setMinButton(false);
  dialog_.setMaxButton(false);
  dialog_.setShowInTaskbar(false);
  pagePlace_.setBorderStyle(0);
  ok_.setCaption("确定");
  ok_.setDefault(true);
  cancel_.setCaption("取消");
  cancel_.setCancel(true);
  apply_.setCaption("应用(&A)");
  apply_.setEnabled(false);
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    // The tabs form the indexed control array "optTab", where index i matches slot i; showPage and
    // layOut look them up the same way.
    auto& tab = dialog_.add<OptionButton>("optTab", int(i));
    tab.setCaption(slots_[i]->page().caption());
    // i is captured by value, so each tab shows its own page.
    tab.onClick.connect([this, i] { showPage(i); });
    // Each page's face is hosted inside picPage, the picture box within the page frame.
    slots_[i]->page().face().setHostPlace(&pagePlace_);
  }
  layOut();

  ok_.onClick.connect([this] { ok(); });
  cancel_.onClick.connect([this] { cancel(); });
  apply_.onClick.connect([this] { apply(); });
  // However the dialog is unloaded, every page face is unloaded with it.
  dialog_.onUnload.connect([this](bool&) {
    for (auto& slot : slots_) slot->page().face().unload();
  });
}

PropertyPageFrame::~PropertyPageFrame() {
  // The faces are detached from picPage, which belongs to this frame's dialog.
  for (auto& slot : slots_) slot->page().face().setHostPlace(nullptr);
}

void PropertyPageFrame::layOut() {
  int pageWidth = 0, pageHeight = 0;
  for (auto& slot : slots_) {
    // The page area fits the largest face in each direction, so all pages share one size.
    pageWidth = std::max(pageWidth, slot->page().face().scaleWidth());
    pageHeight = std::max(pageHeight, slot->page().face().scaleHeight());
  }
  for (std::size_t i = 0; i < slots_.size(); ++i)
    dialog_.get<OptionButton>("optTab", int(i)).move({kMargin + int(i) * kTabWidth, kMargin, kTabWidth, kTabHeight});
  const int areaTop = kMargin + kTabHeight;
  pageArea_.move({kMargin, areaTop, pageWidth + 2 * kMargin, pageHeight + kFrameCaption + kMargin});
  pagePlace_.move({kMargin, kFrameCaption, pageWidth, pageHeight});
  // The buttons sit one margin below the page area, aligned to its right edge, reading OK, Cancel,
  // Apply from left to right.
  const int buttonsTop = pageArea_.top() + pageArea_.height() + kMargin;
  const int right = pageArea_.left() + pageArea_.width();
  apply_.move({right - kButtonWidth, buttonsTop, kButtonWidth, kButtonHeight});
  cancel_.move({apply_.left() - kMargin - kButtonWidth, buttonsTop, kButtonWidth, kButtonHeight});
  ok_.move({cancel_.left() - kMargin - kButtonWidth, buttonsTop, kButtonWidth, kButtonHeight});
  dialog_.move(
      {0, 0, right + 2 * kMargin + 2 * 45, buttonsTop + kButtonHeight + kMargin + 2 * 45 + 19 * kTwipsPerPixel});
  dialog_.setStartUpPosition(StartUpPosition::CenterScreen);
}

void PropertyPageFrame::open(ShowMode mode) {
  // Loading happens once for each opening: after close() clears opened_, the next open loads the
  // dialog and faces again and initializes the pages again.
  if (!opened_) {
    opened_ = true;
    dialog_.load();  // first, so that the pages' faces are shown inside it
    for (auto& slot : slots_) {
      slot->page().face().load();
      // Each page gets its slot as its site, through which it reads the selection and reports
      // changes.
      slot->page().initialize(*slot);
    }
    showPage(current_);
  }
  // Every call, first or not, tells all pages to read the selection again before the dialog is
  // shown.
  for (auto& slot : slots_) slot->page().selectionChanged();
  dialog_.show(mode);
}

void PropertyPageFrame::showPage(std::size_t index) {
  if (index >= slots_.size()) return;
  current_ = index;
  dialog_.get<OptionButton>("optTab", int(index)).setValue(true);
  pageArea_.setCaption(slots_[index]->page().caption());
  // Before the first opening only the tab and the frame's caption are set; the faces are shown
  // once loaded.
  if (!opened_) return;
  for (std::size_t i = 0; i < slots_.size(); ++i)
    if (i != index) slots_[i]->page().face().hide();
  slots_[index]->page().face().show();
}

void PropertyPageFrame::setSelection(std::vector<UserControlHost*> controls) {
  selection_ = std::move(controls);
  // While the dialog is hidden the pages are not told; open() tells them in any case.
  if (opened_ && dialog_.visible())
    for (auto& slot : slots_) slot->page().selectionChanged();
}

bool PropertyPageFrame::changed() const {
  return std::any_of(slots_.begin(), slots_.end(), [](const auto& slot) { return slot->changed(); });
}

void PropertyPageFrame::refreshApply() { apply_.setEnabled(changed()); }

bool PropertyPageFrame::applyPages() {
  bool applied = false;
  for (auto& slot : slots_) {
    if (!slot->changed()) continue;
    // Only pages that reported changes are applied, and applyPages leaves their changed flags as
    // they are.
    slot->page().applyChanges();
    applied = true;
  }
  return applied;
}

void PropertyPageFrame::apply() {
  // The pages take up the controls as they are now, so that later edits wait for the next apply.
  if (applyPages() && dialog_.visible())
    for (auto& slot : slots_) slot->page().selectionChanged();
}

void PropertyPageFrame::ok() {
  applyPages();
  // OK applies whatever changed and closes even when nothing did.
  close();
}

void PropertyPageFrame::cancel() { close(); }

void PropertyPageFrame::close() {
  dialog_.unload();
  // opened_ is cleared after the unload, and resetting the flags through setChanged also disables
  // Apply.
  opened_ = false;
  for (auto& slot : slots_) slot->setChanged(false);
}

}  // namespace forms
