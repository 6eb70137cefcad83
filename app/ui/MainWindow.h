// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Loopora's main window as a whole: Form1 with everything that works with it (the dictation
// document and its appearance, the display modes with the separate video window, the media
// sources, the help menu and the About window), made together and wired here, in one place. Calls
// go from here outward to the parts, and from the parts to Form1's controls and state, never back.
#include <filesystem>
#include <functional>
#include <string>

#include "app/core/dictation/DictationRecovery.h"
#include "app/core/practice/PracticePlan.h"
#include "app/core/practice/RegionCommands.h"
#include "app/core/settings/ProgramFiles.h"
#include "app/core/settings/RecentFiles.h"
#include "app/core/settings/SettingsFile.h"
#include "app/ui/Form1EngineView.h"
#include "app/ui/Form1MediaTargets.h"
#include "app/ui/TickSleep.h"
#include "app/ui/desktop/HelpCommands.h"
#include "app/ui/desktop/RecentMenu.h"
#include "app/ui/dictation/DictationCheckWindow.h"
#include "app/ui/dictation/DictationDocument.h"
#include "app/ui/dictation/TextAppearance.h"
#include "app/ui/forms/Form1.h"
#include "app/ui/forms/Form2.h"
#include "app/ui/forms/Form3.h"
#include "app/ui/media/DisplayModes.h"
#include "app/ui/media/MediaSources.h"
#include "app/ui/media/UnplayableMediaNotice.h"
#include "app/ui/media/WaveformBar.h"
#include "app/ui/practice/PlaybackSpeed.h"
#include "app/ui/practice/TypingAwarePlayback.h"
#include "app/ui/regions/SavedRegionCommands.h"
#include "app/ui/sentences/SentenceList.h"
#include "app/ui/sentences/SentencePractice.h"
#include "app/ui/sentences/SentenceStatus.h"
#include "platform/components/dialogs/CommonDialog.h"
#include "platform/components/dialogs/MessageBox.h"
#include "platform/components/drives/OpticalDrives.h"
#include "platform/components/shell/FolderBrowser.h"
#include "platform/components/shell/Shell.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Display.h"
#include "platform/forms/MenuItem.h"

namespace loopora {

// The question that offers a recovered text, naming the item it belongs to.
std::string recoveryQuestion(const RecoveryItem& item);

struct MainWindowServices {
  components::CommonDialog& Cd;
  components::MessageBox& messages;
  components::FolderBrowser& folders;
  const components::DriveSource& drives;
  components::Shell& shell;
  std::filesystem::path settingsFile;
  // Ends the program at once: no further window events run.
  std::function<void()> terminate;
  components::MediaOutput playerOutput = components::MediaOutput::Devices;
  // Where found sentences are cached; the user's cache folder when not given.
  std::filesystem::path sentenceCache{};
  // Where saved regions go when the media's folder cannot be written; the user's data folder when not given.
  std::filesystem::path dataFolder{};
  // The settings dialog of our own; the Qt dialog when not given.
  TypingAwarePlayback::AskOptions askTypingOptions{};
};

class MainWindow {
 public:
  explicit MainWindow(MainWindowServices services);
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  Form1& form1() { return form1_; }
  DictationDocument& dictation() { return dictation_; }
  DisplayModes& modes() { return modes_; }
  MediaSources& media() { return media_; }
  const UnplayableMediaNotice& unplayableNotice() const { return notice_; }
  const PracticePlan& plan() const { return plan_; }
  Form2& about() { return about_; }
  PlaybackSpeed& speed() { return speed_; }
  TypingAwarePlayback& typing() { return typing_; }
  Form3& separateWindow() { return form3_; }
  // The player in use: Mp0, or Form3's Mp1 in separate-video mode.
  components::MediaPlayer* player() { return modes_.player(); }

  // Loads Form1 (its Load event starts the program from Settings.set) and shows it.
  void show() { form1_.show(); }
  // Opens a media file or folder, given as a path or a file:// URI, as the open commands do (the
  // program's command line and the desktop's media controls use it); false for what names no local file.
  bool openMedia(const std::string& pathOrUri);
  const SentencePractice& sentencePractice() const { return sentences_; }
  const RecentFiles& recentFiles() const { return recentFiles_; }

  void UEnd();
  void Timer1_Timer();
  // Checks the dictation against the transcript of the item playing and shows the result.
  void checkDictation();
  const DictationCheckWindow& checkWindow() const { return checkWindow_; }
  SavedRegionCommands& savedRegions() { return savedRegions_; }
  DictationRecovery& recovery() { return recovery_; }
  const WaveformBar& waveform() const { return waveform_; }
  // Whether Timer1 sleeps because nothing it follows can move by itself.
  bool tickAsleep() const { return tickSleep_.asleep(); }
  // Called after every tick, with whether the tick now sleeps: what follows the window (the
  // desktop's media controls) can follow on it and rest with it.
  void setAfterTick(std::function<void(bool asleep)> afterTick) { afterTick_ = std::move(afterTick); }

 private:
  void connectEvents();
  void connectDocumentCommands();
  void connectRegionCommand(const char* item, void (RegionCommands::*command)());
  void connectRegionCommands();
  void connectSentenceCommands();
  void connectTimeLabels();
  void connectBar();
  void connectRecentList();
  void showPictures();
  void Form_Load();
  void offerRecoveredText();
  RecoveryItem recoveryItem();
  void Resiz();
  void followWaveform();
  // After a tick: sleeps when nothing moves by itself, listening to the players meanwhile.
  void sleepIfStill();
  bool movesByItself();

  // Wakes the tick for any event raised on the windows it serves.
  class WakeOnEvents final : public forms::FormObserver {
   public:
    explicit WakeOnEvents(TickSleep& sleep) : sleep_(sleep) {}
    void eventRaised(forms::Form&) override { sleep_.wake(); }
    void formChanged(forms::Form&, forms::Property) override { sleep_.wake(); }

   private:
    TickSleep& sleep_;
  };
  RegionCommands regionCommands() { return RegionCommands(form1_.practice(), player()); }
  forms::MenuItem& menu(const char* name) { return form1_.get<forms::MenuItem>(name); }
  forms::Label& label(const char* name) { return form1_.get<forms::Label>(name); }

  MainWindowServices services_;
  ProgramFiles files_;
  SettingLines settingLines_;
  bool settingsWereRead_ = false;
  Form1 form1_;
  DictationDocument dictation_;
  TextAppearance appearance_;
  Form2 about_;
  Form3 form3_;
  SeparateVideoForm separateVideo_;
  DisplayModes modes_;
  Form1MediaTargets mediaTargets_;
  MediaSources media_;
  HelpCommands help_;
  PracticePlan plan_;
  Form1EngineView engineView_;
  SentencePractice sentences_;
  PlaybackSpeed speed_;
  UnplayableMediaNotice notice_;
  SentenceStatus sentenceStatus_;
  SentenceList sentenceList_;
  DictationCheckWindow checkWindow_;
  DictationRecovery recovery_;
  SavedRegionCommands savedRegions_;
  TypingAwarePlayback typing_;
  WaveformBar waveform_;
  RecentFiles recentFiles_;
  RecentMenu recentMenu_;
  TickSleep tickSleep_;
  WakeOnEvents wakeOnEvents_{tickSleep_};
  std::function<void(bool asleep)> afterTick_;
};

}  // namespace loopora
