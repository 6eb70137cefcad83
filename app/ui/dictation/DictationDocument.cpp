// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/dictation/DictationDocument.h"

#include "app/core/dictation/FileProblems.h"
#include "app/ui/ProgramTitle.h"

#include <filesystem>

#include "platform/components/textfile/PlainTextFile.h"
#include "platform/components/textfile/SafeFile.h"
#include "platform/components/textfile/TextEncoding.h"

namespace loopora {
namespace {

using components::MessageButtons;
using components::MessageIcon;
using components::MessageRequest;
using components::MessageResult;

// The last three characters of a name in lower case, which choose the format of a written file.
std::string formatEnding(const std::string& name) {
  std::string ending = name.substr(name.size() < 3 ? 0 : name.size() - 3);
  for (char& c : ending) {
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  }
  return ending;
}

constexpr std::string_view kFileScheme = "file://";

}  // namespace

std::string Ls(const std::string& fn) {
  const auto dot = fn.rfind('.');
  return dot == std::string::npos ? fn : fn.substr(0, dot);
}

bool DictationDocument::comparisonHolds() const {
  return compared_ && compared_->rtb == s_.rtb.textRevision() && compared_->rtb2 == s_.rtb2.textRevision();
}

void DictationDocument::remember(bool changedNow) const {
  compared_ = Comparison{s_.rtb.textRevision(), s_.rtb2.textRevision(), changedNow};
}

bool DictationDocument::changed() const {
  if (comparisonHolds()) return compared_->changed;
  return !isSavedText(s_.rtb.text());
}

bool DictationDocument::mayHaveChanged() const { return !comparisonHolds() || compared_->changed; }

bool DictationDocument::isSavedText(const std::string& text) const {
  const bool same = text == s_.rtb2.text();
  remember(!same);
  return same;
}

void DictationDocument::loadf(components::RichTextBox& tx, const std::string& ftn) {
  if (ftn.empty()) return;
  tx.loadFile(ftn);
}

std::optional<DictationFormat> DictationDocument::formatOf(const std::string& fln) const {
  // The file the text came from keeps the format it was read in, whatever its name says.
  if (loadedFormat_ && fln == loadedFile_) return loadedFormat_;
  const std::string ending = formatEnding(fln);
  if (ending == "txt") return DictationFormat::Plain;
  if (ending == "rtf") return DictationFormat::Rich;
  return std::nullopt;
}

bool DictationDocument::savf(const std::string& fln) {
  if (fln.empty()) return false;
  const auto format = formatOf(fln);
  if (!format) {
    tell(unknownFormatText(fln), MessageIcon::Exclamation);
    return false;
  }
  // Both formats replace an existing file only once the new content is complete on disk.
  const std::error_code error = *format == DictationFormat::Plain ? writePlainText(fln) : s_.rtb.saveFile(fln).error;
  if (error) tell(saveFailedText(fln, error), MessageIcon::Exclamation);
  return !error;
}

std::error_code DictationDocument::writePlainText(const std::string& fln) {
  const bool loadedFile = fln == loadedFile_ && loadedFormat_ == DictationFormat::Plain;
  if (loadedFile && plainFileHadReplacements_) {
    // Its unreadable bytes are still on disk as they were; only a changed text is worth their loss,
    // which the learner was told of when the file was loaded.
    if (!changed()) return {};
    plainFileHadReplacements_ = false;
  }
  const std::string text = s_.rtb.text() + "\r\n";
  if (!loadedFile || !plainEncoding_) return safe_file::writeWhole(fln, text_encoding::toSystemCodePage(text));
  if (const auto bytes = text_encoding::encodePlainText(text, *plainEncoding_)) return safe_file::writeWhole(fln, *bytes);
  // Rather than lose characters, the file changes its encoding, and the learner hears of it once.
  const auto error = safe_file::writeWhole(fln, text);
  if (!error) {
    tell(encodingChangedText(fln, text_encoding::encodingName(*plainEncoding_)), MessageIcon::Information);
    plainEncoding_ = text_encoding::PlainTextEncoding::Utf8;
  }
  return error;
}

void DictationDocument::tell(const std::string& text, MessageIcon icon) {
  s_.messages.show(MessageRequest{text, kProgramTitle, MessageButtons::Ok, icon, components::DefaultButton::First});
}

std::string DictationDocument::offeredSaveName() const {
  std::string url = s_.playerUrl ? s_.playerUrl() : std::string();
  // The player reports "file://" and the path; a file dialog needs the path itself.
  if (url.starts_with(kFileScheme)) url.erase(0, kFileScheme.size());
  return Ls(url);
}

std::string DictationDocument::chosenSaveName() const {
  const std::string& chosen = s_.Cd.fileName();
  if (chosen.empty() || std::filesystem::path(chosen).has_extension()) return chosen;
  // The text-file filter's second entry is the rich-text one.
  return chosen + (s_.Cd.filterIndex() == 2 ? ".rtf" : ".txt");
}

bool DictationDocument::mayWriteChosen(const std::string& chosen) {
  std::error_code error;
  if (chosen == s_.Cd.fileName() || !std::filesystem::exists(chosen, error)) return true;
  return s_.messages.show(MessageRequest{kOverwriteText, kProgramTitle, MessageButtons::YesNo, MessageIcon::Question,
                                         components::DefaultButton::First}) == MessageResult::Yes;
}

SaveAnswer DictationDocument::AskSave(AskSaveForm form) {
  if (!changed()) return SaveAnswer::Unchanged;
  if (form == AskSaveForm::Media && (!s_.playerUrl || s_.playerUrl().empty())) return SaveAnswer::Unchanged;
  const auto answer = s_.messages.show(MessageRequest{kSaveChangesText, kProgramTitle, MessageButtons::YesNoCancel,
                                                      MessageIcon::Question, components::DefaultButton::First});
  if (answer == MessageResult::No) return SaveAnswer::No;
  if (answer != MessageResult::Yes) return SaveAnswer::Cancel;
  bool saved = true;
  if (hasDictPath_) {
    saved = savf(dictPath_);
  } else {
    s_.Cd.setCancelError(true);
    s_.Cd.setFilter(kTextFileFilter);
    s_.Cd.setFileName(offeredSaveName());
    if (s_.Cd.showSave() && !s_.Cd.fileName().empty()) {
      const std::string chosen = chosenSaveName();
      saved = mayWriteChosen(chosen) && savf(chosen);
    }
  }
  // The learner wanted the text kept: after a failed save the caller must not go on to replace it.
  return saved ? SaveAnswer::Yes : SaveAnswer::Cancel;
}

bool DictationDocument::loadBoth(const std::string& file) {
  // One read for both boxes: rtb2 holds exactly the plain text the load put into rtb.
  auto content = s_.rtb.beginLoad(file);
  auto copy = s_.rtb2.beginCopy(*content);
  loading_.run({kProgramTitle, loadingText(file)}, [&] {
    content->read();
    if (content->result()) copy->read();
  });
  const auto loaded = s_.rtb.endLoad(std::move(content));
  if (!loaded) {
    clearBoth();
    hasDictPath_ = false;
    tell(loadFailedText(file, loaded.error), MessageIcon::Exclamation);
    return false;
  }
  if (!s_.rtb2.endLoad(std::move(copy))) s_.rtb2.setText(s_.rtb.text());
  loadedFile_ = file;
  loadedFormat_ = loaded.plainEncoding ? DictationFormat::Plain : DictationFormat::Rich;
  plainEncoding_ = loaded.plainEncoding;
  if (loaded.plainEncoding) dropFinalLineEnd();
  plainFileHadReplacements_ = loaded.replacedBytes > 0;
  changed();  // compared once here, where the text is new, rather than on a tick
  if (plainFileHadReplacements_) tell(replacedBytesText(file, loaded.replacedBytes), MessageIcon::Information);
  return true;
}

// The line end that closes a plain-text file is the one the writer adds back; kept as text, every
// load and save would add an empty line.
void DictationDocument::dropFinalLineEnd() {
  std::string text = s_.rtb.text();
  if (!text.ends_with("\r\n")) return;
  text.resize(text.size() - 2);
  s_.rtb.setText(text);
  s_.rtb2.setText(text);
}

void DictationDocument::clearBoth() {
  s_.rtb.setText("");
  s_.rtb2.setText("");
  loadedFile_.clear();
  loadedFormat_.reset();
  plainEncoding_.reset();
  plainFileHadReplacements_ = false;
  remember(false);
}

void DictationDocument::markSaved() {
  const std::string text = s_.rtb.text();
  s_.rtb2.setText(text);
  // Known at once, so that the tick after a save sees an unchanged text without comparing it.
  isSavedText(text);
}

bool DictationDocument::open(const std::string& file) {
  if (!loadBoth(file)) return false;
  hasDictPath_ = true;
  dictPath_ = file;
  return true;
}

void DictationDocument::mnuLoadTxt_Click() {
  if (AskSave(AskSaveForm::Plain) == SaveAnswer::Cancel) return;
  s_.Cd.setCancelError(true);
  s_.Cd.setFileName("");
  s_.Cd.setFilter(kTextFileFilter);
  if (!s_.Cd.showOpen()) return;
  const std::string chosen = s_.Cd.fileName();
  if (!chosen.empty()) open(chosen);
}

void DictationDocument::mnuSave_Click() {
  // Back to the file the text came from, in its format: an edit written anywhere else would not be
  // what the next load shows.
  if (hasDictPath_) {
    if (savf(dictPath_)) markSaved();
    return;
  }
  saveFirstTime();
}

bool DictationDocument::saveEnabled() const { return hasDictPath_ || !s_.rtb.textEmpty(); }

// A text with no file yet goes where the next load of its item looks: NAME.txt beside the media.
// Where that cannot be (no item, a folder that cannot be written, a dictation file there that could
// not be loaded and so must not be hidden or replaced), the learner names the file.
void DictationDocument::saveFirstTime() {
  const std::string media = mediaPath();
  if (!media.empty()) {
    const std::string base = Ls(media);
    std::error_code error;
    const bool taken = std::filesystem::exists(base + ".txt", error) || std::filesystem::exists(base + ".rtf", error);
    if (!taken) {
      const std::string target = base + ".txt";
      error = writePlainText(target);
      if (!error) {
        markSaved();
        hasDictPath_ = true;
        dictPath_ = target;
        return;
      }
      // Any other failure is told as such; a folder the learner may not write in just means
      // choosing another place.
      if (error != std::errc::permission_denied && error != std::errc::operation_not_permitted &&
          error != std::errc::read_only_file_system) {
        tell(saveFailedText(target, error), MessageIcon::Exclamation);
        return;
      }
    }
  }
  mnuSaveAs_Click();
}

std::string DictationDocument::mediaPath() const {
  std::string url = s_.playerUrl ? s_.playerUrl() : std::string();
  if (!url.starts_with(kFileScheme)) return {};
  return url.substr(kFileScheme.size());
}

void DictationDocument::mnuSaveAs_Click() {
  s_.Cd.setCancelError(true);
  std::string chosen;
  while (true) {
    s_.Cd.setFilter(kTextFileFilter);
    s_.Cd.setFileName(offeredSaveName());
    if (!s_.Cd.showSave()) return;
    chosen = chosenSaveName();
    std::error_code error;
    if (chosen.empty() || !std::filesystem::exists(chosen, error)) break;
    const auto overwrite = s_.messages.show(MessageRequest{kOverwriteText, kProgramTitle, MessageButtons::YesNo,
                                                           MessageIcon::Question, components::DefaultButton::First});
    if (overwrite == MessageResult::Yes) break;
  }
  if (chosen.empty() || !savf(chosen)) return;
  markSaved();
  hasDictPath_ = true;
  dictPath_ = chosen;
}

}  // namespace loopora
