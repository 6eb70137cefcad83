#include "app/Form1.h"

#include "app/Form1EngineView.h"
#include "app/FormSettingsWindow.h"
#include "app/RichTextPlace.h"
#include "platform/components/player/MediaPlayerComponent.h"
#include "platform/forms/ComponentHost.h"
#include "platform/forms/Timer.h"

namespace loopora {
namespace {

constexpr int kPlayCountLoop = 9999;

int buttonOf(const forms::MouseEvent& e) { return static_cast<int>(e.button); }

}  // namespace

Form1::Form1(std::shared_ptr<const forms::FormDesign> design, Form1Services services)
    : forms::Form(std::move(design)),
      services_(std::move(services)),
      engineView_(std::make_unique<Form1EngineView>(*this)) {
  get<forms::RichTextBoxHost>("rtb").attach(std::make_unique<RichTextPlace>(rtb_));
  get<forms::RichTextBoxHost>("rtb2").attach(std::make_unique<RichTextPlace>(rtb2_));
  components::playerOf(get<forms::MediaPlayerHost>("Mp0"), services_.playerOutput);
  connectEvents();
}

Form1::~Form1() = default;

components::MpvPlayer& Form1::Mp0() {
  return components::playerOf(get<forms::MediaPlayerHost>("Mp0"), services_.playerOutput);
}

components::MediaPlayer* Form1::player() { return parts_.playerInUse ? parts_.playerInUse() : &Mp0(); }

int Form1::playMode() { return parts_.playMode ? parts_.playMode() : playModeRead_; }

void Form1::connectEvents() {
  onLoad.connect([this] { Form_Load(); });
  // A close request never closes the window by itself: the exit procedure decides.
  onUnload.connect([this](bool& cancel) {
    cancel = true;
    UEnd();
  });
  menu("mnuExit").onClick.connect([this] { UEnd(); });
  get<forms::Timer>("Timer1").onTimer.connect([this] { Timer1_Timer(); });

  connectRegionCommand("mnuOneKey", &RegionCommands::oneKey);
  connectRegionCommand("mnuStset", &RegionCommands::setStart);
  connectRegionCommand("mnuLeftMove", &RegionCommands::startEarlier);
  connectRegionCommand("mnuEdset", &RegionCommands::setEnd);
  connectRegionCommand("mnuRightMove", &RegionCommands::endLater);
  connectRegionCommand("mnuPause", &RegionCommands::pauseOrContinue);
  connectRegionCommand("mnuStop", &RegionCommands::stop);
  connectRegionCommand("mnuBack", &RegionCommands::backToStart);
  connectRegionCommand("mnupForward", &RegionCommands::shiftLater);
  connectRegionCommand("mnupBackward", &RegionCommands::shiftEarlier);
  connectRegionCommand("mnuBackwardseek", &RegionCommands::seekBack);
  connectRegionCommand("mnuForwardseek", &RegionCommands::seekForward);
  connectRegionCommand("mnuClearR", &RegionCommands::clearRegion);
  menu("mnuPause2").onClick.connect([this] { menu("mnuPause2").setChecked(!menu("mnuPause2").checked()); });
  connectTimeLabels();
  connectBar();
}

void Form1::connectRegionCommand(const char* item, void (RegionCommands::*command)()) {
  menu(item).onClick.connect([this, command] {
    RegionCommands commands = regionCommands();
    (commands.*command)();
  });
}

void Form1::connectTimeLabels() {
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

void Form1::connectBar() {
  auto& bar = get<forms::Image>("p1");
  auto& marker = get<forms::Image>("pP");
  bar.onMouseDown.connect([this, &bar](const forms::MouseEvent& e) {
    regionCommands().SetSE(e.x, buttonOf(e), bar.width());
  });
  // A point on the marker is turned into the same point on the bar.
  marker.onMouseDown.connect([this, &bar, &marker](const forms::MouseEvent& e) {
    regionCommands().SetSE(e.x + marker.left() - kBarLeft, buttonOf(e), bar.width());
  });
}

void Form1::Form_Load() {
  Mp0().setPlayCount(kPlayCountLoop);
  if (auto lines = readSettingLines(services_.settingsFile)) {
    settingLines_ = *lines;
    settingsWereRead_ = true;
    FormSettingsWindow window(*this);
    StartUpTargets targets{window, rtb_, [this](bool on) { menu("mnuPause2").setChecked(on); }};
    playModeRead_ = applySettingLines(settingLines_, targets);
  }
  bindDisplayMode(playModeRead_);
  if (parts_.Resiz) parts_.Resiz();
  if (parts_.ListCdDrives) parts_.ListCdDrives();
  disableUnconnectedCommands();
}

void Form1::bindDisplayMode(int mode) {
  if (parts_.bindDisplayMode) {
    parts_.bindDisplayMode(mode);
    return;
  }
  // Without the display modes only the embedded player exists: audio mode.
  playModeRead_ = 0;
  menu("mnuModeAudio").setChecked(true);
  menu("mnuModeVideo").setChecked(false);
  menu("mnuIndV").setChecked(false);
}

void Form1::disableUnconnectedCommands() {
  for (forms::Control* control : controls()) {
    auto* item = dynamic_cast<forms::MenuItem*>(control);
    if (item && item->children().empty() && !item->isSeparator() && !item->onClick.connected())
      item->setEnabled(false);
  }
}

void Form1::openMedia(const std::string& path) {
  if (parts_.LoadAudio) {
    parts_.LoadAudio(path);
    return;
  }
  if (auto* current = player()) current->setURL("file://" + path);
  practice_.repStart = 0;
  practice_.repEnd = 0;
}

void Form1::UEnd() {
  FormSettingsWindow window(*this);
  const PlaceLines separate = parts_.separateWindowPlace ? parts_.separateWindowPlace()
                              : settingsWereRead_        ? PlaceLines{settingLines_[15], settingLines_[16],
                                                               settingLines_[17], settingLines_[18]}
                                                         : placeLines(kSeparateWindowDesigned);
  collectSettingLines(settingLines_, {window, rtb_, menu("mnuPause2").checked(), playMode(), separate});
  // A folder that cannot be written loses the settings, not the learner's chance to answer.
  writeSettingLines(services_.settingsFile, settingLines_);
  const SaveAnswer answer = parts_.askSave ? parts_.askSave() : SaveAnswer::Unchanged;
  if (exitDecision(answer, services_.messages) == ExitOutcome::Terminate && services_.terminate)
    services_.terminate();
}

void Form1::Timer1_Timer() { Timer1Tick(practice_, player(), *engineView_); }

}  // namespace loopora
