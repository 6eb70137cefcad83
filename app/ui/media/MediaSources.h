// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Getting listening material into the player: one file from the open dialog, a folder as a play
// list, the root of an audio or MP3 disc, the video folder of a VCD. Every way ends in LoadAudio,
// which starts the media, shows its path in the caption, clears the region and loads the dictation
// file beside it. Also the list of CD drives.
#include <optional>
#include <string>
#include <vector>

#include "platform/components/dialogs/CommonDialog.h"
#include "platform/components/dialogs/MessageBox.h"
#include "platform/components/drives/OpticalDrives.h"
#include "platform/components/playback/MediaPlayer.h"
#include "platform/components/shell/FolderBrowser.h"
#include "platform/forms/Event.h"

namespace forms {
class ComboBox;
class FileListBox;
class Form;
class Label;
class MenuItem;
}  // namespace forms

namespace loopora {

inline constexpr const char* kFolderPrompt = "请选择音频文件存放路径:";
inline constexpr const char* kChooseDriveText = "请选择一个光驱！";
inline constexpr const char* kNoCdText = "指定的驱动器未找到CD或标准MP3光盘";
inline constexpr const char* kNoVcdText = "指定的驱动器未找到VCD光盘";
// The folder of a VCD's video tracks, below the disc's root.
inline constexpr const char* kVcdFolder = "MPEGAV";

// What the media commands change beyond the controls of their own: the player in use, the main
// window's caption and practice state, the dictation document and the display mode.
class MediaTargets {
 public:
  virtual ~MediaTargets() = default;
  // The player in use; null when none is bound.
  virtual components::MediaPlayer* player() = 0;
  virtual void setCaption(const std::string& caption) = 0;
  // repStart = repEnd = 0: the next running tick takes the whole item as the region.
  virtual void clearRegion() = 0;
  virtual void resetOneKeyStep() = 0;
  // The save-changes prompt in its media form; false when the learner cancelled.
  virtual bool askSaveBeforeMediaChange() = 0;
  // The dictation document: the path without its extension (Ls), loading a file into both boxes
  // (loadf on rtb and rtb2), emptying both, the file the save command writes to, and the focus.
  virtual std::string withoutExtension(const std::string& path) = 0;
  // False when the file could not be loaded (the document then has no text file).
  virtual bool loadDictation(const std::string& file) = 0;
  virtual void clearDictation() = 0;
  virtual void setHasDictPath(bool has) = 0;
  virtual void setDictPath(const std::string& path) = 0;
  virtual void focusDictation() = 0;
  // The display mode, and the separate-video command as if the learner had chosen it.
  virtual int playMode() = 0;
  virtual void switchToSeparateVideo() = 0;
};

// The controls of Form1 that belong to the media commands.
struct MediaSourceControls {
  forms::Label& Label2;
  forms::ComboBox& CDrv;
  forms::ComboBox& Combo1;
  forms::FileListBox& File1;
  forms::MenuItem& mnuPlayCD;
  forms::MenuItem& mnuPlayVCD;

  static MediaSourceControls of(const forms::Form& form1);
};

struct MediaSourceServices {
  components::CommonDialog& Cd;
  components::MessageBox& messages;
  components::FolderBrowser& folders;
  const components::DriveSource& drives;
};

class MediaSources {
 public:
  MediaSources(MediaSourceControls controls, MediaSourceServices services, MediaTargets& targets);

  // Connects the Click events of the menu commands, CDrv and Combo1 of `form1`.
  void connect(forms::Form& form1);

  void LoadAudio(const std::string& filen);
  void LoadDir(const std::string& Pat);
  void ListCdDrives();

  // Opens a file or a folder as the open commands do: a folder is listed as the play list, a file
  // is loaded after the save-changes prompt. The program's command line and the recent list use it.
  void open(const std::string& path);

  // A file or folder the learner opened (by the open commands or `open`), to be remembered; not
  // the items of a play list or a disc.
  forms::Event<const std::string&> onOpened;

  void mnuOpenAudio_Click();
  void mnuOpenDir_Click();
  void mnuPlayCD_Click();
  void mnuPlayVCD_Click();
  void CDrv_Click();
  void Combo1_Click();

  const std::string& cdDrive() const { return cdDrive_; }

 private:
  std::optional<components::OpticalDrive> chooseDrive();
  // Lists `folder` and loads its first item; false (after `emptyText`) when nothing playable is there.
  bool playFirstOf(const std::string& folder, const char* emptyText);
  std::string playListEntryPath(const std::string& entry) const;
  void inform(const char* text);

  MediaSourceControls c_;
  MediaSourceServices s_;
  MediaTargets& targets_;
  std::vector<components::OpticalDrive> drives_;
  std::string cdDrive_;
};

// `folder` and `entry` joined with exactly one "/".
std::string joinPath(const std::string& folder, const std::string& entry);
// The VCD video folder below `root`: MPEGAV in whatever letter case the disc's file system shows it.
std::string vcdFolderOf(const std::string& root);

}  // namespace loopora
