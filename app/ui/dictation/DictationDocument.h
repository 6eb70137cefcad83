// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dictation area as a document: whether its text has a file the save command writes to,
// whether it changed since it was last loaded or saved (the plain texts of rtb and rtb2 differ;
// formatting never counts), loading and saving .txt and .rtf files, the save-changes prompt and
// the commands "载入文本文件...(&T)", "保存听写文件...(&S)" and "听写文件另存为...".
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/ui/Lifecycle.h"
#include "platform/components/dialogs/CommonDialog.h"
#include "platform/components/dialogs/MessageBox.h"
#include "platform/components/dialogs/WorkWithProgress.h"
#include "platform/components/richtext/RichTextBox.h"

namespace loopora {

inline constexpr const char* kTextFileFilter = "文本文件(*.txt)|*.txt|RichText文件(*.rtf)|*.rtf";
inline constexpr const char* kSaveChangesText = "是否保存更改？";
inline constexpr const char* kOverwriteText = "文件已存在，是否覆盖?";

// The path without its extension: everything before the last ".", or the whole path without one.
std::string Ls(const std::string& fn);

// How a file is written: plain text (.txt) or Rich Text Format (.rtf).
enum class DictationFormat { Plain, Rich };

// The media form asks only while a media item is loaded; the plain form whenever the text changed.
enum class AskSaveForm { Media, Plain };

struct DictationServices {
  components::RichTextBox& rtb;
  components::RichTextBox& rtb2;
  components::CommonDialog& Cd;
  components::MessageBox& messages;
  // The player's URL as the player reports it; empty while no item is loaded.
  std::function<std::string()> playerUrl;
};

class DictationDocument {
 public:
  explicit DictationDocument(DictationServices services) : s_(std::move(services)) {}

  bool hasDictPath() const { return hasDictPath_; }
  const std::string& dictPath() const { return dictPath_; }
  void setHasDictPath(bool has) { hasDictPath_ = has; }
  void setDictPath(const std::string& path) { dictPath_ = path; }

  // Whether the plain texts of rtb and rtb2 differ. Compares the texts only when one of them may
  // have changed since the last comparison.
  bool changed() const;
  // What changed() would answer, or true when that would need the texts compared: false means
  // surely unchanged. Never builds the text, so that it can be asked on every tick.
  bool mayHaveChanged() const;
  // Whether `text`, the text of rtb as it stands now, is the one last loaded or saved; remembered,
  // so that mayHaveChanged() knows it until either box changes.
  bool isSavedText(const std::string& text) const;
  // Whether the save command has something to do: a file to write back to, or a text to save.
  bool saveEnabled() const;

  // Replaces the content of `tx` with the file (RTF as rich text, anything else as plain text);
  // nothing happens for an empty name, and a file that cannot be read leaves `tx` as it was.
  void loadf(components::RichTextBox& tx, const std::string& ftn);
  // Writes rtb to `fln`: the file last loaded in the format it was read in, any other as plain text
  // (".txt") or RTF (".rtf") by the name's last three letters.
  // True when written; otherwise (any other name, a file that cannot be written) the learner is
  // told what failed and where, and the old file stays as it was. Nothing happens for "".
  bool savf(const std::string& fln);
  // Yes, No or Cancel as answered, or Unchanged; a save after Yes that fails gives Cancel, so that
  // the caller keeps the text rather than going on to replace it.
  SaveAnswer AskSave(AskSaveForm form);

  // The dictation side of a media load: a file into both boxes, or both emptied. A file that
  // cannot be loaded (unreadable, too large) is never saved over: the learner is told why, and
  // the document is left as for an item without a text file (both boxes empty, no save path).
  // The file is read on a worker thread, with a progress window when that takes a while. Bytes
  // that fit no character are shown as U+FFFD and the learner is told; the file is then written
  // only when the text was changed. The line end that closes a plain-text file is not part of the
  // text (the writer puts it back), so a load and a save of unchanged text give the same bytes.
  bool loadBoth(const std::string& file);
  // Whether the last load showed its progress window.
  bool loadShowedProgress() const { return loading_.showedProgress(); }
  void clearBoth();
  // A dictation file into both boxes, as the text-load command does after its dialog; false (and
  // the learner told why) when it cannot be loaded.
  bool open(const std::string& file);

  void mnuLoadTxt_Click();
  // Writes the text back to its file in that file's format; a text with no file yet is saved as
  // NAME.txt beside the media, or, where that cannot be, through the save-as dialog.
  void mnuSave_Click();
  void mnuSaveAs_Click();

 private:
  // The name offered by the save dialogs: the playing item's path without its extension.
  std::string offeredSaveName() const;
  // The name the save dialog was confirmed with; one typed without an extension gets the one of
  // the filter entry chosen (.txt or .rtf), as desktop programs do.
  std::string chosenSaveName() const;
  // Whether the name the prompt's save dialog leads to may be written: a file there is replaced
  // only when the learner typed its name, or agrees to replace it.
  bool mayWriteChosen(const std::string& chosen);
  void markSaved();
  void saveFirstTime();
  void dropFinalLineEnd();
  // The local path of the item playing; empty without one.
  std::string mediaPath() const;
  std::optional<DictationFormat> formatOf(const std::string& fln) const;
  void tell(const std::string& text, components::MessageIcon icon);
  // Writes the plain-text file: in the encoding it was read in when it is the file last loaded
  // (UTF-8, and the learner told, when the text no longer fits it), else in the system's.
  std::error_code writePlainText(const std::string& fln);

  // The outcome of the last comparison of the two texts, and the boxes' revisions it holds for.
  struct Comparison {
    std::uint64_t rtb = 0;
    std::uint64_t rtb2 = 0;
    bool changed = false;
  };
  bool comparisonHolds() const;
  void remember(bool changedNow) const;

  DictationServices s_;
  mutable std::optional<Comparison> compared_;
  bool hasDictPath_ = false;
  std::string dictPath_;
  // The file last loaded into the boxes, the format it was read in, and for plain text its encoding.
  std::string loadedFile_;
  std::optional<DictationFormat> loadedFormat_;
  std::optional<text_encoding::PlainTextEncoding> plainEncoding_;
  // Whether that file had bytes that fit no character; its unchanged text is not written over it.
  bool plainFileHadReplacements_ = false;
  components::WorkWithProgress loading_;
};

}  // namespace loopora
