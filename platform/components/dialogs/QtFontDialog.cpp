// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/components/dialogs/QtFontDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QPixmap>
#include <QVBoxLayout>

#include <cmath>

#include "platform/components/dialogs/CommonDialog.h"
#include "platform/components/dialogs/QtColor.h"

namespace components {
namespace {

// A display name and its 0x00BBGGRR value for the colour list.
struct NamedColor {
  const char* name;
  win::COLORREF color;
};

// The sixteen colours the platform's font dialog offers.
constexpr NamedColor kColors[] = {
    {"黑色", 0x000000}, {"褐红色", 0x000080}, {"绿色", 0x008000}, {"橄榄色", 0x008080},
    {"藏青色", 0x800000}, {"紫色", 0x800080}, {"深青色", 0x808000}, {"灰色", 0x808080},
    {"银色", 0xC0C0C0}, {"红色", 0x0000FF}, {"酸橙色", 0x00FF00}, {"黄色", 0x00FFFF},
    {"蓝色", 0xFF0000}, {"紫红色", 0xFF00FF}, {"水绿色", 0xFFFF00}, {"白色", 0xFFFFFF},
};

// A 24 by 12 pixel block filled with the colour, used as the list item's icon.
QIcon swatch(win::COLORREF color) {
  QPixmap pixmap(24, 12);
  pixmap.fill(qColorOf(color));
  return QIcon(pixmap);
}

}  // namespace

QtFontDialog::QtFontDialog(const FontDialogValues& preset, long flags, QWidget* parent)
    : QDialog(parent), preset_(preset), chooser_(new QFontDialog(this)) {
  setWindowTitle(QStringLiteral("字体"));
  // The chooser is embedded as a plain child widget, without its own buttons or the native dialog,
  // so that this dialog supplies the colour row and the OK and Cancel buttons.
  chooser_->setWindowFlags(Qt::Widget);
  QFontDialog::FontDialogOptions options = QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog;
  // CF_TTONLY limits the chooser to scalable fonts.
  if (flags & cdl::CF_TTONLY) options |= QFontDialog::ScalableFonts;
  chooser_->setOptions(options);
  QFont font(QString::fromStdString(preset.name));
  // A size of zero or less leaves the font's default point size.
  if (preset.size > 0) font.setPointSizeF(preset.size);
  font.setBold(preset.bold);
  font.setItalic(preset.italic);
  font.setStrikeOut(preset.strikethru);
  font.setUnderline(preset.underline);
  chooser_->setCurrentFont(font);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(chooser_);
  // Without CF_EFFECTS colors_ stays null, and values() then returns the preset colour.
  if (flags & cdl::CF_EFFECTS) {
    colors_ = new QComboBox(this);
    fillColors(preset.color);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("颜色(&C):"), colors_);
    layout->addLayout(form);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

// Each of the sixteen colours becomes an item carrying its value; a preset equal to one selects
// that item, otherwise a "自定义" item holding the preset (say 0x123456) is appended and selected, so
// OK returns the preset unchanged.
void QtFontDialog::fillColors(win::COLORREF preset) {
  bool found = false;
  for (const auto& entry : kColors) {
    colors_->addItem(swatch(entry.color), QString::fromUtf8(entry.name), QVariant::fromValue(entry.color));
    if (entry.color == preset) {
      colors_->setCurrentIndex(colors_->count() - 1);
      found = true;
    }
  }
  if (!found) {
    colors_->addItem(swatch(preset), QStringLiteral("自定义"), QVariant::fromValue(preset));
    colors_->setCurrentIndex(colors_->count() - 1);
  }
}

FontDialogValues QtFontDialog::values() const {
  const QFont font = chooser_->currentFont();
  FontDialogValues chosen;
  chosen.name = font.family().toStdString();
  chosen.bold = font.bold();
  chosen.italic = font.italic();
  // The chooser offers whole sizes only: a preset such as 10.5 that was left alone stays.
  chosen.size = std::lround(font.pointSizeF()) == std::lround(preset_.size) ? preset_.size : font.pointSizeF();
  chosen.strikethru = font.strikeOut();
  chosen.underline = font.underline();
  // Reads back the 0x00BBGGRR value stored with the selected item.
  chosen.color = colors_ ? colors_->currentData().value<win::COLORREF>() : preset_.color;
  return chosen;
}

}  // namespace components
