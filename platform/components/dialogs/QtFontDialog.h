// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The font dialog: Qt's font chooser with its effects group (strikethrough, underline) and a
// colour list like the platform's, preset from and read back into the common dialog's values.
#include <QDialog>
#include <string>

#include "platform/base/WinTypes.h"

class QComboBox;
class QFontDialog;

namespace components {

struct FontDialogValues {
  std::string name;
  bool bold = false;
  bool italic = false;
  double size = 10;
  bool strikethru = false;
  bool underline = false;
  win::COLORREF color = 0;
};

class QtFontDialog : public QDialog {
 public:
  QtFontDialog(const FontDialogValues& preset, long flags, QWidget* parent);
  FontDialogValues values() const;

 private:
  void fillColors(win::COLORREF preset);

  FontDialogValues preset_;
  QFontDialog* chooser_;
  QComboBox* colors_ = nullptr;
};

}  // namespace components
