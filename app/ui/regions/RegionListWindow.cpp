// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/regions/RegionListWindow.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWidget>

#include "app/core/practice/TimeText.h"

namespace loopora {
namespace {

enum Column { kName, kStart, kEnd };

// Runs `action` for one key pressed in the watched widget, which then does not see it.
class KeyFilter : public QObject {
 public:
  KeyFilter(int key, std::function<void()> action, QObject* parent)
      : QObject(parent), key_(key), action_(std::move(action)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != key_) {
      return QObject::eventFilter(watched, event);
    }
    action_();
    return true;
  }

 private:
  int key_;
  std::function<void()> action_;
};

// Sets a cell's text, making the cell when the row is new. Cells are kept, not replaced: a rename
// refreshes the list from within the signal of the very cell that was edited.
void setCell(QTableWidget& table, int row, Column column, const QString& text) {
  if (QTableWidgetItem* cell = table.item(row, column)) {
    if (cell->text() != text) cell->setText(text);
    return;
  }
  auto* cell = new QTableWidgetItem(text);
  if (column == kName) {
    cell->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable);
  } else {
    cell->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  table.setItem(row, column, cell);
}

// "mm:ss.fff", as the time labels of the main window show it.
QString timeText(double seconds) { return QString::fromStdString(Ms2t(float(seconds))); }

// A one-line label that shows its text whole when it fits and otherwise with its middle left out
// ("…"), the whole text in its tooltip. It never asks for more width than it is given, so a long
// file name cannot push the window past the screen.
class ElidedLabel : public QLabel {
 public:
  using QLabel::QLabel;
  void setWholeText(const QString& text) {
    whole_ = text;
    setToolTip(text);
    fit();
  }
  const QString& wholeText() const { return whole_; }
  QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }
  QSize sizeHint() const override { return {0, QLabel::sizeHint().height()}; }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QLabel::resizeEvent(event);
    fit();
  }

 private:
  void fit() { setText(fontMetrics().elidedText(whole_, Qt::ElideMiddle, contentsRect().width())); }
  QString whole_;
};

}  // namespace

RegionListWindow::RegionListWindow(RegionListActions actions) : actions_(std::move(actions)) {}
RegionListWindow::~RegionListWindow() = default;

void RegionListWindow::build() {
  window_ = std::make_unique<QWidget>(nullptr, Qt::Window);
  window_->setWindowTitle(QString::fromUtf8("保存的区域 - Loopora"));
  window_->resize(440, 320);
  auto* layout = new QVBoxLayout(window_.get());
  item_ = new ElidedLabel(window_.get());
  notice_ = new QLabel(window_.get());
  notice_->setWordWrap(true);
  // A notice naming a long file wraps where it can; what cannot wrap never widens the window.
  notice_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  notice_->setStyleSheet("color: #c01c28");
  notice_->hide();
  table_ = new QTableWidget(0, 3, window_.get());
  table_->setHorizontalHeaderLabels({QString::fromUtf8("名称"), QString::fromUtf8("开始"), QString::fromUtf8("结束")});
  table_->horizontalHeader()->setSectionResizeMode(kName, QHeaderView::Stretch);
  table_->horizontalHeader()->setSectionResizeMode(kStart, QHeaderView::ResizeToContents);
  table_->horizontalHeader()->setSectionResizeMode(kEnd, QHeaderView::ResizeToContents);
  table_->verticalHeader()->hide();
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  // A double click jumps; a name is edited with F2 or the rename button.
  table_->setEditTriggers(QAbstractItemView::EditKeyPressed);
  jump_ = new QPushButton(QString::fromUtf8("跳转并复读(&J)"), window_.get());
  rename_ = new QPushButton(QString::fromUtf8("改名(&R)"), window_.get());
  remove_ = new QPushButton(QString::fromUtf8("删除(&D)"), window_.get());
  auto* close = new QPushButton(QString::fromUtf8("关闭(&C)"), window_.get());
  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {jump_, rename_, remove_}) buttons->addWidget(button);
  buttons->addStretch();
  buttons->addWidget(close);
  layout->addWidget(item_);
  layout->addWidget(notice_);
  layout->addWidget(table_);
  layout->addLayout(buttons);

  const auto jumpSelected = [this] {
    if (auto row = selectedRow()) actions_.jump(*row);
  };
  QObject::connect(jump_, &QPushButton::clicked, jumpSelected);
  // Enter, or a double click, on a row that is not being edited.
  QObject::connect(table_, &QTableWidget::activated, jumpSelected);
  QObject::connect(rename_, &QPushButton::clicked, [this] {
    if (auto row = selectedRow()) table_->editItem(table_->item(int(*row), kName));
  });
  const auto removeSelected = [this] {
    if (auto row = selectedRow()) actions_.remove(*row);
  };
  QObject::connect(remove_, &QPushButton::clicked, removeSelected);
  // While a name is edited its line edit has the keys, so Delete there deletes a letter.
  table_->installEventFilter(new KeyFilter(Qt::Key_Delete, removeSelected, table_));
  QObject::connect(close, &QPushButton::clicked, window_.get(), &QWidget::close);
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window_.get());
  QObject::connect(escape, &QShortcut::activated, window_.get(), &QWidget::close);
  QObject::connect(table_, &QTableWidget::itemChanged, [this](QTableWidgetItem* cell) {
    if (filling_ || cell->column() != kName) return;
    actions_.rename(size_t(cell->row()), cell->text().toStdString());
  });
  QObject::connect(table_, &QTableWidget::itemSelectionChanged, [this] { updateButtons(); });
}

