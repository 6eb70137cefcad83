#include "platform/components/richtext/QtRichTextBox.h"

#include <QPalette>
#include <QPointer>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QThread>

#include <algorithm>

#include "platform/components/dialogs/PrinterContext.h"
#include "platform/components/richtext/QtDocumentConversion.h"
#include "platform/components/richtext/QtPendingLoad.h"
#include "platform/components/rtf/RtfWriter.h"
#include "platform/components/rtf/SafeFile.h"

namespace components {
namespace {

constexpr int kTwipsPerPixel = 15;
constexpr double kMaxPointSize = 1638;  // what a half-point size in RTF can hold

bool isSystemColor(win::COLORREF color) { return (color & 0x80000000u) != 0; }

// System colours named by the top bit resolve through the desktop's palette.
QColor resolvedColor(win::COLORREF color, const QPalette& palette) {
  if (!isSystemColor(color)) return qColorOf(color);
  switch (color & 0xFF) {
    case 8: return palette.color(QPalette::Text);        // window text
    case 13: return palette.color(QPalette::Highlight);  // highlight
    case 15: return palette.color(QPalette::Button);     // button face
    default: return palette.color(QPalette::Base);       // window background and the rest
  }
}

}  // namespace

struct QtRichTextBox::State {
  QPointer<QTextEdit> edit;
  std::function<void()> learnerEdit;
  // The plain text after the last change, to tell a change of the text from one of its format.
  QString lastText;
  int changesByCode = 0;
  win::COLORREF backColor = 0x80000005;  // the window background colour of the system
  int left = 0, top = 0, width = 0, height = 0;

  QTextCursor cursor() const { return edit->textCursor(); }
  QTextDocument& document() const { return *edit->document(); }
  int endPosition() const { return std::max(0, document().characterCount() - 1); }
  void place() { edit->setGeometry(left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel, height / kTwipsPerPixel); }

  // The format the first selected character has, or that typing at the caret gives.
  QTextCharFormat selectionFormat() const {
    const QTextCursor current = cursor();
    if (!current.hasSelection()) return edit->currentCharFormat();
    QTextCursor first(&document());
    first.setPosition(current.selectionStart() + 1);
    return first.charFormat();
  }
  rtf::CharFormat selectionRtfFormat() const { return rtfFormatOf(selectionFormat(), document()); }

  // The whole content and the format of what is typed next.
  void mergeEverywhere(const QTextCharFormat& change) {
    // One change per paragraph: told apart from typing once, at the end, not at every paragraph.
    ChangeByCode byCode(*this);
    QTextCursor all(&document());
    all.select(QTextCursor::Document);
    all.mergeCharFormat(change);
    for (QTextBlock block = document().begin(); block.isValid(); block = block.next()) {
      QTextCursor inBlock(block);
      inBlock.mergeBlockCharFormat(change);
    }
    edit->mergeCurrentCharFormat(change);
  }

  // One attribute of the box's Font: the document's default font, every character and the format
  // of what is typed next.
  template <typename ChangeFont>
  void setWholeFont(ChangeFont changeFont, const QTextCharFormat& change) {
    QFont font = document().defaultFont();
    changeFont(font);
    document().setDefaultFont(font);
    mergeEverywhere(change);
  }

  // The format of the first character; in an empty box, the format that typing gives.
  rtf::CharFormat leadingFormat() const {
    if (endPosition() == 0) return rtfFormatOf(edit->currentCharFormat(), document());
    QTextCursor first(&document());
    first.setPosition(1);
    return rtfFormatOf(first.charFormat(), document());
  }

  // Replaces everything; new plain text takes the format of the first character, as typing
  // over the whole text would, and that format stays at the caret of an emptied box.
  void replaceContent(const rtf::Document& content) {
    // The undo history starts afresh below; not recording the replacement keeps a large file
    // from being held a second time as undo steps.
    document().setUndoRedoEnabled(false);
    QTextCursor all(&document());
    all.beginEditBlock();
    all.select(QTextCursor::Document);
    all.removeSelectedText();
    all.setBlockFormat(QTextBlockFormat());
    insertDocument(all, content);
    all.endEditBlock();
    // A loaded or replaced text is where undoing starts, as in a freshly opened document.
    document().setUndoRedoEnabled(true);
    document().clearUndoRedoStacks();
    startAtTheTop();
  }

  DocumentSettings settings() const {
    return {document().defaultFont(), document().defaultTextOption(), document().documentMargin(), leadingFormat(),
            QThread::currentThread()};
  }

  // A document laid out elsewhere takes the place of the box's own: far quicker than filling the
  // shown one, which lays itself out again at every step.
  void adopt(std::unique_ptr<QTextDocument> replacement) {
    // The widget deletes the document it made itself; one of ours goes once it is replaced.
    QTextDocument* old = edit->document();
    const bool ours = old->parent() == edit.data();
    replacement->setParent(edit);
    edit->setDocument(replacement.release());
    if (ours) old->deleteLater();
    document().setUndoRedoEnabled(true);
    startAtTheTop();
  }

