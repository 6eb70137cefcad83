// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display/forms/qt/TabStopDelegate.h"

#include <QListView>
#include <QApplication>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace forms::qt {
namespace {

// Only a QListView with word wrap on wraps; any other widget, or none, lays each line out on one
// line.
bool wrapsWords(const QWidget* widget) {
  const auto* view = qobject_cast<const QListView*>(widget);
  return view && view->wordWrap();
}

// The height of `text` laid out in lines of `width`.
qreal laidOutHeight(const QString& text, const QFont& font, const QTextOption& option, qreal width) {
  QTextLayout layout(text, font);
  layout.setTextOption(option);
  layout.beginLayout();
  qreal height = 0;
  // Each line gets its width before the next one is created, so the layout breaks the text at that
  // width; the loop ends once the text runs out.
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    height += line.height();
  }
  layout.endLayout();
  return height;
}

}  // namespace

QTextOption TabStopDelegate::textLayout(const QStyleOptionViewItem& item) const {
  // With an average character width of 8 px, one dialog unit is 2 px, so a tab stop of 32 is
  // placed at 64 px.
  qreal dialogUnit = QFontMetricsF(item.font).averageCharWidth() / 4.0;
  QList<qreal> stops;
  // Tab stops are fetched on every layout, so a change to the list's stops shows at the next paint
  // or size query.
  for (int stop : tabStops_()) stops << stop * dialogUnit;
  QTextOption layout(Qt::AlignLeft | Qt::AlignVCenter);
  layout.setTabArray(stops);
  // Wrapping also breaks inside a word that is longer than the line.
  layout.setWrapMode(wrapsWords(item.widget) ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
  return layout;
}

void TabStopDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem item = option;
  initStyleOption(&item, index);
  QString text = item.text;
  // The style draws the background, selection and icon with the text cleared; the text is then
  // drawn here with the tab layout the style would not apply.
  item.text.clear();
  QStyle* style = item.widget ? item.widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);

  QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &item, item.widget);
  // Save and restore keep this font and pen from reaching later painting with the same painter.
  painter->save();
  painter->setFont(item.font);
  // Selected rows take the palette's highlighted text colour so the text stays visible on the
  // selection.
  painter->setPen(item.palette.color(item.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
  painter->drawText(QRectF(textRect), text, textLayout(item));
  painter->restore();
}

QSize TabStopDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const auto* view = qobject_cast<const QListView*>(option.widget);
  // Without wrapping every line is one row high, so the default size stands.
  if (!view || !view->wordWrap()) return QStyledItemDelegate::sizeHint(option, index);
  QStyleOptionViewItem item = option;
  initStyleOption(&item, index);
  QStyle* style = view->style();
  // One row as the style makes it, and as many more text lines as the line needs at this width.
  QStyleOptionViewItem oneRow = item;
  // A single "X" with wrapping turned off measures the style's height for one row, padding
  // included.
  oneRow.text = QStringLiteral("X");
  oneRow.features &= ~QStyleOptionViewItem::WrapText;
  const QSize row = style->sizeFromContents(QStyle::CT_ItemViewItem, &oneRow, QSize(), view);
  // The item is given the viewport's full width, so the text rectangle shows the width the text
  // really has.
  item.rect = QRect(0, 0, view->viewport()->width(), row.height());
  const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &item, view);
  const qreal oneLine = QFontMetricsF(item.font).height();
  const qreal lines = laidOutHeight(item.text, item.font, textLayout(item), textRect.width());
  // Only the text beyond the first line is added. For example, three lines of 15 px give 45 − 15 =
  // 30 px on top of the row height.
  return {view->viewport()->width(), row.height() + int(std::ceil(std::max(lines - oneLine, 0.0)))};
}

}  // namespace forms::qt
