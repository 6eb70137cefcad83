// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Draws list-box lines with their tab characters aligned to the list's tab stops, which are in
// dialog units: a quarter of the font's average character width.
#include <QStyledItemDelegate>
#include <QTextOption>

#include <functional>
#include <vector>

namespace forms::qt {

class TabStopDelegate : public QStyledItemDelegate {
 public:
  TabStopDelegate(std::function<std::vector<int>()> tabStops, QObject* parent)
      : QStyledItemDelegate(parent), tabStops_(std::move(tabStops)) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  // Taller than one row when the view wraps words and the line needs more than one.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  QTextOption textLayout(const QStyleOptionViewItem& item) const;

  std::function<std::vector<int>()> tabStops_;
};

}  // namespace forms::qt
