// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/components/richtext/QtRichTextBox.h"

#include <QEvent>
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
#include <functional>
#include <optional>

#include "platform/components/dialogs/PrinterContext.h"
#include "platform/components/richtext/QtDocumentConversion.h"
#include "platform/components/richtext/QtLineBreaks.h"
#include "platform/components/richtext/QtPendingLoad.h"
#include "platform/components/rtf/RtfWriter.h"
#include "platform/components/textfile/SafeFile.h"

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

// Calls `onShow` when the watched widget is about to show.
class ShowWatcher final : public QObject {
 public:
  explicit ShowWatcher(std::function<void()> onShow) : onShow_(std::move(onShow)) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show) onShow_();
    return false;
  }

 private:
  std::function<void()> onShow_;
};

}  // namespace

struct QtRichTextBox::State {
  // Plain text taken in from a copy and not laid into the document yet. Building the document costs
  // as much as loading the file, and a box asked only for its text (the hidden copy) never needs it.
  struct UnbuiltText {
    QString text;
    DocumentSettings settings;
  };

  QPointer<QTextEdit> edit;
  std::optional<UnbuiltText> unbuilt;
  std::unique_ptr<ShowWatcher> showWatcher;
  std::function<void()> learnerEdit;
  // The plain text after the last change, to tell a change of the text from one of its format.
  QString lastText;
  int changesByCode = 0;
  // Moves with every change of the content (textRevision); not while a held text is laid into the
  // document, which leaves the text as it was.
  std::uint64_t revision = 0;
  int sameTextChanges = 0;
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
    // Chosen while the box is empty, so that the new text is laid out once, in its own mode.
    wrapFor(hasStretchTooLongToWrapAtWords(content));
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

  // Text is wrapped at word boundaries unless a stretch is too long for that (QtLineBreaks.h).
  static QTextOption::WrapMode wrapModeFor(bool stretchTooLong) {
    return stretchTooLong ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere;
  }
  void wrapFor(bool stretchTooLong) {
    if (edit->wordWrapMode() != wrapModeFor(stretchTooLong)) edit->setWordWrapMode(wrapModeFor(stretchTooLong));
  }

  // A document laid out elsewhere takes the place of the box's own: far quicker than filling the
  // shown one, which lays itself out again at every step.
  void adopt(std::unique_ptr<QTextDocument> replacement, bool stretchTooLong) {
    unbuilt.reset();
    // The widget deletes the document it made itself; one of ours goes once it is replaced.
    QTextDocument* old = edit->document();
    const bool ours = old->parent() == edit.data();
    replacement->setParent(edit);
    if (edit->wordWrapMode() != wrapModeFor(stretchTooLong)) {
      // A new mode lays out the document shown: the new one is shown once the mode is set, so that
      // it is laid out once, in its own mode.
      QTextDocument blank;
      edit->setDocument(&blank);
      wrapFor(stretchTooLong);
      edit->setDocument(replacement.release());
    } else {
      edit->setDocument(replacement.release());
    }
    if (ours) old->deleteLater();
    document().setUndoRedoEnabled(true);
    startAtTheTop();
  }

  // Keeps `text` as the content until more than the text is asked for. The box shows an empty
  // document meanwhile, so it is built before the box first shows.
  void holdUnbuilt(QString text, DocumentSettings settings) {
    ChangeByCode byCode(*this);
    adopt(plainTextDocument(QString(), settings), false);
    unbuilt = UnbuiltText{std::move(text), std::move(settings)};
    ++revision;
    if (edit->isVisible()) build();
  }

