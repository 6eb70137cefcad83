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

bool DictationDocument::changed() const { return s_.rtb.text() != s_.rtb2.text(); }

void DictationDocument::loadf(components::RichTextBox& tx, const std::string& ftn) {
  if (ftn.empty()) return;
  tx.loadFile(ftn);
}

bool DictationDocument::savf(const std::string& fln) {
  if (fln.empty()) return false;
  const std::string ending = formatEnding(fln);
  // Both formats replace an existing file only once the new content is complete on disk.
  std::error_code error;
  if (ending == "txt") {
    error = writePlainText(fln);
  } else if (ending == "rtf") {
    error = s_.rtb.saveFile(fln).error;
  } else {
    tell(unknownFormatText(fln), MessageIcon::Exclamation);
    return false;
  }
  if (error) tell(saveFailedText(fln, error), MessageIcon::Exclamation);
  return !error;
}

std::error_code DictationDocument::writePlainText(const std::string& fln) {
  if (fln == plainFile_ && plainFileHadReplacements_) {
    // Its unreadable bytes are still on disk as they were; only a changed text is worth their loss,
    // which the learner was told of when the file was loaded.
    if (!changed()) return {};
    plainFileHadReplacements_ = false;
  }
  const std::string text = s_.rtb.text() + "\r\n";
  if (fln != plainFile_ || !plainEncoding_) return safe_file::writeWhole(fln, text_encoding::toSystemCodePage(text));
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
  plainFile_ = loaded.plainEncoding ? file : std::string();
  plainEncoding_ = loaded.plainEncoding;
  plainFileHadReplacements_ = loaded.replacedBytes > 0;
  if (plainFileHadReplacements_) tell(replacedBytesText(file, loaded.replacedBytes), MessageIcon::Information);
  return true;
}

void DictationDocument::clearBoth() {
  s_.rtb.setText("");
  s_.rtb2.setText("");
  plainFile_.clear();
  plainEncoding_.reset();
  plainFileHadReplacements_ = false;
}

void DictationDocument::markSaved() { s_.rtb2.setText(s_.rtb.text()); }

void DictationDocument::mnuLoadTxt_Click() {
  if (AskSave(AskSaveForm::Plain) == SaveAnswer::Cancel) return;
  s_.Cd.setCancelError(true);
  s_.Cd.setFileName("");
  s_.Cd.setFilter(kTextFileFilter);
  if (!s_.Cd.showOpen()) return;
  const std::string chosen = s_.Cd.fileName();
  if (chosen.empty() || !loadBoth(chosen)) return;
  hasDictPath_ = true;
  dictPath_ = chosen;
}

void DictationDocument::mnuSave_Click() {
  // Without a file loaded or chosen there is nothing the command may write over.
  if (!hasDictPath_) return;
  // The save command always writes the plain-text file beside dictPath, whatever its extension.
  if (savf(Ls(dictPath_) + ".txt")) markSaved();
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
