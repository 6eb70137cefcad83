#include "platform/display/forms/qt/TabStopDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QTextOption>

namespace forms::qt {

void TabStopDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem item = option;
  initStyleOption(&item, index);
  QString text = item.text;
  item.text.clear();
  QStyle* style = item.widget ? item.widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);

  qreal dialogUnit = QFontMetricsF(item.font).averageCharWidth() / 4.0;
  QList<qreal> stops;
  for (int stop : tabStops_()) stops << stop * dialogUnit;
  QTextOption layout(Qt::AlignLeft | Qt::AlignVCenter);
  layout.setTabArray(stops);
  layout.setWrapMode(QTextOption::NoWrap);
  QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &item, item.widget);
  painter->save();
  painter->setFont(item.font);
  painter->setPen(item.palette.color(item.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
  painter->drawText(QRectF(textRect), text, layout);
  painter->restore();
}

}  // namespace forms::qt