  // The text changed in the widget: by the learner, unless one of the box's own operations is under way.
  void textChanged() {
    if (changesByCode > 0 || !learnerEdit) return;
    QString now = document().toPlainText();
    if (now == lastText) return;
    lastText = std::move(now);
    learnerEdit();
  }

  // Marks the box's own changes; the text they leave is where the learner's next change is measured from.
  class ChangeByCode {
   public:
    explicit ChangeByCode(State& state) : state_(state) { ++state_.changesByCode; }
    ~ChangeByCode() {
      if (--state_.changesByCode == 0 && state_.learnerEdit) state_.lastText = state_.document().toPlainText();
    }
    ChangeByCode(const ChangeByCode&) = delete;
    ChangeByCode& operator=(const ChangeByCode&) = delete;

   private:
    State& state_;
  };

  void startAtTheTop() {
    QTextCursor start(&document());
    edit->setTextCursor(start);
    QTextCursor firstCharacter(&document());
    firstCharacter.setPosition(std::min(1, endPosition()));
    edit->setCurrentCharFormat(firstCharacter.charFormat());
  }
};

QtRichTextBox::QtRichTextBox() : state_(std::make_unique<State>()) {
  state_->edit = new QTextEdit;
  state_->edit->setAcceptRichText(true);
  QObject::connect(state_->edit, &QTextEdit::textChanged, [state = state_.get()] { state->textChanged(); });
  setBackColor(state_->backColor);
}

QtRichTextBox::~QtRichTextBox() { delete state_->edit.data(); }

QTextEdit* QtRichTextBox::widget() const { return state_->edit; }

void QtRichTextBox::setLearnerEditHandler(std::function<void()> handler) {
  state_->learnerEdit = std::move(handler);
  state_->lastText = state_->document().toPlainText();
}

void QtRichTextBox::setParentWidget(QWidget* parent) {
  state_->edit->setParent(parent);
  state_->place();
}

std::string QtRichTextBox::text() const { return plainTextOf(state_->document()); }

void QtRichTextBox::setText(std::string_view text) {
  State::ChangeByCode byCode(*state_);
  state_->replaceContent(plainDocument(text, state_->leadingFormat()));
}

int QtRichTextBox::selStart() const { return state_->cursor().selectionStart(); }

void QtRichTextBox::setSelStart(int start) {
  QTextCursor cursor = state_->cursor();
  cursor.setPosition(std::clamp(start, 0, state_->endPosition()));
  state_->edit->setTextCursor(cursor);
}

int QtRichTextBox::selLength() const {
  const QTextCursor cursor = state_->cursor();
  return cursor.selectionEnd() - cursor.selectionStart();
}

void QtRichTextBox::setSelLength(int length) {
  QTextCursor cursor = state_->cursor();
  const int start = cursor.selectionStart();
  cursor.setPosition(start);
  cursor.setPosition(std::clamp(start + std::max(0, length), start, state_->endPosition()), QTextCursor::KeepAnchor);
  state_->edit->setTextCursor(cursor);
}

std::string QtRichTextBox::selFontName() const { return state_->selectionRtfFormat().fontName; }

bool QtRichTextBox::setSelFontName(std::string_view name) {
  if (name.empty()) return false;
  QTextCharFormat change;
  change.setFontFamilies({QString::fromUtf8(name.data(), qsizetype(name.size()))});
  state_->edit->mergeCurrentCharFormat(change);
  return true;
}

bool QtRichTextBox::selBold() const { return state_->selectionRtfFormat().bold; }

void QtRichTextBox::setSelBold(bool on) {
  QTextCharFormat change;
  change.setFontWeight(on ? QFont::Bold : QFont::Normal);
  state_->edit->mergeCurrentCharFormat(change);
}

bool QtRichTextBox::selItalic() const { return state_->selectionRtfFormat().italic; }

void QtRichTextBox::setSelItalic(bool on) {
  QTextCharFormat change;
  change.setFontItalic(on);
  state_->edit->mergeCurrentCharFormat(change);
}

double QtRichTextBox::selFontSize() const { return state_->selectionRtfFormat().sizePoints; }

bool QtRichTextBox::setSelFontSize(double points) {
  if (!(points > 0 && points <= kMaxPointSize)) return false;
  QTextCharFormat change;
  change.setFontPointSize(points);
  state_->edit->mergeCurrentCharFormat(change);
  return true;
}

bool QtRichTextBox::selStrikethru() const { return state_->selectionRtfFormat().strike; }

void QtRichTextBox::setSelStrikethru(bool on) {
  QTextCharFormat change;
  change.setFontStrikeOut(on);
  state_->edit->mergeCurrentCharFormat(change);
}

bool QtRichTextBox::selUnderline() const { return state_->selectionRtfFormat().underline; }

void QtRichTextBox::setSelUnderline(bool on) {
  QTextCharFormat change;
  change.setFontUnderline(on);
  state_->edit->mergeCurrentCharFormat(change);
}

win::COLORREF QtRichTextBox::selColor() const {
  const auto color = state_->selectionRtfFormat().color;
  return color ? *color : colorRefOf(state_->edit->palette().color(QPalette::Text));
}

void QtRichTextBox::setSelColor(win::COLORREF color) {
  QTextCharFormat change;
  change.setForeground(resolvedColor(color, state_->edit->palette()));
  state_->edit->mergeCurrentCharFormat(change);
}

bool QtRichTextBox::setFontName(std::string_view name) {
  if (name.empty()) return false;
  const QString family = QString::fromUtf8(name.data(), qsizetype(name.size()));
  QTextCharFormat change;
  change.setFontFamilies({family});
  state_->setWholeFont([&](QFont& font) { font.setFamilies({family}); }, change);
  return true;
}

void QtRichTextBox::setFontBold(bool on) {
  QTextCharFormat change;
  change.setFontWeight(on ? QFont::Bold : QFont::Normal);
  state_->setWholeFont([on](QFont& font) { font.setBold(on); }, change);
}

void QtRichTextBox::setFontItalic(bool on) {
  QTextCharFormat change;
  change.setFontItalic(on);
  state_->setWholeFont([on](QFont& font) { font.setItalic(on); }, change);
}

bool QtRichTextBox::setFontSize(double points) {
  if (!(points > 0 && points <= kMaxPointSize)) return false;
  QTextCharFormat change;
  change.setFontPointSize(points);
  state_->setWholeFont([points](QFont& font) { font.setPointSizeF(points); }, change);
  return true;
}

void QtRichTextBox::setFontStrikethrough(bool on) {
  QTextCharFormat change;
  change.setFontStrikeOut(on);
  state_->setWholeFont([on](QFont& font) { font.setStrikeOut(on); }, change);
}

void QtRichTextBox::setFontUnderline(bool on) {
  QTextCharFormat change;
  change.setFontUnderline(on);
  state_->setWholeFont([on](QFont& font) { font.setUnderline(on); }, change);
}

win::COLORREF QtRichTextBox::backColor() const { return state_->backColor; }

void QtRichTextBox::setBackColor(win::COLORREF color) {
  state_->backColor = color;
  QPalette palette = state_->edit->palette();
  palette.setColor(QPalette::Base, resolvedColor(color, QPalette()));
  state_->edit->setPalette(palette);
}

std::unique_ptr<PendingLoad> QtRichTextBox::beginLoad(const std::string& path) const {
  return QtPendingLoad::ofFile(path, state_->settings());
}

std::unique_ptr<PendingLoad> QtRichTextBox::beginCopy(const PendingLoad& source) const {
  return QtPendingLoad::copyOf(dynamic_cast<const QtPendingLoad*>(&source), state_->settings());
}

FileLoad QtRichTextBox::endLoad(std::unique_ptr<PendingLoad> load) {
  auto* ours = dynamic_cast<QtPendingLoad*>(load.get());
  if (!ours) return {{std::make_error_code(std::errc::invalid_argument)}, std::nullopt, 0};
  const FileLoad result = ours->result();
  if (!result) return result;
  auto document = ours->takeDocument();
  if (!document) return {{std::make_error_code(std::errc::invalid_argument)}, std::nullopt, 0};
  State::ChangeByCode byCode(*state_);
  state_->adopt(std::move(document));
  return result;
}

FileResult QtRichTextBox::saveFile(const std::string& path) const {
  return {safe_file::writeWhole(path, rtf::write(documentOf(state_->document())))};
}

bool QtRichTextBox::selPrint(win::HDC printerContext) const {
  QPrinter* printer = printerForContext(printerContext);
  if (!printer || !printer->isValid()) return false;
  const QTextCursor selection = state_->cursor();
  QTextDocument printed;
  printed.setDefaultFont(state_->document().defaultFont());
  if (selection.hasSelection()) {
    QTextCursor(&printed).insertFragment(selection.selection());
  } else {
    QTextCursor(&printed).insertFragment(QTextDocumentFragment(&state_->document()));
  }
  printed.print(printer);
  return true;
}

void QtRichTextBox::setFocus() { state_->edit->setFocus(Qt::OtherFocusReason); }

int QtRichTextBox::left() const { return state_->left; }
int QtRichTextBox::top() const { return state_->top; }
int QtRichTextBox::width() const { return state_->width; }
int QtRichTextBox::height() const { return state_->height; }

void QtRichTextBox::setLeft(int twips) {
  state_->left = twips;
  state_->place();
}

void QtRichTextBox::setTop(int twips) {
  state_->top = twips;
  state_->place();
}

void QtRichTextBox::setWidth(int twips) {
  state_->width = std::max(0, twips);
  state_->place();
}

void QtRichTextBox::setHeight(int twips) {
  state_->height = std::max(0, twips);
  state_->place();
}

}  // namespace components
