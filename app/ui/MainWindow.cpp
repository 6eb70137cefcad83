// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/MainWindow.h"

#include "app/core/practice/PlayerReads.h"
#include "app/core/sentences/ItemSentences.h"
#include "app/core/sentences/TranscriptSource.h"
#include "app/core/settings/SettingsCheck.h"
#include "app/core/settings/UserFolders.h"
#include "app/ui/FormSettingsWindow.h"
#include "app/ui/Lifecycle.h"
#include "app/ui/ProgramTitle.h"
#include "app/ui/SharedFiles.h"
#include "app/ui/forms/Layout.h"
#include "app/ui/media/CommandLineMedia.h"
#include "app/ui/practice/PlanMenu.h"
#include "app/ui/practice/TypingOptionsDialog.h"
#include "platform/components/player/MediaPlayerComponent.h"
#include "platform/components/textfile/SafeFile.h"
#include "platform/forms/Controls.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/Timer.h"

#include <vector>

namespace loopora {
namespace {

// Turns the event's button into a plain int so it can be compared with the mouse_button constants
// used by the time labels and the bar.
int buttonOf(const forms::MouseEvent& e) { return static_cast<int>(e.button); }

// Each call of the returned function finds the player hosted in the given place for the one output
// chosen in the services, so Form3's player uses the same output that Form1 is given.
PlayerFor playersWith(components::MediaOutput output) {
  return [output](forms::MediaPlayerHost& place) -> components::MediaPlayer& {
    return components::playerOf(place, output);
  };
}

// An empty folder in the services means none was chosen, so the default cache is made; otherwise
// the cache is built on that folder. Each call returns a new object, so the sentences and the
// waveform's level tracks each get their own cache on the same folder.
pauses::SentenceCache sentenceCacheOf(const MainWindowServices& services) {
  return services.sentenceCache.empty() ? pauses::SentenceCache() : pauses::SentenceCache(services.sentenceCache);
}

// The order is fixed: audio mode, video mode, then mnuIndV.
ModeMenu modeMenuOf(Form1& form1) {
  return {form1.get<forms::MenuItem>("mnuModeAudio"), form1.get<forms::MenuItem>("mnuModeVideo"),
          form1.get<forms::MenuItem>("mnuIndV")};
}

}  // namespace

// Members are built in the order the header declares them, so each initializer may use only
// members declared earlier: they read services_, not the moved-from parameter, and form3_ is
// handed settingLines_ while it is still empty, because Form_Load fills it later. The lambdas
// capturing this call player() or Resiz() only when events run, after construction has finished.
// Reordering the members in the header can make an initializer read a member that has not been
// built yet.
MainWindow::MainWindow(MainWindowServices services)
    : services_(std::move(services)),
      files_(programFilesBeside(services_.settingsFile)),
      form1_(sharedFormDesign("Form1"), services_.playerOutput),
      dictation_({form1_.rtb(), form1_.rtb2(), services_.Cd, services_.messages,
                  [this] {
                    // Reads the URL of whichever player is in use when the dictation asks; with no
                    // player it gets an empty string.
                    const components::MediaPlayer* current = player();
                    return current ? current->URL() : std::string();
                  }}),
      appearance_(form1_.rtb(), services_.Cd),
      about_(sharedFormDesign("Form2")),
      form3_(sharedFormDesign("Form3"),
             {settingLines_, [file = services_.settingsFile] { return std::filesystem::exists(file); },
              playersWith(services_.playerOutput), [this] { modes_.separateWindowClosing(); }}),
      separateVideo_(form3_),
      modes_(form1_.Mp0(), separateVideo_, modeMenuOf(form1_), [this] { Resiz(); }),
      mediaTargets_(form1_, dictation_, modes_),
      media_(MediaSourceControls::of(form1_),
             {services_.Cd, services_.messages, services_.folders, services_.drives}, mediaTargets_),
      help_(services_.shell, about_),
      plan_(readPlanOptions(files_.sentences)),
      engineView_(form1_, dictation_, plan_),
      sentences_(form1_.practice(), [this] { return player(); }, files_.sentences,
                 sentenceCacheOf(services_)),
      speed_([this] { return player(); }, files_.speeds, form1_.get<forms::Label>("lblSpeed"),
             form1_.get<forms::Label>("cmd2")),
      notice_(form1_, [this] { Resiz(); }),
      sentenceStatus_(form1_, [this] { Resiz(); }),
      sentenceList_(form1_.get<forms::ListBox>("lstSentences"), files_.sentences,
                    [this] { Resiz(); }),
      recovery_(files_.recovery,
                {[this] { return form1_.rtb().text(); }, [this] { return dictation_.mayHaveChanged(); },
                 [this] { return recoveryItem(); }, [this] { return form1_.rtb().textRevision(); },
                 [this](const std::string& text) { return dictation_.isSavedText(text); }},
                DictationRecovery::kInterval, files_.legacyRecovery),
      savedRegions_(form1_.practice(), [this] { return player(); }, services_.messages,
                    regions::RegionStore(services_.dataFolder.empty() ? userFolder(UserFolder::Data) : services_.dataFolder)),
      typing_(form1_.practice(), [this] { return player(); }, files_.sentences,
              services_.askTypingOptions ? services_.askTypingOptions : askTypingOptions),
      waveform_(form1_.get<forms::Image>("p1"), form1_.get<forms::Image>("pP"),
                sentenceCacheOf(services_).levelTracks()),
      recentFiles_(files_.recent),
      recentMenu_(form1_, recentFiles_, [this](const std::string& path) { media_.open(path); }),
      tickSleep_(form1_.get<forms::Timer>("Timer1"), kTimerIntervalMs) {
  // Runs after every member exists, because the handlers reach across parts. Both forms get the
  // observer, so an event on either window wakes a sleeping tick.
  showPictures();
  connectEvents();
  form1_.addObserver(wakeOnEvents_);
  form3_.addObserver(wakeOnEvents_);
}

// Runs before any member is destroyed. The forms drop the observer and the players drop the
// listeners, which refer to tickSleep_ and this window, while both still exist. Mp0 is released as
// well as the current player, because in separate-video mode the current player is Form3's.
MainWindow::~MainWindow() {
  form1_.removeObserver(wakeOnEvents_);
  form3_.removeObserver(wakeOnEvents_);
  form1_.Mp0().stopListening(this);
  if (components::MediaPlayer* current = player()) current->stopListening(this);
}

// The logo, the decoration behind the top area, the progress bar and the region marker.
void MainWindow::showPictures() {
  // sharedPicture gives an empty picture for a missing or unreadable file, so these calls leave a
  // blank image and never fail.
  form1_.get<forms::Image>("Image1").setPicture(sharedPicture("logo.png"));
  form1_.get<forms::Image>("Image2").setPicture(sharedPicture("decoration.png"));
  form1_.get<forms::Image>("p1").setPicture(sharedPicture("bar.png"));
  form1_.get<forms::Image>("pP").setPicture(sharedPicture("marker.png"));
}

void MainWindow::connectEvents() {
  form1_.onLoad.connect([this] { Form_Load(); });
  form1_.onResize.connect([this] { Resiz(); });
  // A close request never closes the window by itself: the exit procedure decides.
  form1_.onUnload.connect([this](bool& cancel) {
    // Cancelling keeps the window open. UEnd ends the program only through services_.terminate,
    // and only when the learner's answer allows it.
    cancel = true;
    UEnd();
  });
  // The Exit menu item takes the same path as closing the window.
  menu("mnuExit").onClick.connect([this] { UEnd(); });
  form1_.get<forms::Timer>("Timer1").onTimer.connect([this] { Timer1_Timer(); });
  media_.connect(form1_);
  help_.connect(form1_);
  connectDocumentCommands();
  connectRegionCommands();
  connectSentenceCommands();
  connectTimeLabels();
  connectBar();
  connectRecentList();
}

void MainWindow::connectRecentList() {
  media_.onOpened.connect([this](const std::string& path) {
    // In a folder that cannot be written the menu still shows it; it is just not kept.
    recentFiles_.add(path);
    // The menu is rebuilt at once, so the file just opened appears in it.
    recentMenu_.show();
  });
  recentMenu_.connect();
  // Shows the list read from the recent file before any media is opened.
  recentMenu_.show();
}

bool MainWindow::openMedia(const std::string& pathOrUri) {
  const std::string path = mediaPathOf(pathOrUri);
  if (path.empty()) return false;
  media_.open(path);
  return true;
}

void MainWindow::connectDocumentCommands() {
  menu("mnuLoadTxt").onClick.connect([this] { dictation_.mnuLoadTxt_Click(); });
  menu("mnuSave").onClick.connect([this] { dictation_.mnuSave_Click(); });
  menu("mnuSaveAs").onClick.connect([this] { dictation_.mnuSaveAs_Click(); });
  menu("mnuCheckDictation").onClick.connect([this] { checkDictation(); });
  menu("mnuPrint").onClick.connect([this] { appearance_.mnuPrint_Click(); });
  menu("mnuSetBackC").onClick.connect([this] { appearance_.mnuSetBackC_Click(); });
  menu("mnuSetup").onClick.connect([this] { appearance_.mnuSetup_Click(); });
}

void MainWindow::connectRegionCommands() {
  connectRegionCommand("mnuOneKey", &RegionCommands::oneKey);
  menu("mnuStset").onClick.connect([this] { sentences_.setStart(); });
  connectRegionCommand("mnuLeftMove", &RegionCommands::startEarlier);
  menu("mnuEdset").onClick.connect([this] { sentences_.setEnd(); });
  connectRegionCommand("mnuRightMove", &RegionCommands::endLater);
  menu("mnuPause").onClick.connect([this] { typing_.pauseOrContinue(); });
  connectRegionCommand("mnuStop", &RegionCommands::stop);
  connectRegionCommand("mnuBack", &RegionCommands::backToStart);
  connectRegionCommand("mnupForward", &RegionCommands::shiftLater);
  connectRegionCommand("mnupBackward", &RegionCommands::shiftEarlier);
  connectRegionCommand("mnuBackwardseek", &RegionCommands::seekBack);
  connectRegionCommand("mnuForwardseek", &RegionCommands::seekForward);
  connectRegionCommand("mnuClearR", &RegionCommands::clearRegion);
  // The item only flips its own check mark. UEnd saves that mark with the settings, and Form_Load
  // restores it through the StartUpTargets callback.
  menu("mnuPause2").onClick.connect([this] { menu("mnuPause2").setChecked(!menu("mnuPause2").checked()); });
}

void MainWindow::connectSentenceCommands() {
  sentences_.connect({menu("mnuPrevSentence"), menu("mnuNextSentence"), menu("mnuRepeatSentence"),
                      menu("mnuSnapEdges")});
  connectPlanMenus(plan_, {menu("mnuPlanRepeats"), menu("mnuPlanGap")}, files_.sentences);
  speed_.connect({menu("mnuSlower"), menu("mnuFaster"), menu("mnuNormalSpeed")});
  savedRegions_.connect({menu("mnuAddRegion"), menu("mnuRegionList")});
  // The learner's typing changes what the save commands and the recovery see.
  typing_.connect(menu("mnuOptions"), form1_.rtb(), [this] { tickSleep_.wake(); });
  sentenceList_.connect({menu("mnuSentenceList"), menu("mnuRevealSentence"), menu("mnuRevealAll")},
                        [this](size_t index) { sentences_.practise(index); });
}

// Each click builds a new RegionCommands from the current practice state and player(). A command
// therefore reaches the player in use at the moment of the click, even after a mode change has
// switched players. The member pointer chooses which command runs.
void MainWindow::connectRegionCommand(const char* item, void (RegionCommands::*command)()) {
  menu(item).onClick.connect([this, command] {
    RegionCommands commands = regionCommands();
    (commands.*command)();
  });
}

void MainWindow::connectTimeLabels() {
  // A left click on cmd1 sets the region's start and a right click sets its end; a press of any
  // button on cmd2 clears the region. Each label shows its pressed colour until the button is
  // released.
  label("cmd1").onMouseDown.connect([this](const forms::MouseEvent& e) {
    label("cmd1").setBackColor(kPositionLabelPressedColour);
    if (buttonOf(e) == mouse_button::kLeft) regionCommands().setStart();
    if (buttonOf(e) == mouse_button::kRight) regionCommands().setEnd();
  });
  label("cmd1").onMouseUp.connect([this](const forms::MouseEvent&) { label("cmd1").setBackColor(kPositionLabelColour); });
  label("cmd2").onMouseDown.connect([this](const forms::MouseEvent&) {
    label("cmd2").setBackColor(kLengthLabelPressedColour);
    regionCommands().clearRegion();
  });
  label("cmd2").onMouseUp.connect([this](const forms::MouseEvent&) { label("cmd2").setBackColor(kLengthLabelColour); });
}

void MainWindow::connectBar() {
  auto& bar = form1_.get<forms::Image>("p1");
  auto& marker = form1_.get<forms::Image>("pP");
  bar.onMouseDown.connect([this, &bar](const forms::MouseEvent& e) {
    // SetSE gets the click's x, the button and the bar's width, so it can place the point relative
    // to the whole bar.
    regionCommands().SetSE(e.x, buttonOf(e), bar.width());
  });
  // A point on the marker is turned into the same point on the bar.
  marker.onMouseDown.connect([this, &bar, &marker](const forms::MouseEvent& e) {
    // e.x counts from the marker's own left edge, so the marker's offset from the bar's start is
    // added. For example, with the marker at left 150 and kBarLeft at 120, a click 5 pixels into
    // the marker becomes 35 on the bar.
    regionCommands().SetSE(e.x + marker.left() - kBarLeft, buttonOf(e), bar.width());
  });
}

void MainWindow::Form_Load() {
  form1_.Mp0().setPlayCount(kPlayCountLoop);
  // Audio mode is used when no settings file could be read.
  int mode = play_mode::kAudio;
  // The recent list, the sentence and speed options and the recovery files live beside Settings.set;
  // on a first run its folder (~/.config/loopora) is not there yet, and what they wrote before the
  // first exit made it would be lost.
  std::error_code folderError;
  // Uses the error_code overload, so a failure does not throw: if the folder cannot be made, only
  // the later writes into it fail.
  std::filesystem::create_directories(services_.settingsFile.parent_path(), folderError);
  // What an earlier run killed while writing the settings left behind.
  safe_file::removeStaleTemporaries(services_.settingsFile.string());
  // When there is nothing to read, the designed window and the default settings stay.
  // settingsWereRead_ then stays false, and UEnd passes that flag to form3_.placeForSettings.
  if (auto lines = readSettingLines(services_.settingsFile)) {
    FormSettingsWindow window(form1_);
    // Lines that hold nothing usable take the designed value (and the next exit writes that back),
    // rather than squeezing the window or carrying the damage on.
    const std::vector<int> notUnderstood = linesNotUnderstood(*lines);
    // Each line index in notUnderstood is replaced with the matching designed value taken from the
    // window as laid out; every other line is kept as read.
    settingLines_ = withDesignedValues(*lines, notUnderstood, designedSettingLines(window, form1_.rtb()));
    settingsWereRead_ = true;
    const forms::ScreenInfo screen = forms::currentScreen();
    StartUpTargets targets{window, form1_.rtb(), [this](bool on) { menu("mnuPause2").setChecked(on); },
                           {screen.widthTwips(), screen.heightTwips()}};
    // The play mode stored in the settings replaces the audio default.
    mode = applySettingLines(settingLines_, targets);
    // The message lists the lines that were not understood and names the settings file.
    if (!notUnderstood.empty()) {
      services_.messages.show(components::MessageRequest{
          notUnderstoodText(notUnderstood, services_.settingsFile.string()), kProgramTitle,
          components::MessageButtons::Ok, components::MessageIcon::Information, components::DefaultButton::First});
    }
  }
  // The mode is bound first, then the layout is made for it, then the drives are listed. The
  // recovery offer comes last, so recovered media and text go into a window that is already set
  // up.
  modes_.bindAtStartUp(mode);
  Resiz();
  media_.ListCdDrives();
  offerRecoveredText();
}

RecoveryItem MainWindow::recoveryItem() {
  // Pairs the local file behind the current player's URL with the dictation's path, each empty
  // when absent. recovery_ calls this through the constructor's lambda to record which item a text
  // belongs to.
  const components::MediaPlayer* current = player();
  return {current ? localFileOf(current->URL()).string() : std::string(),
          dictation_.hasDictPath() ? dictation_.dictPath() : std::string()};
}

// Only a text whose program is gone is offered (one that another running copy holds is that
// copy's), and it goes back into the item it was typed for.
void MainWindow::offerRecoveredText() {
  const auto left = recovery_.takeLeftOver();
  // Nothing is left over from an earlier run, so nothing is asked.
  if (!left) return;
  const auto answer = services_.messages.show(components::MessageRequest{
      recoveryQuestion(left->item), kProgramTitle, components::MessageButtons::YesNo,
      components::MessageIcon::Question, components::DefaultButton::First});
  // Every answer except Yes throws the leftover text away, so it is not offered again.
  if (answer != components::MessageResult::Yes) {
    recovery_.discard();
    return;
  }
  std::error_code error;
  // The error_code form makes is_regular_file return false when a file cannot be checked. A file
  // that is gone is skipped, and only the text comes back.
  if (!left->item.media.empty() && std::filesystem::is_regular_file(left->item.media, error))
    media_.open(left->item.media);
  // A dictation file is not opened again when it is already the open document.
  if (!left->item.dictation.empty() && left->item.dictation != dictation_.dictPath() &&
      std::filesystem::is_regular_file(left->item.dictation, error))
    dictation_.open(left->item.dictation);
  // Shown as a changed text, so that it is saved (or asked about) like any other.
  form1_.rtb().setText(left->text);
}

std::string recoveryQuestion(const RecoveryItem& item) {
  // The media file is named in preference to the dictation file. With neither, the question names
  // no file; otherwise it gives the file name and then, after a blank line, the full path. For
  // example, /music/a.mp3 gives "a.mp3" first and the full path last.
  const std::string& named = item.media.empty() ? item.dictation : item.media;
  if (named.empty()) return "Loopora 上次没有正常退出，找到了未保存的听写内容。要恢复这些内容吗？";
  return "Loopora 上次没有正常退出，找到了“" + std::filesystem::path(named).filename().string() +
         "”未保存的听写内容。要恢复这些内容吗？\n\n" + named;
}

// Lays Form1 out for the current play mode. Parts whose visible controls change size call this
// through the callbacks handed to them in the constructor.
void MainWindow::Resiz() { loopora::Resiz(form1_, modes_.playMode()); }

void MainWindow::UEnd() {
  // The settings are gathered and written before the save question, so they are written on every
  // exit request, including one the learner then cancels.
  FormSettingsWindow window(form1_);
  collectSettingLines(settingLines_, {window, form1_.rtb(), menu("mnuPause2").checked(), modes_.playMode(),
                                      form3_.placeForSettings(settingsWereRead_)});
  // A folder that cannot be written loses the settings, not the learner's chance to answer.
  writeSettingLines(services_.settingsFile, settingLines_);
  // The exit asks in the plain form: whenever the text changed, media loaded or not.
  const SaveAnswer answer = dictation_.AskSave(AskSaveForm::Plain);
  // Any outcome other than Terminate leaves the window open, with its text and recovery untouched.
  if (exitDecision(answer, services_.messages) == ExitOutcome::Terminate) {
    // Saved or discarded by the learner's answer: nothing is left to recover.
    recovery_.discard();
    // With no terminate function given, the window simply stays open.
    if (services_.terminate) services_.terminate();
  }
}

void MainWindow::checkDictation() {
  // With no player, transcriptFor gets an empty path; when it finds no transcript, an information
  // message is shown and nothing is checked.
  const components::MediaPlayer* current = player();
  const auto transcript =
      transcriptFor(current ? localFileOf(current->URL()) : std::filesystem::path(), form1_.practice());
  if (!transcript) {
    services_.messages.show(components::MessageRequest{
        "没有找到可对照的原文。请在听力文件旁放上同名的字幕文件(.srt、.vtt、.lrc)或文本文件(名称.transcript.txt)。",
        kProgramTitle, components::MessageButtons::Ok, components::MessageIcon::Information,
        components::DefaultButton::First});
    return;
  }
  // Compares the transcript with the typed text. The report also names where the transcript came
  // from.
  const auto result = dictationcheck::check(transcript->text, form1_.rtb().text());
  checkWindow_.show(checkReportHtml(result, transcript->origin));
}

void MainWindow::Timer1_Timer() {
  // The order matters. Sentences, speed, regions and recovery update first; then the engine, the
  // waveform and the plan act on the player. The list follows the sentences as they now stand. The
  // notice runs before the status, because the status reads notice_.shown(). sleepIfStill comes
  // last, so it judges the state after every part has acted.
  sentences_.tick();
  speed_.tick();
  savedRegions_.tick();
  // Given the current time, the recovery can write its copy when one is due.
  recovery_.follow(DictationRecovery::Clock::now());
  Timer1Tick(form1_.practice(), player(), engineView_);
  followWaveform();
  plan_.tick(form1_.practice(), player(), sentences_.sentences().sentences());
  sentenceList_.follow(sentences_.sentences().sentences(), form1_.practice(), positionOf(player()));
  // Last, so that a player the engine or the plan played again stays paused while the learner types.
  typing_.tick(TypingAwarePlayback::Clock::now());
  notice_.follow(player());
  sentenceStatus_.follow(sentences_.sentences(), plan_, notice_.shown());
  sleepIfStill();
}

void MainWindow::sleepIfStill() {
  const auto now = TickSleep::Clock::now();
  // Starts from the recovery's next write time. Anything that moves by itself forces the due time
  // to now, which keeps the tick awake. afterTick_ then learns the resulting sleep state.
  std::optional<TickSleep::Clock::time_point> due = recovery_.nextFollowDue(now);
  if (movesByItself()) due = now;
  tickSleep_.afterTick(due, now);
  if (afterTick_) afterTick_(tickSleep_.asleep());
}

bool MainWindow::movesByItself() {
  namespace ps = components::play_state;
  if (components::MediaPlayer* current = player()) {
    const auto state = current->playState();
    // A missing play state counts as still, as do undefined, stopped and paused; every other state
    // counts as moving.
    const bool still = !state || *state == ps::kUndefined || *state == ps::kStopped || *state == ps::kPaused;
    // A player that cannot say when it changes must be polled.
    if (!still || !current->listen(this, [this] { tickSleep_.wake(); })) return true;
  }
  // With no player, or with a still player that reports its own changes, only the program's own
  // clocks decide: the pause before a repeat, holding for typing, finding sentences, or reading
  // levels.
  return pauseBeforeRepeatCounting(form1_.practice(), engineView_) || typing_.holdingForTyping() ||
         sentences_.sentences().working() || waveform_.reading();
}

void MainWindow::followWaveform() {
  components::MediaPlayer* current = player();
  // The second argument is false while the sentences are being found. The position is empty when
  // there is no player.
  const bool findingPauses = sentences_.sentences().source() == SentenceSource::Finding;
  waveform_.follow(current ? localFileOf(current->URL()) : std::filesystem::path(), !findingPauses,
                   form1_.practice(), current ? current->currentPosition() : std::nullopt);
}

}  // namespace loopora
