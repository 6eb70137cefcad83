// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/display/forms/qt/ControlWidgets.h"

#include "platform/display/forms/qt/MouseForwarding.h"
#include "platform/display/forms/qt/QtConvert.h"
#include "platform/display/forms/qt/QtEmbeddable.h"
#include "platform/display/forms/qt/ReadableText.h"
#include "platform/display/forms/qt/TabStopDelegate.h"
#include "platform/forms/ComponentHost.h"
#include "platform/forms/Controls.h"
#include "platform/forms/ListControls.h"

#include <memory>
#include <utility>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace forms::qt {
namespace {

// Sets a label's text only when it differs: a new text drops the label's laid-out text and has it
// drawn again, and time labels are set on every tick of a running clock.
void setTextIfNew(QLabel* w, const QString& text, Qt::TextFormat format) {
  // The format is compared too, so a caption whose characters stay the same but which switches
  // between plain and rich text still gets its new format.
  if (w->textFormat() == format && w->text() == text) return;
  w->setTextFormat(format);
  w->setText(text);
}

// A label's "&x" marks a mnemonic, shown as an underlined x; "&&" shows one "&". A caption with a
// mnemonic becomes rich text, any other stays plain.
void setLabelText(QLabel* w, const std::string& caption) {
  const QString text = QString::fromStdString(caption);
  QString html;
  bool underlined = false;
  // Trace for "&File && Exit": the first '&' has a next character, so i moves to 'F', which is
  // underlined; the '&' of "&&" skips to the second '&', which is escaped and not underlined; the
  // result is the rich text "<u>F</u>ile &amp; Exit".
  for (int i = 0; i < text.size(); ++i) {
    // A '&' that ends the caption has no character after it, so it is not a marker and shows as
    // itself.
    const bool marker = text[i] == '&' && i + 1 < text.size();
    if (marker) ++i;
    const QString shown = text[i] == '\n' ? QStringLiteral("<br>") : QString(text[i]).toHtmlEscaped();
    // In the rich text, a marker before a newline drops the '&' and gives a plain <br>; a doubled
    // "&&" gives one '&' that is not underlined.
    const bool mnemonic = marker && text[i] != '&' && text[i] != '\n';
    html += mnemonic ? "<u>" + shown + "</u>" : shown;
    underlined = underlined || mnemonic;
  }
  // Without any mnemonic the label stays plain text, and only the "&&" pairs are collapsed: "A &&
  // B" shows "A & B".
  if (!underlined) {
    setTextIfNew(w, QString(text).replace("&&", "&"), Qt::PlainText);
    return;
  }
  setTextIfNew(w, html, Qt::RichText);
}

// The same colour goes to all three text roles, so labels, edit fields and buttons all draw their
// text in it.
void setTextColor(QPalette& palette, const QColor& text) {
  palette.setColor(QPalette::WindowText, text);
  palette.setColor(QPalette::Text, text);
  palette.setColor(QPalette::ButtonText, text);
}

// The back colour fills the Window, Base and Button roles, which cover labels, input fields and
// buttons. The text colour is passed through readableTextColor against what backgroundBehind
// reports for this fill. Only a filled widget paints its background; an unfilled one leaves its
// parent showing through.
void setColors(const VisualControl& control, QWidget* w, bool fill) {
  QPalette palette = w->palette();
  const QColor back = toQColor(control.backColor());
  palette.setColor(QPalette::Window, back);
  palette.setColor(QPalette::Base, back);
  palette.setColor(QPalette::Button, back);
  setTextColor(palette, readableTextColor(control.foreColor(), backgroundBehind(control, fill)));
  w->setPalette(palette);
  w->setAutoFillBackground(fill);
}

// A check box or option button shows its caption over what is behind it.
void setCaptionColor(const VisualControl& control, QWidget* w) {
  QPalette palette = w->palette();
  setTextColor(palette, readableTextColor(control.foreColor(), backgroundBehind(control, false)));
  w->setPalette(palette);
}

// The platform numbers its states unchecked 0, checked 1, grayed 2; Qt has partly checked as 1.
Qt::CheckState toQtCheckState(CheckState state) {
  switch (state) {
    case CheckState::Checked: return Qt::Checked;
    case CheckState::Grayed: return Qt::PartiallyChecked;
    // Unchecked and any value the switch does not name end in Qt::Unchecked.
    case CheckState::Unchecked: break;
  }
  return Qt::Unchecked;
}

// Text always starts at the top; any alignment other than Right and Center becomes left.
Qt::Alignment toQAlignment(Alignment a) {
  switch (a) {
    case Alignment::Right: return Qt::AlignRight | Qt::AlignTop;
    case Alignment::Center: return Qt::AlignHCenter | Qt::AlignTop;
    default: return Qt::AlignLeft | Qt::AlignTop;
  }
}

// A nonzero border style draws a box around the label. Only an opaque back style fills its
// background; a transparent one is drawn over whatever lies behind it.
void syncLabel(Label& label, QLabel* w) {
  setLabelText(w, label.caption());
  w->setAlignment(toQAlignment(label.alignment()));
  w->setWordWrap(label.wordWrap());
  w->setFrameShape(label.borderStyle() ? QFrame::Box : QFrame::NoFrame);
  setColors(label, w, label.backStyle() == BackStyle::Opaque);
}

// An image sets no colours. With stretch on, the picture is scaled to the label's size; with it
// off, the picture is shown at its own size.
void syncImage(Image& image, QLabel* w) {
  w->setPixmap(QPixmap::fromImage(toQImage(image.picture())));
  w->setScaledContents(image.stretch());
  w->setFrameShape(image.borderStyle() ? QFrame::Box : QFrame::NoFrame);
}

// A picture box always fills its back colour, keeps its picture at the top left, and shows its
// border as a sunken panel.
void syncPictureBox(PictureBox& box, QLabel* w) {
  w->setPixmap(QPixmap::fromImage(toQImage(box.picture())));
  w->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  w->setFrameStyle(box.borderStyle() ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
  setColors(box, w, true);
}

// The ModelUpdate lasts for the whole call, so the currentRowChanged signals raised by clear,
// addItems and setCurrentRow are ignored by the handler in createList and never reach choose.
void syncList(ListControl& list, QListWidget* w) {
  ModelUpdate update;
  QStringList items;
  for (const std::string& item : list.items()) items << QString::fromStdString(item);
  // The items are rebuilt only when the count or any text differs, so a sync that changes nothing
  // keeps the list's scroll position and selection.
  if (w->count() != items.size() || [&] {
        for (int i = 0; i < w->count(); ++i)
          if (w->item(i)->text() != items[i]) return true;
        return false;
      }()) {
    w->clear();
    w->addItems(items);
  }
  w->setCurrentRow(list.listIndex());
  w->viewport()->update();  // tab stops may have changed
  if (auto* box = dynamic_cast<ListBox*>(&list)) {
    if (w->wordWrap() != box->wordWrap()) {
      w->setWordWrap(box->wordWrap());
      // Wrapped rows take their height from the list's width, so a new width lays them out again.
      w->setResizeMode(box->wordWrap() ? QListView::Adjust : QListView::Fixed);
      w->setHorizontalScrollBarPolicy(box->wordWrap() ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    }
    // item() gives null for a top index outside the list, and then nothing is scrolled.
    if (QListWidgetItem* top = w->item(box->topIndex())) w->scrollToItem(top, QAbstractItemView::PositionAtTop);
  }
}

// Editable unless the style is DropdownList. The ModelUpdate keeps the editTextChanged signals
// from clear, addItems and setCurrentIndex from calling type.
void syncCombo(ComboBox& combo, QComboBox* w) {
  ModelUpdate update;
  QStringList items;
  for (const std::string& item : combo.items()) items << QString::fromStdString(item);
  w->setEditable(combo.style() != ComboStyle::DropdownList);
  QStringList shown;
  for (int i = 0; i < w->count(); ++i) shown << w->itemText(i);
  if (shown != items) {
    w->clear();
    w->addItems(items);
  }
  w->setCurrentIndex(combo.listIndex());
  // setCurrentIndex may have put the item's text into the edit field, so the model's text is
  // written afterwards and wins; it is written only when it differs.
  if (w->isEditable() && w->currentText() != QString::fromStdString(combo.text()))
    w->setEditText(QString::fromStdString(combo.text()));
}

// The widget's kind was fixed at creation by multiLine, so exactly one cast succeeds. The text is
// replaced only when it differs, because replacing it clears the undo history and moves the cursor
// while the learner types.
void syncTextBox(TextBox& box, QWidget* w) {
  ModelUpdate update;
  QString text = QString::fromStdString(box.text());
  if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) {
    if (edit->toPlainText() != text) edit->setPlainText(text);
    edit->setReadOnly(box.locked());
    edit->setFrameShape(box.borderStyle() ? QFrame::StyledPanel : QFrame::NoFrame);
  } else if (auto* line = qobject_cast<QLineEdit*>(w)) {
    if (line->text() != text) line->setText(text);
    line->setReadOnly(box.locked());
    // A border style of 0 means no frame.
    line->setFrame(box.borderStyle() != 0);
  }
  setColors(box, w, true);
}

// The tab-stop delegate reads the box's tab stops through a lambda each time it draws, which is
// why syncList repaints the viewport.
QWidget* createList(ListControl& list, QWidget* parent) {
  auto* w = new QListWidget(parent);
  if (auto* box = dynamic_cast<ListBox*>(&list))
    w->setItemDelegate(new TabStopDelegate([box] { return box->tabStops(); }, w));
  // The platform's list box reports every click on an item, also on the one already selected (a
  // second click asks for it again). A press that changes the row is reported by the change; the
  // mark of that lasts only until the press has been handled.
  auto reportedRow = std::make_shared<int>(-1);
  QObject::connect(w, &QListWidget::currentRowChanged, w, [&list, w, reportedRow](int row) {
    // A row of -1 arrives when the list is cleared or left with no current row.
    if (ModelUpdate::active() || row < 0) return;
    *reportedRow = row;
    // A row changed from the keyboard is followed by no press; the zero-delay timer clears the
    // mark so a later click on that row still counts.
    QTimer::singleShot(0, w, [reportedRow] { *reportedRow = -1; });
    list.choose(row);
  });
  QObject::connect(w, &QAbstractItemView::pressed, w, [&list, reportedRow](const QModelIndex& index) {
    const int row = index.row();
    const bool reported = std::exchange(*reportedRow, -1) == row;
    if (!reported && row >= 0) list.choose(row);
  });
  return w;
}

// activated fires only on the learner's picks, so it needs no guard. editTextChanged also fires on
// changes made from code, so it checks ModelUpdate.
QWidget* createCombo(ComboBox& combo, QWidget* parent) {
  auto* w = new QComboBox(parent);
  QObject::connect(w, &QComboBox::activated, w, [&combo](int i) { combo.choose(i); });
  QObject::connect(w, &QComboBox::editTextChanged, w, [&combo](const QString& text) {
    if (!ModelUpdate::active()) combo.type(text.toStdString());
  });
  return w;
}

// QPlainTextEdit::textChanged also fires when code sets the text, so it is guarded.
// QLineEdit::textEdited fires only on the learner's edits and needs no guard.
QWidget* createTextBox(TextBox& box, QWidget* parent) {
  if (box.multiLine()) {
    auto* w = new QPlainTextEdit(parent);
    QObject::connect(w, &QPlainTextEdit::textChanged, w, [&box, w] {
      if (!ModelUpdate::active()) box.type(w->toPlainText().toStdString());
    });
    return w;
  }
  auto* w = new QLineEdit(parent);
  QObject::connect(w, &QLineEdit::textEdited, w, [&box](const QString& text) { box.type(text.toStdString()); });
  return w;
}

// The layout has zero margins so the component's view fills the whole place.
QWidget* createHost(QWidget* parent) {
  auto* place = new QWidget(parent);
  auto* layout = new QVBoxLayout(place);
  layout->setContentsMargins(0, 0, 0, 0);
  return place;
}

// The view is created once: a layout that already holds an item stops here. If the component is
// not QtEmbeddable or createView gives null, the place stays empty and each later sync tries
// again.
void syncHost(ComponentHost& host, QWidget* place) {
  if (!place->layout() || place->layout()->count() > 0) return;
  if (auto* embeddable = host.componentAs<QtEmbeddable>()) {
    if (QWidget* view = embeddable->createView(place)) place->layout()->addWidget(view);
  }
}

}  // namespace

QWidget* createControlWidget(Control& control, QWidget* parent) {
  QWidget* w = nullptr;
  switch (control.kind()) {
    // Label, Image and PictureBox all use the same mouse-forwarding QLabel; they differ only in
    // what their sync functions set.
    case ControlKind::Label: w = new MouseForwarding<QLabel>(static_cast<VisualControl&>(control), parent); break;
    case ControlKind::Image: w = new MouseForwarding<QLabel>(static_cast<VisualControl&>(control), parent); break;
    case ControlKind::PictureBox: w = new MouseForwarding<QLabel>(static_cast<VisualControl&>(control), parent); break;
    case ControlKind::CommandButton: {
      auto* button = new QPushButton(parent);
      auto& model = static_cast<CommandButton&>(control);
      QObject::connect(button, &QPushButton::clicked, button, [&model] { model.click(); });
      w = button;
      break;
    }
    case ControlKind::CheckBox: {
      auto* box = new QCheckBox(parent);
      auto& model = static_cast<CheckBox&>(control);
      // Qt has already toggled the box by the time clicked arrives; the model's click decides the
      // real value, and the box is set to it under ModelUpdate.
      QObject::connect(box, &QCheckBox::clicked, box, [&model, box] {
        model.click();
        ModelUpdate update;
        box->setCheckState(toQtCheckState(model.value()));
      });
      w = box;
      break;
    }
    case ControlKind::OptionButton: {
      auto* button = new QRadioButton(parent);
      button->setAutoExclusive(false);  // the model keeps the group
      auto& model = static_cast<OptionButton&>(control);
      QObject::connect(button, &QRadioButton::clicked, button, [&model, button] {
        model.click();
        ModelUpdate update;
        button->setChecked(model.value());
      });
      w = button;
      break;
    }
    case ControlKind::TextBox: w = createTextBox(static_cast<TextBox&>(control), parent); break;
    case ControlKind::ComboBox: w = createCombo(static_cast<ComboBox&>(control), parent); break;
    case ControlKind::ListBox:
    case ControlKind::FileListBox: w = createList(static_cast<ListControl&>(control), parent); break;
    case ControlKind::Frame: w = new MouseForwarding<QGroupBox>(static_cast<VisualControl&>(control), parent); break;
    case ControlKind::MediaPlayer:
    case ControlKind::RichTextBox:
    case ControlKind::CommonDialog: w = createHost(parent); break;
    // A user control gets a bare widget, and syncControlWidget never shows it.
    case ControlKind::UserControl: w = new QWidget(parent); break;
    case ControlKind::Timer:
    // Returning here skips the final sync, so these kinds get no widget and have nothing to sync.
    case ControlKind::Menu: return nullptr;
  }
  // Property::Other applies every property, so a new widget starts out showing the control's whole
  // state.
  syncControlWidget(control, w, Property::Other);
  return w;
}

// Property::Other means every property. The common properties are applied only when they are the
// one that changed. The kind-specific part runs on any change (apart from a label's caption) and
// sets that kind's whole state again.
void syncControlWidget(Control& control, QWidget* w, Property what) {
  bool all = what == Property::Other;
  if (all || what == Property::Bounds) w->setGeometry(toPixels(control.bounds()));
  if (all || what == Property::Visible) {
    // Common dialog and user control widgets stay hidden whatever the control's Visible says.
    bool shown = control.visible() && control.kind() != ControlKind::CommonDialog && control.kind() != ControlKind::UserControl;
    w->setVisible(shown);
  }
  if (all || what == Property::Enabled) w->setEnabled(control.enabled());
  if (all || what == Property::ToolTip) w->setToolTip(QString::fromStdString(control.toolTipText()));
  auto* visual = dynamic_cast<VisualControl*>(&control);
  // Only visual controls carry a font.
  if (visual && (all || what == Property::Font)) w->setFont(toQFont(visual->font()));
  // Covers the kind-specific setters, so signals such as the check box's state change or the text
  // edit's textChanged are not taken as the learner's input.
  ModelUpdate update;
  switch (control.kind()) {
    case ControlKind::Label:
      // A new caption (a tick's time text) changes the text alone: the colours, frame and alignment
      // stay, and setting them again would have the label, and what shows through it, drawn anew.
      if (what == Property::Caption)
        setLabelText(static_cast<QLabel*>(w), static_cast<Label&>(control).caption());
      else
        syncLabel(static_cast<Label&>(control), static_cast<QLabel*>(w));
      break;
    case ControlKind::Image: syncImage(static_cast<Image&>(control), static_cast<QLabel*>(w)); break;
    case ControlKind::PictureBox: syncPictureBox(static_cast<PictureBox&>(control), static_cast<QLabel*>(w)); break;
    case ControlKind::CommandButton: {
      auto& model = static_cast<CommandButton&>(control);
      auto* button = static_cast<QPushButton*>(w);
      button->setText(toQText(model.caption()));
      button->setIcon(QIcon(QPixmap::fromImage(toQImage(model.picture()))));
      button->setDefault(model.isDefault());
      break;
    }
    case ControlKind::CheckBox: {
      auto& model = static_cast<CheckBox&>(control);
      auto* box = static_cast<QCheckBox*>(w);
      box->setText(toQText(model.caption()));
      // Tristate is turned on only while the value is Grayed, so the box can show the partial
      // state.
      box->setTristate(model.value() == CheckState::Grayed);
      box->setCheckState(toQtCheckState(model.value()));
      setCaptionColor(model, box);
      break;
    }
    case ControlKind::OptionButton: {
      auto& model = static_cast<OptionButton&>(control);
      auto* button = static_cast<QRadioButton*>(w);
      button->setText(toQText(model.caption()));
      button->setChecked(model.value());
      setCaptionColor(model, button);
      break;
    }
    case ControlKind::TextBox: syncTextBox(static_cast<TextBox&>(control), w); break;
    case ControlKind::ComboBox: syncCombo(static_cast<ComboBox&>(control), static_cast<QComboBox*>(w)); break;
    case ControlKind::ListBox:
    case ControlKind::FileListBox: syncList(static_cast<ListControl&>(control), static_cast<QListWidget*>(w)); break;
    case ControlKind::Frame: {
      auto& frame = static_cast<Frame&>(control);
      auto* box = static_cast<QGroupBox*>(w);
      box->setTitle(toQText(frame.caption()));
      // A border style of 0 draws the group box flat, without its frame.
      box->setFlat(frame.borderStyle() == 0);
      break;
    }
    case ControlKind::MediaPlayer:
    case ControlKind::RichTextBox:
    case ControlKind::CommonDialog: syncHost(static_cast<ComponentHost&>(control), w); break;
    default: break;
  }
}

}  // namespace forms::qt
