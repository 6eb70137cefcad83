/*
 * Builds the About and separate video windows, the display modes, the media commands and help,
 * then plugs them into Form1's parts, menus and resize event and shows the shared pictures. It
 * also serves as the media sources' host, so loading media reaches the practice region, the
 * dictation document and the display modes through it. Member order matters: form3_ feeds
 * separateVideo_, which feeds modes_. The lambdas given to form3_ and modes_ call back into this
 * object.
 */
#include "app/Form1Shell.h"

#include "app/SharedFiles.h"
#include "platform/components/player/MediaPlayerComponent.h"

namespace loopora {
namespace {

// Captures the output by value and gives the player of whichever host it is handed; form3_ uses it
// for its own player.
PlayerFor playersWith(components::MediaOutput output) {
  return [output](forms::MediaPlayerHost& place) -> components::MediaPlayer& {
    return components::playerOf(place, output);
  };
}

ModeMenu modeMenuOf(Form1& form1) {
  return {form1.get<forms::MenuItem>("mnuModeAudio"), form1.get<forms::MenuItem>("mnuModeVideo"),
          form1.get<forms::MenuItem>("mnuIndV")};
}

}  // namespace

// services_ is built before form3_ in declaration order, so form3_ can read settingsFileExists and
// playerOutput from the moved member.
Form1Shell::Form1Shell(Form1& form1, DictationDocument& dictation, Form1ShellServices services)
    : form1_(form1),
      dictation_(dictation),
      services_(std::move(services)),
      about_(sharedFormDesign("Form2")),
      form3_(sharedFormDesign("Form3"),
             {form1.settingLines(), services_.settingsFileExists, playersWith(services_.playerOutput),
              [this] { modes_.separateWindowClosing(); }}),
      separateVideo_(form3_),
      modes_(form1.Mp0(), separateVideo_, modeMenuOf(form1), [this] { Resiz(); }),
      media_(MediaSourceControls::of(form1),
             {form1.Cd(), form1.messages(), services_.folders, services_.drives}, *this),
      help_(services_.shell, about_) {
  plugIntoForm1();
  showPictures();
}

// The logo, the decoration behind the top area, the progress bar and the region marker.
void Form1Shell::showPictures() {
  form1_.get<forms::Image>("Image1").setPicture(sharedPicture("logo.png"));
  form1_.get<forms::Image>("Image2").setPicture(sharedPicture("decoration.png"));
  form1_.get<forms::Image>("p1").setPicture(sharedPicture("bar.png"));
  form1_.get<forms::Image>("pP").setPicture(sharedPicture("marker.png"));
}

void Form1Shell::plugIntoForm1() {
  media_.connect(form1_);
  help_.connect(form1_);
  form1_.onResize.connect([this] { Resiz(); });

  Form1Parts& parts = form1_.parts();
  parts.playerInUse = [this] { return modes_.player(); };
  parts.playMode = [this] { return modes_.playMode(); };
  parts.bindDisplayMode = [this](int mode) { modes_.bindAtStartUp(mode); };
  parts.Resiz = [this] { Resiz(); };
  parts.ListCdDrives = [this] { media_.ListCdDrives(); };
  // Asked at call time, because the place depends on whether Form1 read its settings at start-up.
  parts.separateWindowPlace = [this] { return form3_.placeForSettings(form1_.settingsWereRead()); };
  parts.LoadAudio = [this](const std::string& path) { media_.LoadAudio(path); };
}

void Form1Shell::clearRegion() {
  // Both ends set to zero mean no repeat region.
  form1_.practice().repStart = 0;
  form1_.practice().repEnd = 0;
}

// Only Cancel stops the media change; every other answer lets it go on.
bool Form1Shell::askSaveBeforeMediaChange() { return dictation_.AskSave(AskSaveForm::Media) != SaveAnswer::Cancel; }

}  // namespace loopora
