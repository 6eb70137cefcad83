#include "platform/forms/PropertyPageFrame.h"

namespace forms {
namespace {

constexpr int kMargin = 120;
constexpr int kButtonWidth = 1125;
constexpr int kButtonHeight = 345;
constexpr int kTabHeight = 300;

}  // namespace

PropertyPageFrame::PropertyPageFrame(PropertyPage& page)
    : page_(page),
      pageArea_(dialog_.add<Frame>("fraPage")),
      ok_(dialog_.add<CommandButton>("cmdOK")),
      cancel_(dialog_.add<CommandButton>("cmdCancel")),
      apply_(dialog_.add<CommandButton>("cmdApply")) {
  Form& face = page_.face();
  int pageWidth = face.scaleWidth();
  int pageHeight = face.scaleHeight();
  dialog_.setCaption("属性页");
  dialog_.setBorderStyle(BorderStyle::FixedDialog);
  dialog_.setMinButton(false);
  dialog_.setMaxButton(false);
  dialog_.setShowInTaskbar(false);
  pageArea_.setCaption(page_.caption());
  pageArea_.move({kMargin, kMargin, pageWidth + 2 * kMargin, pageHeight + kTabHeight + kMargin});
  int buttonsTop = pageArea_.top() + pageArea_.height() + kMargin;
  int right = pageArea_.left() + pageArea_.width();
  apply_.move({right - kButtonWidth, buttonsTop, kButtonWidth, kButtonHeight});
  cancel_.move({apply_.left() - kMargin - kButtonWidth, buttonsTop, kButtonWidth, kButtonHeight});
  ok_.move({cancel_.left() - kMargin - kButtonWidth, buttonsTop, kButtonWidth, kButtonHeight});
  ok_.setCaption("确定");
  ok_.setDefault(true);
  cancel_.setCaption("取消");
  cancel_.setCancel(true);
  apply_.setCaption("应用(&A)");
  apply_.setEnabled(false);
  dialog_.move({0, 0, right + 2 * kMargin + 2 * 45, buttonsTop + kButtonHeight + kMargin + 2 * 45 + 19 * kTwipsPerPixel});
  dialog_.setStartUpPosition(StartUpPosition::CenterScreen);

  ok_.onClick.connect([this] { ok(); });
  cancel_.onClick.connect([this] { cancel(); });
  apply_.onClick.connect([this] { apply(); });
  face.setHostPlace(&pageArea_);
  dialog_.onUnload.connect([this](bool&) { page_.face().unload(); });
}

PropertyPageFrame::~PropertyPageFrame() = default;

void PropertyPageFrame::open(ShowMode mode) {
  if (!initialized_) {
    initialized_ = true;
    page_.face().load();
    page_.initialize(*this);
  }
  page_.selectionChanged();
  dialog_.show(mode);
}

void PropertyPageFrame::setSelection(std::vector<UserControlHost*> controls) {
  selection_ = std::move(controls);
  if (initialized_ && dialog_.visible()) page_.selectionChanged();
}

void PropertyPageFrame::setChanged(bool changed) {
  changed_ = changed;
  apply_.setEnabled(changed);
}

void PropertyPageFrame::apply() {
  page_.applyChanges();
}

void PropertyPageFrame::ok() {
  if (changed_) page_.applyChanges();
  close();
}

void PropertyPageFrame::cancel() { close(); }

void PropertyPageFrame::close() {
  dialog_.unload();
  initialized_ = false;
  setChanged(false);
}

}  // namespace forms