  void build() {
    if (!unbuilt) return;
    // Laying in text the box already held is no change by the learner, nor of the text.
    ChangeByCode byCode(*this);
    ++sameTextChanges;
    const UnbuiltText pending = std::move(*unbuilt);
    auto document = plainTextDocument(pending.text, pending.settings);
    const bool stretchTooLong = hasStretchTooLongToWrapAtWords(*document);
    adopt(std::move(document), stretchTooLong);
    --sameTextChanges;
  }
  // The text changed in the widget: by the learner, unless one of the box's own operations is under way.
  void textChanged() {
    if (sameTextChanges == 0) ++revision;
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
  state_->showWatcher = std::make_unique<ShowWatcher>([state = state_.get()] { state->build(); });
  state_->edit->installEventFilter(state_->showWatcher.get());
  QObject::connect(state_->edit, &QTextEdit::textChanged, [state = state_.get()] { state->textChanged(); });
  setBackColor(state_->backColor);
}

QtRichTextBox::~QtRichTextBox() { delete state_->edit.data(); }

QtRichTextBox::State& QtRichTextBox::built() const {
  state_->build();
  return *state_;
}

QTextEdit* QtRichTextBox::widget() const { return built().edit; }

void QtRichTextBox::setLearnerEditHandler(std::function<void()> handler) {
  state_->learnerEdit = std::move(handler);
  state_->lastText = state_->document().toPlainText();
}

void QtRichTextBox::setParentWidget(QWidget* parent) {
  state_->edit->setParent(parent);
  state_->place();
}

std::string QtRichTextBox::text() const {
  ++textBuilds_;
  // Unbuilt text is already as the document would give it back: it came out of one.
  if (state_->unbuilt) return state_->unbuilt->text.toStdString();
  return plainTextOf(state_->document());
}

void QtRichTextBox::setText(std::string_view text) {
  State::ChangeByCode byCode(built());
  state_->replaceContent(plainDocument(text, state_->leadingFormat()));
  ++state_->revision;
}

bool QtRichTextBox::textEmpty() const {
  if (state_->unbuilt) return state_->unbuilt->text.isEmpty();
  const QTextDocument& document = state_->document();
  // A second paragraph is a line end in the text; in a single one only embedded objects (which the
  // text leaves out) can stand, and a look at its first characters settles it.
  if (document.blockCount() > 1) return false;
  const int end = state_->endPosition();
  for (int at = 0; at < end; ++at)
    if (document.characterAt(at) != QChar(0xFFFC)) return false;
  return true;
}

std::uint64_t QtRichTextBox::textRevision() const { return state_->revision; }

int QtRichTextBox::selStart() const { return built().cursor().selectionStart(); }

void QtRichTextBox::setSelStart(int start) {
  QTextCursor cursor = built().cursor();
  cursor.setPosition(std::clamp(start, 0, built().endPosition()));
  built().edit->setTextCursor(cursor);
}

int QtRichTextBox::selLength() const {
  const QTextCursor cursor = built().cursor();
  return cursor.selectionEnd() - cursor.selectionStart();
}

void QtRichTextBox::setSelLength(int length) {
  QTextCursor cursor = built().cursor();
  const int start = cursor.selectionStart();
  cursor.setPosition(start);
  cursor.setPosition(std::clamp(start + std::max(0, length), start, built().endPosition()), QTextCursor::KeepAnchor);
  built().edit->setTextCursor(cursor);
}

std::string QtRichTextBox::selFontName() const { return built().selectionRtfFormat().fontName; }

bool QtRichTextBox::setSelFontName(std::string_view name) {
  if (name.empty()) return false;
  QTextCharFormat change;
  change.setFontFamilies({QString::fromUtf8(name.data(), qsizetype(name.size()))});
  built().edit->mergeCurrentCharFormat(change);
  return true;
}

bool QtRichTextBox::selBold() const { return built().selectionRtfFormat().bold; }

void QtRichTextBox::setSelBold(bool on) {
  QTextCharFormat change;
  change.setFontWeight(on ? QFont::Bold : QFont::Normal);
  built().edit->mergeCurrentCharFormat(change);
}

bool QtRichTextBox::selItalic() const { return built().selectionRtfFormat().italic; }

void QtRichTextBox::setSelItalic(bool on) {
  QTextCharFormat change;
  change.setFontItalic(on);
  built().edit->mergeCurrentCharFormat(change);
}

double QtRichTextBox::selFontSize() const { return built().selectionRtfFormat().sizePoints; }

bool QtRichTextBox::setSelFontSize(double points) {
  if (!(points > 0 && points <= kMaxPointSize)) return false;
  QTextCharFormat change;
  change.setFontPointSize(points);
  built().edit->mergeCurrentCharFormat(change);
  return true;
}

bool QtRichTextBox::selStrikethru() const { return built().selectionRtfFormat().strike; }

void QtRichTextBox::setSelStrikethru(bool on) {
  QTextCharFormat change;
  change.setFontStrikeOut(on);
  built().edit->mergeCurrentCharFormat(change);
}

bool QtRichTextBox::selUnderline() const { return built().selectionRtfFormat().underline; }

void QtRichTextBox::setSelUnderline(bool on) {
  QTextCharFormat change;
  change.setFontUnderline(on);
  built().edit->mergeCurrentCharFormat(change);
}

win::COLORREF QtRichTextBox::selColor() const {
  const auto color = built().selectionRtfFormat().color;
  return color ? *color : colorRefOf(built().edit->palette().color(QPalette::Text));
}

void QtRichTextBox::setSelColor(win::COLORREF color) {
  QTextCharFormat change;
  change.setForeground(resolvedColor(color, built().edit->palette()));
  built().edit->mergeCurrentCharFormat(change);
}

bool QtRichTextBox::setFontName(std::string_view name) {
  if (name.empty()) return false;
  const QString family = QString::fromUtf8(name.data(), qsizetype(name.size()));
  QTextCharFormat change;
  change.setFontFamilies({family});
  built().setWholeFont([&](QFont& font) { font.setFamilies({family}); }, change);
  return true;
}

void QtRichTextBox::setFontBold(bool on) {
  QTextCharFormat change;
  change.setFontWeight(on ? QFont::Bold : QFont::Normal);
  built().setWholeFont([on](QFont& font) { font.setBold(on); }, change);
}

void QtRichTextBox::setFontItalic(bool on) {
  QTextCharFormat change;
  change.setFontItalic(on);
  built().setWholeFont([on](QFont& font) { font.setItalic(on); }, change);
}

bool QtRichTextBox::setFontSize(double points) {
  if (!(points > 0 && points <= kMaxPointSize)) return false;
  QTextCharFormat change;
  change.setFontPointSize(points);
  built().setWholeFont([points](QFont& font) { font.setPointSizeF(points); }, change);
  return true;
}

void QtRichTextBox::setFontStrikethrough(bool on) {
  QTextCharFormat change;
  change.setFontStrikeOut(on);
  built().setWholeFont([on](QFont& font) { font.setStrikeOut(on); }, change);
}

void QtRichTextBox::setFontUnderline(bool on) {
  QTextCharFormat change;
  change.setFontUnderline(on);
  built().setWholeFont([on](QFont& font) { font.setUnderline(on); }, change);
}

win::COLORREF QtRichTextBox::backColor() const { return state_->backColor; }

void QtRichTextBox::setBackColor(win::COLORREF color) {
  state_->backColor = color;
  QPalette palette = state_->edit->palette();
  palette.setColor(QPalette::Base, resolvedColor(color, QPalette()));
  state_->edit->setPalette(palette);
}

std::unique_ptr<PendingLoad> QtRichTextBox::beginLoad(const std::string& path) const {
  return QtPendingLoad::ofFile(path, built().settings());
}

std::unique_ptr<PendingLoad> QtRichTextBox::beginCopy(const PendingLoad& source) const {
  return QtPendingLoad::copyOf(dynamic_cast<const QtPendingLoad*>(&source), built().settings());
}

FileLoad QtRichTextBox::endLoad(std::unique_ptr<PendingLoad> load) {
  auto* ours = dynamic_cast<QtPendingLoad*>(load.get());
  if (!ours) return {{std::make_error_code(std::errc::invalid_argument)}, std::nullopt, 0};
  const FileLoad result = ours->result();
  if (!result) return result;
  if (auto copied = ours->takeCopiedText()) {
    state_->holdUnbuilt(std::move(*copied), ours->settings());
    return result;
  }
  auto document = ours->takeDocument();
  if (!document) return {{std::make_error_code(std::errc::invalid_argument)}, std::nullopt, 0};
  State::ChangeByCode byCode(*state_);
  state_->adopt(std::move(document), ours->wrapsAnywhere());
  ++state_->revision;
  return result;
}

FileResult QtRichTextBox::saveFile(const std::string& path) const {
  return {safe_file::writeWhole(path, rtf::write(documentOf(built().document()), generator_))};
}

bool QtRichTextBox::selPrint(win::HDC printerContext) const {
  QPrinter* printer = printerForContext(printerContext);
  if (!printer || !printer->isValid()) return false;
  const QTextCursor selection = built().cursor();
  QTextDocument printed;
  printed.setDefaultFont(built().document().defaultFont());
  if (selection.hasSelection()) {
    QTextCursor(&printed).insertFragment(selection.selection());
  } else {
    QTextCursor(&printed).insertFragment(QTextDocumentFragment(&built().document()));
  }
  printed.print(printer);
  return true;
}

void QtRichTextBox::setFocus() { built().edit->setFocus(Qt::OtherFocusReason); }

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
