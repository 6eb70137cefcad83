// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/media/MediaSources.h"

#include "app/core/media/MediaFormats.h"

#include "app/ui/ProgramTitle.h"

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/ListControls.h"
#include "platform/forms/MenuItem.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace loopora {
namespace {

namespace fs = std::filesystem;

bool isFile(const std::string& path) {
  std::error_code error;
  // With the error_code overload, a missing or unreadable path gives false instead of throwing.
  return fs::is_regular_file(path, error);
}

bool equalIgnoringCase(const std::string& a, const std::string& b) {
  // Compares byte by byte with tolower, so only single-byte letters fold. The cast to unsigned
  // char keeps bytes above 127 valid for tolower. Strings of different lengths never match.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::string joinPath(const std::string& folder, const std::string& entry) {
  // "/media/cd" and "a.mp3" give "/media/cd/a.mp3"; "/media/cd/" gives the same result with no
  // doubled slash. An empty folder gives the entry alone.
  if (folder.empty()) return entry;
  return folder.back() == '/' ? folder + entry : folder + "/" + entry;
}

std::string vcdFolderOf(const std::string& root) {
  std::error_code error;
  // The error_code forms of the iterator are used, so an unreadable root or a failed step ends the
  // search without throwing.
  for (fs::directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    // The folder is returned in the letter case the disc shows, with a trailing "/", and only if
    // the entry is a directory.
    if (equalIgnoringCase(name, kVcdFolder) && it->is_directory(error)) return joinPath(root, name) + "/";
  }
  // When no such folder is found, "MPEGAV" is still returned. Listing it then finds nothing, and
  // playFirstOf reports the disc as missing.
  return joinPath(root, kVcdFolder) + "/";
}

MediaSourceControls MediaSourceControls::of(const forms::Form& form1) {
  return {form1.get<forms::Label>("Label2"),     form1.get<forms::ComboBox>("CDrv"),
          form1.get<forms::ComboBox>("Combo1"),  form1.get<forms::FileListBox>("File1"),
          form1.get<forms::MenuItem>("mnuPlayCD"), form1.get<forms::MenuItem>("mnuPlayVCD")};
}

MediaSources::MediaSources(MediaSourceControls controls, MediaSourceServices services, MediaTargets& targets)
    : c_(controls), s_(services), targets_(targets) {
  // File1 lists only the formats the player takes; Combo1 gets its items from File1 in LoadDir.
  c_.File1.setPattern(playListPattern());
}

void MediaSources::connect(forms::Form& form1) {
  form1.get<forms::MenuItem>("mnuOpenAudio").onClick.connect([this] { mnuOpenAudio_Click(); });
  form1.get<forms::MenuItem>("mnuOpenDir").onClick.connect([this] { mnuOpenDir_Click(); });
  c_.mnuPlayCD.onClick.connect([this] { mnuPlayCD_Click(); });
  c_.mnuPlayVCD.onClick.connect([this] { mnuPlayVCD_Click(); });
  c_.CDrv.onClick.connect([this] { CDrv_Click(); });
  c_.Combo1.onClick.connect([this] { Combo1_Click(); });
}

void MediaSources::LoadAudio(const std::string& filen) {
  const std::string base = targets_.withoutExtension(filen);
  const std::string txtName = base + ".txt";
  const std::string rtfName = base + ".rtf";
  if (components::MediaPlayer* player = targets_.player()) player->setURL("file://" + filen);
  targets_.setCaption(std::string(kProgramTitle) + " - " + filen);
  targets_.clearRegion();
  targets_.focusDictation();
  // The save command writes back to the file the text came from, so that the next load (the .rtf
  // is tried first) shows the edit. A file that could not be loaded leaves the item as one without
  // a text file.
  if (isFile(rtfName)) {
    if (targets_.loadDictation(rtfName)) {
      targets_.setHasDictPath(true);
      targets_.setDictPath(rtfName);
      return;
    }
  } else if (isFile(txtName)) {
    if (targets_.loadDictation(txtName)) {
      targets_.setHasDictPath(true);
      targets_.setDictPath(txtName);
    }
  } else {
    // When neither text file is there, the boxes are emptied and saving no longer has a file to
    // write to.
    targets_.setHasDictPath(false);
    targets_.clearDictation();
  }
  targets_.resetOneKeyStep();
  targets_.focusDictation();
}

void MediaSources::LoadDir(const std::string& Pat) {
  // Setting the path comes first, so the refresh lists the new folder; Combo1 then mirrors File1's
  // filtered entries.
  c_.File1.setPath(Pat);
  c_.File1.refresh();
  c_.Combo1.setItems(c_.File1.items());
}

void MediaSources::ListCdDrives() {
  // The drive list and CDrv are rebuilt from scratch on each call.
  drives_ = s_.drives.opticalDrives();
  c_.CDrv.clear();
  for (const components::OpticalDrive& drive : drives_) c_.CDrv.addItem(drive.root);
  // Without optical drives, the CD and VCD commands are disabled.
  if (drives_.empty()) {
    c_.mnuPlayCD.setEnabled(false);
    c_.mnuPlayVCD.setEnabled(false);
  }
  // With a single drive, its chooser is hidden, because chooseDrive takes that drive without
  // asking.
  if (drives_.size() == 1) {
    c_.CDrv.setVisible(false);
    c_.Label2.setVisible(false);
  }
}

// The chosen root is stored here; chooseDrive matches it against drives_.
void MediaSources::CDrv_Click() { cdDrive_ = c_.CDrv.text(); }

void MediaSources::inform(const char* text) {
  components::MessageRequest request;
  request.text = text;
  request.title = kProgramTitle;
  request.icon = components::MessageIcon::Information;
  s_.messages.show(request);
}

std::optional<components::OpticalDrive> MediaSources::chooseDrive() {
  // With one drive listed, no choice is needed.
  if (c_.CDrv.listCount() == 1 && drives_.size() == 1) return drives_.front();
  if (cdDrive_.empty()) {
    inform(kChooseDriveText);
    return std::nullopt;
  }
  const auto chosen = std::find_if(drives_.begin(), drives_.end(),
                                   [&](const components::OpticalDrive& drive) { return drive.root == cdDrive_; });
  // A chosen root that is not in drives_ still yields a drive, carrying only that root.
  if (chosen == drives_.end()) return components::OpticalDrive{cdDrive_, {}};
  return *chosen;
}

std::string MediaSources::playListEntryPath(const std::string& entry) const {
  return joinPath(c_.File1.path(), entry);
}

bool MediaSources::playFirstOf(const std::string& folder, const char* emptyText) {
  LoadDir(folder);
  if (c_.Combo1.listCount() == 0) {
    inform(emptyText);
    return false;
  }
  // Combo1's entries are names only, so each is joined to File1's folder to form the path.
  LoadAudio(playListEntryPath(c_.Combo1.list(0)));
  c_.Combo1.setListIndex(0);
  return true;
}

void MediaSources::mnuPlayCD_Click() {
  const std::optional<components::OpticalDrive> drive = chooseDrive();
  if (!drive) return;
  // The first playable item on the disc's current root is loaded.
  playFirstOf(s_.drives.currentRoot(*drive), kNoCdText);
}

void MediaSources::mnuPlayVCD_Click() {
  const std::optional<components::OpticalDrive> drive = chooseDrive();
  if (!drive) return;
  if (!playFirstOf(vcdFolderOf(s_.drives.currentRoot(*drive)), kNoVcdText)) return;
  // Only audio mode (0) moves to separate video after a VCD loads; video mode keeps its embedded
  // picture.
  if (targets_.playMode() == 0) targets_.switchToSeparateVideo();
}

void MediaSources::mnuOpenDir_Click() {
  const std::optional<std::string> folder = s_.folders.browse(kFolderPrompt);
  // A cancelled browse or an empty folder changes nothing.
  if (!folder || folder->empty()) return;
  LoadDir(*folder);
  // Only the folder is listed and remembered; no item is loaded.
  onOpened.raise(*folder);
}

void MediaSources::mnuOpenAudio_Click() {
  // The save-changes prompt comes before the dialog, and cancelling it leaves the current item as
  // it is.
  if (!targets_.askSaveBeforeMediaChange()) return;
  s_.Cd.setCancelError(true);
  s_.Cd.setFilter(openDialogFilter());
  // A cancelled dialog or an empty file name loads nothing.
  if (!s_.Cd.showOpen() || s_.Cd.fileName().empty()) return;
  const std::string file = s_.Cd.fileName();
  LoadAudio(file);
  onOpened.raise(file);
}

void MediaSources::open(const std::string& path) {
  std::error_code error;
  // A folder is only listed, with no save prompt, because the loaded item and its dictation stay.
  if (fs::is_directory(path, error)) {
    LoadDir(path);
    onOpened.raise(path);
    return;
  }
  if (!targets_.askSaveBeforeMediaChange()) return;
  LoadAudio(path);
  // A path that is not there is told by the player's notice, and not remembered.
  if (isFile(path)) onOpened.raise(path);
}

void MediaSources::Combo1_Click() {
  const std::string entry = c_.Combo1.text();
  // An empty selection loads nothing and does not prompt.
  if (entry.empty()) return;
  if (!targets_.askSaveBeforeMediaChange()) return;
  LoadAudio(playListEntryPath(entry));
}

}  // namespace loopora
