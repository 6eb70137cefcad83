#pragma once
// Loopora's main window: its controls and menu bar come from its form file; this class holds the
// window-level state and connects the events of the practice core (start-up, exit, the repeat
// engine's timer, the region commands). The other concerns plug in through Form1Parts.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/Lifecycle.h"
#include "app/PracticeState.h"
#include "app/RegionCommands.h"
#include "app/SeparateWindowPlace.h"
#include "app/SettingsFile.h"
#include "platform/components/dialogs/CommonDialog.h"
#include "platform/components/dialogs/MessageBox.h"
#include "platform/components/player/MpvPlayer.h"
#include "platform/components/richtext/QtRichTextBox.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/MenuItem.h"

namespace loopora {

class Form1EngineView;

struct Form1Services {
  components::CommonDialog& Cd;
  components::MessageBox& messages;
  std::filesystem::path settingsFile;
  // Ends the program at once: no further window events run.
  std::function<void()> terminate;
  components::MediaOutput playerOutput = components::MediaOutput::Devices;
};

// The concerns of media sources, display modes, layout and the dictation document, as Form1 calls
// them. Each may be left empty; Form1 then does the plain thing noted.
struct Form1Parts {
  std::function<components::MediaPlayer*()> playerInUse;  // Mp0
  std::function<int()> playMode;                          // the mode read at start-up
  std::function<void(int mode)> bindDisplayMode;          // check the mode's menu item, use Mp0
  std::function<void()> Resiz;                            // nothing
  std::function<void()> ListCdDrives;                     // nothing
  std::function<bool()> hasDictPath;                      // false
  std::function<SaveAnswer()> askSave;                    // Unchanged: the text has no document yet
  std::function<PlaceLines()> separateWindowPlace;        // stored lines, else the designed place
  std::function<void(const std::string& path)> LoadAudio;  // play the file, region cleared
};

class Form1 : public forms::Form {
 public:
  Form1(std::shared_ptr<const forms::FormDesign> design, Form1Services services);
  ~Form1() override;

  Form1Parts& parts() { return parts_; }

  components::MpvPlayer& Mp0();
  // The player in use; null when none is bound.
  components::MediaPlayer* player();
  components::QtRichTextBox& rtb() { return rtb_; }
  components::QtRichTextBox& rtb2() { return rtb2_; }
  components::CommonDialog& Cd() { return services_.Cd; }
  components::MessageBox& messages() { return services_.messages; }
  PracticeState& practice() { return practice_; }
  SettingLines& settingLines() { return settingLines_; }
  bool settingsWereRead() const { return settingsWereRead_; }
  int playMode();

  // Opens a media file as the open command does (the program's command line uses it).
  void openMedia(const std::string& path);

  void UEnd();
  void Timer1_Timer();

 private:
  void connectEvents();
  void connectRegionCommand(const char* item, void (RegionCommands::*command)());
  void connectTimeLabels();
  void connectBar();
  void Form_Load();
  void bindDisplayMode(int mode);
  // Commands whose concern has not been plugged in are shown unavailable rather than doing nothing.
  void disableUnconnectedCommands();
  RegionCommands regionCommands() { return RegionCommands(practice_, player()); }
  forms::MenuItem& menu(const char* name) { return get<forms::MenuItem>(name); }
  forms::Label& label(const char* name) { return get<forms::Label>(name); }

  Form1Services services_;
  Form1Parts parts_;
  components::QtRichTextBox rtb_;
  components::QtRichTextBox rtb2_;
  std::unique_ptr<Form1EngineView> engineView_;
  PracticeState practice_;
  SettingLines settingLines_;
  bool settingsWereRead_ = false;
  int playModeRead_ = 0;
};

}  // namespace loopora