void RegionListWindow::show(const std::string& item, const regions::RegionList& list, WindowFocus focus) {
  if (!window_) build();
  showList(item, list);
  window_->setAttribute(Qt::WA_ShowWithoutActivating, focus == WindowFocus::Keep);
  window_->show();
  window_->raise();
  if (focus == WindowFocus::Take) {
    window_->activateWindow();
    table_->setFocus();
  }
}

void RegionListWindow::selectRow(size_t row) {
  if (table_ && row < size_t(table_->rowCount())) table_->selectRow(int(row));
}

void RegionListWindow::showList(const std::string& item, const regions::RegionList& list) {
  if (!window_) return;
  const auto selected = selectedRow();
  static_cast<ElidedLabel*>(item_)->setWholeText(QString::fromUtf8("听力文件: ") +
                                                 QString::fromStdString(item.empty() ? "-" : item));
  filling_ = true;
  table_->setRowCount(int(list.size()));
  for (size_t row = 0; row < list.size(); ++row) {
    setCell(*table_, int(row), kName, QString::fromStdString(list[row].name));
    setCell(*table_, int(row), kStart, timeText(list[row].start));
    setCell(*table_, int(row), kEnd, timeText(list[row].end));
  }
  filling_ = false;
  if (list.size() > 0) table_->selectRow(int(std::min(selected.value_or(0), list.size() - 1)));
  updateButtons();
}

void RegionListWindow::setNotice(const std::string& text) {
  if (!window_) build();
  notice_->setText(QString::fromStdString(text));
  notice_->setVisible(!text.empty());
}

bool RegionListWindow::visible() const { return window_ && window_->isVisible(); }

std::string RegionListWindow::itemText() const { return item_ ? item_->text().toStdString() : std::string(); }

std::string RegionListWindow::itemToolTip() const { return item_ ? item_->toolTip().toStdString() : std::string(); }

std::string RegionListWindow::noticeText() const {
  return notice_ && notice_->isVisibleTo(window_.get()) ? notice_->text().toStdString() : std::string();
}

std::optional<size_t> RegionListWindow::selectedRow() const {
  if (!table_) return std::nullopt;
  const auto rows = table_->selectionModel()->selectedRows();
  if (rows.isEmpty()) return std::nullopt;
  return size_t(rows.front().row());
}

void RegionListWindow::updateButtons() {
  const bool any = selectedRow().has_value();
  for (QPushButton* button : {jump_, rename_, remove_}) button->setEnabled(any);
}

}  // namespace loopora
